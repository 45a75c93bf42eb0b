// datac: checks the game's data tables and compiles them into its catalogue files.
//   datac <table folder> <output folder>
// Prints every problem found, naming the table, line and column, and exits with 1
// when there is any; writes nothing in that case.
#include "Compiler.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: datac <table folder> <output folder>\n");
        return 2;
    }
    datac::Compiler compiler;
    bool checked = compiler.check(argv[1]);
    bool written = checked && compiler.write(argv[2]);
    for (const std::string& message : compiler.diagnostics().messages())
        std::fprintf(stderr, "datac: error: %s\n", message.c_str());
    if (!checked)
        std::fprintf(stderr, "datac: %zu problem(s) in the data tables; nothing was written\n",
                     compiler.diagnostics().messages().size());
    return written ? 0 : 1;
}
