/// \file The view tree: frames in points, subviews, hidden, tag, layout passes and frame animations.
#pragma once

#include "ui/Color.h"
#include "ui/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Label;
class Window;

class View {
public:
    View() = default;
    explicit View(const Rect& frame) : frame_(frame) {}
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    /// The frame the view has; during a frame animation, already the animation's target.
    const Rect& frame() const { return frame_; }
    /// Between `beginAnimations` and `commitAnimations` the change is animated; otherwise it
    /// takes effect at once and ends an animation of this view early.
    void setFrame(const Rect& frame);
    /// Where the view is drawn: its frame, or during a frame animation the frame the
    /// animation has reached at the clock's present.
    Rect presentationFrame() const;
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
    /// The label that says what this view is, as a caption beside a field does: for a screen
    /// reader to name the view by. Held weakly; none unless set.
    std::shared_ptr<Label> labelledBy() const { return labelledBy_.lock(); }
    void setLabelledBy(std::weak_ptr<Label> label) { labelledBy_ = std::move(label); }
    /// What a screen reader calls the view where what it shows does not say ("Help" for "?");
    /// empty for what it shows.
    const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }
    /// What a screen reader says of the view after its name: what it does, or what it is now
    /// ("computed"); empty for nothing.
    const std::string& accessibilityHint() const { return accessibilityHint_; }
    void setAccessibilityHint(std::string hint) { accessibilityHint_ = std::move(hint); }

    View* superview() const { return superview_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    /// Adds `view` above the other subviews, taking it from its former superview.
    void addSubview(std::shared_ptr<View> view);
    void removeFromSuperview();
    /// The window at the root of this view's tree, or nullptr when it is in none.
    Window* window();
    /// Whether `view` is this view or lies anywhere in its subtree; `view` itself is not followed,
    /// so it may be one that is gone.
    bool isAncestorOf(const View* view) const;
    /// The first view in this subtree (itself included) named `name`.
    View* findViewNamed(const std::string& name);
    /// The view named `name` that is drawn above every other of that name in this subtree.
    View* topmostViewNamed(const std::string& name);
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
    void setNeedsLayout();
    /// Runs `layoutSubviews` on every view of this subtree that asked for it, parents first;
    /// a subtree where none asked is not walked.
    void layoutIfNeeded();

    /// Tells the display observer of the window this view is in that the view must be drawn again.
    void setNeedsDisplay();

    // Frame animations, as class operations. The frame changes made between begin and commit
    // form one animation, which plays out over its duration on the run loop's clock with an
    // ease-in-out curve; commit does not wait for it. When it stops, the did-stop operation is
    // called: finished when it ran to its end, not finished when a newer animation or a plain
    // frame change on one of its views cut it short.

    /// What is called when an animation stops: its identifier, whether it finished, its context.
    using AnimationDidStop = std::function<void(const std::string& animationID, bool finished, void* context)>;
    static void beginAnimations(std::string animationID = {}, void* context = nullptr);
    /// Seconds; 0.2 unless set. The setters below apply to the animation begun and not yet committed.
    static void setAnimationDuration(double seconds);
    /// The object the did-stop operation belongs to; the animation keeps it alive until that call
    /// has been made, so the operation may use it even when everyone else has let it go.
    static void setAnimationDelegate(std::shared_ptr<void> delegate);
    /// Called only when a delegate is set.
    static void setAnimationDidStopSelector(AnimationDidStop didStop);
    static void commitAnimations();
    /// The views that a frame animation moves now.
    static std::vector<View*> movingViews();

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
    // The animations' side (Animation.cpp). `frameDidChange` comes last in setFrame, since an
    // animation that it cuts short may call code that tears this view down.
    void frameDidChange(const Rect& drawnBefore);
    static void forgetAnimations(const View* view);

    Rect frame_;
    bool hidden_ = false;
    int tag_ = 0;
    Color backgroundColor_ = Color::clear();
    std::string name_;
    std::weak_ptr<Label> labelledBy_;
    std::string accessibilityLabel_;
    std::string accessibilityHint_;
    View* superview_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    bool needsLayout_ = true;
    bool subtreeNeedsLayout_ = true; // this view or one below it asked for layout
};

} // namespace ui
