/// \file The policy of what a screen reader is shown, read off the views.
#include "accessibility/Presentation.h"

#include "ui/Control.h"
#include "ui/Label.h"
#include "ui/PickerView.h"
#include "ui/TextField.h"
#include "ui/Window.h"

#include <algorithm>
#include <array>

namespace accessibility {

namespace {

// Keys whose face is short for their name: as a reader says them, and as key
// bindings name them.
struct KeyName {
    // As written on the key and in `keyCaps`; this is what keyNamed compares, with case.
    const char* cap;
    const char* spoken;
    const char* keysym;
};
constexpr std::array<KeyName, 13> keyNames {
    {{"Enter", "Enter", "Return"}, {"Esc", "Escape", "Escape"}, {"Del", "Delete", "Delete"}, {"Bksp", "Backspace", "BackSpace"},
        {"PgUp", "Page Up", "Page_Up"}, {"PgDn", "Page Down", "Page_Down"}, {"Space", "Space", "space"}, {"?", "?", "question"},
        {".", ".", "period"}, {",", ",", "comma"}, {"[", "[", "bracketleft"}, {"]", "]", "bracketright"}, {"Tab", "Tab", "Tab"}}};

// nullptr for a key not in the table, such as a digit; callers then use the cap itself.
const KeyName* keyNamed(const std::string& cap)
{
    auto it = std::find_if(keyNames.begin(), keyNames.end(), [&](const KeyName& k) { return cap == k.cap; });
    return it == keyNames.end() ? nullptr : &*it;
}

// Empty parts are skipped along with their separator: "", "a", "b" joined by ", " gives "a, b".
std::string joined(const std::vector<std::string>& parts, const char* between)
{
    std::string text;
    for (const std::string& part : parts)
        if (!part.empty())
            text += (text.empty() ? "" : between) + part;
    return text;
}

// What a control shows: a button's title, or the texts of the labels a field
// holds.
std::string shownBy(const ui::View& view)
{
    // A button without a title falls through to the labels inside it, while a text field's text is
    // returned even when empty.
    if (auto* button = dynamic_cast<const ui::Button*>(&view); button && !button->title().empty())
        return button->title();
    if (auto* field = dynamic_cast<const ui::TextField*>(&view))
        return field->text();
    std::vector<std::string> parts;
    for (auto& subview : view.subviews())
        if (!subview->isHidden()) {
            auto* label = dynamic_cast<const ui::Label*>(subview.get());
            // Goes down through nested views, so a label deeper inside still counts; hidden
            // branches are skipped.
            parts.push_back(label ? label->text() : shownBy(*subview));
        }
    return joined(parts, " ");
}

// The picker's own pointer, as the view tree holds it.
std::shared_ptr<ui::View> held(ui::View& view)
{
    if (ui::View* superview = view.superview())
        for (auto& subview : superview->subviews())
            if (subview.get() == &view)
                return subview;
    return nullptr;
}

} // namespace

// The order of the tests decides: a text field is recognised before the general Control test, so
// it becomes an entry and not a button. A hidden view, an empty label or a container with nothing
// shown gets no role and so no object.
std::optional<Role> Presentation::roleOf(const ui::View& view)
{
    if (view.isHidden())
        return std::nullopt;
    if (auto* label = dynamic_cast<const ui::Label*>(&view))
        return label->text().empty() ? std::nullopt : std::optional(Role::Label);
    if (dynamic_cast<const ui::TextField*>(&view))
        return Role::Entry;
    if (dynamic_cast<const ui::Control*>(&view))
        return Role::Button;
    if (dynamic_cast<const ui::PickerView*>(&view))
        return Role::Panel;
    if (std::any_of(view.subviews().begin(), view.subviews().end(), [](auto& v) { return !v->isHidden(); }))
        return Role::Panel;
    return std::nullopt;
}

// A picker unfolds in two steps: its panel holds a list for each component, and each list a row
// for each of its rows. With 2 components of 3 rows, that is 2 lists of 3 rows. These items all
// carry the picker as their view and differ by role and index.
std::vector<Item> Presentation::childrenOf(Role role, ui::View& view, long index)
{
    std::vector<Item> children;
    auto* picker = dynamic_cast<ui::PickerView*>(&view);
    if (role == Role::List && picker) {
        std::shared_ptr<ui::View> self = held(view);
        for (long row = 0; row < picker->numberOfRowsInComponent(index); ++row)
            children.push_back({Role::Row, self, row});
    } else if (role == Role::Panel && picker) {
        std::shared_ptr<ui::View> self = held(view);
        for (long component = 0; component < picker->numberOfComponents(); ++component)
            children.push_back({Role::List, self, component});
    } else if (role == Role::Frame || role == Role::Panel) {
        // Buttons, entries and labels don't come here and stay without children; the labels inside
        // a button are read as part of its name instead.
        for (auto& subview : view.subviews())
            if (auto kind = roleOf(*subview))
                children.push_back({*kind, subview, -1});
    }
    return children;
}

// The casts go by `role` alone, so it must be the one roleOf or childrenOf gave for this view.
// `index` is the component for a list but the row for a row, whose wheel then comes in
// `component`.
std::string Presentation::nameOf(Role role, ui::View& view, long index, long component)
{
    switch (role) {
    case Role::Frame:
        return static_cast<ui::Window&>(view).title();
    case Role::Button:
    case Role::Entry: {
        // A label set for accessibility replaces what the control shows; it isn't added to it.
        std::string shown = view.accessibilityLabel().empty() ? shownBy(view) : view.accessibilityLabel();
        auto caption = view.labelledBy();
        // With a caption "Width" and "12" shown, the name is "Width 12". A hidden caption is left
        // out.
        return joined({caption && !caption->isHidden() ? caption->text() : "", shown}, " ");
    }
    case Role::Label:
        return static_cast<ui::Label&>(view).text();
    case Role::List:
        return static_cast<ui::PickerView&>(view).accessibilityLabelForComponent(index);
    case Role::Row:
        return static_cast<ui::PickerView&>(view).titleForRow(index, component);
    default:
        return {};
    }
}

// Looks the keys up by the view's layout name. The pointer leads into `keyCaps_` and is good only
// as long as this Presentation.
const std::vector<std::string>* Presentation::capsOf(Role role, const ui::View& view) const
{
    if (role != Role::Button && role != Role::Entry)
        return nullptr;
    auto caps = keyCaps_.find(view.name());
    return caps == keyCaps_.end() ? nullptr : &caps->second;
}

// Joins the hint, a field's placeholder and the keys, as far as there are any. A hint "Clears"
// with the keys Esc and Del gives "Clears, keys Escape, Delete".
std::string Presentation::descriptionOf(Role role, const ui::View& view) const
{
    std::vector<std::string> parts {view.accessibilityHint()};
    if (auto* field = dynamic_cast<const ui::TextField*>(&view))
        parts.push_back(field->placeholder());
    if (const std::vector<std::string>* caps = capsOf(role, view)) {
        // A key its title already shows (a digit on its key) is not said twice.
        auto* button = dynamic_cast<const ui::Button*>(&view);
        std::vector<std::string> spoken;
        // For a button titled "7" with the keys "7" and "Enter", only "key Enter" is said.
        for (const std::string& cap : *caps)
            if (!button || cap != button->title())
                spoken.push_back(keyNamed(cap) ? keyNamed(cap)->spoken : cap);
        if (!spoken.empty())
            parts.push_back((spoken.size() == 1 ? "key " : "keys ") + joined(spoken, ", "));
    }
    return joined(parts, ", ");
}

std::string Presentation::keyBindingOf(Role role, const ui::View& view) const
{
    const std::vector<std::string>* caps = capsOf(role, view);
    if (!caps || caps->empty())
        return {};
    const std::string& first = caps->front();
    // ATK's key binding has three parts parted by semicolons, and only the first is filled. Only
    // the first key counts: "Enter" gives "Return;;", and a key not in the table, such as "7",
    // gives "7;;".
    return (keyNamed(first) ? std::string(keyNamed(first)->keysym) : first) + ";;";
}

} // namespace accessibility
