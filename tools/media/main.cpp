// Paints every picture and font of the game into <run folder>/data/.
// Usage: quorveld_media <assets folder> <run folder> [--font file.ttf] [--contact-sheet out.png]
#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <vector>
#include <iostream>
#include <string>

#include "BackdropSheets.h"
#include "Catalogues.h"
#include "ContactSheet.h"
#include "CoreSheet.h"
#include "EffectPictures.h"
#include "IconTable.h"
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

using namespace media;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: quorveld_media <assets folder> <run folder> [--font file.ttf] [--contact-sheet out.png]\n";
    return 2;
  }
  std::string assets = argv[1], font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", contact;
  for (int i = 3; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--font")) font = argv[i + 1];
    else if (!std::strcmp(argv[i], "--contact-sheet")) contact = argv[i + 1];
  }
  try {
    RunFolder run(argv[2]);
    std::string images = assets + "/images/";

    // Nothing to do when no source, catalogue or the tool itself changed since the last run.
    std::vector<std::string> inputs{argv[0], font, assets + "/data/tiles.txt"};
    for (const auto& f : std::filesystem::directory_iterator(images)) inputs.push_back(f.path().string());
    std::sort(inputs.begin() + 3, inputs.end());
    for (const char* c : {"followers", "equipment", "items", "books", "skills", "tiles"}) inputs.push_back(run.path(std::string("data/") + c));
    std::vector<std::string> outputs;
    for (const char* o : {"core.png", "screens.png", "backgrounds.png", "deities.png", "map.png", "shops.png", "lofont.png",
                          "hifont.png", "ui-bg.png", "thumb.png", "noise.png", "disco.png", "torch-light.png"})
      outputs.push_back(run.path(std::string("data/") + o));
    InputStamp stamp(run.path(".media-stamp"), inputs);
    if (contact.empty() && stamp.upToDate(outputs)) return 0;

    Palette::load(images + "palette.txt");

    // Read every table before painting anything, so a broken one fails the build at once.
    Catalogues catalogues = Catalogues::load(argv[2]);
    KindRecipes(images + "creatures.txt", images + "types.txt");
    IconTable(images + "icons.txt");
    LayerPainter(images + "layers.txt");
    TilePainter(images + "tiles.txt", assets + "/data/tiles.txt", catalogues);
    ScenePainter::read(images + "scenes.txt", "screens");

    FontPainter fonts(font, images + "font-symbols.txt");
    run.save("lofont.png", fonts.lowRes());
    run.save("hifont.png", fonts.highRes());

    if (!contact.empty()) {
      std::string line = "The quick brown fox jumps over 13 lazy dogs! [Gold: 250] \x7f\x80\x81\x82\x83\x84\x85\x86";
      Canvas lo = FontPainter::sample(fonts.lowRes(), 10, line), hi = FontPainter::sample(fonts.highRes(), 20, line);
      Canvas both(std::max(lo.width() * 2, hi.width()), 20 + hi.height(), Palette::get("navy"));
      both.paste(lo.scaled(2), 0, 0);
      both.paste(hi, 0, 20);
      both.savePng(contact + ".fonts.png");
    }
    if (!catalogues.fromFiles)
      std::cerr << "quorveld_media: some compiled catalogues are missing; the core sheet uses the standard counts\n";
    CoreSheet core(images, catalogues);
    run.save("core.png", core.picture());
    if (!contact.empty()) ContactSheet::make(core.picture(), core.layout(), fonts.lowRes()).savePng(contact);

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
    stamp.save();
  } catch (const std::exception& e) {
    std::cerr << "quorveld_media: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
