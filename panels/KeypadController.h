/// \file The voltage keypad: the panel on which the user types Vin or Vout.
#pragma once

#include "audio/SystemSound.h"
#include "panels/KeypadEntry.h"
#include "panels/Panel.h"
#include "panels/SharedData.h"
#include "ui/Label.h"

#include <memory>
#include <optional>

/// Shows what is typed; Done writes it, stripped of trailing zeros and named, into the main
/// screen's label; Done and Cancel both slide the keypad out and send `keypadDone`.
/// The input rules themselves are `panels::KeypadEntry`'s.
class KeypadController : public Panel {
public:
    KeypadController();
    ~KeypadController() override;

    void viewDidLoad() override;

    /// A digit (tags 0-9), point (10) or clear (11) key: clicks, then applies the key.
    void ButtonPressed(ui::Control* sender);
    void ButtonReleased(ui::Control* sender);
    /// The backspace key: clicks, then takes back the last character typed.
    void BackspacePressed(ui::Control* sender);
    void DonePressed(ui::Control* sender);
    void CancelPressed(ui::Control* sender);
    /// Slides the keypad out to y = 480 and sends `keypadDone`.
    void HideKeypad(ui::Control* sender);

    const std::shared_ptr<KeypadSharedData>& keypadData() const { return keypadData_; }
    void setKeypadData(std::shared_ptr<KeypadSharedData> data) { keypadData_ = std::move(data); }
    /// The key click; 0 when none could be made, and the keys work on in silence.
    audio::SystemSoundID buttonDownSoundID() const { return buttonDownSoundID_; }

    // Outlets.
    ui::Label* value = nullptr;     // the display
    ui::Label* voltageID = nullptr; // the voltage's name
    ui::Label* entryNote = nullptr; // why a key changed nothing

private:
    // What is typed, which a screen reader then speaks as it changes; it draws no ring.
    ui::View* firstFocus() override { return value; }
    // The display and the note after a key.
    void showEntry();

    std::optional<panels::KeypadEntry> entry_; // from the view's load on
    audio::SystemSoundID buttonDownSoundID_ = 0;
    std::shared_ptr<KeypadSharedData> keypadData_;
};
