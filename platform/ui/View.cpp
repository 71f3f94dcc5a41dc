/// \file The view tree.
#include "ui/View.h"

#include "ui/Window.h"

#include <algorithm>

namespace ui {

View::~View()
{
    forgetAnimations(this);
    for (auto& subview : subviews_)
        subview->superview_ = nullptr;
}

void View::setFrame(const Rect& frame)
{
    if (frame == frame_)
        return;
    Rect drawnBefore = presentationFrame();
    setNeedsDisplay();
    if (frame.size() != frame_.size())
        setNeedsLayout();
    frame_ = frame;
    setNeedsDisplay();
    frameDidChange(drawnBefore);
}

void View::setHidden(bool hidden) { setDrawnProperty(hidden_, hidden); }

void View::setBackgroundColor(const Color& color) { setDrawnProperty(backgroundColor_, color); }

void View::addSubview(std::shared_ptr<View> view)
{
    if (!view || view.get() == this)
        return;
    std::shared_ptr<View> keep = view; // removal below may drop the last other owner
    view->removeFromSuperview();
    view->superview_ = this;
    subviews_.push_back(std::move(keep));
    view->setNeedsLayout();
    view->setNeedsDisplay();
}

void View::removeFromSuperview()
{
    if (!superview_)
        return;
    setNeedsDisplay();
    auto& siblings = superview_->subviews_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& v) { return v.get() == this; });
    superview_ = nullptr;
    if (it != siblings.end())
        siblings.erase(it); // may destroy this view: touch no member afterwards
}

Window* View::window()
{
    View* root = this;
    while (root->superview_)
        root = root->superview_;
    return dynamic_cast<Window*>(root);
}

bool View::isAncestorOf(const View* view) const
{
    if (this == view)
        return true;
    for (auto& subview : subviews_)
        if (subview->isAncestorOf(view))
            return true;
    return false;
}

View* View::findViewNamed(const std::string& name)
{
    if (name_ == name)
        return this;
    for (auto& subview : subviews_)
        if (View* found = subview->findViewNamed(name))
            return found;
    return nullptr;
}

View* View::hitTest(Point point)
{
    if (hidden_ || !isUserInteractionEnabled() || !bounds().contains(point))
        return nullptr;
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const Rect& frame = (*it)->frame_;
        if (View* hit = (*it)->hitTest({point.x - frame.x, point.y - frame.y}))
            return hit;
    }
    return this;
}

View* View::topmostViewNamed(const std::string& name)
{
    // Later subviews are drawn above earlier ones, and every subview above its superview.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it)
        if (View* found = (*it)->topmostViewNamed(name))
            return found;
    return name_ == name ? this : nullptr;
}

Rect View::convertRectToRoot(const Rect& rect) const
{
    Rect result = rect;
    // The root's own frame is its place on the screen, not part of the tree's coordinates.
    for (const View* view = this; view->superview_; view = view->superview_) {
        result.x += view->frame_.x;
        result.y += view->frame_.y;
    }
    return result;
}

void View::setNeedsLayout()
{
    needsLayout_ = true;
    for (View* v = this; v; v = v->superview_)
        v->subtreeNeedsLayout_ = true;
}

void View::layoutIfNeeded()
{
    // The window asks on every turn of its loop: a tree at rest is not walked.
    if (!subtreeNeedsLayout_)
        return;
    subtreeNeedsLayout_ = false;
    if (needsLayout_) {
        needsLayout_ = false;
        layoutSubviews();
    }
    // Copy: a layout pass may change the subview list.
    auto subviews = subviews_;
    for (auto& subview : subviews)
        subview->layoutIfNeeded();
}

void View::setNeedsDisplay()
{
    // A view in no window is shown nowhere: nobody needs to hear of it.
    if (Window* in = window())
        if (DisplayObserver* observer = in->displayObserver())
            observer->viewNeedsDisplay(*this);
}

} // namespace ui
