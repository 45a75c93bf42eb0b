#include "kit/DisplayObject.h"

#include <atomic>
#include <cmath>
#include <numbers>

#include "kit/DisplayObjectContainer.h"
#include "kit/RenderTarget.h"
#include "kit/Stage.h"

namespace kit {

namespace {

// cos and sin of an angle in degrees, exact at multiples of 90.
void cosSin(double degrees, double& cs, double& sn) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360.0;
    if (r == 0) { cs = 1; sn = 0; return; }
    if (r == 90) { cs = 0; sn = 1; return; }
    if (r == 180) { cs = -1; sn = 0; return; }
    if (r == 270) { cs = 0; sn = -1; return; }
    double rad = degrees * std::numbers::pi / 180.0;
    cs = std::cos(rad);
    sn = std::sin(rad);
}

// The pixels a local rectangle of own content may touch through `world`, with a pixel of
// slack on every side against rounding at the edges.
PixelRect touchedPixels(const Rectangle& local, const Matrix& world) {
    Rectangle b = world.transformRect(local);
    return RenderTarget::coveredPixels(b.x - 1, b.y - 1, b.right() + 1, b.bottom() + 1);
}

// A matrix that squashes everything to a line or a point (a zero scale) or
// holds NaN covers nothing: nothing drawn through it can be hit.
bool degenerate(const Matrix& m) { return !(std::abs(m.determinant()) > 0) || !std::isfinite(m.determinant()); }

} // namespace

DisplayObject::DisplayObject() {
    static std::atomic<uint64_t> last{0};
    uid_ = ++last;
}

DisplayObject::~DisplayObject() {
    if (mask_) --mask_->maskUsers_;
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Matrix DisplayObject::transformMatrix() const {
    if (rotation == 0) return {scaleX, 0, 0, scaleY, x, y};
    double cs, sn;
    cosSin(rotation, cs, sn);
    return {scaleX * cs, scaleX * sn, -scaleY * sn, scaleY * cs, x, y};
}

void DisplayObject::setTransformMatrix(const Matrix& m) {
    x = m.tx;
    y = m.ty;
    if (m.b == 0 && m.c == 0) {
        scaleX = m.a;
        scaleY = m.d;
        rotation = 0;
        return;
    }
    scaleX = std::hypot(m.a, m.b);
    scaleY = std::hypot(m.c, m.d);
    if (m.determinant() < 0) scaleY = -scaleY;
    rotation = std::atan2(m.b, m.a) * 180.0 / std::numbers::pi;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = transformMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.concat(p->transformMatrix());
    return m;
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
    ColorTransform ct = colorTransform;
    ct.alphaMultiplier *= alpha;
    for (const DisplayObject* p = parent_; p; p = p->parent_) {
        ColorTransform outer = p->colorTransform;
        outer.alphaMultiplier *= p->alpha;
        ct = ct.concat(outer);
    }
    return ct;
}

Point DisplayObject::localToGlobal(Point local) const { return concatenatedMatrix().apply(local); }

Point DisplayObject::globalToLocal(Point global) const { return concatenatedMatrix().inverted().apply(global); }

Rectangle DisplayObject::boundsThrough(const Matrix& toSpace) const {
    Rectangle r;
    Rectangle own = selfBounds();
    if (!own.isEmpty()) r = toSpace.transformRect(own);
    return r.united(childBounds(toSpace));
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix toSpace;
    if (space && space != this) toSpace = concatenatedMatrix().concat(space->concatenatedMatrix().inverted());
    return boundsThrough(toSpace);
}

double DisplayObject::width() const { return boundsThrough(transformMatrix()).width; }

double DisplayObject::height() const { return boundsThrough(transformMatrix()).height; }

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask.get() == this) mask = nullptr;
    if (mask_) --mask_->maskUsers_;
    mask_ = std::move(mask);
    if (mask_) ++mask_->maskUsers_;
}

Rectangle DisplayObject::maskRect(const Matrix& world) const {
    // The mask sits where it is on the display list; relate its chain to ours
    // through the common top, then into the frame `world` maps into.
    Matrix toWorld = mask_->concatenatedMatrix().concat(concatenatedMatrix().inverted()).concat(world);
    return mask_->boundsThrough(toWorld);
}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

void DisplayObject::renderContent(RenderTarget& target, const Matrix& world, const ColorTransform& ct) const {
    bool clipped = false;
    if (mask_) {
        target.pushClip(maskRect(world));
        clipped = true;
    }
    if (target.paints(uid_)) renderSelf(target, world, ct);
    renderChildren(target, world, ct);
    if (clipped) target.popClip();
}

void DisplayObject::render(RenderTarget& target, const Matrix& parentWorld, const ColorTransform& parentCt) const {
    if (!visible || maskUsers_ > 0) return;
    ColorTransform ct = colorTransform;
    ct.alphaMultiplier *= alpha;
    ct = ct.concat(parentCt);
    // Fully transparent subtrees paint nothing (but are still hit).
    if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
    renderContent(target, transformMatrix().concat(parentWorld), ct);
}

PixelRect DisplayObject::opaqueArea(const Matrix& world, const ColorTransform& ct, const PixelRect& clip) const {
    // Only where axes stay aligned and alpha is left alone; a pixel short of the edges that
    // lie within the clip, against rounding there. An edge on or past the clip's own leaves
    // no pixel in doubt (a backdrop that fills the screen hides the stage's colour right to
    // its borders).
    if (world.b != 0 || world.c != 0 || ct.alphaMultiplier != 1 || ct.alphaOffset != 0) return {};
    Rectangle o = opaqueBounds();
    if (o.isEmpty()) return {};
    Rectangle b = world.transformRect(o);
    double x0 = b.x <= clip.x0 ? b.x : b.x + 1, y0 = b.y <= clip.y0 ? b.y : b.y + 1;
    double x1 = b.right() >= clip.x1 ? b.right() : b.right() - 1;
    double y1 = b.bottom() >= clip.y1 ? b.bottom() : b.bottom() - 1;
    return RenderTarget::coveredPixels(x0, y0, x1, y1).intersected(clip);
}

void DisplayObject::survey(std::vector<FrameRecord>& out, const Matrix& parentWorld, const ColorTransform& parentCt,
                           const PixelRect& clip) const {
    // The same choices as render() makes.
    if (!visible || maskUsers_ > 0) return;
    ColorTransform ct = colorTransform;
    ct.alphaMultiplier *= alpha;
    ct = ct.concat(parentCt);
    if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
    Matrix world = transformMatrix().concat(parentWorld);
    PixelRect inner = clip;
    if (mask_) {
        Rectangle m = maskRect(world);
        inner = clip.intersected(RenderTarget::coveredPixels(m.x, m.y, m.right(), m.bottom()));
    }
    Rectangle own = paintBounds();
    if (!own.isEmpty()) {
        PixelRect area = touchedPixels(own, world).intersected(inner);
        out.push_back({uid_, world, ct, inner, contentSignature(), area, opaqueArea(world, ct, inner), this});
    }
    surveyChildren(out, world, ct, inner);
}

bool DisplayObject::inkPixels(const FrameRecord& record, std::vector<PixelRect>& out) const {
    const std::vector<Rectangle>* local = inkRects();
    if (!local) return false;
    for (const Rectangle& r : *local) {
        PixelRect p = touchedPixels(r, record.world).intersected(record.area);
        if (!p.isEmpty()) out.push_back(p);
    }
    return true;
}

void DisplayObject::drawInto(RenderTarget& target, const Matrix& world, const ColorTransform& ct,
                             bool smoothing) const {
    renderContent(target, world, ct);
}

bool DisplayObject::hitTree(Point p, const Matrix& parentWorld) const {
    if (!visible || maskUsers_ > 0) return false;
    Matrix world = transformMatrix().concat(parentWorld);
    if (degenerate(world)) return false;
    if (mask_ && !maskRect(world).contains(p.x, p.y)) return false;
    Point local = world.inverted().apply(p);
    if (hitSelf(local.x, local.y)) return true;
    return hitChildren(p, world);
}

bool DisplayObject::hitTestPoint(double stageX, double stageY) const {
    Matrix parentWorld = parent_ ? parent_->concatenatedMatrix() : Matrix{};
    return hitTree({stageX, stageY}, parentWorld);
}

DisplayObject::HitResult DisplayObject::findMouseTarget(Point p, const Matrix& parentWorld) {
    if (!visible || maskUsers_ > 0) return {};
    Matrix world = transformMatrix().concat(parentWorld);
    if (degenerate(world)) return {};
    if (mask_ && !maskRect(world).contains(p.x, p.y)) return {};
    HitResult r = findChildTarget(p, world);
    if (r.target) return r;
    if (!r.hit) {
        Point local = world.inverted().apply(p);
        if (!hitSelf(local.x, local.y)) return {};
        // Our own drawing: we are the target if we may be one; otherwise the
        // press passes through to whatever lies beneath.
        if (interactive()) return mouseEnabled ? HitResult{this, true} : HitResult{};
        return {nullptr, true};
    }
    // A child's drawing was hit but it is no target (a shape, or a container
    // that hides its children): it goes to us when we can take it.
    if (interactive() && mouseEnabled) return {this, true};
    return r;
}

} // namespace kit
