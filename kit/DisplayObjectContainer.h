#pragma once
// A display object with ordered children, drawn above its own content in
// index order (the last child on top). Adding or removing a subtree while on
// the stage sends added-to-stage / removed-from-stage to every object in it.
#include <memory>
#include <span>
#include <vector>

#include "kit/DisplayObject.h"

namespace kit {

class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    // When false, the children are never targets: a hit on any of them makes
    // this container the target when it is mouse-enabled; when it is not either,
    // presses pass through the whole subtree to what lies beneath.
    bool mouseChildren = true;

    // Adds on top. A child of another container leaves it first (removed, then
    // added to the stage again); a child of this one just moves to the top.
    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        addChildAt(child, numChildren() - (child && child->parent() == this ? 1 : 0));
        return child;
    }
    // Adds an object that is already held by a shared pointer (as `this` in a handler is).
    DisplayObject* addChild(DisplayObject* child);
    // Inserts at index 0..numChildren (an existing child moves, 0..numChildren-1).
    // Throws std::out_of_range for another index, std::invalid_argument for a
    // null child, the container itself or one of its ancestors.
    void addChildAt(std::shared_ptr<DisplayObject> child, int index);
    void addChildAt(DisplayObject* child, int index);

    // Removes and returns the child; throws std::invalid_argument when it is not a child.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    // Throws std::out_of_range for an index outside 0..numChildren-1.
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for an index outside 0..numChildren-1.
    DisplayObject* getChildAt(int index) const;
    std::shared_ptr<DisplayObject> childPtrAt(int index) const;
    // The first child with the name, or null.
    DisplayObject* getChildByName(std::string_view name) const;
    // Throws std::invalid_argument when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    // Moves a child to the index (0..numChildren-1); throws like the two above.
    void setChildIndex(const DisplayObject* child, int index);
    // Whether the object is this container or lies anywhere beneath it.
    bool contains(const DisplayObject* object) const;
    std::span<const std::shared_ptr<DisplayObject>> children() const { return children_; }
    DisplayObjectContainer* asContainer() override { return this; }

protected:
    bool interactive() const override { return true; }
    void renderChildren(RenderTarget& target, const Matrix& world, const ColorTransform& ct) const override;
    HitResult findChildTarget(Point stagePoint, const Matrix& world) override;
    bool hitChildren(Point stagePoint, const Matrix& world) const override;
    Rectangle childBounds(const Matrix& toSpace) const override;
    void surveyChildren(std::vector<FrameRecord>& out, const Matrix& world, const ColorTransform& ct,
                        const PixelRect& clip) const override;

private:
    friend class Stage;
    int indexOf(const DisplayObject* child) const;
    // Sets the stage of the subtree, collecting the objects whose stage changed.
    static void setStageOfTree(DisplayObject* top, Stage* stage, std::vector<std::shared_ptr<DisplayObject>>* out);
    static void collectTree(DisplayObject* top, std::vector<std::shared_ptr<DisplayObject>>& out);
    void detach(DisplayObject* child);

    std::vector<std::shared_ptr<DisplayObject>> children_;
};

} // namespace kit
