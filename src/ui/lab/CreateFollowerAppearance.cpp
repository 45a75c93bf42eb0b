/*
 * Edits its own copy of an appearance one layer at a time. Releasing a row opens a SelectLayer
 * list, whose choices come back through _updateLayer(); that changes the copy, then redraws the
 * row and the preview from it. The redraw methods find their sprites by child index, so they
 * depend on the order in which the constructor adds them.
 */
#include "ui/lab/CreateFollowerAppearance.h"

#include "kit/MouseEvent.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Text.h"
#include "ui/TitleBar.h"
#include "ui/lab/SelectLayer.h"

namespace ui {

namespace {
constexpr int LOOK_ROW_X = 4, LOOK_ROW_Y = 4, LOOK_BOX_Y = 12, LOOK_PICTURE_AT = 3, LOOK_NAME_X = 40, LOOK_NAME_Y = 14;
constexpr int PREVIEW_BOX = 70, PREVIEW_X = 204, PREVIEW_Y = 22, PREVIEW_SCALE = 2, LOOK_OK_X = 215, OK_Y = 100;
// A row holds its label and then the box; the box holds the picture and then the option's name.
// Adding a child earlier in either breaks the casts in updateLayer().
constexpr int BOX_CHILD = 1, PICTURE_CHILD = 0, NAME_CHILD = 1;
int layerCount() { return static_cast<int>(CustomFollower::LAYER_NAMES.size()); }
}  // namespace

// The height fits all the rows, so nine layers give 9 × 52 + 6 = 474.
CreateFollowerAppearance::CreateFollowerAppearance(OnDone done, std::optional<CustomFollower> appearance)
    : ScrollList(WIDTH, layerCount() * ROW + EXTRA, {.closeButton = true}),
      onDone(std::move(done)),
      image(appearance ? appearance->clone() : CustomFollower()) {
    for (int layer = 0; layer < layerCount(); ++layer) {
        auto row = std::make_shared<kit::Sprite>();
        row->x = LOOK_ROW_X;
        row->y = LOOK_ROW_Y + ROW * static_cast<double>(layer);
        Label::add(*row, CustomFollower::LAYER_NAMES[layer] + ":", 0, 0);
        auto box = std::make_shared<kit::Sprite>();
        box->y = LOOK_BOX_Y;
        Frame::drawFrame(box->graphics(), 0, 0, BOX_W, BOX_H, true);
        auto picture = std::make_shared<kit::Sprite>();
        picture->x = picture->y = LOOK_PICTURE_AT;
        box->addChild(picture);
        Label::add(*box, "", LOOK_NAME_X, LOOK_NAME_Y);
        row->addChild(box);
        inner->addChild(row);
        // Must follow the addChild calls, because updateLayer() reaches the row through the
        // content. Row n has to be child n there, so nothing else may be added before the rows.
        updateLayer(layer);
        row->addEventListener(kit::MouseEvent::MOUSE_UP, this, [this, layer](kit::Event&) {
            if (isPaused() || isMoving()) return;
            Main::playSFX("click");
            selectLayer(layer);
        });
    }
    TitleBar::add(*this, WIDTH, "Set Follower Appearance", CloseButtonShift::Keep);
    auto previewBox = std::make_shared<kit::Sprite>();
    Frame::drawFrame(previewBox->graphics(), 0, 0, PREVIEW_BOX, PREVIEW_BOX, true);
    _preview = std::make_shared<kit::Sprite>();
    _preview->x = _preview->y = LOOK_PICTURE_AT;
    _preview->scaleX = _preview->scaleY = PREVIEW_SCALE;
    previewBox->addChild(_preview);
    updatePreview();
    previewBox->x = PREVIEW_X;
    previewBox->y = PREVIEW_Y;
    // The preview and the button are children of the window, not of the scrolled content, so they
    // stay in place while the rows scroll.
    addChildAt(previewBox, TitleBar::BELOW_CONTENT);
    auto okButton = std::make_shared<Button>("Ok", [this] { ok(); });
    okButton->x = LOOK_OK_X;
    okButton->y = OK_Y;
    addChildAt(okButton, TitleBar::BELOW_CONTENT);
}

kit::Sprite& CreateFollowerAppearance::layerRow(int layer) const {
    return dynamic_cast<kit::Sprite&>(*inner->getChildAt(layer));
}

void CreateFollowerAppearance::updateLayer(int layer) {
    auto& box = dynamic_cast<kit::Sprite&>(*layerRow(layer).getChildAt(BOX_CHILD));
    auto& picture = dynamic_cast<kit::Sprite&>(*box.getChildAt(PICTURE_CHILD));
    picture.graphics().clear();
    const int v = image.getLayer(layer);
    const int cell = CustomFollower::_getLayerImage(layer, v);
    // A cell of -1 means the option has no picture; the box then stays empty and shows only the
    // name.
    if (cell != -1) Main::drawCoreRev(picture.graphics(), 0.5, 0.5, cell);
    dynamic_cast<Text&>(*box.getChildAt(NAME_CHILD)).setText(SelectLayer::optionName(layer, v));
}

// The appearance appends its cells to one list, which is drawn in a single call after the old
// figure is cleared.
void CreateFollowerAppearance::updatePreview() {
    _preview->graphics().clear();
    std::vector<double> cells;
    image.draw(0.5, 0.5, cells);
    Main::drawCore(_preview->graphics(), cells);
}

// The race is read at each opening, so a changed race reaches the next list opened. The weak
// pointer drops choices made after this window is gone.
void CreateFollowerAppearance::selectLayer(int layer) {
    std::weak_ptr<CreateFollowerAppearance> self = sharedAs<CreateFollowerAppearance>();
    Main::openMenuLater(std::make_shared<SelectLayer>(
        layer,
        [self](int l, int option) {
            if (auto w = self.lock()) w->_updateLayer(l, option);
        },
        image.getLayer(SelectLayer::RACE)));
}

void CreateFollowerAppearance::_updateLayer(int layer, int option) {
    // The copy changes first, because both redraws read from it.
    image.setLayer(layer, option);
    updateLayer(layer);
    updatePreview();
}

void CreateFollowerAppearance::ok() {
    beginClose();
    // Moving the callback out and clearing the member lets it run once at most.
    if (auto fn = std::move(onDone)) {
        onDone = nullptr;
        fn(image);
    }
}

}  // namespace ui
