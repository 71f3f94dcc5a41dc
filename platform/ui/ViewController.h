/// \file View controllers whose view comes from a layout file on first request.
#pragma once

#include "ui/Control.h"
#include "ui/View.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace ui {

/// A layout that cannot be loaded: the message names the file and the entry.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ViewController {
public:
    /// A controller whose view will come from the layout named `nibName` in the main bundle.
    explicit ViewController(std::string nibName);
    /// Takes the view off the view that holds it, so that no control outlives its controller on screen.
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    /// The controller's view; the first request loads the layout, connects outlets and
    /// actions, then runs `viewDidLoad`. Throws LayoutError when the layout cannot be loaded.
    View* view();
    /// The same view, for holders that share it (a superview keeps its subviews alive).
    std::shared_ptr<View> sharedView();
    bool isViewLoaded() const { return view_ != nullptr; }
    const std::string& nibName() const { return nibName_; }

    /// Called once, right after the view was loaded and connected.
    virtual void viewDidLoad() {}

    /// Connection points the layout refers to by name.
    struct Outlet {
        std::function<bool(View*)> connect; // false when the view is of the wrong class; nullptr empties it
        const char* expectedClass;
        bool required; // a layout that leaves it unconnected does not load
    };
    const Outlet* outletNamed(const std::string& name) const;
    const std::map<std::string, Outlet>& outlets() const { return outlets_; }
    const Control::Action* actionNamed(const std::string& selector) const;

protected:
    enum class Connection { Required, Optional };
    /// Declares an outlet: a non-owning pointer that the layout fills with the named view.
    /// An optional outlet may stay empty, as for a view that cannot be had on this machine.
    template <class T>
    void outlet(const std::string& name, T*& slot, const char* expectedClass, Connection connection = Connection::Required)
    {
        outlets_[name] = {[&slot](View* view) {
                              slot = dynamic_cast<T*>(view);
                              return slot != nullptr;
                          },
                          expectedClass, connection == Connection::Required};
    }
    /// Declares an action the layout can wire a control to, such as "VinPressed:".
    void action(const std::string& selector, Control::Action action) { actions_[selector] = std::move(action); }

private:
    std::string nibName_;
    std::shared_ptr<View> view_;
    std::map<std::string, Outlet> outlets_;
    std::map<std::string, Control::Action> actions_;
};

} // namespace ui
