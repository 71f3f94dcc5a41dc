/// \file What the panels report to. Each panel's one operation is optional: a panel sends it
/// only when its delegate implements the matching interface, checked at the moment of sending.
#pragma once

/// Any object a panel can report to.
class PanelDelegate {
public:
    virtual ~PanelDelegate() = default;
};

class KeypadControllerDelegate : public virtual PanelDelegate {
public:
    virtual void keypadDone() = 0;
};

class ResistorPickerControllerDelegate : public virtual PanelDelegate {
public:
    virtual void pickerDone() = 0;
    /// The user left the picker with Cancel. Optional: by default nothing happens.
    virtual void pickerCancelled() {}
};

class SolveControllerDelegate : public virtual PanelDelegate {
public:
    virtual void solveControllerDone() = 0;
    /// The user left the selector without a choice. Optional: by default nothing happens.
    virtual void solveControllerCancelled() {}
};
