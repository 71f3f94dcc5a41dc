/// \file Accessible objects that mirror the view tree, and the differences reported as ATK signals.
#include "accessibility/AccessibleTree.h"

#include "accessibility/Presentation.h"

#include "backend/Pointer.h"
#include "backend/ViewGeometry.h"
#include "backend/Wheels.h"
#include "foundation/RunLoop.h"
#include "ui/Control.h"
#include "ui/Label.h"
#include "ui/PickerView.h"
#include "ui/TextField.h"
#include "ui/Window.h"

#include <atk/atk.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace accessibility {

namespace {

using Kind = Role;

/// One accessible object and the view (or the wheel, or the row) it stands for.
struct Node {
    Kind kind;
    // Shared by the nodes of one tree and owned by AccessibleTree, so it must outlive them: ~Node
    // still writes to it.
    AccessibleTree::State* state;
    // Not owned: the parent owns this node through `children`. nullptr for the application.
    Node* parent;
    const ui::View* key;          // the view stood for, compared only; the frame's is the window
    std::weak_ptr<ui::View> view; // followed; empty for the application and the frame
    // A wheel's component or a row's number within its wheel; -1 for the other kinds.
    long index;
    // The node holds one reference, dropped in ~Node. Clients may hold their own, so the object
    // can outlast its node.
    AtkObject* object = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::string text;   // a label's or a text field's text as last reported
    std::string keyBinding;
    long selected = -1; // a wheel's selected row as last reported

    Node(Kind k, AccessibleTree::State* s, Node* p, const ui::View* v, long i);
    ~Node();
    /// The view stood for, or for a wheel or a row the picker; nullptr once it is gone.
    ui::View* target() const;
    ui::PickerView* picker() const { return dynamic_cast<ui::PickerView*>(target()); }
    // The wheel a wheel or row node belongs to: a row's own `index` is its row number, so its
    // component comes from the list above it.
    long component() const { return kind == Kind::Row ? parent->index : index; }
    bool matches(const Item& wanted) const
    {
        // The expiry check matters because `key` is a bare address: a new view allocated where a
        // dead one stood would otherwise pass for it and inherit its object.
        return kind == wanted.role && key == wanted.view.get() && index == wanted.index && !view.expired();
    }
};

} // namespace

// What the nodes share. `application` owns the whole tree of nodes; `frame` and `focused` only
// point into it.
struct AccessibleTree::State {
    explicit State(KeyCaps keyCaps) : presentation(std::move(keyCaps)) {}
    Presentation presentation;
    std::unique_ptr<Node> application;
    Node* frame = nullptr;
    ui::Window* window = nullptr;
    ui::Point origin;
    // Reset by ~Node when the focused node goes, so it doesn't point at a dead one.
    Node* focused = nullptr;
    // Kept here and not with the frame, as it can be set before there is a frame and holds when
    // the frame is replaced.
    bool active = false;
};

namespace {

// The GObject side: every object is an AccessibleObject pointing at its node, which goes
// (and leaves the object defunct) when the view it stands for leaves the screen.
struct AccessibleObject {
    // Must stay the first member: GObject treats a pointer to the instance as a pointer to its
    // parent type, and nodeOf casts back the same way.
    AtkObject parent;
    Node* node;
};

// Adds nothing to the parent class, but gives registerType a size to register; the parent class
// has to come first here too.
struct AccessibleObjectClass {
    AtkObjectClass parent;
};

// Takes an object or any of its interface pointers, as in GObject both are the instance's own
// address. The result is nullptr once the view has gone, so callbacks that use the node check it
// first.
Node* nodeOf(gpointer object) { return reinterpret_cast<AccessibleObject*>(object)->node; }

gint nChildren(AtkObject* object)
{
    Node* node = nodeOf(object);
    return node ? static_cast<gint>(node->children.size()) : 0;
}

// The caller receives a reference of its own and must release it. An index out of range, or a
// defunct object, gives nullptr.
AtkObject* refChild(AtkObject* object, gint i)
{
    Node* node = nodeOf(object);
    if (!node || i < 0 || i >= static_cast<gint>(node->children.size()))
        return nullptr;
    return ATK_OBJECT(g_object_ref(node->children[static_cast<size_t>(i)]->object));
}

// Searches the parent's list on each call, since positions shift as siblings come and go. It is -1
// for the application, and for a node that makeNode has built but insertChild hasn't yet placed.
gint indexInParent(AtkObject* object)
{
    Node* node = nodeOf(object);
    if (!node || !node->parent)
        return -1;
    auto& siblings = node->parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& n) { return n.get() == node; });
    return it == siblings.end() ? -1 : static_cast<gint>(it - siblings.begin());
}

// Computes the states afresh from the node on each call, so a state notice must be sent with the
// node's fields already changed for a listener that asks back to get the same answer. The caller
// owns the set.
AtkStateSet* refStateSet(AtkObject* object)
{
    AtkStateSet* set = atk_state_set_new();
    Node* node = nodeOf(object);
    if (!node) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    // Hidden views get no node, so a node that exists can be reported as visible and showing
    // without looking at the view.
    for (AtkStateType state : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_SHOWING})
        atk_state_set_add_state(set, state);
    switch (node->kind) {
    case Kind::Frame:
        if (node->state->active)
            atk_state_set_add_state(set, ATK_STATE_ACTIVE);
        break;
    case Kind::Button:
    case Kind::List:
        atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
        break;
    case Kind::Entry:
        atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
        atk_state_set_add_state(set, ATK_STATE_EDITABLE);
        atk_state_set_add_state(set, ATK_STATE_SINGLE_LINE);
        break;
    case Kind::Row:
        atk_state_set_add_state(set, ATK_STATE_SELECTABLE);
        // `selected` of the parent list is the row last reported, not what the picker says at this
        // moment; update() moves it.
        if (node->parent->selected == node->index)
            atk_state_set_add_state(set, ATK_STATE_SELECTED);
        break;
    default:
        break;
    }
    if (node->state->focused == node)
        atk_state_set_add_state(set, ATK_STATE_FOCUSED);
    return set;
}

// The node of `view`, or of its wheel `component` (-1 for the view as a whole).
Node* findNode(Node& node, const ui::View* view, long component)
{
    // A picker's panel, its lists and their rows all share one `key`. With component 1 only the
    // list of index 1 matches; with -1 only the panel does; rows are passed over.
    if (node.key == view && node.kind != Kind::Row && (node.kind == Kind::List ? node.index == component : component < 0))
        return &node;
    for (auto& child : node.children)
        if (Node* found = findNode(*child, view, component))
            return found;
    return nullptr;
}

// The nodes of the views that `label` names.
void findLabelled(Node& node, const ui::View* label, std::vector<Node*>& found)
{
    // Wheels and rows are left out because their target is the picker itself: a label naming the
    // picker would otherwise list it once more for each of them.
    if (ui::View* view = node.kind == Kind::Row || node.kind == Kind::List ? nullptr : node.target();
        view && view->labelledBy().get() == label)
        found.push_back(&node);
    for (auto& child : node.children)
        findLabelled(*child, label, found);
}

// Which label names a view, and which views a label names, as the tree stands when asked: a
// caption or a field that is not shown has no object to point to.
AtkRelationSet* refRelationSet(AtkObject* object)
{
    AtkRelationSet* set = atk_relation_set_new();
    Node* node = nodeOf(object);
    ui::View* view = node && node->kind != Kind::Row && node->kind != Kind::List ? node->target() : nullptr;
    Node* frame = node ? node->state->frame : nullptr;
    // A defunct object, a wheel, a row or the application gets an empty set, not nullptr.
    if (!view || !frame)
        return set;
    if (auto caption = view->labelledBy())
        if (Node* captionNode = findNode(*frame, caption.get(), -1))
            atk_relation_set_add_relation_by_type(set, ATK_RELATION_LABELLED_BY, captionNode->object);
    // The reverse relation isn't stored on the label, so the whole frame is searched for views
    // whose labelledBy() is this one.
    if (node->kind == Kind::Label) {
        std::vector<Node*> named;
        findLabelled(*frame, view, named);
        for (Node* labelled : named)
            atk_relation_set_add_relation_by_type(set, ATK_RELATION_LABEL_FOR, labelled->object);
    }
    return set;
}

// Where the node stands, in window points; nothing for the application.
ui::Rect placeOf(const Node& node)
{
    ui::View* view = node.target();
    if (!view || node.kind == Kind::Application)
        return {};
    if (node.kind == Kind::Frame)
        return view->bounds();
    ui::Rect rect = backend::rectInWindow(*view);
    if (node.kind == Kind::List || node.kind == Kind::Row) {
        // The cast holds because Presentation::childrenOf makes lists and rows from a PickerView
        // only.
        auto* picker = static_cast<ui::PickerView*>(view);
        ui::Rect wheel = backend::Wheels::wheelRect(*picker, node.component(), picker->numberOfComponents());
        rect = {rect.x + wheel.x, rect.y + wheel.y, wheel.width, wheel.height};
    }
    if (node.kind == Kind::Row) {
        // A row stands where the wheel shows it: the selected one on the band across the middle.
        double offset = static_cast<double>(node.index - node.parent->selected) * backend::Wheels::rowHeight;
        // Worked through with a row height of 30 and a wheel 150 high: the band starts 60 below
        // the wheel's top, and with row 3 selected row 4 lies at 60 + 30 = 90. Rows far from the
        // selected one get places outside the wheel.
        rect = {rect.x, rect.y + (rect.height - backend::Wheels::rowHeight) / 2 + offset, rect.width,
                backend::Wheels::rowHeight};
    }
    return rect;
}

// Answers in pixels, while placeOf gives points. The results are zeroed first, so a defunct object
// reports an empty rectangle at 0, 0.
void extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    *x = *y = *width = *height = 0;
    Node* node = nodeOf(component);
    if (!node)
        return;
    double scale = ui::Screen::mainScreen().scale();
    ui::Rect rect = placeOf(*node);
    ui::Point from;
    // `origin` is in pixels already and isn't scaled. At scale 2, a view at x 10 in a window at
    // pixel 100 is at 100 + 20 = 120 on the screen.
    if (coords == ATK_XY_SCREEN)
        from = node->state->origin;
    else if (coords == ATK_XY_PARENT && node->parent) {
        // The parent's place is in points and is scaled before it is taken off: at scale 2, a view
        // at 10 in a parent at 4 gives -8 + 20 = 12.
        ui::Rect outer = placeOf(*node->parent);
        from = {-outer.x * scale, -outer.y * scale};
    }
    *x = static_cast<gint>(std::lround(from.x + rect.x * scale));
    *y = static_cast<gint>(std::lround(from.y + rect.y * scale));
    *width = static_cast<gint>(std::lround(rect.width * scale));
    *height = static_cast<gint>(std::lround(rect.height * scale));
}

// Pressing and choosing go where a finger at the same place would: never to a hidden control,
// one under a panel, or one in a panel sliding out.
ui::Point centreOf(const ui::View& view)
{
    // In root coordinates, which is what the hit test in doAction is given.
    ui::Rect at = view.convertRectToRoot(view.bounds());
    return {at.x + at.width / 2, at.y + at.height / 2};
}

// TRUE means the press was accepted, not that it has happened: the tap runs later from the run
// loop. Only action 0 exists.
gboolean doAction(AtkAction* action, gint i)
{
    Node* node = nodeOf(action);
    if (!node || i != 0 || !node->state->window)
        return FALSE;
    std::shared_ptr<ui::View> view = node->view.lock();
    auto* control = dynamic_cast<ui::Control*>(view.get());
    // Hit-tests the control's own centre; if something else answers there, the press is refused.
    if (!control || backend::controlAt(*node->state->window, centreOf(*control)) != control)
        return FALSE;
    // In the loop's own time, as a touch comes, not inside the bus's call.
    foundation::RunLoop::main().scheduleTimer(0, false, [weak = node->view] {
        // The timer holds the view weakly, so a control removed before it fires is simply not
        // pressed. The static cast relies on the dynamic cast above having succeeded for this same
        // view.
        if (auto pressed = weak.lock())
            static_cast<ui::Control*>(pressed.get())->tap();
    });
    return TRUE;
}

gint nActions(AtkAction*) { return 1; }

const gchar* actionName(AtkAction*, gint i) { return i == 0 ? "press" : nullptr; }

const gchar* actionDescription(AtkAction*, gint i) { return i == 0 ? "Presses it, as a tap would" : nullptr; }

// The string belongs to the node, which keeps it so that the pointer outlives this call; it holds
// until update() next assigns the binding.
const gchar* actionKeyBinding(AtkAction* action, gint i)
{
    Node* node = nodeOf(action);
    return node && i == 0 && !node->keyBinding.empty() ? node->keyBinding.c_str() : nullptr;
}

// Serves the text last reported, so that it fits the change signals already sent. The caller frees
// the returned copy.
gchar* text(AtkText* accessible, gint start, gint end)
{
    Node* node = nodeOf(accessible);
    const char* all = node ? node->text.c_str() : "";
    glong count = g_utf8_strlen(all, -1);
    // Offsets count characters, not bytes, and a negative `end` means the end of the text. For
    // "123", 1 to -1 gives "23"; 5 to 2 clamps the start to 2 and gives an empty string.
    glong to = end < 0 || end > count ? count : end;
    glong from = std::clamp<glong>(start, 0, to);
    return g_utf8_substring(all, from, to);
}

gint characterCount(AtkText* accessible)
{
    Node* node = nodeOf(accessible);
    return node ? static_cast<gint>(g_utf8_strlen(node->text.c_str(), -1)) : 0;
}

// A label has no caret; what is typed goes at a text field's end.
gint caretOffset(AtkText* accessible)
{
    Node* node = nodeOf(accessible);
    // With "123" in the field the caret is at 3, after the last character.
    return node && node->kind == Kind::Entry ? characterCount(accessible) : -1;
}

// Turns the wheel to `row`, which replaces its earlier choice, as a wheel has one selected row.
// `node->selected` isn't touched here: the next sync finds the difference and reports it.
gboolean addSelection(AtkSelection* selection, gint row)
{
    Node* node = nodeOf(selection);
    ui::PickerView* picker = node ? node->picker() : nullptr;
    // Asks the picker for its row count and not the node's children, which stand as of the last
    // sync.
    if (!picker || !node->state->window || row < 0 || row >= picker->numberOfRowsInComponent(node->index))
        return FALSE;
    ui::Rect wheel = backend::Wheels::wheelRect(*picker, node->index, picker->numberOfComponents());
    ui::Rect at = picker->convertRectToRoot(wheel);
    // The centre of the wheel is tested, not that of the row, because the wanted row may lie
    // outside the part of the wheel on show.
    if (backend::pickerAt(*node->state->window, {at.x + at.width / 2, at.y + at.height / 2}) != picker)
        return FALSE;
    picker->userSelectRow(row, node->index);
    return TRUE;
}

AtkObject* refSelection(AtkSelection* selection, gint i)
{
    Node* node = nodeOf(selection);
    // `selected` serves directly as a child index, because childrenOf lists a wheel's rows in
    // order from 0. The only valid `i` is 0, there being at most one selection.
    if (!node || i != 0 || node->selected < 0 || node->selected >= static_cast<long>(node->children.size()))
        return nullptr;
    return ATK_OBJECT(g_object_ref(node->children[static_cast<size_t>(node->selected)]->object));
}

gint selectionCount(AtkSelection* selection)
{
    Node* node = nodeOf(selection);
    return node && node->selected >= 0 ? 1 : 0;
}

gboolean isChildSelected(AtkSelection* selection, gint i)
{
    Node* node = nodeOf(selection);
    // The test for 0 or more keeps an `i` of -1 from matching a wheel with nothing selected.
    return node && node->selected >= 0 && node->selected == i;
}

// Set on the base type only: GObject starts a derived class as a copy of its parent's, so the
// other types inherit these functions and pass no class init.
void classInit(gpointer cls, gpointer)
{
    auto* object = ATK_OBJECT_CLASS(cls);
    object->get_n_children = nChildren;
    object->ref_child = refChild;
    object->get_index_in_parent = indexInParent;
    object->ref_state_set = refStateSet;
    object->ref_relation_set = refRelationSet;
}

void componentInit(gpointer iface, gpointer) { static_cast<AtkComponentIface*>(iface)->get_extents = extents; }

void actionInit(gpointer iface, gpointer)
{
    auto* action = static_cast<AtkActionIface*>(iface);
    action->do_action = doAction;
    action->get_n_actions = nActions;
    action->get_name = actionName;
    action->get_localized_name = actionName;
    action->get_description = actionDescription;
    action->get_keybinding = actionKeyBinding;
}

void textInit(gpointer iface, gpointer)
{
    auto* t = static_cast<AtkTextIface*>(iface);
    t->get_text = text;
    t->get_character_count = characterCount;
    t->get_caret_offset = caretOffset;
}

void selectionInit(gpointer iface, gpointer)
{
    auto* s = static_cast<AtkSelectionIface*>(iface);
    s->add_selection = addSelection;
    s->ref_selection = refSelection;
    s->get_selection_count = selectionCount;
    s->is_child_selected = isChildSelected;
}

void windowInit(gpointer, gpointer) {} // the window interface is its signals

// Registers a type together with one interface. GObject accepts a type name only once per process,
// so each call must run once, which the static locals in typeOf ensure.
GType registerType(GType parent, const char* name, GClassInitFunc init, GType iface, GInterfaceInitFunc ifaceInit)
{
    GTypeInfo info{};
    // Both sizes must cover the AccessibleObject structs, not just the ATK ones, or `node` would
    // lie beyond the memory GObject allocates. Instances start zeroed, so `node` is nullptr until
    // Node's constructor sets it.
    info.class_size = sizeof(AccessibleObjectClass);
    info.class_init = init;
    info.instance_size = sizeof(AccessibleObject);
    GType type = g_type_register_static(parent, name, &info, GTypeFlags(0));
    GInterfaceInfo interface{ifaceInit, nullptr, nullptr};
    g_type_add_interface_static(type, iface, &interface);
    return type;
}

// Each kind offers only the interfaces that mean something for it: a label has a text but no
// action, a key an action but no text.
GType typeOf(Kind kind)
{
    static const GType base = registerType(ATK_TYPE_OBJECT, "DividerAccessible", classInit, ATK_TYPE_COMPONENT, componentInit);
    static const GType frame = registerType(base, "DividerAccessibleFrame", nullptr, ATK_TYPE_WINDOW, windowInit);
    static const GType button = registerType(base, "DividerAccessibleButton", nullptr, ATK_TYPE_ACTION, actionInit);
    static const GType label = registerType(base, "DividerAccessibleLabel", nullptr, ATK_TYPE_TEXT, textInit);
    // Derived from the button type, so an entry has both the press action and a text.
    static const GType entry = registerType(button, "DividerAccessibleEntry", nullptr, ATK_TYPE_TEXT, textInit);
    static const GType list = registerType(base, "DividerAccessibleList", nullptr, ATK_TYPE_SELECTION, selectionInit);
    switch (kind) {
    case Kind::Frame:
        return frame;
    case Kind::Button:
        return button;
    case Kind::Label:
        return label;
    case Kind::Entry:
        return entry;
    case Kind::List:
        return list;
    // The application, panels and rows need no more than a place and children.
    default:
        return base;
    }
}

AtkRole roleOf(Kind kind)
{
    switch (kind) {
    case Kind::Application:
        return ATK_ROLE_APPLICATION;
    case Kind::Frame:
        return ATK_ROLE_FRAME;
    case Kind::Button:
        return ATK_ROLE_PUSH_BUTTON;
    case Kind::Label:
        return ATK_ROLE_LABEL;
    case Kind::Entry:
        return ATK_ROLE_ENTRY;
    case Kind::List:
        return ATK_ROLE_LIST;
    case Kind::Row:
        return ATK_ROLE_LIST_ITEM;
    default:
        return ATK_ROLE_PANEL;
    }
}

// Empty when the view is gone, and for the application, which has no view. syncChildren must
// therefore not be run on the application: it would remove the frame, which AccessibleTree::sync
// places there itself.
std::vector<Item> wantedChildren(const Node& node)
{
    ui::View* view = node.target();
    return view ? Presentation::childrenOf(node.kind, *view, node.index) : std::vector<Item>{};
}

void setName(AtkObject* object, const std::string& name)
{
    const gchar* now = atk_object_get_name(object);
    // Setting an equal name would still be announced, so it is compared first. An object without a
    // name is given one even if it is empty.
    if (!now || name != now)
        atk_object_set_name(object, name.c_str()); // reported as a change of the name
}

void setDescription(AtkObject* object, const std::string& description)
{
    const gchar* now = atk_object_get_description(object);
    // No description counts as an empty one, so a view without any is left alone.
    if ((now ? now : "") != description)
        atk_object_set_description(object, description.c_str());
}

// A text's change as a reader hears it: the old text taken out, the new put in.
void reportText(Node& node, const std::string& now, bool fresh)
{
    // The whole text is replaced even for a small edit: "12" becoming "123" is sent as a removal
    // of 2 characters at 0, then an insertion of 3 at 0. The lengths are in characters.
    if (now != node.text && !fresh) {
        g_signal_emit_by_name(node.object, "text-remove", 0, static_cast<gint>(g_utf8_strlen(node.text.c_str(), -1)),
                              node.text.c_str());
        g_signal_emit_by_name(node.object, "text-insert", 0, static_cast<gint>(g_utf8_strlen(now.c_str(), -1)), now.c_str());
    }
    node.text = now;
}

// Declared ahead because makeNode and syncChildren call each other to build a subtree.
void syncChildren(Node& node);

// Brings a node's own name, text and selection up to date; `fresh` for a node not yet
// reported, whose first values are no change.
void update(Node& node, bool fresh)
{
    ui::View* view = node.target();
    if (!view)
        return;
    switch (node.kind) {
    case Kind::Frame:
        setName(node.object, Presentation::nameOf(node.kind, *view, node.index));
        break;
    case Kind::Label:
        reportText(node, static_cast<ui::Label*>(view)->text(), fresh);
        setName(node.object, Presentation::nameOf(node.kind, *view, node.index));
        break;
    case Kind::Button:
    case Kind::Entry:
        if (node.kind == Kind::Entry)
            reportText(node, static_cast<ui::TextField*>(view)->text(), fresh);
        setName(node.object, Presentation::nameOf(node.kind, *view, node.index));
        setDescription(node.object, node.state->presentation.descriptionOf(node.kind, *view));
        node.keyBinding = node.state->presentation.keyBindingOf(node.kind, *view);
        break;
    case Kind::List: {
        setName(node.object, Presentation::nameOf(node.kind, *view, node.index));
        long selected = node.picker()->selectedRowInComponent(node.index);
        if (selected == node.selected)
            break;
        // Gives nullptr for -1 or for a row that isn't among the children, so no notice is sent
        // for a row without an object.
        auto rowObject = [&](long row) -> AtkObject* {
            return row >= 0 && row < static_cast<long>(node.children.size()) ? node.children[static_cast<size_t>(row)]->object
                                                                             : nullptr;
        };
        // Looked up before `selected` is overwritten. The new value is stored before the notices
        // go out, so a listener asking for a row's state gets the new selection.
        AtkObject* before = rowObject(node.selected);
        node.selected = selected;
        // The first value is stored without a signal, as a new wheel hasn't changed its selection.
        if (fresh)
            break;
        if (before)
            atk_object_notify_state_change(before, ATK_STATE_SELECTED, FALSE);
        if (AtkObject* now = rowObject(selected)) {
            atk_object_notify_state_change(now, ATK_STATE_SELECTED, TRUE);
            g_signal_emit_by_name(node.object, "active-descendant-changed", now);
        }
        g_signal_emit_by_name(node.object, "selection-changed");
        break;
    }
    case Kind::Row:
        setName(node.object, Presentation::nameOf(node.kind, *view, node.index, node.component()));
        break;
    default:
        break;
    }
}

// Builds the node with its whole subtree, but doesn't attach it: insertChild does that and
// announces it.
std::unique_ptr<Node> makeNode(Node& parent, const Item& wanted)
{
    auto node = std::make_unique<Node>(wanted.role, parent.state, &parent, wanted.view.get(), wanted.index);
    node->view = wanted.view;
    // The layout's names, which stay when texts change: for tests and scripts to find views by.
    std::string id = wanted.view->name();
    // The lists of one picker share its name, so the component tells them apart: component 1 of a
    // picker named "size" gets "size:1".
    if (wanted.role == Kind::List)
        id += ":" + std::to_string(wanted.index);
    // The view's own name is tested, not `id`, which for an unnamed picker's wheel would be ":1".
    // Rows get no id, as they would repeat the picker's.
    if (wanted.role != Kind::Row && !wanted.view->name().empty())
        atk_object_set_accessible_id(node->object, id.c_str());
    // Children come before the update, so that a list has its rows when its selection is read.
    syncChildren(*node);
    update(*node, true);
    return node;
}

void insertChild(Node& parent, size_t at, std::unique_ptr<Node> child)
{
    // Taken before the move, which leaves `child` empty. The signal follows the insertion, so a
    // listener can fetch the child at that index.
    AtkObject* object = child->object;
    parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
    g_signal_emit_by_name(parent.object, "children-changed::add", static_cast<guint>(at), object);
}

void removeChild(Node& parent, size_t at)
{
    // Holding the node here keeps its object alive through the signal; it is destroyed on return,
    // and only then reported defunct.
    std::unique_ptr<Node> child = std::move(parent.children[at]);
    parent.children.erase(parent.children.begin() + static_cast<std::ptrdiff_t>(at));
    g_signal_emit_by_name(parent.object, "children-changed::remove", static_cast<guint>(at), child->object);
}

// Makes the children match the wanted items in content and order, and goes down into those that
// stay. Children that still match in place keep their objects, so a reader's hold on them
// survives.
void syncChildren(Node& node)
{
    std::vector<Item> wanted = wantedChildren(node);
    auto isWanted = [&](const Node& child) {
        return std::any_of(wanted.begin(), wanted.end(), [&](const Item& w) { return child.matches(w); });
    };
    // Runs from the back, so that a removal doesn't shift the indices still to be visited.
    for (size_t i = node.children.size(); i-- > 0;)
        if (!isWanted(*node.children[i]))
            removeChild(node, i);
    // Before each step, the children below `i` already match the wanted items. From A B C to B C
    // A: B is taken out and made anew at 0, giving B A C, then C at 1, giving B C A; A keeps its
    // object.
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (i < node.children.size() && node.children[i]->matches(wanted[i])) {
            syncChildren(*node.children[i]);
            update(*node.children[i], false);
            continue;
        }
        // Not there, or further on (a view brought to the top): it arrives here as new.
        for (size_t j = i + 1; j < node.children.size(); ++j)
            if (node.children[j]->matches(wanted[i])) {
                removeChild(node, j);
                break;
            }
        insertChild(node, i, makeNode(node, wanted[i]));
    }
}

} // namespace

Node::Node(Kind k, AccessibleTree::State* s, Node* p, const ui::View* v, long i)
    : kind(k), state(s), parent(p), key(v), index(i)
{
    // The link to the node is set straight after creation, as the callbacks treat an object
    // without one as defunct.
    object = ATK_OBJECT(g_object_new(typeOf(kind), nullptr));
    reinterpret_cast<AccessibleObject*>(object)->node = this;
    atk_object_set_role(object, roleOf(kind));
    if (parent)
        atk_object_set_parent(object, parent->object);
}

Node::~Node()
{
    // The children go while this node and its object are still whole; left to the member's own
    // destruction, they would go after the object's reference was dropped.
    children.clear();
    if (state->focused == this)
        state->focused = nullptr;
    // Unlinked before the notice, so that a listener asking for the states in answer to it gets
    // defunct from refStateSet.
    reinterpret_cast<AccessibleObject*>(object)->node = nullptr;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(object);
}

ui::View* Node::target() const
{
    // The frame follows the window by plain pointer, which is why the window must stay alive until
    // the next sync or the tree's end.
    if (kind == Kind::Frame)
        return state->window;
    return view.lock().get(); // the tree keeps it; only the lock's own reference ends here
}

AccessibleTree::AccessibleTree(const std::string& applicationName, KeyCaps keyCaps)
    : state_(std::make_unique<State>(std::move(keyCaps)))
{
    state_->application = std::make_unique<Node>(Kind::Application, state_.get(), nullptr, nullptr, -1);
    atk_object_set_name(state_->application->object, applicationName.c_str());
}

AccessibleTree::~AccessibleTree() { state_->application.reset(); } // while the rest of the state is there

AtkObject* AccessibleTree::root() const { return state_->application->object; }

void AccessibleTree::setActive(bool active)
{
    State& state = *state_;
    if (active == state.active)
        return;
    // Stored even without a frame; sync sends the "activate" once it has made one.
    state.active = active;
    if (!state.frame)
        return;
    atk_object_notify_state_change(state.frame->object, ATK_STATE_ACTIVE, active);
    g_signal_emit_by_name(state.frame->object, active ? "activate" : "deactivate");
}

void AccessibleTree::moveTo(ui::Point origin) { state_->origin = origin; }

// Order matters: the nodes are matched to the views first, and the focus is looked up afterwards,
// as the focused view may have got its node only in this pass.
void AccessibleTree::sync(ui::Window& window, ui::Point origin)
{
    State& state = *state_;
    state.origin = origin;
    if (state.window != &window) {
        state.application->children.clear();
        // Set before the frame is filled, because the frame's target() reads it; the frame's
        // children and title come from there.
        state.window = &window;
        auto frame = std::make_unique<Node>(Kind::Frame, &state, state.application.get(), &window, -1);
        state.frame = frame.get();
        syncChildren(*frame);
        update(*frame, true);
        // Attached only when filled, so the application's one signal announces a frame that
        // already has its title and children.
        insertChild(*state.application, 0, std::move(frame));
        if (state.active)
            g_signal_emit_by_name(state.frame->object, "activate");
    }
    update(*state.frame, false);
    syncChildren(*state.frame);

    ui::View* focusedView = window.focusedView();
    // A focused view that isn't shown has no node, and then nothing is reported as focused. For a
    // picker, focusedComponent() picks out the wheel.
    Node* focused = focusedView ? findNode(*state.frame, focusedView, window.focusedComponent()) : nullptr;
    if (focused == state.focused)
        return;
    // If the focused node was removed in this pass, ~Node has cleared `focused` and reported the
    // object defunct, so no loss of focus is sent for it.
    if (state.focused)
        atk_object_notify_state_change(state.focused->object, ATK_STATE_FOCUSED, FALSE);
    state.focused = focused;
    if (focused)
        atk_object_notify_state_change(focused->object, ATK_STATE_FOCUSED, TRUE);
}

} // namespace accessibility
