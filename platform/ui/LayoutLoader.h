/// \file Builds a view tree from a layout file and connects it to its controller by name.
///
/// A layout is a property list whose root dictionary holds the entry "view". Every entry is a
/// dictionary with "class" and "frame" ([x, y, width, height]) and optionally "name", "tag",
/// "hidden", "backgroundColor" ([r, g, b, a]), "labelledBy" (the name of the layout's label that
/// says what the view is), "accessibilityLabel" and "accessibilityHint" (what a screen reader calls
/// the view and says of it), "outlet" (the controller's outlet to fill),
/// "actions" (a dictionary of "touchDown" / "touchUpInside" to the controller's action names),
/// "subviews" (an array of entries) and the properties of its class (a PickerView's "dataSource"
/// and "delegate" can only be "owner", the controller). Anything unknown, missing
/// or of the wrong type stops the load with a LayoutError naming the file and the entry.
#pragma once

#include "foundation/PropertyList.h"
#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace ui {

/// One entry of a layout while it is being read; remembers the keys used so that the loader
/// can report the ones nobody understood.
class LayoutEntry {
public:
    /// The top entry; `where` names it in messages.
    LayoutEntry(const foundation::PropertyList& entry, std::string where, ViewController& owner);
    /// Subview `index` of `parent`.
    LayoutEntry(const foundation::PropertyList& entry, const LayoutEntry& parent, size_t index);

    ViewController& owner() const { return owner_; }
    /// Where the entry stands, for messages: the file, the entry's path and its name. Made when
    /// asked, from the chain of parents, so that an open level of the tree keeps no text.
    std::string where() const;
    /// Stops the load with `problem` about this entry.
    [[noreturn]] void fail(const std::string& problem) const;

    std::optional<std::string> string(const std::string& key);
    std::optional<double> number(const std::string& key);
    std::optional<int> integer(const std::string& key);
    std::optional<bool> boolean(const std::string& key);
    std::optional<Color> color(const std::string& key);
    std::optional<Rect> rect(const std::string& key);
    /// The raw value of `key`, marked as used; nullptr when absent.
    const foundation::PropertyList* value(const std::string& key);
    /// Fails naming every key that no reader took.
    void rejectUnusedKeys() const;

private:
    const foundation::PropertyList& entry_;
    const LayoutEntry* parent_ = nullptr;
    size_t index_ = 0;  // among the parent's subviews
    std::string where_; // of the top entry only
    ViewController& owner_;
    std::set<std::string> used_;
};

/// Creates the view of one class from its entry, reading the class's own properties; returns
/// nullptr when the view cannot be had (the entry and its subviews are then left out).
using LayoutClassFactory = std::function<std::shared_ptr<View>(LayoutEntry&)>;

/// Makes `className` available to layouts. View, Control, Button, Label and PickerView are always there.
void registerLayoutClass(const std::string& className, LayoutClassFactory factory);

/// Loads the layout `name` from the main bundle for `owner`. Throws LayoutError.
std::shared_ptr<View> loadLayout(const std::string& name, ViewController& owner);

} // namespace ui
