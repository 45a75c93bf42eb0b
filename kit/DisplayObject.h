#pragma once
// Anything on the display list: a position, scale, rotation, alpha, colour
// transform and visibility relative to its parent, drawn and hit-tested by
// the stage. Display objects are held by std::shared_ptr: a parent holds its
// children, so make them with std::make_shared and pass them to addChild.
//
// The local transform is scale, then rotation (degrees, clockwise on screen),
// then translation by (x, y); a negative scale mirrors.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/ColorTransform.h"
#include "kit/Drawable.h"
#include "kit/EventDispatcher.h"
#include "kit/FrameRecord.h"
#include "kit/Geometry.h"

namespace kit {

class DisplayObjectContainer;
class RenderTarget;
class Stage;

class DisplayObject : public EventDispatcher, public Drawable {
public:
    DisplayObject();
    ~DisplayObject() override;

    // A number no other display object of the process has, now or before.
    uint64_t uid() const { return uid_; }

    std::string name;
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;
    // Multiplied down the tree with the ancestors' alpha.
    double alpha = 1;
    // An invisible object is neither drawn nor hit, nor are its children.
    bool visible = true;
    // Whether this object itself can be the target of mouse events; when false,
    // presses on its own drawing pass through to what lies beneath.
    bool mouseEnabled = true;
    // Concatenated down the tree with the ancestors' transforms.
    ColorTransform colorTransform;

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is on, or null while it is off the display list.
    Stage* stage() const { return stage_; }
    // The topmost container above this object (itself when it has no parent).
    DisplayObject* root();

    // The local transform as a matrix; setting it sets x, y, the scales and rotation.
    Matrix transformMatrix() const;
    void setTransformMatrix(const Matrix& m);
    // Local coordinates to the coordinates of the top of this object's chain
    // (the stage when on it).
    Matrix concatenatedMatrix() const;
    ColorTransform concatenatedColorTransform() const;

    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // The bounds of this object and its children in the coordinates of
    // `space` (its own when null); empty when nothing is drawn.
    Rectangle getBounds(const DisplayObject* space) const;
    // Width and height of the bounds in the parent's coordinates.
    double width() const;
    double height() const;

    // A rectangular clip: only what lies inside the mask object's drawn
    // bounds (on screen) is drawn and hit. The mask itself is not drawn.
    void setMask(std::shared_ptr<DisplayObject> mask);
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }

    // Whether the stage point lies on this object's drawing or its children's
    // (visible ones, within masks), ignoring mouse flags.
    bool hitTestPoint(double stageX, double stageY) const;

    // Draws the subtree ignoring this object's own transform, colour transform,
    // alpha and visibility, so it can be snapshotted while off the stage.
    void drawInto(RenderTarget& target, const Matrix& world, const ColorTransform& ct,
                  bool smoothing) const override;

    // Draws this object and its subtree; `parentWorld` maps the parent's coordinates to the target.
    void render(RenderTarget& target, const Matrix& parentWorld, const ColorTransform& parentCt) const;

    // Records what render() would paint, object by object in painting order, for those
    // with content of their own; `clip` is the clip in force (the framebuffer, at the top).
    void survey(std::vector<FrameRecord>& out, const Matrix& parentWorld, const ColorTransform& parentCt,
                const PixelRect& clip) const;
    // Where this object's own content, as recorded this frame, may paint anything but
    // transparent black through a colour transform without offsets: rectangles within the
    // record's area appended to `out`; false when not known.
    bool inkPixels(const FrameRecord& record, std::vector<PixelRect>& out) const;

    // The object that receives a mouse event at the point: `target` is the
    // mouse-enabled object chosen; `hit` says whether anything was hit at all
    // (a hit on a drawing that is not a target goes to its nearest enabled container).
    struct HitResult {
        DisplayObject* target = nullptr;
        bool hit = false;
    };
    HitResult findMouseTarget(Point stagePoint, const Matrix& parentWorld);
    // This object as a container, or null: cheaper than a cast where a whole tree is walked.
    virtual DisplayObjectContainer* asContainer() { return nullptr; }

protected:
    // Paints this object's own content (beneath its children).
    virtual void renderSelf(RenderTarget& target, const Matrix& world, const ColorTransform& ct) const {}
    // Whether the own content covers the local point.
    virtual bool hitSelf(double localX, double localY) const { return false; }
    // The local bounds of the own content.
    virtual Rectangle selfBounds() const { return {}; }
    // Where the own content may paint, in local coordinates (the bounds, unless painting
    // reaches past them).
    virtual Rectangle paintBounds() const { return selfBounds(); }
    // A value that changes whenever the own content's picture may change (beyond the
    // transform, colour transform and clip it is painted through). A kind that paints
    // content of its own must answer one.
    virtual uint64_t contentSignature() const { return 0; }
    // A local rectangle the own content paints with opaque pixels (when its colour
    // transform keeps alpha), or an empty one.
    virtual Rectangle opaqueBounds() const { return {}; }
    // Local rectangles outside which the own content paints only transparent black through
    // a colour transform without offsets; null when not known.
    virtual const std::vector<Rectangle>* inkRects() const { return nullptr; }
    // Whether this kind of object can be a mouse target at all (shapes and bitmaps cannot).
    virtual bool interactive() const { return false; }

    // Children, for containers.
    virtual void renderChildren(RenderTarget& target, const Matrix& world, const ColorTransform& ct) const {}
    virtual HitResult findChildTarget(Point stagePoint, const Matrix& world) { return {}; }
    virtual bool hitChildren(Point stagePoint, const Matrix& world) const { return false; }
    virtual Rectangle childBounds(const Matrix& toSpace) const { return {}; }
    virtual void surveyChildren(std::vector<FrameRecord>& out, const Matrix& world, const ColorTransform& ct,
                                const PixelRect& clip) const {}

    EventDispatcher* bubbleParent() const override;

    // Bounds in the space the matrix maps into, of own content and children.
    Rectangle boundsThrough(const Matrix& toSpace) const;
    bool hitTree(Point stagePoint, const Matrix& parentWorld) const;
    // The mask's drawn bounds in the frame `world` (this object's matrix) maps into.
    Rectangle maskRect(const Matrix& world) const;

private:
    friend class DisplayObjectContainer;
    friend class Stage;

    void renderContent(RenderTarget& target, const Matrix& world, const ColorTransform& ct) const;
    PixelRect opaqueArea(const Matrix& world, const ColorTransform& ct, const PixelRect& clip) const;

    uint64_t uid_;
    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;
    std::shared_ptr<DisplayObject> mask_;
    int maskUsers_ = 0; // how many objects use this one as their mask
};

} // namespace kit
