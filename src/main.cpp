// The process entry: hands control to the game controller.
int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    return 0;
}
