/// \file The window's views as accessible objects (ATK), the way a screen reader reads and
/// presses them, as Presentation says: the window a frame, fields and keys push buttons, figure
/// lines labels, each picker wheel a list of its rows. Hidden views are left out.
#pragma once

#include "accessibility/Presentation.h"
#include "ui/Geometry.h"

#include <memory>
#include <string>

typedef struct _AtkObject AtkObject;

namespace ui {
class Window;
}

namespace accessibility {

class AccessibleTree {
public:
    /// `applicationName` names the application object, which holds the window's frame;
    /// `keyCaps` are the keys that press the controls, said in their descriptions.
    explicit AccessibleTree(const std::string& applicationName, KeyCaps keyCaps = {});
    ~AccessibleTree();
    AccessibleTree(const AccessibleTree&) = delete;
    AccessibleTree& operator=(const AccessibleTree&) = delete;

    /// The application object; the tree keeps it.
    AtkObject* root() const;

    /// Brings the objects in line with `window`'s views as they are now, and reports each
    /// difference as a screen reader hears it: children added and removed, a name or a text
    /// changed, a wheel's selected row, the focus. `origin` is the window's top left pixel on
    /// the screen. The window must outlive the tree, or the next `sync`.
    void sync(ui::Window& window, ui::Point origin);
    /// Whether the window is the one the keyboard types into, as its frame reports (active);
    /// a change is reported at once. Not active until told.
    void setActive(bool active);
    /// The window moved without a change of its views: its top left pixel is now at `origin`.
    void moveTo(ui::Point origin);

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace accessibility
