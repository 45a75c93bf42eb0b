/*
 * Keeps an ordered list of shared children in step with the parent and stage pointers stored in
 * the children themselves. Insertion links the child, marks its whole subtree with the stage and
 * only then announces the arrival; removal announces first, while the links still stand, and
 * unlinks afterwards. Listeners run in the middle of both and may rearrange the tree, so the code
 * holds shared pointers and looks up positions and parents again after them. Painting and
 * surveying walk the list up from index 0, while the mouse searches walk it down from the top.
 */
#include "kit/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>

#include "kit/Stage.h"

namespace kit {

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children that live on elsewhere no longer have a parent. (A container on
    // the stage is held by its parent, so it never dies while on it.)
    for (auto& c : children_) c->parent_ = nullptr;
}

int DisplayObjectContainer::indexOf(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

DisplayObject* DisplayObjectContainer::addChild(DisplayObject* child) {
    if (!child) throw std::invalid_argument("addChild: null child");
    // A child already here is part of the count, so its last valid slot is one lower: with three
    // children, a new child goes to index 3 and an existing one moves to index 2.
    addChildAt(child, numChildren() - (child->parent() == this ? 1 : 0));
    return child;
}

void DisplayObjectContainer::addChildAt(DisplayObject* child, int index) {
    if (!child) throw std::invalid_argument("addChildAt: null child");
    // weak_from_this() points to the EventDispatcher base, hence the cast. lock() gives an empty
    // pointer for an object that no shared pointer owns, and the list could not share ownership of
    // such an object.
    auto held = std::dynamic_pointer_cast<DisplayObject>(child->weak_from_this().lock());
    if (!held) throw std::invalid_argument("addChildAt: the child is not held by a shared pointer");
    addChildAt(std::move(held), index);
}

void DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) throw std::invalid_argument("addChildAt: null child");
    // Starts at this container, so adding it to itself is refused as well. A cycle would make the
    // recursive walks and the loops over parents run without end.
    for (const DisplayObject* a = this; a; a = a->parent_)
        if (a == child.get()) throw std::invalid_argument("addChildAt: a container cannot hold itself or an ancestor");
    if (child->parent_ == this) {
        if (index < 0 || index > numChildren()) throw std::out_of_range("addChildAt: index out of range");
        // A move inside the list changes neither parent nor stage, so no event is sent. An index
        // equal to the count means the top: with three children, 3 becomes 2.
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return;
    }
    if (index < 0 || index > numChildren()) throw std::out_of_range("addChildAt: index out of range");
    if (child->parent_) {
        child->parent_->removeChild(child.get());
        // A removed-from-stage listener may have changed this container.
        index = std::min(index, numChildren());
        if (child->parent_) return; // a listener re-parented it; leave it there
    }
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    if (stage_) {
        std::vector<std::shared_ptr<DisplayObject>> joined;
        // The whole subtree gets its stage before the first listener runs, so that listener
        // already finds the other objects on the stage. The shares in `joined` keep them alive if
        // a listener removes them.
        setStageOfTree(child.get(), stage_, &joined);
        for (auto& o : joined) {
            // An object that left again during an earlier listener is not told it joined.
            if (o->stage_ != stage_) continue;
            o->dispatchEvent(Event(Event::ADDED_TO_STAGE));
        }
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child) {
    int i = indexOf(child);
    if (i < 0) throw std::invalid_argument("removeChild: not a child of this container");
    return removeChildAt(i);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("removeChildAt: index out of range");
    std::shared_ptr<DisplayObject> child = children_[index];
    if (stage_) {
        // Told while still on the stage, so listeners can reach it to unsubscribe.
        std::vector<std::shared_ptr<DisplayObject>> leaving;
        collectTree(child.get(), leaving);
        for (auto& o : leaving) {
            if (!o->stage_) continue;
            o->dispatchEvent(Event(Event::REMOVED_FROM_STAGE));
        }
    }
    // Finds the child again by pointer, since listeners may have shifted `index` or moved the
    // child elsewhere.
    detach(child.get());
    return child;
}

void DisplayObjectContainer::detach(DisplayObject* child) {
    int i = indexOf(child);
    if (i < 0) return; // a listener already took it away
    // The erase may drop the last other share; this copy keeps `child` valid for the writes after
    // it.
    auto held = children_[i];
    children_.erase(children_.begin() + i);
    child->parent_ = nullptr;
    setStageOfTree(child, nullptr, nullptr);
}

void DisplayObjectContainer::removeChildren() {
    while (!children_.empty()) removeChildAt(numChildren() - 1);
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const { return childPtrAt(index).get(); }

std::shared_ptr<DisplayObject> DisplayObjectContainer::childPtrAt(int index) const {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("getChildAt: index out of range");
    return children_[index];
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (auto& c : children_)
        if (c->name == name) return c.get();
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    int i = indexOf(child);
    if (i < 0) throw std::invalid_argument("getChildIndex: not a child of this container");
    return i;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (index < 0 || index >= numChildren()) throw std::out_of_range("setChildIndex: index out of range");
    auto held = children_[from];
    children_.erase(children_.begin() + from);
    // The index counts positions after the erase: moving A to 2 in A, B, C first leaves B, C, then
    // inserts at the end and gives B, C, A.
    children_.insert(children_.begin() + index, std::move(held));
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

void DisplayObjectContainer::collectTree(DisplayObject* top, std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.push_back(std::static_pointer_cast<DisplayObject>(top->shared_from_this()));
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(top))
        for (auto& child : c->children_) collectTree(child.get(), out);
}

void DisplayObjectContainer::setStageOfTree(DisplayObject* top, Stage* stage,
                                            std::vector<std::shared_ptr<DisplayObject>>* out) {
    // Compared before the assignment below, so only objects whose stage really changes are
    // collected. detach() passes a null `out` because removal has been announced by then.
    if (top->stage_ != stage && out) out->push_back(std::static_pointer_cast<DisplayObject>(top->shared_from_this()));
    top->stage_ = stage;
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(top))
        for (auto& child : c->children_) setStageOfTree(child.get(), stage, out);
}

void DisplayObjectContainer::renderChildren(RenderTarget& target, const Matrix& world,
                                            const ColorTransform& ct) const {
    for (auto& c : children_) c->render(target, world, ct);
}

void DisplayObjectContainer::surveyChildren(std::vector<FrameRecord>& out, const Matrix& world,
                                            const ColorTransform& ct, const PixelRect& clip) const {
    for (auto& c : children_) c->survey(out, world, ct, clip);
}

DisplayObject::HitResult DisplayObjectContainer::findChildTarget(Point p, const Matrix& world) {
    // Children hidden from the mouse hit on behalf of their container; when the
    // container takes no presses either, the press passes through the whole subtree.
    if (!mouseChildren) return {nullptr, mouseEnabled && hitChildren(p, world)};
    for (int i = numChildren() - 1; i >= 0; --i) {
        // The test is on `hit`, not on `target`: a child that was hit but yields no target still
        // ends the search, so siblings beneath it do not get the press.
        HitResult r = children_[i]->findMouseTarget(p, world);
        if (r.hit) return r;
    }
    return {};
}

bool DisplayObjectContainer::hitChildren(Point p, const Matrix& world) const {
    for (int i = numChildren() - 1; i >= 0; --i)
        if (children_[i]->hitTree(p, world)) return true;
    return false;
}

Rectangle DisplayObjectContainer::childBounds(const Matrix& toSpace) const {
    Rectangle r;
    // Each child is measured through its own transform combined with `toSpace`, so the rectangles
    // are all in the same space before they are united.
    for (auto& c : children_) r = r.united(c->boundsThrough(c->transformMatrix().concat(toSpace)));
    return r;
}

} // namespace kit
