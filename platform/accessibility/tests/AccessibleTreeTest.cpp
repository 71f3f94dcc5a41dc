/// \file The accessible objects of a small window: what they are, say and do, and what is
/// reported when the views change. No bus: the objects are read through ATK itself.
#include "accessibility/AccessibleTree.h"

#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "ui/Control.h"
#include "ui/Label.h"
#include "ui/PickerView.h"
#include "ui/TextField.h"
#include "ui/Window.h"

#include <atk/atk.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using accessibility::AccessibleTree;

// The name given here is what the tests later look the view up by, because the tree hands it out
// as the accessible id. The parent holds the view too, so a caller may drop the returned pointer.
// A later view lies above the earlier ones, which the press test relies on.
template <class T>
std::shared_ptr<T> add(ui::View& parent, const std::string& name, ui::Rect frame)
{
    auto view = std::make_shared<T>();
    view->setName(name);
    view->setFrame(frame);
    parent.addSubview(view);
    return view;
}

// ATK returns null for an object without a name, and std::string must not be built from null, so
// null and an empty name both read as "".
std::string nameOf(AtkObject* object) { return atk_object_get_name(object) ? atk_object_get_name(object) : ""; }

std::string idOf(AtkObject* object)
{
    return atk_object_get_accessible_id(object) ? atk_object_get_accessible_id(object) : "";
}

// The first object of the subtree with the accessible id `id`; the reference is not kept.
AtkObject* find(AtkObject* object, const std::string& id)
{
    // The object is tested before its children, depth first, so if two objects shared an id the
    // outer or earlier one would be returned. An id that is nowhere in the subtree gives null.
    if (idOf(object) == id)
        return object;
    for (int i = 0; i < atk_object_get_n_accessible_children(object); ++i) {
        AtkObject* child = atk_object_ref_accessible_child(object, i);
        AtkObject* found = find(child, id);
        // atk_object_ref_accessible_child gives a reference the caller must release. It is
        // released on the way out even for a match, so the returned pointer lives only as long as
        // the tree keeps the object; a test that needs it beyond a removal takes its own
        // reference.
        g_object_unref(child);
        if (found)
            return found;
    }
    return nullptr;
}

std::vector<std::string> childIds(AtkObject* object)
{
    // Ids are listed in child order, so a comparison with a list checks the order as well as the
    // membership. Only direct children are read.
    std::vector<std::string> ids;
    for (int i = 0; i < atk_object_get_n_accessible_children(object); ++i) {
        AtkObject* child = atk_object_ref_accessible_child(object, i);
        ids.push_back(idOf(child));
        g_object_unref(child);
    }
    return ids;
}

bool hasState(AtkObject* object, AtkStateType state)
{
    // ATK hands over a reference to the state set, so the answer is taken before the set is
    // released.
    AtkStateSet* set = atk_object_ref_state_set(object);
    bool has = atk_state_set_contains_state(set, state);
    g_object_unref(set);
    return has;
}

// The ids of the objects `object` stands in the relation `type` to.
std::vector<std::string> related(AtkObject* object, AtkRelationType type)
{
    std::vector<std::string> ids;
    AtkRelationSet* set = atk_object_ref_relation_set(object);
    // The relation and its target array belong to the set and are not released on their own. The
    // ids are copied out as strings before the set goes. An object without this relation gives an
    // empty list.
    if (AtkRelation* relation = atk_relation_set_get_relation_by_type(set, type)) {
        GPtrArray* targets = atk_relation_get_target(relation);
        for (guint i = 0; i < targets->len; ++i)
            ids.push_back(idOf(ATK_OBJECT(g_ptr_array_index(targets, i))));
    }
    g_object_unref(set);
    return ids;
}

// Two wheels of different lengths: wheel 0 has the rows n0 to n2 and the name "Number", wheel 1
// has t0 and t1 and an empty name. The title carries the wheel's letter, so a row read from the
// wrong wheel shows up in a comparison.
struct Wheels : ui::PickerViewDataSource, ui::PickerViewDelegate {
    long numberOfComponentsInPickerView(ui::PickerView&) override { return 2; }
    long pickerViewNumberOfRowsInComponent(ui::PickerView&, long component) override { return component == 0 ? 3 : 2; }
    std::string pickerViewTitleForRow(ui::PickerView&, long row, long component) override
    {
        return (component == 0 ? "n" : "t") + std::to_string(row);
    }
    void pickerViewDidSelectRow(ui::PickerView&, long, long) override {}
    std::string pickerViewAccessibilityLabelForComponent(ui::PickerView&, long component) override
    {
        return component == 0 ? "Number" : "";
    }
};

// Each test starts from the same small window, already synced once. A test changes the views,
// calls sync() and then reads the ATK objects or the signals they sent; what it changes is not
// looked for in the tree before that call.
class AccessibleTreeTest : public ::testing::Test {
protected:
    AccessibleTreeTest()
    {
        // The clock is installed for the whole process, so it is set before any view is built and
        // taken back in the destructor.
        foundation::setClock(&clock);
        window.setTitle("Voltage divider");
        window.setFrame({0, 0, 320, 480});
        main = add<ui::View>(window, "main", {0, 20, 320, 460});
        // The backdrop has neither text, action nor subviews and the label "currentLabel" is
        // hidden, so main has four subviews of which two become objects.
        add<ui::View>(*main, "backdrop", {0, 0, 320, 460});
        field = add<ui::Control>(*main, "vInField", {4, 4, 146, 34});
        add<ui::Label>(*field, "vInLabel", {5, 2, 138, 30})->setText("Vin: ?");
        figure = add<ui::Label>(*main, "vOutHi", {10, 38, 130, 18});
        figure->setText("Hi: 6.0V");
        hidden = add<ui::Label>(*main, "currentLabel", {10, 400, 300, 22});
        hidden->setText("Current: 1mA");
        hidden->setHidden(true);
        field->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control*) { ++presses; });
        tree.sync(window, {100, 50});
    }
    ~AccessibleTreeTest() override
    {
        // This body runs before the members are destroyed, so no timer is left for a later test
        // and the process no longer points at the clock when it goes.
        foundation::RunLoop::main().removeAllTimers();
        foundation::setClock(nullptr);
    }

    AtkObject* object(const std::string& id) { return find(tree.root(), id); }
    void sync() { tree.sync(window, {100, 50}); }
    bool press(const std::string& id)
    {
        // The returned value is ATK's answer at the time of the call, while the action itself runs
        // only in the advance below. A test therefore checks both the answer and the count of
        // presses.
        bool pressed = atk_action_do_action(ATK_ACTION(object(id)), 0);
        foundation::RunLoop::main().advance(clock, 0.01); // the press is carried out in the loop's next pass
        return pressed;
    }

    foundation::ManualClock clock;
    ui::Window window;
    std::shared_ptr<ui::View> main;
    std::shared_ptr<ui::Control> field;
    std::shared_ptr<ui::Label> figure;
    std::shared_ptr<ui::Label> hidden;
    int presses = 0;
    // Declared last, so it is destroyed first, while the window and views it was synced with still
    // exist. The key map gives "i" to vInField, which the press test reads back.
    AccessibleTree tree{"divider", {{"vInField", {"i"}}}};
};

TEST_F(AccessibleTreeTest, TheWindowIsAFrameOfButtonsAndLabelsWithoutHiddenOrEmptyViews)
{
    AtkObject* root = tree.root();
    EXPECT_EQ(atk_object_get_role(root), ATK_ROLE_APPLICATION);
    EXPECT_EQ(nameOf(root), "divider");
    // An ASSERT, since the lines after it use child 0 and would work on null if there were none.
    ASSERT_EQ(atk_object_get_n_accessible_children(root), 1);
    AtkObject* frame = atk_object_ref_accessible_child(root, 0);
    EXPECT_EQ(atk_object_get_role(frame), ATK_ROLE_FRAME);
    EXPECT_EQ(nameOf(frame), "Voltage divider");
    EXPECT_EQ(atk_object_get_parent(frame), root);
    g_object_unref(frame);

    EXPECT_EQ(childIds(object("main")), (std::vector<std::string>{"vInField", "vOutHi"}))
        << "the hidden label and the empty backdrop are left out";
    EXPECT_EQ(atk_object_get_role(object("vInField")), ATK_ROLE_PUSH_BUTTON);
    EXPECT_EQ(nameOf(object("vInField")), "Vin: ?") << "a field is named by what it shows";
    // The label inside the control is not an object of its own; its text has already gone into the
    // button's name.
    EXPECT_EQ(atk_object_get_n_accessible_children(object("vInField")), 0);
    EXPECT_EQ(atk_object_get_role(object("vOutHi")), ATK_ROLE_LABEL);
    EXPECT_TRUE(hasState(object("vInField"), ATK_STATE_SHOWING));
    EXPECT_TRUE(hasState(object("vInField"), ATK_STATE_FOCUSABLE));
    // The index counts objects, not subviews: vOutHi is the third subview of main, after the
    // backdrop and the field, but the backdrop is left out, so its index is 1.
    EXPECT_EQ(atk_object_get_index_in_parent(object("vOutHi")), 1);

    gint x, y, width, height;
    // The field lies at (4, 4) in main, and main at (0, 20) in the window, so at (4, 24) in
    // points. Times 2 that is (8, 48), and 146 by 34 becomes 292 by 68. The origin given to sync,
    // (100, 50), is added unscaled.
    atk_component_get_extents(ATK_COMPONENT(object("vInField")), &x, &y, &width, &height, ATK_XY_SCREEN);
    EXPECT_EQ((std::vector<gint>{x, y, width, height}), (std::vector<gint>{100 + 8, 50 + 48, 292, 68}))
        << "in screen pixels, at the screen's scale of 2, from the window's origin";
}

TEST_F(AccessibleTreeTest, TheFrameIsActiveOnlyWhileTheWindowHasTheInputFocus)
{
    AtkObject* frame = atk_object_ref_accessible_child(tree.root(), 0);
    EXPECT_FALSE(hasState(frame, ATK_STATE_ACTIVE)) << "not until the window gains the focus";
    std::vector<std::string> heard;
    // The plus sign turns the lambda into a plain function pointer, which G_CALLBACK can cast.
    // Such a lambda can capture nothing, so the list to write to comes in as the signal's user
    // data.
    auto changed = +[](AtkObject*, gchar* state, gboolean on, gpointer data) {
        static_cast<std::vector<std::string>*>(data)->push_back(std::string(state) + (on ? " on" : " off"));
    };
    g_signal_connect(frame, "state-change", G_CALLBACK(changed), &heard);
    auto activated = +[](AtkObject*, gpointer data) { static_cast<std::vector<std::string>*>(data)->push_back("activate"); };
    auto deactivated = +[](AtkObject*, gpointer data) { static_cast<std::vector<std::string>*>(data)->push_back("deactivate"); };
    g_signal_connect(frame, "activate", G_CALLBACK(activated), &heard);
    g_signal_connect(frame, "deactivate", G_CALLBACK(deactivated), &heard);

    tree.setActive(true);
    EXPECT_TRUE(hasState(frame, ATK_STATE_ACTIVE));
    // A repeated value must send nothing: the list below has two entries for the first call, none
    // for this one and two for the next.
    tree.setActive(true);
    tree.setActive(false);
    EXPECT_FALSE(hasState(frame, ATK_STATE_ACTIVE));
    EXPECT_EQ(heard, (std::vector<std::string>{"active on", "activate", "active off", "deactivate"})) << "each change once";
    // The handlers hold the address of the local list, while the frame belongs to a tree that
    // outlives this test body.
    g_signal_handlers_disconnect_by_data(frame, &heard);
    g_object_unref(frame);

    // Here the order is reversed: the state is set while there is no frame to carry it, so the
    // tree must remember it and apply it when the first sync makes the frame.
    AccessibleTree focusedFirst{"divider"};
    focusedFirst.setActive(true);
    focusedFirst.sync(window, {0, 0});
    frame = atk_object_ref_accessible_child(focusedFirst.root(), 0);
    EXPECT_TRUE(hasState(frame, ATK_STATE_ACTIVE)) << "the focus gained before the frame was there";
    g_object_unref(frame);
}

TEST_F(AccessibleTreeTest, ATextChangeIsReportedAsNameAndText)
{
    std::vector<std::string> heard;
    auto note = +[](GObject*, GParamSpec*, gpointer data) { static_cast<std::vector<std::string>*>(data)->push_back("name"); };
    // The same handler listens to both objects and writes the same word, so the list shows how
    // many name changes came, not which object sent each.
    g_signal_connect(object("vOutHi"), "notify::accessible-name", G_CALLBACK(note), &heard);
    auto inserted = +[](AtkText*, gint, gint length, gchar* text, gpointer data) {
        static_cast<std::vector<std::string>*>(data)->push_back("insert " + std::to_string(length) + " " + text);
    };
    g_signal_connect(object("vOutHi"), "text-insert", G_CALLBACK(inserted), &heard);
    g_signal_connect(object("vInField"), "notify::accessible-name", G_CALLBACK(note), &heard);

    figure->setText("Hi: 6.6V");
    // The cast relies on the fixture having put the label into the field as its first subview.
    // Only the label changes, yet the button around it must report a new name.
    static_cast<ui::Label*>(field->subviews()[0].get())->setText("Vin: 12V");
    sync();
    // The whole new text counts as inserted, all 8 characters of "Hi: 6.6V", although only one
    // differs from "Hi: 6.0V".
    EXPECT_EQ(heard, (std::vector<std::string>{"name", "insert 8 Hi: 6.6V", "name"})) << "in the tree's order";
    // Offset 4 skips "Hi: " and an end of -1 means up to the end of the text. The string returned
    // belongs to the caller, hence the g_free.
    gchar* text = atk_text_get_text(ATK_TEXT(object("vOutHi")), 4, -1);
    EXPECT_STREQ(text, "6.6V");
    g_free(text);
    EXPECT_EQ(nameOf(object("vInField")), "Vin: 12V");

    heard.clear();
    sync();
    EXPECT_TRUE(heard.empty()) << "nothing changed, nothing reported";
}

TEST_F(AccessibleTreeTest, ViewsShownAddedHiddenAndRemovedAreChildrenAddedAndRemoved)
{
    std::vector<std::string> heard;
    auto changed = +[](AtkObject*, guint index, gpointer child, gpointer data) {
        static_cast<std::vector<std::string>*>(data)->push_back(std::to_string(index) + " " + idOf(ATK_OBJECT(child)));
    };
    // Additions and removals go into one list, told apart by the sync they come from: the first
    // two entries are from the first sync, the last two from the second.
    g_signal_connect(object("main"), "children-changed::add", G_CALLBACK(changed), &heard);
    g_signal_connect(object("main"), "children-changed::remove", G_CALLBACK(changed), &heard);

    hidden->setHidden(false);
    auto panel = add<ui::View>(*main, "KeypadController", {0, 0, 320, 460});
    add<ui::Control>(*panel, "key7", {20, 124, 86, 56});
    sync();
    EXPECT_EQ(childIds(object("main")), (std::vector<std::string>{"vInField", "vOutHi", "currentLabel", "KeypadController"}));
    EXPECT_EQ(childIds(object("KeypadController")), (std::vector<std::string>{"key7"}));

    AtkObject* key = object("key7");
    // The tree may let go of the object once its view has left, so the test holds a reference of
    // its own to look at it afterwards.
    g_object_ref(key);
    // The local pointer still holds the panel, and the panel its key, so both views are alive when
    // the key's object is found defunct: leaving the window is what counts, not being destroyed.
    panel->removeFromSuperview();
    figure->setHidden(true);
    sync();
    EXPECT_EQ(childIds(object("main")), (std::vector<std::string>{"vInField", "currentLabel"}));
    // Removals are reported from the last child to the first, so each index is still right when it
    // is heard. Front to back, vOutHi would go first as 1 and the panel would then be at 2 instead
    // of 3.
    EXPECT_EQ(heard, (std::vector<std::string>{"2 currentLabel", "3 KeypadController", "3 KeypadController", "1 vOutHi"}));
    EXPECT_TRUE(hasState(key, ATK_STATE_DEFUNCT)) << "an object whose view left stays, but is defunct";
    EXPECT_FALSE(atk_action_do_action(ATK_ACTION(key), 0));
    g_object_unref(key);
}

TEST_F(AccessibleTreeTest, AFieldIsNamedAfterTheCaptionBesideItAndRelatedToIt)
{
    auto caption = add<ui::Label>(*main, "r1Caption", {160, 84, 24, 34});
    caption->setText("R1");
    auto r1 = add<ui::Control>(*main, "r1Field", {186, 84, 130, 34});
    add<ui::Label>(*r1, "r1Label", {6, 2, 118, 30})->setText("1.2K 5%");
    // The link is set once on the field, and the tree shows it from both ends: LABELLED_BY on the
    // field and LABEL_FOR on the caption.
    r1->setLabelledBy(caption);
    sync();
    EXPECT_EQ(nameOf(object("r1Field")), "R1 1.2K 5%");
    EXPECT_EQ(related(object("r1Field"), ATK_RELATION_LABELLED_BY), std::vector<std::string>{"r1Caption"});
    EXPECT_EQ(related(object("r1Caption"), ATK_RELATION_LABEL_FOR), std::vector<std::string>{"r1Field"});
    EXPECT_TRUE(related(object("vInField"), ATK_RELATION_LABELLED_BY).empty()) << "a field without a caption";
    EXPECT_TRUE(related(object("vOutHi"), ATK_RELATION_LABEL_FOR).empty()) << "a label that names nothing";

    // Nothing in the field itself changes here, so its name has to be worked out again from the
    // caption at each sync.
    caption->setText("R2");
    sync();
    EXPECT_EQ(nameOf(object("r1Field")), "R2 1.2K 5%") << "the caption's text as it is now";

    caption->setHidden(true);
    sync();
    EXPECT_EQ(nameOf(object("r1Field")), "1.2K 5%") << "a caption not shown says nothing";
    EXPECT_TRUE(related(object("r1Field"), ATK_RELATION_LABELLED_BY).empty());
}

TEST_F(AccessibleTreeTest, ATextFieldIsAnEntryWithItsTextAndPlaceholder)
{
    auto typed = add<ui::TextField>(*main, "typedValue", {10, 300, 300, 34});
    // The label takes the place of the field's contents as the name, so typing later changes the
    // text but not what the entry is called.
    typed->setAccessibilityLabel("Typed value");
    typed->setPlaceholder("or type a value: 4k7");
    sync();
    AtkObject* entry = object("typedValue");
    EXPECT_EQ(atk_object_get_role(entry), ATK_ROLE_ENTRY);
    EXPECT_EQ(nameOf(entry), "Typed value");
    EXPECT_STREQ(atk_object_get_description(entry), "or type a value: 4k7");
    EXPECT_TRUE(hasState(entry, ATK_STATE_EDITABLE));
    std::vector<std::string> heard;
    auto inserted = +[](AtkText*, gint, gint, gchar* text, gpointer data) {
        static_cast<std::vector<std::string>*>(data)->push_back(text);
    };
    g_signal_connect(entry, "text-insert", G_CALLBACK(inserted), &heard);
    // The field was empty, so the inserted piece and the whole text are the same three characters,
    // and the caret ends at offset 3.
    typed->insertText("4k7");
    sync();
    EXPECT_EQ(heard, std::vector<std::string>{"4k7"});
    EXPECT_EQ(atk_text_get_caret_offset(ATK_TEXT(entry)), 3) << "typing goes at the end";
}

TEST_F(AccessibleTreeTest, PressGoesWhereATapAtTheCentreWould)
{
    ASSERT_EQ(atk_action_get_n_actions(ATK_ACTION(object("vInField"))), 1);
    EXPECT_STREQ(atk_action_get_name(ATK_ACTION(object("vInField")), 0), "press");
    // ATK separates the parts of a key binding with semicolons; only the first part is filled,
    // from the fixture's key map.
    EXPECT_STREQ(atk_action_get_keybinding(ATK_ACTION(object("vInField")), 0), "i;;");
    EXPECT_STREQ(atk_object_get_description(object("vInField")), "key i") << "the keys drawn on it";
    EXPECT_TRUE(press("vInField"));
    EXPECT_EQ(presses, 1);

    // A panel over the field takes the tap, and so it takes the press.
    auto panel = add<ui::Control>(*main, "SolveController", {0, 0, 320, 460});
    sync();
    EXPECT_FALSE(press("vInField"));
    EXPECT_EQ(presses, 1);
}

TEST_F(AccessibleTreeTest, AWheelIsAListWhoseSelectedChildIsItsRowAndFocusIsReported)
{
    Wheels wheels;
    auto picker = add<ui::PickerView>(*main, "picker", {0, 64, 320, 216});
    picker->setDataSource(&wheels);
    picker->setDelegate(&wheels);
    // Row 2 of wheel 0, without animation, so the selection is not the first row and a reader that
    // ignored it would give "n0" instead of "n2".
    picker->selectRow(2, 0, false);
    sync();
    // Both wheels stand for the same view, so their ids are the picker's name with the wheel's
    // number after it.
    EXPECT_EQ(childIds(object("picker")), (std::vector<std::string>{"picker:0", "picker:1"}));
    AtkObject* wheel = object("picker:0");
    EXPECT_EQ(atk_object_get_role(wheel), ATK_ROLE_LIST);
    EXPECT_EQ(nameOf(wheel), "Number") << "named by the delegate";
    EXPECT_EQ(nameOf(object("picker:1")), "") << "a wheel the delegate does not name";
    ASSERT_EQ(atk_object_get_n_accessible_children(wheel), 3);
    AtkObject* selected = atk_selection_ref_selection(ATK_SELECTION(wheel), 0);
    EXPECT_EQ(atk_object_get_role(selected), ATK_ROLE_LIST_ITEM);
    EXPECT_EQ(nameOf(selected), "n2");
    EXPECT_TRUE(hasState(selected, ATK_STATE_SELECTED));
    g_object_unref(selected);

    bool selectionChanged = false;
    g_signal_connect(wheel, "selection-changed", G_CALLBACK(+[](AtkObject*, gpointer data) { *static_cast<bool*>(data) = true; }),
                     &selectionChanged);
    // The choice reaches the picker at once, as the next line checks; the signal is looked for
    // only after the sync.
    EXPECT_TRUE(atk_selection_add_selection(ATK_SELECTION(wheel), 0)) << "choosing a row turns the wheel";
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    sync();
    EXPECT_TRUE(selectionChanged);
    EXPECT_TRUE(atk_selection_is_child_selected(ATK_SELECTION(wheel), 0));

    std::vector<std::string> focus;
    auto noted = +[](AtkObject* o, gchar* state, gboolean on, gpointer data) {
        // state-change is sent for other states as well, so the handler keeps only the focus.
        if (std::string(state) == "focused")
            static_cast<std::vector<std::string>*>(data)->push_back(idOf(o) + (on ? " on" : " off"));
    };
    g_signal_connect(object("picker:1"), "state-change", G_CALLBACK(noted), &focus);
    g_signal_connect(object("vInField"), "state-change", G_CALLBACK(noted), &focus);
    window.setFocus(picker.get(), 1);
    sync();
    EXPECT_TRUE(hasState(object("picker:1"), ATK_STATE_FOCUSED));
    window.setFocus(field.get());
    sync();
    // The old object loses the focus before the new one gains it, even though vInField comes
    // before the picker in the tree.
    EXPECT_EQ(focus, (std::vector<std::string>{"picker:1 on", "picker:1 off", "vInField on"}));
}

} // namespace
