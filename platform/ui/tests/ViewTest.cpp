/// \file The view tree: superviews, coordinates, layout passes, control taps, names, display observers.
#include "ui/Control.h"
#include "ui/TextField.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ui;

TEST(View, AddingMovesAViewBetweenSuperviewsAndRemovingLetsItGo)
{
    auto a = std::make_shared<View>();
    auto b = std::make_shared<View>();
    auto child = std::make_shared<View>(Rect{1, 2, 3, 4});
    // Watches the child without owning it, so that its destruction can be seen at the end.
    std::weak_ptr<View> watch = child;
    a->addSubview(child);
    // The child is not removed from `a` first: adding it elsewhere must detach it from there.
    b->addSubview(child);
    EXPECT_TRUE(a->subviews().empty());
    ASSERT_EQ(b->subviews().size(), 1u);
    EXPECT_EQ(child->superview(), b.get());
    // From here `b` is the child's only owner, so the removal on the next line destroys it.
    child.reset();
    b->subviews().front()->removeFromSuperview();
    EXPECT_TRUE(watch.expired());
}

TEST(View, ConvertsToTheCoordinatesOfTheRootAndFindsItsWindow)
{
    Window window(Rect{0, 0, 320, 480});
    auto main = std::make_shared<View>(Rect{0, 20, 320, 460});
    auto label = std::make_shared<View>(Rect{10, 30, 100, 20});
    main->addSubview(label);
    // Having a superview is not enough: until `main` joins the window, the label's chain of
    // superviews ends outside any window.
    EXPECT_EQ(label->window(), nullptr);
    window.addSubview(main);
    EXPECT_EQ(label->window(), &window);
    // The label's bounds start at its own origin, so the result adds up the frames on the way up:
    // x is 10 + 0 and y is 30 + 20 = 50. The size is unchanged.
    EXPECT_EQ(label->convertRectToRoot(label->bounds()), (Rect{10, 50, 100, 20}));
}

TEST(View, LayoutRunsOnceForANewViewAndAgainOnlyWhenTheSizeChanges)
{
    struct Counting : View {
        int passes = 0;
        void layoutSubviews() override { ++passes; }
    };
    auto root = std::make_shared<View>();
    auto counting = std::make_shared<Counting>();
    root->addSubview(counting);
    root->layoutIfNeeded();
    // The second call finds nothing to do; the count of 1 below covers both calls.
    root->layoutIfNeeded();
    EXPECT_EQ(counting->passes, 1);
    counting->setFrame(Rect{5, 5, 0, 0}); // moved, same size
    root->layoutIfNeeded();
    EXPECT_EQ(counting->passes, 1);
    counting->setFrame(Rect{5, 5, 10, 10});
    root->layoutIfNeeded();
    EXPECT_EQ(counting->passes, 2);

    // Deep in a tree at rest, a view that asks is still reached; one added later too.
    auto middle = std::make_shared<View>();
    auto deep = std::make_shared<Counting>();
    middle->addSubview(deep);
    root->addSubview(middle);
    root->layoutIfNeeded();
    EXPECT_EQ(deep->passes, 1);
    // Neither `root` nor `middle` has changed, so a pass that stopped at the first view at rest
    // would miss this request.
    deep->setNeedsLayout();
    root->layoutIfNeeded();
    // Repeated to show that the first pass used up the request: the count rises by one, not two.
    root->layoutIfNeeded();
    EXPECT_EQ(deep->passes, 2);
    auto later = std::make_shared<Counting>();
    deep->addSubview(later);
    root->layoutIfNeeded();
    EXPECT_EQ(later->passes, 1);
    // Adding `later` gives the new view its pass without running its superview's again.
    EXPECT_EQ(deep->passes, 2);
}

TEST(Control, TapSendsTouchDownThenTouchUpInsideAndReleaseOutsideSendsNoTouchUp)
{
    Control control;
    std::vector<std::string> sent;
    control.addAction(ControlEvent::TouchDown, [&](Control* sender) {
        EXPECT_EQ(sender, &control);
        // The highlight is already on when the touch-down actions run.
        EXPECT_TRUE(sender->isHighlighted());
        sent.push_back("down");
    });
    control.addAction(ControlEvent::TouchUpInside, [&](Control*) { sent.push_back("up"); });
    control.tap();
    control.beginTouch();
    control.endTouch(false);
    // The tap gives "down" and "up"; the second touch, released outside, adds only "down".
    EXPECT_EQ(sent, (std::vector<std::string>{"down", "up", "down"}));
    // A release outside must also end the highlight, though it sends no touch-up.
    EXPECT_FALSE(control.isHighlighted());
}

TEST(Control, AnActionThatTakesItsControlAwayLeavesItAliveToTheEndOfTheDispatch)
{
    // The superview is the control's only owner; each action may remove it from there.
    for (ControlEvent removing : {ControlEvent::TouchDown, ControlEvent::TouchUpInside}) {
        SCOPED_TRACE(removing == ControlEvent::TouchDown ? "on touch-down" : "on touch-up");
        View superview;
        auto control = std::make_shared<Control>(Rect{0, 0, 10, 10});
        // The recording action reads this tag through the sender, so a 7 in the list shows that
        // the control could still be read at that moment.
        control->setTag(7);
        superview.addSubview(control);
        std::vector<int> tags;
        auto send = [&](Control* sender) { tags.push_back(sender->tag()); };
        // Added before the recording actions, so that the removal is already in place when a later
        // action for the same event runs.
        control->addAction(removing, [](Control* sender) { sender->removeFromSuperview(); });
        control->addAction(ControlEvent::TouchDown, send);
        control->addAction(ControlEvent::TouchUpInside, send);
        std::weak_ptr<Control> watch = control;
        // A plain pointer, because a shared one held here would keep the control alive and hide
        // what is tested.
        Control* tapped = control.get();
        control.reset();
        tapped->tap();
        // One 7 comes from touch-down and one from touch-up, so removal on touch-down must not
        // stop the touch-up from being sent.
        EXPECT_EQ(tags, (std::vector<int>{7, 7})) << "the sender still there for the rest of the dispatch";
        EXPECT_TRUE(superview.subviews().empty());
        EXPECT_TRUE(watch.expired()) << "and let go after it";
    }
}

TEST(View, TheTopmostOfSameNamedViewsIsTheLastAddedDeepest)
{
    auto root = std::make_shared<View>();
    auto lower = std::make_shared<View>();
    auto upper = std::make_shared<View>();
    auto inLower = std::make_shared<View>();
    auto inUpper = std::make_shared<View>();
    // `upper` shares the name with its own subview, while `lower` stays unnamed. The search must
    // therefore choose both between branches and between a view and its subview.
    for (auto* v : {inLower.get(), inUpper.get(), upper.get()})
        v->setName("done");
    lower->addSubview(inLower);
    upper->addSubview(inUpper);
    root->addSubview(lower);
    root->addSubview(upper);
    EXPECT_EQ(root->topmostViewNamed("done"), inUpper.get()) << "a subview is drawn above its superview";
    upper->removeFromSuperview();
    // Removing `upper` takes `inUpper` out of the tree with it, which leaves `inLower` as the only
    // match.
    EXPECT_EQ(root->topmostViewNamed("done"), inLower.get());
    EXPECT_EQ(root->topmostViewNamed("key"), nullptr);
}

TEST(View, ReportsToTheDisplayObserverOfTheWindowItIsIn)
{
    // Declared before the windows and so destroyed after them, which keeps the observer pointers
    // the windows are given valid for the windows' whole life.
    struct Heard : DisplayObserver {
        std::vector<const View*> views;
        void viewNeedsDisplay(const View& view) override { views.push_back(&view); }
    } ofA, ofB;
    Window a(Rect{0, 0, 320, 480});
    Window b(Rect{0, 0, 320, 480});
    a.setDisplayObserver(&ofA);
    b.setDisplayObserver(&ofB);
    auto view = std::make_shared<View>(Rect{0, 0, 10, 10});
    view->setHidden(true);
    EXPECT_TRUE(ofA.views.empty() && ofB.views.empty()) << "a view in no window is drawn nowhere";

    a.addSubview(view);
    b.addSubview(view); // leaving a is a change a must draw; arriving, one b must
    // The first entry is the view's arrival in `a`, the second its departure.
    EXPECT_EQ(ofA.views, (std::vector<const View*>{view.get(), view.get()}));
    EXPECT_EQ(ofB.views, (std::vector<const View*>{view.get()}));
    view->setHidden(false);
    // The view is now in `b`, so showing it adds a second entry there and none here.
    EXPECT_EQ(ofA.views.size(), 2u);
    EXPECT_EQ(ofB.views.size(), 2u);
}

TEST(Window, KeepsTheFocusWhileItsViewIsThereAndRedrawsWhereItMoves)
{
    struct Heard : DisplayObserver {
        std::vector<const View*> views;
        void viewNeedsDisplay(const View& view) override { views.push_back(&view); }
    } heard;
    Window window(Rect{0, 0, 320, 480});
    auto picker = std::make_shared<View>(Rect{0, 0, 10, 10});
    auto field = std::make_shared<View>(Rect{0, 20, 10, 10});
    window.addSubview(picker);
    window.addSubview(field);
    // Set only after both views were added, so their arrival is not among the recorded entries.
    window.setDisplayObserver(&heard);
    EXPECT_EQ(window.focusedView(), nullptr);

    // Component 2 goes with this focus; the next call names none, which reads back as -1.
    window.setFocus(picker.get(), 2);
    window.setFocus(field.get());
    EXPECT_EQ(window.focusedView(), field.get());
    EXPECT_EQ(window.focusedComponent(), -1);
    // The picker appears twice, once for taking the focus and once for losing it, and the loser is
    // reported before the view that gains it.
    EXPECT_EQ(heard.views, (std::vector<const View*>{picker.get(), picker.get(), field.get()}))
        << "the views that take and lose the focus show it";

    heard.views.clear();
    window.setFocus(field.get());
    EXPECT_TRUE(heard.views.empty()) << "no move, no drawing";
    // The local pointer still keeps the field alive, so it is leaving the window, not destruction,
    // that clears the focus.
    field->removeFromSuperview();
    EXPECT_EQ(window.focusedView(), nullptr) << "a view that left the window holds no focus";
}

TEST(TextField, TheUsersEditsSendItsActionsAndTheProgramsDoNot)
{
    TextField field(Rect{0, 0, 100, 30});
    std::vector<std::string> seen;
    // The text is read while the action runs, so each entry shows the field as it stands after
    // that edit.
    field.addAction(ControlEvent::EditingChanged, [&](Control*) { seen.push_back(field.text()); });
    field.setText("set");
    field.insertText("4");
    field.insertText("\u03A9"); // Ω, two bytes
    // Must remove the whole two-byte character: taking one byte would leave broken UTF-8 instead
    // of "set4".
    field.deleteBackward();
    field.clear();
    field.clear();          // empty already: no change to tell
    field.deleteBackward(); // likewise
    // Four entries for seven calls: setText is silent, and the last two calls change nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"set4", "set4\u03A9", "set4", ""}));
}
