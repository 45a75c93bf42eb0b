// Paints every picture and font of the game into <run folder>/data/.
// Usage: quorveld_media <assets folder> <run folder> [--font file.ttf] [--contact-sheet out.png]
//        quorveld_media <assets folder> <run folder> --report out.txt
// --report paints nothing: it writes how every weapon, item, skill, spell-only picture and
// follower kind would be drawn, and fails when a named picture has no row to draw it.
#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <vector>
#include <iostream>
#include <optional>
#include <string>

#include "BackdropSheets.h"
#include "Catalogues.h"
#include "ContactSheet.h"
#include "CoreSheet.h"
#include "EffectPictures.h"
#include "IconAssignments.h"
#include "IconTable.h"
#include "PictureReport.h"
#include "InputStamp.h"
#include "KindRecipes.h"
#include "ScenePainter.h"
#include "TilePainter.h"
#include "FontPainter.h"
#include "Palette.h"
#include "RunFolder.h"
#include "PortraitPainter.h"
#include "ShopPainter.h"
#include "WorldPainter.h"
#include "LayerPainter.h"

namespace media {
namespace {

// The settings main collects for one run. The images path is derived from assets and ends in a
// slash, so file names are appended to it directly; an empty contact or report means that output
// was not asked for.
struct Options {
  std::string tool, assets, runDir, images, font = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", contact, report;
};

// Everything the pictures are made from: the tool itself, the font, the sources, the catalogues.
InputStamp inputStamp(const Options& o, const RunFolder& run) {
  // The sort below starts after these three, so another fixed input added here means raising its +
  // 3 as well.
  std::vector<std::string> inputs{o.tool, o.font, o.assets + "/data/tiles.txt"};
  for (const auto& f : std::filesystem::directory_iterator(o.images)) inputs.push_back(f.path().string());
  // Directory iteration has no guaranteed order, so the paths found are sorted to give the same
  // list on each run over an unchanged folder.
  std::sort(inputs.begin() + 3, inputs.end());
  for (const char* c : {"followers", "equipment", "items", "books", "skills", "spells", "tiles"}) inputs.push_back(run.path(std::string("data/") + c));
  return InputStamp(run.path(".media-stamp"), inputs);
}

// These names have to match the ones paintAll saves, as runTool uses them to decide whether
// painting can be skipped. A picture added to paintAll alone would be left out of that check.
std::vector<std::string> paintedFiles(const RunFolder& run) {
  std::vector<std::string> out;
  for (const char* o : {"core.png", "screens.png", "backgrounds.png", "deities.png", "map.png", "shops.png", "lofont.png",
                        "hifont.png", "ui-bg.png", "thumb.png", "noise.png", "disco.png", "torch-light.png"})
    out.push_back(run.path(std::string("data/") + o));
  return out;
}

void saveFontSample(const FontPainter& fonts, const std::string& path) {
  std::string line = "The quick brown fox jumps over 13 lazy dogs! [Gold: 250] \x7f\x80\x81\x82\x83\x84\x85\x86";
  Canvas lo = FontPainter::sample(fonts.lowRes(), 10, line), hi = FontPainter::sample(fonts.highRes(), 20, line);
  Canvas both(std::max(lo.width() * 2, hi.width()), 20 + hi.height(), Palette::get("navy"));
  both.paste(lo.scaled(2), 0, 0);
  both.paste(hi, 0, 20);
  both.savePng(path);
}

void paintAll(const Options& o, const RunFolder& run, const Catalogues& catalogues) {
  const std::string& images = o.images;
  // The fonts come first because later pictures need them: the low-resolution one goes to the
  // contact sheet, the high-resolution one to both backdrop sheets.
  FontPainter fonts(o.font, images + "font-symbols.txt");
  run.save("lofont.png", fonts.lowRes());
  run.save("hifont.png", fonts.highRes());
  // The sample's name is built on the contact sheet's: out.png gives out.png.fonts.png.
  if (!o.contact.empty()) saveFontSample(fonts, o.contact + ".fonts.png");
  if (!catalogues.fromFiles)
    std::cerr << "quorveld_media: some compiled catalogues are missing; the core sheet uses the standard counts\n";
  CoreSheet core(images, catalogues);
  run.save("core.png", core.picture());
  if (!o.contact.empty()) ContactSheet::make(core.picture(), core.layout(), fonts.lowRes()).savePng(o.contact);

  Canvas hifont = fonts.highRes();
  run.save("screens.png", BackdropSheets::screens(images + "scenes.txt", hifont));
  run.save("backgrounds.png", BackdropSheets::backgrounds(images + "scenes.txt", hifont));
  run.save("deities.png", PortraitPainter::sheet(images + "deities.txt", LayerPainter(images + "layers.txt")));
  run.save("map.png", WorldPainter::paint(images + "map-points.txt"));
  run.save("shops.png", ShopPainter::sheet());
  run.save("ui-bg.png", EffectPictures::windowTexture());
  run.save("thumb.png", EffectPictures::sliderThumb());
  run.save("noise.png", EffectPictures::fogTexture());
  run.save("disco.png", EffectPictures::discoLights());
  run.save("torch-light.png", EffectPictures::torchLight());
}

int runTool(const Options& o) {
  RunFolder run(o.runDir);
  // Stays empty in report mode. The stamp->save() at the end is reached only when painting,
  // because the report branch returns before it.
  std::optional<InputStamp> stamp;
  if (o.report.empty()) {
    // Nothing to do when no source, catalogue or the tool itself changed since the last run.
    stamp = inputStamp(o, run);
    // Asking for a contact sheet forces a full paint, since neither it nor the font sample is
    // among the painted files.
    if (o.contact.empty() && stamp->upToDate(paintedFiles(run))) return 0;
  }
  // The palette is reached through static calls that take just a colour name, as in
  // saveFontSample, so it is loaded before painting starts.
  Palette::load(o.images + "palette.txt");

  // Read every table before painting anything, so a broken one fails the build at once.
  Catalogues catalogues = Catalogues::load(o.runDir);
  KindRecipes recipes(o.images + "creatures.txt", o.images + "types.txt");
  IconAssignments assigned(IconTable(o.images + "icons.txt"), catalogues);
  auto unresolved = assigned.unresolved();
  for (const IconEntry* e : unresolved) std::cerr << "quorveld_media: icons.txt: no keyword matches " << e->describe() << "\n";
  if (!o.report.empty()) {
    PictureReport::write(o.report, assigned, recipes, catalogues);
    // The report is written before this result is given, so it can be read even when unmatched
    // entries make the run fail.
    return unresolved.empty() ? 0 : 1;
  }
  if (!unresolved.empty()) return 1;
  // The objects made here are dropped at once; paintAll builds its own LayerPainter from the same
  // file.
  LayerPainter(o.images + "layers.txt");
  TilePainter(o.images + "tiles.txt", o.assets + "/data/tiles.txt", catalogues);
  ScenePainter::read(o.images + "scenes.txt", "screens");

  paintAll(o, run, catalogues);
  // Saved last, so a run that throws while painting records no stamp for a half-finished set.
  stamp->save();
  return 0;
}

}  // namespace
}  // namespace media

// Exit codes: 2 for too few arguments, 1 for an exception or an unmatched icon entry, 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: quorveld_media <assets folder> <run folder> [--font file.ttf] [--contact-sheet out.png] [--report out.txt]\n";
    return 2;
  }
  media::Options o;
  o.tool = argv[0];
  o.assets = argv[1];
  o.runDir = argv[2];
  o.images = o.assets + "/images/";
  // Options are read as name and value pairs: with argc 5, i is 3 and argv[4] is the value. The
  // test on i + 1 keeps that read within the arguments, and a repeated option takes its last
  // value.
  for (int i = 3; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--font")) o.font = argv[i + 1];
    else if (!std::strcmp(argv[i], "--contact-sheet")) o.contact = argv[i + 1];
    else if (!std::strcmp(argv[i], "--report")) o.report = argv[i + 1];
  }
  try {
    return media::runTool(o);
  } catch (const std::exception& e) {
    std::cerr << "quorveld_media: " << e.what() << "\n";
    return 1;
  }
}
