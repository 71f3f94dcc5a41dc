/// \file The layout loader and the built-in view classes.
#include "ui/LayoutLoader.h"

#include "foundation/Bundle.h"
#include "foundation/Text.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/PickerView.h"

#include <cmath>
#include <limits>
#include <map>

namespace ui {

using foundation::PropertyList;

namespace {

// Turns a layout property list into a view tree and ties it to its controller. loadLayout reads
// the file, then a Loader walks the entries recursively: it looks the class up in a shared table,
// lets that class's factory make the view, applies the common properties, adds the subviews and
// connects the outlet. Properties are read through a LayoutEntry, which records the keys asked
// for, so that leftover keys can be refused. Captions and required outlets are settled once the
// whole tree is built. A failed load disconnects the owner's outlets before the exception goes on.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// An absent size comes back as nullopt, so the caller leaves the view's own default in place.
std::optional<double> fontSize(LayoutEntry& entry)
{
    auto size = entry.number("fontSize");
    if (size && (*size < 1 || *size > maxFontSize))
        entry.fail(foundation::format("\"fontSize\" must be from 1 to %g points", maxFontSize));
    return size;
}

// Reads just the keys special to a label; name, frame, colours behind it and the like are applied
// by Loader::build afterwards.
std::shared_ptr<View> makeLabel(LayoutEntry& entry)
{
    auto label = std::make_shared<Label>();
    if (auto text = entry.string("text"))
        label->setText(*text);
    if (auto color = entry.color("textColor"))
        label->setTextColor(*color);
    if (auto size = fontSize(entry))
        label->setFontSize(*size);
    // The test is for presence, not for the value: "bold" given as false still reaches
    // setBold(false).
    if (auto bold = entry.boolean("bold"))
        label->setBold(*bold);
    if (auto alignment = entry.string("alignment")) {
        static const std::map<std::string, TextAlignment> alignments = {
            {"left", TextAlignment::Left}, {"center", TextAlignment::Center}, {"right", TextAlignment::Right}};
        // The match is exact and case-sensitive, so "Center" is refused. As fail never returns,
        // the iterator is valid when it is dereferenced below.
        auto it = alignments.find(*alignment);
        if (it == alignments.end())
            entry.fail("alignment " + quoted(*alignment) + " is none of left, center, right");
        label->setAlignment(it->second);
    }
    if (auto lines = entry.integer("numberOfLines")) {
        if (*lines < 0)
            entry.fail("\"numberOfLines\" must not be negative");
        label->setNumberOfLines(*lines);
    }
    return label;
}

// A button's "actions" are not read here: Loader::build connects them for whatever turns out to be
// a Control.
std::shared_ptr<View> makeButton(LayoutEntry& entry)
{
    auto button = std::make_shared<Button>();
    if (auto title = entry.string("title"))
        button->setTitle(*title);
    if (auto color = entry.color("titleColor"))
        button->setTitleColor(*color);
    if (auto size = fontSize(entry))
        button->setFontSize(*size);
    return button;
}

// "text" is not among the keys read, so a layout that gives a text field one is stopped by
// rejectUnusedKeys.
std::shared_ptr<View> makeTextField(LayoutEntry& entry)
{
    auto field = std::make_shared<TextField>();
    if (auto placeholder = entry.string("placeholder"))
        field->setPlaceholder(*placeholder);
    if (auto color = entry.color("textColor"))
        field->setTextColor(*color);
    if (auto size = entry.number("fontSize"))
        field->setFontSize(*size);
    return field;
}

// The object named by a picker's "dataSource" or "delegate": a layout can name only its owner.
template <class Role>
Role* ownerIn(LayoutEntry& entry, const std::string& key, const char* role)
{
    // Without the key the picker simply gets no data source or delegate, which it accepts: it then
    // has no wheels or no titles.
    auto named = entry.string(key);
    if (!named)
        return nullptr;
    if (*named != "owner")
        entry.fail(quoted(key) + " is " + quoted(*named) + ", but a layout can name only \"owner\"");
    // A cast across the controller's base classes: it succeeds when the owner's actual class also
    // derives from Role.
    auto* owner = dynamic_cast<Role*>(&entry.owner());
    if (!owner)
        entry.fail(quoted(key) + " names the owner, which is no " + role);
    return owner;
}

// The picker keeps plain pointers to the owner, so the owner has to outlive it or be unset first.
// Setting them asks the owner nothing yet; the picker loads its wheels on first use.
std::shared_ptr<View> makePickerView(LayoutEntry& entry)
{
    auto picker = std::make_shared<PickerView>();
    picker->setDataSource(ownerIn<PickerViewDataSource>(entry, "dataSource", "picker data source"));
    picker->setDelegate(ownerIn<PickerViewDelegate>(entry, "delegate", "picker delegate"));
    return picker;
}

// The table is built on the first call, so a class can be registered even during static
// initialisation. It is returned by reference because registerLayoutClass writes to it.
std::map<std::string, LayoutClassFactory>& layoutClasses()
{
    static std::map<std::string, LayoutClassFactory> classes = {
        {"View", [](LayoutEntry&) { return std::make_shared<View>(); }},
        {"Control", [](LayoutEntry&) -> std::shared_ptr<View> { return std::make_shared<Control>(); }},
        {"Button", makeButton},
        {"Label", makeLabel},
        {"PickerView", makePickerView},
        {"TextField", makeTextField},
    };
    return classes;
}

// Links each event named in "actions" to an action the owner offers. With {"touchUpInside":
// "save"}, the owner is asked for the action "save", and the control then runs it on
// TouchUpInside.
void connectActions(Control& control, LayoutEntry& entry)
{
    const PropertyList* actions = entry.value("actions");
    if (!actions)
        return;
    if (actions->type != PropertyList::Type::Dictionary)
        entry.fail("\"actions\" must be a dictionary");
    static const std::map<std::string, ControlEvent> events = {
        {"touchDown", ControlEvent::TouchDown},
        {"touchUpInside", ControlEvent::TouchUpInside},
        {"editingChanged", ControlEvent::EditingChanged}};
    for (const auto& [eventName, selector] : actions->dictionary) {
        auto event = events.find(eventName);
        if (event == events.end())
            entry.fail("unknown control event " + quoted(eventName) + " (touchDown, touchUpInside or editingChanged)");
        if (selector.type != PropertyList::Type::String)
            entry.fail("the action for " + quoted(eventName) + " must be a string");
        // The owner resolves the name while the layout loads, so a misspelt action stops the load
        // instead of surfacing at the first touch.
        const Control::Action* action = entry.owner().actionNamed(selector.string);
        if (!action)
            entry.fail("unknown action " + quoted(selector.string));
        control.addAction(event->second, *action);
    }
}

// Holds the state of a single load: what has been named, captioned and connected so far. Call
// buildRoot first and checkRequiredOutlets after it, since the check relies on the outlets that
// building has recorded.
class Loader {
public:
    Loader(std::string file, ViewController& owner) : file_(std::move(file)), owner_(owner) {}

    // Returns nullptr when the root's factory could not make its view; loadLayout turns that into
    // an error.
    std::shared_ptr<View> buildRoot(const PropertyList& node)
    {
        LayoutEntry entry(node, file_ + ", entry view", owner_);
        std::shared_ptr<View> root = build(node, entry);
        connectCaptions();
        return root;
    }

    // Recursive: the property list's limit on nesting bounds the depth of views.
    std::shared_ptr<View> build(const PropertyList& node, LayoutEntry& entry)
    {
        // Checked before any key is read, so that a stray string or number among the subviews is
        // reported as what it is, not as an entry without a class.
        if (node.type != PropertyList::Type::Dictionary)
            entry.fail("must be a dictionary, not " + std::string(PropertyList::typeName(node.type)));

        auto className = entry.string("class");
        if (!className)
            entry.fail("has no \"class\"");
        auto factory = layoutClasses().find(*className);
        if (factory == layoutClasses().end())
            entry.fail("unknown class " + quoted(*className));
        // Class and frame are both checked before the factory runs, so no view is made for an
        // entry that lacks either.
        auto frame = entry.rect("frame");
        if (!frame)
            entry.fail("has no \"frame\"");

        // The factory gets the same entry object, so the keys it reads count as used when
        // rejectUnusedKeys runs below.
        std::shared_ptr<View> view = factory->second(entry);
        if (!view) {
            // The class could not make its view (it said why); its subtree is left out.
            entry.value("subviews");
            if (auto outletName = entry.string("outlet"))
                unavailable_.insert(*outletName);
            return nullptr;
        }
        view->setFrame(*frame);
        if (auto name = entry.string("name")) {
            view->setName(*name);
            if (auto label = std::dynamic_pointer_cast<Label>(view))
                labels_.emplace(*name, label); // the first of a name, as findViewNamed finds it
        }
        // The place is stored as text now because the entry lives on the stack of this recursion
        // and is gone when connectCaptions needs it.
        if (auto caption = entry.string("labelledBy"))
            captions_.push_back({view, *caption, entry.where()});
        if (auto label = entry.string("accessibilityLabel"))
            view->setAccessibilityLabel(*label);
        if (auto hint = entry.string("accessibilityHint"))
            view->setAccessibilityHint(*hint);
        if (auto tag = entry.integer("tag"))
            view->setTag(*tag);
        if (auto hidden = entry.boolean("hidden"))
            view->setHidden(*hidden);
        if (auto color = entry.color("backgroundColor"))
            view->setBackgroundColor(*color);
        // Decided by the view's real type, so a registered class that derives from Control takes
        // actions too. For other views the key is an error of its own, clearer than an unknown
        // property.
        if (auto* control = dynamic_cast<Control*>(view.get()))
            connectActions(*control, entry);
        else if (entry.value("actions"))
            entry.fail("has \"actions\" but a " + *className + " is no control");

        if (const PropertyList* subviews = entry.value("subviews")) {
            if (subviews->type != PropertyList::Type::Array)
                entry.fail("\"subviews\" must be an array");
            for (size_t i = 0; i < subviews->array.size(); ++i) {
                // The subentry points back to this entry to work out its path; both live until the
                // nested build returns.
                LayoutEntry subentry(subviews->array[i], entry, i);
                // A subview that could not be made is skipped, but i still counts it, so paths in
                // messages match positions in the file.
                if (auto subview = build(subviews->array[i], subentry))
                    view->addSubview(std::move(subview));
            }
        }
        if (auto outletName = entry.string("outlet")) {
            const ViewController::Outlet* outlet = owner_.outletNamed(*outletName);
            if (!outlet)
                entry.fail("unknown outlet " + quoted(*outletName));
            // The outlet itself judges whether the view is of the class it needs, and returns
            // false if not.
            if (!outlet->connect(view.get()))
                entry.fail("outlet " + quoted(*outletName) + " needs a " + outlet->expectedClass + ", not a " + *className);
            // insert reports false when the name is already in the set, which means that an
            // earlier entry filled the same outlet.
            if (!connected_.insert(*outletName).second)
                entry.fail("outlet " + quoted(*outletName) + " is connected twice");
        }
        // Has to come last: any key read after this point would already have been refused as
        // unknown.
        entry.rejectUnusedKeys();
        return view;
    }

    /// Fails naming the first required outlet that no entry connected.
    void checkRequiredOutlets() const
    {
        // A required outlet whose entry yielded no view is let through, so after a successful load
        // the controller may still find it unfilled.
        for (const auto& [name, outlet] : owner_.outlets())
            if (outlet.required && !connected_.contains(name) && !unavailable_.contains(name))
                throw LayoutError(file_ + ": no entry connects the outlet " + quoted(name));
    }

private:
    // Once every view is there, since a caption may come after the view it names.
    void connectCaptions()
    {
        // labels_ holds only views that are labels, so naming a button here fails just as a
        // missing name does.
        for (const Caption& caption : captions_) {
            auto label = labels_.find(caption.label);
            if (label == labels_.end())
                throw LayoutError(caption.where + ": \"labelledBy\" names no label " + quoted(caption.label));
            caption.view->setLabelledBy(label->second);
        }
    }

    // A "labelledBy" waiting to be resolved, kept until the last view is built.
    struct Caption {
        std::shared_ptr<View> view;
        std::string label;
        std::string where; // of the entry, for the message
    };

    std::string file_;
    ViewController& owner_;
    std::map<std::string, std::shared_ptr<Label>> labels_; // named ones
    std::vector<Caption> captions_;
    // Serves twice: to refuse a second connection of the same outlet, and to find required ones
    // left over.
    std::set<std::string> connected_;
    std::set<std::string> unavailable_; // outlets of entries whose view could not be had
};

} // namespace

LayoutEntry::LayoutEntry(const PropertyList& entry, std::string where, ViewController& owner)
    : entry_(entry), where_(std::move(where)), owner_(owner)
{
}

// Keeps the parent's address and leaves where_ empty, so the parent must outlive this entry. used_
// starts empty: a key read from the parent does not count as read here.
LayoutEntry::LayoutEntry(const PropertyList& entry, const LayoutEntry& parent, size_t index)
    : entry_(entry), parent_(&parent), index_(index), owner_(parent.owner_)
{
}

// Climbs to the top entry collecting indices, innermost first, then writes them in reverse. The
// first subview of the root's third gives indices 0, 2 and so the text "… entry
// view.subviews[2].subviews[0]", followed by the entry's quoted name if it has one.
std::string LayoutEntry::where() const
{
    std::vector<size_t> indices;
    const LayoutEntry* top = this;
    for (; top->parent_; top = top->parent_)
        indices.push_back(top->index_);
    std::string text = top->where_;
    for (auto index = indices.rbegin(); index != indices.rend(); ++index)
        text += ".subviews[" + std::to_string(*index) + "]";
    // Looks the name up directly instead of through value(), so that composing a message does not
    // mark the key as used.
    if (const PropertyList* name = entry_.find("name"); name && name->type == PropertyList::Type::String)
        text += " " + quoted(name->string);
    return text;
}

void LayoutEntry::fail(const std::string& problem) const { throw LayoutError(where() + ": " + problem); }

const PropertyList* LayoutEntry::value(const std::string& key)
{
    // Marked even when the key is absent, which does no harm: rejectUnusedKeys goes through the
    // keys the entry really has.
    used_.insert(key);
    return entry_.find(key);
}

// As with the other typed readers, nullopt means only that the key is absent; a value of the wrong
// type stops the load.
std::optional<std::string> LayoutEntry::string(const std::string& key)
{
    const PropertyList* v = value(key);
    if (!v)
        return std::nullopt;
    if (v->type != PropertyList::Type::String)
        fail(quoted(key) + " must be a string, not " + PropertyList::typeName(v->type));
    return v->string;
}

std::optional<double> LayoutEntry::number(const std::string& key)
{
    const PropertyList* v = value(key);
    if (!v)
        return std::nullopt;
    // NaN has to be stopped here, because it would slip through later range checks: both NaN < 1
    // and NaN > maxFontSize are false.
    if (!v->isNumber() || !std::isfinite(v->number()))
        fail(quoted(key) + " must be a finite number");
    return v->number();
}

std::optional<int> LayoutEntry::integer(const std::string& key)
{
    const PropertyList* v = value(key);
    if (!v)
        return std::nullopt;
    // A real number is refused even when it is whole, such as 3.0. The range is checked before the
    // cast below, which would otherwise change a value too large for int.
    if (v->type != PropertyList::Type::Integer || v->integer < std::numeric_limits<int>::min() ||
        v->integer > std::numeric_limits<int>::max())
        fail(quoted(key) + " must be a 32-bit integer");
    return static_cast<int>(v->integer);
}

std::optional<bool> LayoutEntry::boolean(const std::string& key)
{
    const PropertyList* v = value(key);
    if (!v)
        return std::nullopt;
    // The numbers 0 and 1 are not taken for false and true.
    if (v->type != PropertyList::Type::Boolean)
        fail(quoted(key) + " must be true or false");
    return v->boolean;
}

namespace {
// Reads an array of exactly `count` finite numbers.
std::optional<std::vector<double>> numbers(LayoutEntry& entry, const std::string& key, size_t count, const char* form)
{
    const PropertyList* v = entry.value(key);
    if (!v)
        return std::nullopt;
    // When this is false the loop never starts, so the array is not touched for a value of another
    // type or length.
    bool good = v->type == PropertyList::Type::Array && v->array.size() == count;
    std::vector<double> result;
    for (size_t i = 0; good && i < count; ++i) {
        good = v->array[i].isNumber() && std::isfinite(v->array[i].number());
        result.push_back(good ? v->array[i].number() : 0);
    }
    if (!good)
        entry.fail(quoted(key) + " must be an array of " + form);
    // Reached only with exactly count numbers, which is why color and rect index 0 to 3 without a
    // check.
    return result;
}
} // namespace

std::optional<Color> LayoutEntry::color(const std::string& key)
{
    auto c = numbers(*this, key, 4, "four numbers from 0 to 1 (red, green, blue, alpha)");
    if (!c)
        return std::nullopt;
    // Both ends are allowed: 0 and 1 pass, while 255, from a colour written in bytes, is refused.
    for (double component : *c)
        if (component < 0 || component > 1)
            fail(quoted(key) + " must be an array of four numbers from 0 to 1 (red, green, blue, alpha)");
    return Color::colorWithRed(float((*c)[0]), float((*c)[1]), float((*c)[2]), float((*c)[3]));
}

std::optional<Rect> LayoutEntry::rect(const std::string& key)
{
    auto r = numbers(*this, key, 4, "four numbers (x, y, width, height)");
    if (!r)
        return std::nullopt;
    if ((*r)[2] < 0 || (*r)[3] < 0)
        fail(quoted(key) + " must not have a negative width or height");
    // Applies to all four numbers, so width and height are bounded as well as x and y.
    for (double component : *r)
        if (std::abs(component) > maxFrameExtent)
            fail(foundation::format("%s must lie within %g points of the origin", quoted(key).c_str(), maxFrameExtent));
    return Rect{(*r)[0], (*r)[1], (*r)[2], (*r)[3]};
}

// Gathers all leftover keys before failing, so one run reports them together: unknown property
// "colour", or unknown properties "colour", "titel".
void LayoutEntry::rejectUnusedKeys() const
{
    std::string unknown;
    for (const auto& [key, v] : entry_.dictionary)
        if (!used_.contains(key))
            unknown += (unknown.empty() ? "" : ", ") + quoted(key);
    if (!unknown.empty())
        fail("unknown propert" + std::string(unknown.find(',') == std::string::npos ? "y " : "ies ") + unknown);
}

void registerLayoutClass(const std::string& className, LayoutClassFactory factory)
{
    // Assigning through the index replaces an earlier factory of that name, built-in ones
    // included.
    layoutClasses()[className] = std::move(factory);
}

std::shared_ptr<View> loadLayout(const std::string& name, ViewController& owner)
{
    auto& bundle = foundation::Bundle::mainBundle();
    auto path = bundle.pathForResource(name, "plist");
    if (!path)
        throw LayoutError("layout " + quoted(name) + ": no file " + name + ".plist in " + bundle.resourcePath());
    std::string file = "layout " + quoted(name) + " (" + *path + ")";
    // The document must stay alive while the loader works, since the entries refer to its nodes
    // without copying them.
    auto document = foundation::readPropertyList(*path);
    if (!document.value)
        throw LayoutError(file + ": " + document.error);
    const PropertyList* root = document.value->find("view");
    if (!root)
        throw LayoutError(file + ": the root must be a dictionary with the entry \"view\"");
    // "view" is known to be there, so any size but 1 means extra entries, which are refused like
    // unknown keys further down.
    if (document.value->dictionary.size() != 1)
        throw LayoutError(file + ": the root holds entries other than \"view\"");
    Loader loader(file, owner);
    try {
        auto view = loader.buildRoot(*root);
        if (!view)
            throw LayoutError(file + ", entry view: the root view could not be created");
        // Kept inside the try block, so that a missing outlet also undoes the connections already
        // made.
        loader.checkRequiredOutlets();
        return view;
    } catch (...) {
        // The views built so far die with the failed load: no outlet may point into them.
        for (const auto& [outletName, outlet] : owner.outlets())
            outlet.connect(nullptr);
        throw;
    }
}

} // namespace ui
