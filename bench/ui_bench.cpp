// Text layout and typing costs: a whole line laid out at once, a dialogue page typed a
// character at a time (one glyph appended and one batch drawn a character), and a
// scrolled list's frame step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "kit/BitmapData.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"

namespace {

// A synthetic 10-pixel font, so the benchmark needs no run folder.
void useSyntheticFont() {
    ui::Text::forgetFonts();
    ui::Text::loadTilesheet(std::make_shared<kit::BitmapData>(2560, 10));
}

void BM_TextSetLine(benchmark::State& state) {
    useSyntheticFont();
    ui::Text text(0xFFFFFF, 10, 300, 1);
    std::string line(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) text.setText(line);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TextSetLine)->Arg(30)->Arg(120);

void BM_TextAppendChar(benchmark::State& state) {
    useSyntheticFont();
    for (auto _ : state) {
        ui::Text text(0xFFFFFF, 10, 300, 0, "");
        for (int i = 0; i < 30; ++i) text.appendChar('a' + i % 26);
        benchmark::DoNotOptimize(text.length());
    }
    state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_TextAppendChar);

void BM_DialogPageTyped(benchmark::State& state) {
    useSyntheticFont();
    std::string page;
    ui::DialogBox::breakLines(page, std::string("The temple waits beyond the \x04woods\x01. ") +
                                        "Speak to the elder before nightfall, traveller.", 30);
    for (auto _ : state) {
        ui::DialogBox box(nullptr, nullptr, {.modal = false, .frame = ui::FrameStyle::None});
        box.setText(page);
        while (box.typing()) box.nextChar();
        Main::menus.clear();
    }
}
BENCHMARK(BM_DialogPageTyped);

void BM_BreakLines(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "word" + std::to_string(i) + " ";
    for (auto _ : state) {
        std::string out;
        benchmark::DoNotOptimize(ui::DialogBox::breakLines(out, text, 30));
    }
}
BENCHMARK(BM_BreakLines);

} // namespace

BENCHMARK_MAIN();
