/// \file The view tree: frames in points, subviews, hidden, tag, and layout passes.
#pragma once

#include "ui/Color.h"
#include "ui/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Window;

class View {
public:
    View() = default;
    explicit View(const Rect& frame) : frame_(frame) {}
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    const Rect& frame() const { return frame_; }
    void setFrame(const Rect& frame);
    /// The view's own coordinate space: origin 0, the frame's size.
    Rect bounds() const { return {0, 0, frame_.width, frame_.height}; }

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& color);
    /// The name the view's layout entry gave it; empty for views made in code.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    View* superview() const { return superview_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    /// Adds `view` above the other subviews, taking it from its former superview.
    void addSubview(std::shared_ptr<View> view);
    void removeFromSuperview();
    /// The window at the root of this view's tree, or nullptr when it is in none.
    Window* window();
    /// The first view in this subtree (itself included) named `name`.
    View* findViewNamed(const std::string& name);
    /// `rect` given in this view's coordinates, in the coordinates of the tree's root.
    Rect convertRectToRoot(const Rect& rect) const;

    /// Whether touches may reach this view and its subviews.
    virtual bool isUserInteractionEnabled() const { return true; }
    /// The deepest shown view of this subtree under `point` (in this view's coordinates) that
    /// takes touches, the topmost where views overlap; nullptr when there is none. Frames as set
    /// count, not where a running animation shows them, so a panel sliding out takes no touch.
    View* hitTest(Point point);

    /// Lays out this view's content for its current size; called by layout passes.
    virtual void layoutSubviews() {}
    void setNeedsLayout() { needsLayout_ = true; }
    /// Runs `layoutSubviews` on every view of this subtree that asked for it, parents first.
    void layoutIfNeeded();

    /// Tells the display that this view must be drawn again.
    void setNeedsDisplay();
    /// The display's hook, told of every view whose pixels may have changed (before and after a move).
    static void setDisplayObserver(std::function<void(const View&)> observer);

protected:
    /// Stores `value` in `field` and asks for a redraw, unless nothing changes.
    template <class T>
    void setDrawnProperty(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        setNeedsDisplay();
    }

private:
    Rect frame_;
    bool hidden_ = false;
    int tag_ = 0;
    Color backgroundColor_ = Color::clear();
    std::string name_;
    View* superview_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    bool needsLayout_ = true;
};

} // namespace ui
