/// \file What a screen reader is shown of the window's views, as plain values:
/// which views are objects on the bus, the role, name and description of each,
/// and the objects inside it. The accessible tree (AccessibleTree) puts this on
/// the bus; nothing here knows of ATK.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class View;
}

namespace accessibility {

enum class Role { Application, Frame, Panel, Button, Entry, Label, List, Row };

/// One object as the tree wants it: the view it stands for, and for a wheel its
/// component, for a row its row (-1 otherwise). A wheel's and a row's view is
/// the picker.
struct Item {
    Role role;
    std::shared_ptr<ui::View> view;
    long index = -1;
};

/// The keys on each control's face, by the control's name ("Enter" on a Done,
/// "1 i" on a control both press), as the key map gives them.
using KeyCaps = std::map<std::string, std::vector<std::string>>;

class Presentation {
public:
    explicit Presentation(KeyCaps keyCaps = {}) : keyCaps_(std::move(keyCaps)) {}

    /// How `view` is shown inside a frame or a panel, if at all: nothing for a
    /// hidden view, an empty label, or a view with neither a text, an action nor
    /// a shown view inside (a plain backdrop, the 3-D view).
    static std::optional<Role> roleOf(const ui::View& view);
    /// The objects inside the object `role` and `index` make of `view` (for a
    /// frame, the window): the shown views of a frame or a panel, a picker's
    /// wheels, a wheel's rows.
    static std::vector<Item> childrenOf(Role role, ui::View& view, long index);
    /// What a reader calls the object: a window's title; a control's
    /// accessibility label, or its caption and what it shows ("R1 1.2K 5%"); a
    /// label's text; a wheel by what it sets; a row by its title (`component`:
    /// the row's wheel).
    static std::string nameOf(Role role, ui::View& view, long index, long component = -1);
    /// What a reader says after the name: the view's accessibility hint, a text
    /// field's placeholder, and the keys that press a control ("key Enter", "keys
    /// 1, i").
    std::string descriptionOf(Role role, const ui::View& view) const;
    /// The key that presses a control, in the form ATK gives key bindings
    /// ("Return;;"); empty for none.
    std::string keyBindingOf(Role role, const ui::View& view) const;

private:
    const std::vector<std::string>* capsOf(Role role, const ui::View& view) const;

    KeyCaps keyCaps_;
};

} // namespace accessibility
