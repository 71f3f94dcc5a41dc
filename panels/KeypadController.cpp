/// \file The voltage keypad's controller.
#include "panels/KeypadController.h"

#include "foundation/Bundle.h"
#include "foundation/Log.h"

#include <utility>

namespace {

// The key click from the resources; 0 when it cannot be had, which leaves the keys silent.
audio::SystemSoundID createButtonDownSound()
{
    auto& bundle = foundation::Bundle::mainBundle();
    auto path = bundle.pathForResource("button_down", "aiff");
    if (!path) {
        static bool told = false; // a keypad is made at every showing: say it once
        if (!std::exchange(told, true))
            foundation::log("no key click button_down.aiff in %s: the keys are silent", bundle.resourcePath().c_str());
        return 0;
    }
    audio::SystemSoundID sound = 0;
    audio::AudioServicesCreateSystemSoundID(*path, &sound); // a silent keypad works all the same
    return sound;
}

} // namespace

KeypadController::KeypadController() : Panel("KeypadController")
{
    outlet("value", value, "Label");
    outlet("voltageID", voltageID, "Label");
    outlet("entryNote", entryNote, "Label");
    action("ButtonPressed:", [this](ui::Control* sender) { ButtonPressed(sender); });
    action("ButtonReleased:", [this](ui::Control* sender) { ButtonReleased(sender); });
    action("BackspacePressed:", [this](ui::Control* sender) { BackspacePressed(sender); });
    action("DonePressed:", [this](ui::Control* sender) { DonePressed(sender); });
    action("CancelPressed:", [this](ui::Control* sender) { CancelPressed(sender); });
}

KeypadController::~KeypadController() { audio::AudioServicesDisposeSystemSoundID(buttonDownSoundID_); }

void KeypadController::viewDidLoad()
{
    // The display keeps the layout's text until the first key changes it.
    entry_.emplace(value->text());
    buttonDownSoundID_ = createButtonDownSound();
    voltageID->setText(keypadData_->voltageName());
}

void KeypadController::ButtonPressed(ui::Control* sender)
{
    audio::AudioServicesPlaySystemSound(buttonDownSoundID_);
    entry_->press(sender->tag());
    showEntry();
}

void KeypadController::showEntry()
{
    value->setText(entry_->display());
    entryNote->setText(entry_->refusal());
}

void KeypadController::ButtonReleased(ui::Control*) {}

void KeypadController::BackspacePressed(ui::Control*)
{
    audio::AudioServicesPlaySystemSound(buttonDownSoundID_);
    entry_->removeLast();
    showEntry();
}

void KeypadController::DonePressed(ui::Control* sender)
{
    if (ui::Label* voltage = keypadData_->voltage())
        voltage->setText(panels::keypadDoneText(keypadData_->voltageName(), value->text()));
    HideKeypad(sender);
}

void KeypadController::CancelPressed(ui::Control* sender) { HideKeypad(sender); }

void KeypadController::HideKeypad(ui::Control*)
{
    slideOutToScreenBottom();
    if (auto* listener = delegateAnswering<KeypadControllerDelegate>())
        listener->keypadDone();
}
