/// \file Joining the accessibility bus, and serving it from the window's loop.
#include "accessibility/Accessibility.h"

#include "accessibility/AccessibleTree.h"
#include "foundation/Log.h"

#include <atk-bridge.h>
#include <atk/atk.h>
#include <gio/gio.h>

#include <algorithm>
#include <cstdlib>

namespace accessibility {

namespace {

// Joins the accessibility bus through the ATK bridge, if a bus is there, and serves it from the
// window's own poll loop. The first viewsChanged looks for the bus and starts the bridge; after
// that, views, focus and position are passed on to the tree. In each turn of the loop
// prepareToWait adds GLib's descriptors to the poll, and dispatch hands the results back.
AccessibleTree* shownTree = nullptr; // what the bridge is handed as the root of the program

// ATK calls this through a plain function pointer with no object to go with it, hence the
// file-wide pointer.
AtkObject* rootOfProgram() { return shownTree ? shownTree->root() : nullptr; }
const gchar* toolkitName() { return "divider"; }
const gchar* toolkitVersion() { return "1"; }

// ATK asks its utility class, which a toolkit provides, for the root of the program.
void provideRoot()
{
    // The initializer runs once, however often start is called. The class reference is kept for
    // good, so the class and the functions set in it stay in place.
    static AtkUtilClass* util = [] {
        auto* klass = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
        klass->get_root = rootOfProgram;
        klass->get_toolkit_name = toolkitName;
        klass->get_toolkit_version = toolkitVersion;
        return klass;
    }();
    (void)util;
}

} // namespace

bool accessibilityBusPresent()
{
    // Being set is enough, even to an empty string.
    if (std::getenv("NO_AT_BRIDGE"))
        return false;
    if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address && *address)
        return true;
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!session || !*session)
        return false;
    // Asked by name, without starting the bus's launcher, which merely asking for its address would.
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        session, GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (!bus)
        return false;
    // Stays FALSE if the call fails or takes longer than 500 ms. It must be a gboolean, because
    // "(b)" writes one, and that is wider than a bool.
    gboolean owned = FALSE;
    if (GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                                      "NameHasOwner", g_variant_new("(s)", "org.a11y.Bus"), G_VARIANT_TYPE("(b)"),
                                                      G_DBUS_CALL_FLAGS_NONE, 500, nullptr, nullptr)) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    // The connection was opened for this question alone, so closing it disturbs no other user of
    // the session bus.
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    return owned;
}

Accessibility::Accessibility(std::string applicationName, KeyCaps keyCaps)
    : applicationName_(std::move(applicationName)), keyCaps_(std::move(keyCaps))
{
}

Accessibility::~Accessibility()
{
    // A tree exists only if the bridge was joined, since start drops it on failure. The bridge is
    // shut down while the tree is still alive.
    if (!tree_)
        return;
    atk_bridge_adaptor_cleanup();
    shownTree = nullptr;
}

void Accessibility::start()
{
    provideRoot();
    tree_ = std::make_unique<AccessibleTree>(applicationName_, keyCaps_);
    // The focus may have changed before there was a tree; the remembered state catches it up.
    tree_->setActive(focused_);
    // Set before the bridge starts, so that the root is there when the bridge asks for it.
    shownTree = tree_.get();
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        foundation::log("cannot join the accessibility bus");
        // Cleared before the tree goes, so that rootOfProgram cannot reach a deleted one.
        shownTree = nullptr;
        tree_.reset();
    }
}

void Accessibility::viewsChanged(ui::Window& window, ui::Point origin)
{
    // Looked for after the first frame, so that the window shows as soon as it would without.
    if (!looked_) {
        // Set before looking, so an absent bus or a failed join is not tried again with each
        // change.
        looked_ = true;
        if (accessibilityBusPresent())
            start();
    }
    if (tree_)
        tree_->sync(window, origin);
}

void Accessibility::windowFocusChanged(bool focused)
{
    focused_ = focused;
    if (tree_)
        tree_->setActive(focused);
}

void Accessibility::windowMoved(ui::Point origin)
{
    if (tree_)
        tree_->moveTo(origin);
}

void Accessibility::prepareToWait(std::vector<pollfd>& files, double& seconds)
{
    GMainContext* context = g_main_context_default();
    // If another thread owns the context, nothing is prepared, and dispatch then does nothing.
    if (!tree_ || !g_main_context_acquire(context))
        return;
    // The context stays acquired from here until dispatch releases it, so the two calls must come
    // in pairs.
    prepared_ = true;
    g_main_context_prepare(context, &priority_);
    polled_.resize(std::max<size_t>(polled_.size(), 4));
    gint timeout = -1;
    gint count = 0;
    // The query returns how many entries it needs, which may exceed the room given: with room for
    // 4 and a need of 6, the list grows to 6 and is asked for again.
    while ((count = g_main_context_query(context, priority_, &timeout, polled_.data(), static_cast<gint>(polled_.size()))) >
           static_cast<gint>(polled_.size()))
        polled_.resize(static_cast<size_t>(count));
    polled_.resize(static_cast<size_t>(count));
    // Marks where GLib's entries begin; dispatch finds the results by this index, so the entries
    // must keep their places until then.
    firstPolled_ = files.size();
    for (const GPollFD& file : polled_)
        files.push_back({file.fd, static_cast<short>(file.events), 0});
    // A negative timeout means GLib has no deadline. Otherwise milliseconds become seconds, 250
    // giving 0.25, and the wait is only ever shortened.
    if (timeout >= 0)
        seconds = std::min(seconds, timeout / 1000.0);
}

void Accessibility::dispatch(const std::vector<pollfd>& files)
{
    if (!prepared_)
        return;
    prepared_ = false;
    for (size_t i = 0; i < polled_.size() && firstPolled_ + i < files.size(); ++i)
        polled_[i].revents = static_cast<gushort>(files[firstPolled_ + i].revents);
    GMainContext* context = g_main_context_default();
    if (g_main_context_check(context, priority_, polled_.data(), static_cast<gint>(polled_.size())))
        g_main_context_dispatch(context);
    g_main_context_release(context);
}

} // namespace accessibility
