/// \file What a screen reader is shown of small view trees, without the bus:
/// which views are objects, in which role, and what each is called and says.
#include "accessibility/Presentation.h"

#include "ui/Control.h"
#include "ui/Label.h"
#include "ui/PickerView.h"
#include "ui/TextField.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using accessibility::Presentation;
using accessibility::Role;

// No frame is set, since these tests look at roles and words and not at places. The name serves as
// a key for the key map and in failure messages; it is not what a reader says.
template <class T> std::shared_ptr<T> add(ui::View& parent, const std::string& name)
{
    auto view = std::make_shared<T>();
    view->setName(name);
    parent.addSubview(view);
    return view;
}

std::shared_ptr<ui::Label> label(ui::View& parent, const std::string& name, const std::string& text)
{
    auto view = add<ui::Label>(parent, name);
    view->setText(text);
    return view;
}

// The tree below `view` as the reader walks it: "role name" for every object,
// depth first.
void describe(Role role, ui::View& view, long index, long component, std::vector<std::string>& out)
{
    // Indexed by the value of Role, so the words must stay in the order of that enum: Frame is 1
    // and gives "frame", Row is 7 and gives "row".
    static const char* roles[] = {"application", "frame", "panel", "button", "entry", "label", "list", "row"};
    // The space is put in even when the name is empty, which is why an unnamed panel is expected
    // as "panel " with a trailing blank.
    out.push_back(std::string(roles[static_cast<int>(role)]) + " " + Presentation::nameOf(role, view, index, component));
    for (const accessibility::Item& child : Presentation::childrenOf(role, view, index))
        describe(child.role, *child.view, child.index, role == Role::List ? index : -1, out);
}

// Wheel 0 has two rows and wheel 1 has one, and both are named, so the walk over a picker stays
// short while each wheel still differs in length, name and titles.
struct Wheels : ui::PickerViewDataSource, ui::PickerViewDelegate {
    long numberOfComponentsInPickerView(ui::PickerView&) override { return 2; }
    long pickerViewNumberOfRowsInComponent(ui::PickerView&, long component) override { return component == 0 ? 2 : 1; }
    std::string pickerViewTitleForRow(ui::PickerView&, long row, long component) override
    {
        return (component == 0 ? "n" : "t") + std::to_string(row);
    }
    void pickerViewDidSelectRow(ui::PickerView&, long, long) override {}
    std::string pickerViewAccessibilityLabelForComponent(ui::PickerView&, long component) override
    {
        return component == 0 ? "Number" : "Tolerance";
    }
};

TEST(PresentationTest, WhatIsAnObjectAndWhatItIsCalled)
{
    struct Case {
        // Each case fills an empty main view through `build`; `read` lists what the walk must then
        // give, in depth-first order.
        const char* what;
        std::function<void(ui::View& main)> build;
        std::vector<std::string> read; // below the frame's main view
    };
    // Declared ahead of the cases and their windows, because one case keeps a reference to it and
    // its picker asks it for rows while the tree is walked.
    Wheels wheels;
    const std::vector<Case> cases = {
        {"a field named by its labels, a figure by its text",
            [](ui::View& main) {
                auto field = add<ui::Control>(main, "vInField");
                // This label is read as part of the button's name and gets no line of its own,
                // whereas the one added to main directly does.
                label(*field, "vInLabel", "Vin: 12V");
                label(main, "vInHi", "Hi: 12.6V");
            },
            {"button Vin: 12V", "label Hi: 12.6V"}},
        {"hidden views, empty labels and empty backdrops are not there",
            [](ui::View& main) {
                label(main, "vOutHi", "");
                label(main, "current", "Current: 1mA")->setHidden(true);
                add<ui::View>(main, "backdrop");
                auto field = add<ui::Control>(main, "r1Field");
                // An empty label inside a control must leave no stray space in the name: the
                // result is "button ?" and not "button  ?".
                label(*field, "empty", "");
                label(*field, "value", "?");
            },
            {"button ?"}},
        {"a caption names its field; hidden, it says nothing",
            [](ui::View& main) {
                auto shown = label(main, "r1Caption", "R1");
                auto r1 = add<ui::Control>(main, "r1Field");
                label(*r1, "r1Value", "4.7K 5%");
                // A shown caption is read twice, as a label of its own and at the front of the
                // field's name. The hidden one further down drops out of both places.
                r1->setLabelledBy(shown);
                auto hidden = label(main, "r2Caption", "R2");
                hidden->setHidden(true);
                auto r2 = add<ui::Control>(main, "r2Field");
                label(*r2, "r2Value", "1.0K 5%");
                r2->setLabelledBy(hidden);
            },
            {"label R1", "button R1 4.7K 5%", "button 1.0K 5%"}},
        {"an accessibility label in place of what is shown",
            [](ui::View& main) {
                auto help = add<ui::Button>(main, "helpButton");
                help->setTitle("?");
                // The label replaces the title "?" altogether; it is not put in front of it. The
                // same goes for the control below, whose inner label would otherwise be read as
                // its name.
                help->setAccessibilityLabel("Help");
                auto row = add<ui::Control>(main, "pair1");
                label(*row, "pair1R1", "470 5%");
                row->setAccessibilityLabel("Pair 1: R1 470 5%");
            },
            {"button Help", "button Pair 1: R1 470 5%"}},
        {"a text field is an entry named by what it holds",
            [](ui::View& main) {
                auto typed = add<ui::TextField>(main, "typedValue");
                typed->setText("4k7");
                auto named = add<ui::TextField>(main, "other");
                named->setAccessibilityLabel("Typed value");
            },
            {"entry 4k7", "entry Typed value"}},
        {"a panel holds its views; a picker its wheels, a wheel its rows",
            [&wheels](ui::View& main) {
                auto panel = add<ui::View>(main, "KeypadController");
                label(*panel, "value", "0");
                // The picker itself is read as an unnamed panel, which accounts for the second
                // "panel " in the list. Its two wheels follow, each directly before its own rows.
                auto picker = add<ui::PickerView>(*panel, "picker");
                picker->setDataSource(&wheels);
                picker->setDelegate(&wheels);
            },
            {"panel ", "label 0", "panel ", "list Number", "row n0", "row n1", "list Tolerance", "row t0"}},
    };
    for (const Case& c : cases) {
        // A new window for each case, so no view of an earlier case can turn up in the walk.
        ui::Window window;
        window.setTitle("Voltage divider");
        auto main = add<ui::View>(window, "main");
        c.build(*main);
        std::vector<std::string> read;
        describe(Role::Frame, window, -1, -1, read);
        // The walk starts at the window, so each result begins with the frame and the main view.
        // The main view has an internal name but nothing a reader would say, hence the bare "panel
        // ".
        std::vector<std::string> wanted {"frame Voltage divider", "panel "};
        wanted.insert(wanted.end(), c.read.begin(), c.read.end());
        EXPECT_EQ(read, wanted) << c.what;
    }
}

TEST(PresentationTest, DescriptionsSayTheHintThePlaceholderAndTheKeys)
{
    // Keys are looked up by the control's name. Some caps are written differently from what is
    // said or bound: "Enter" is bound as "Return", and "Del" is said and bound as "Delete".
    Presentation presentation({{"done", {"Enter"}}, {"key7", {"7"}}, {"solve0", {"1", "i"}}, {"key11", {"Del"}},
        {"helpButton", {"F1", "?"}}, {"vOutHi", {"o"}}});
    ui::View main;
    auto button = [&](const std::string& name, const std::string& title, const std::string& hint) {
        auto view = add<ui::Button>(main, name);
        view->setTitle(title);
        view->setAccessibilityHint(hint);
        return view;
    };
    auto typed = add<ui::TextField>(main, "typedValue");
    typed->setPlaceholder("or type a value: 4k7");
    // With both a hint and a placeholder, the hint is said first and a comma joins the two.
    typed->setAccessibilityHint("a resistor's value");
    // The key map has an "o" for this name, so the empty results expected for it come from the
    // role alone and not from a missing key.
    auto figure = label(main, "vOutHi", "Hi: 6.6V");
    struct Case {
        Role role;
        std::shared_ptr<ui::View> view;
        std::string description;
        std::string keyBinding;
    };
    // The binding takes the first key, so "1" and "i" give "1;;" while both are said, as "keys 1,
    // i". The help button's title is "?", so of its two keys only F1 is said. A key left out of
    // the description still counts for the binding, as with key7.
    const std::vector<Case> cases = {
        {Role::Button, button("done", "Done", ""), "key Enter", "Return;;"},
        {Role::Button, button("key7", "7", ""), "", "7;;"}, // the key its title shows is not said again
        {Role::Button, button("solve0", "Vin", ""), "keys 1, i", "1;;"},
        {Role::Button, button("key11", "C", "clears the value"), "clears the value, key Delete", "Delete;;"},
        {Role::Button, button("helpButton", "?", ""), "key F1", "F1;;"},
        {Role::Button, button("plain", "Best pairs", "computed"), "computed", ""},
        {Role::Entry, typed, "a resistor's value, or type a value: 4k7", ""},
        {Role::Label, figure, "", ""}, // only controls are pressed by keys
    };
    for (const Case& c : cases) {
        // The view's name goes into the message, because the cases share these two lines and a
        // failure would not otherwise tell which control it concerns.
        EXPECT_EQ(presentation.descriptionOf(c.role, *c.view), c.description) << c.view->name();
        EXPECT_EQ(presentation.keyBindingOf(c.role, *c.view), c.keyBinding) << c.view->name();
    }
}

} // namespace
