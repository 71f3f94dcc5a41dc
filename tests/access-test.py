"""The program as a screen reader sees it on the accessibility bus: its frame and fields, a
calculation made by pressing them (Vin 12 on the keypad, R1 and R2 on the picker), the result
read back, where a field stands in a resized and moved window, the same calculation by keys alone
with the focus followed to the result, and what was reported on the way.
Run by access-test.sh with the program started, given the driver's path."""

import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

failures = []
events = []

def check(what, got, wanted):
    if got != wanted:
        failures.append(f'{what}: "{got}", not "{wanted}"')

def pump():
    while GLib.MainContext.default().iteration(False):
        pass

def wait_for(what, probe, seconds=10):
    """Polls `probe` until it gives something; fails the test with `what` (or what it gives, when it is
    a function) when it never does."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    print(f"FAIL: {what() if callable(what) else what}")
    sys.exit(1)

def program():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "divider":
            return app
    return None

def ident_of(node):
    try:
        return node.get_accessible_id()
    except GLib.Error:  # gone by now, as a panel that left is
        return None


def walk(node):
    """The subtree as it is read; a part that leaves while it is read (a panel gone) is left out."""
    yield node
    try:
        children = [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except GLib.Error:
        return
    for child in children:
        if child is not None:
            yield from walk(child)

def named(frame, ident):
    """The object of the view `ident` that is drawn on top: the last in the tree's order."""
    found = [node for node in walk(frame) if ident_of(node) == ident]
    return found[-1] if found else None

def related(node, kind):
    """The ids of the objects `node` stands in the relation `kind` to."""
    return [ident_of(relation.get_target(i)) for relation in node.get_relation_set()
            if relation.get_relation_type() == kind for i in range(relation.get_n_targets())]

def state(node, which):
    return node.get_state_set().contains(which)

def press(frame, ident):
    node = wait_for(f"no {ident} to press", lambda: named(frame, ident))
    with warnings.catch_warnings():  # this Atspi's one name getter, though marked deprecated
        warnings.simplefilter("ignore", DeprecationWarning)
        actions = [node.get_action_name(i) for i in range(node.get_n_actions())]
    if "press" not in actions:
        print(f'FAIL: {ident} has the actions {actions}, not "press"')
        sys.exit(1)
    if not node.do_action(actions.index("press")):
        print(f"FAIL: {ident} refused to be pressed")
        sys.exit(1)

def panel_gone(frame, ident):
    wait_for(f"{ident} did not leave", lambda: named(frame, ident) is None)

def record(event):
    source = ident_of(event.source) if event.source else None
    if event.type.startswith("object:state-changed:"):
        child = bool(event.detail1)  # on or off
    else:
        child = ident_of(event.any_data) if isinstance(event.any_data, Atspi.Accessible) else event.any_data
    events.append((event.type, source, child))

listener = Atspi.EventListener.new(record)
for kind in ("object:property-change:accessible-name", "object:children-changed", "object:state-changed:focused",
             "object:state-changed:active", "object:text-changed", "window:activate", "window:deactivate"):
    listener.register(kind)

app = wait_for("the program did not appear on the accessibility bus", program, 20)
frame = wait_for("the program shows no frame", lambda: app.get_child_at_index(0) if app.get_child_count() else None)
check("the frame's role", frame.get_role(), Atspi.Role.FRAME)
check("the frame's name", frame.get_name(), "Voltage divider")
wait_for("no fields", lambda: named(frame, "r2Field"))
menu = named(frame, "menuButton")
check("the title strip's menu button", (menu.get_role(), menu.get_name(), menu.get_description()) if menu else None,
      (Atspi.Role.PUSH_BUTTON, "Menu", "key F10"))
window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Voltage divider$"], capture_output=True, text=True,
                        timeout=20).stdout.split()[0]

# The frame is active while the window has the keyboard's focus, and only then: another window
# takes the focus, and gives it back.
def focus(window_id):
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True, timeout=20)

def active():
    return state(frame, Atspi.StateType.ACTIVE)

focus(window)
wait_for("the frame is not active with the focus", active)
other = subprocess.Popen(["xmessage", "-geometry", "+700+0", "-name", "focus-taker", "takes the focus"])
try:
    focus(subprocess.run(["xdotool", "search", "--sync", "--classname", "^focus-taker$"], capture_output=True, text=True,
                         timeout=20).stdout.split()[0])
    wait_for("the frame stays active with the focus elsewhere", lambda: not active())
    focus(window)
    wait_for("the frame is not active with the focus back", active)
finally:
    other.terminate()
    other.wait()

for ident, name in (("vInField", "Vin: ?"), ("vOutField", "Vout: ?"), ("r1Field", "R1 ?"), ("r2Field", "R2 ?")):
    field = named(frame, ident)
    check(f"{ident}'s name", field.get_name(), name)
    check(f"{ident}'s role", field.get_role(), Atspi.Role.PUSH_BUTTON)
for ident, caption in (("r1Field", "r1Caption"), ("r2Field", "r2Caption")):
    check(f"{ident} labelled by", related(named(frame, ident), Atspi.RelationType.LABELLED_BY), [caption])
    check(f"{caption} a label for", related(named(frame, caption), Atspi.RelationType.LABEL_FOR), [ident])
check("the instructions' role", named(frame, "voltageInstructions").get_role(), Atspi.Role.LABEL)
check("a hidden label shown", named(frame, "currentLabel"), None)

press(frame, "vInField")
for key in ("key1", "key2", "done"):
    press(frame, key)
panel_gone(frame, "KeypadController")
check("Vin after the keypad", named(frame, "vInField").get_name(), "Vin: 12V")

for field in ("r1Field", "r2Field"):
    press(frame, field)
    picker = wait_for("no picker", lambda: named(frame, "picker"))
    wheels = [picker.get_child_at_index(i) for i in range(picker.get_child_count())]
    check("the picker's wheels", [w.get_role() for w in wheels], [Atspi.Role.LIST] * 4)
    check("the wheels' names", [w.get_name() for w in wheels], ["Integer part", "Fraction part", "Magnitude", "Tolerance"])
    magnitude = wheels[2].get_selected_child(0)
    check("the magnitude wheel's selected row", (magnitude.get_role(), magnitude.get_name()),
          (Atspi.Role.LIST_ITEM, "K"))
    check("the tolerance wheel's rows", [r.get_name() for r in walk(wheels[3])][1:], ["1%", "5%", "0.1%", "0.25%", "0.5%", "2%", "10%", "20%"])
    if field == "r1Field":
        # The arrow keys choose a wheel; the one chosen is reported as focused.
        subprocess.run(["xdotool", "mousemove", "--window", window, "10", "10", "key", "Right"], check=True)
        wait_for("the fraction wheel was not reported focused", lambda: state(wheels[1], Atspi.StateType.FOCUSED))
    press(frame, "done")
    panel_gone(frame, "ResistorPickerController")

vout = wait_for("Vout was not computed", lambda: named(frame, "vOutField").get_name() != "Vout: ?" and named(frame, "vOutField"))
check("Vout read from the tree", vout.get_name(), "Vout: 6.000V")
check("R1 after the picker", named(frame, "r1Field").get_name(), "R1 1.0K 5%")
current = wait_for("the current was not shown", lambda: named(frame, "currentLabel"))
check("the current's role", current.get_role(), Atspi.Role.LABEL)
check("the current's text", current.get_text(0, -1), current.get_name())
check("the high bound's text", named(frame, "vOutHi").get_text(0, -1), named(frame, "vOutHi").get_name())

# The circuit panel: its buttons and wheels by name; its switch brings the circuit's figures.
check("the circuit button's name", named(frame, "circuitButton").get_name(), "Circuit")
press(frame, "circuitButton")
picker = wait_for("no circuit panel", lambda: named(frame, "CircuitController") and named(frame, "picker"))
check("the circuit's wheels", [picker.get_child_at_index(i).get_name() for i in range(picker.get_child_count())],
      ["Load RL", "Vref", "Vref tolerance", "Pin current", "Package"])
check("the mode buttons", [named(frame, f"mode{i}").get_name() for i in range(3)], ["Divider", "Feedback pin", "Adjust pin"])
check("the formula", named(frame, "formula").get_name(), "Vout = Vin \u00b7 R2 / (R1 + R2)")
press(frame, "figuresButton")
press(frame, "done")
panel_gone(frame, "CircuitController")
impedance = wait_for("the impedance was not shown", lambda: named(frame, "impedanceLabel"))
check("the impedance read from the tree", impedance.get_name(), "Zout 500.0\u03a9")

# Positions count from where the screen stands: in a window of another shape it is centred, and
# a window moved takes it along.
def where(ident):
    """Where the driver, on the same layouts, puts view `ident`: x, y, width and height in points."""
    answer = subprocess.run([sys.argv[1]], input=f"where {ident}\n", capture_output=True, text=True, timeout=20)
    return [float(n) for n in answer.stdout.split()]

def geometry():
    shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True,
                           check=True, timeout=20).stdout
    values = dict(line.split("=") for line in shell.split())
    return [int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT")]

def extents(node):
    e = node.get_extents(Atspi.CoordType.SCREEN)
    return [e.x, e.y, e.width, e.height]

def expected_extents(ident):
    """The view's pixels on the display: the screen fitted into the window as large as it goes,
    in the middle, whole pixels from the window's corner."""
    x, y, width, height = geometry()
    scale = min(width / 320, height / 480)
    left, top = x + (width - round(320 * scale)) // 2, y + (height - round(480 * scale)) // 2
    points = where(ident)
    return [left + round(points[0] * scale), top + round(points[1] * scale), round(points[2] * scale),
            round(points[3] * scale)]

def near(a, b):
    return all(abs(p - q) <= 1 for p, q in zip(a, b))

for step in (["windowsize", window, "1000", "960"], ["windowmove", window, "40", "30"], ["windowsize", window, "480", "960"]):
    subprocess.run(["xdotool", *step], check=True, timeout=20)
    wait_for(lambda: f"after {step[0]} {' '.join(step[2:])}, the Vin field stands at {extents(named(frame, 'vInField'))}, "
                     f"not {expected_extents('vInField')}",
             lambda: near(extents(named(frame, "vInField")), expected_extents("vInField")))

# Keys alone, no Tab first, as a reader's user works: every panel takes the focus as it opens and
# gives it back, and the result ends focused, so the reader speaks it (R2's field has the focus
# back only for the moment before Vout is computed: no reader hears it).
def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--window", window, name], check=True, timeout=20)
        end = time.monotonic() + 0.4  # a panel's slide; heard meanwhile, while its objects are there
        while time.monotonic() < end:
            pump()
            time.sleep(0.02)

focus(window)
keys("ctrl+n")
pump()
typed_from = len(events)
keys("i", "1", "2", "Return", "t", "Return", "b", "Return")
wait_for("Vout was not computed by keys", lambda: named(frame, "vOutField").get_name() == "Vout: 6.000V")
pump()
focused = [source for kind, source, on in events[typed_from:] if kind == "object:state-changed:focused" and on]
check("the focus by keys alone", focused, ["value", "vInField", "picker:0", "r1Field", "picker:0", "vOutField"])
spoken = named(frame, focused[-1]) if focused else None
check("what the reader speaks last", spoken.get_name() if spoken else None, "Vout: 6.000V")
check("the result focused", spoken is not None and state(spoken, Atspi.StateType.FOCUSED), True)
check("what the reader says after it", spoken.get_description() if spoken else None, "computed, key o")

pump()
heard = set((kind.split(":")[2] if kind.count(":") > 1 else kind, source, child) for kind, source, child in events)

def heard_that(what, kind, source, child=None):
    if not any(k.startswith(kind) and s == source and (child is None or c == child) for k, s, c in heard):
        failures.append(f"not reported: {what}")

heard_that("Vout's new name", "accessible-name", "vOutField")
heard_that("the high bound appearing", "add", "main", "vOutHi")
heard_that("the keypad appearing", "add", "main", "KeypadController")
heard_that("the keypad leaving", "remove", "main")
heard_that("the current appearing", "add", "main", "currentLabel")
heard_that("the focused wheel", "focused", "picker:1", True)
# The frame has no id of its own.
heard_that("the frame made active", "active", "", True)
heard_that("the frame no longer active", "active", "", False)
heard_that("the window activated", "window:activate", "", "Voltage divider")
heard_that("the window deactivated", "window:deactivate", "", "Voltage divider")

print(" | ".join(named(frame, ident).get_name() for ident in ("vInField", "r1Field", "r2Field", "vOutField", "currentLabel")))
for failure in failures:
    print(f"FAIL: {failure}")
sys.exit(1 if failures else 0)
