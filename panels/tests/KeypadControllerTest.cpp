/// \file The voltage keypad: its keys from the layout, Done, Cancel.
#include "panels/KeypadController.h"
#include "foundation/tests/FixtureResources.h"
#include "panels/tests/PanelHost.h"

#include <gtest/gtest.h>

namespace {

// Drives the keypad by tapping keys by name and reads the results from its labels, the record's
// voltage label and the delegate calls heard. The first tests share a host that shows the keypad;
// the later ones build their own record, label and controller, to try a delegate without the
// operation and a missing sound resource.
class KeypadControllerTest : public PanelHostTest {
protected:
    // The cast to a reference throws if the panel is of another type, so a wrong setup cannot pass
    // as a null pointer.
    KeypadController& keypad() { return dynamic_cast<KeypadController&>(*keypadController); }
};

} // namespace

TEST_F(KeypadControllerTest, EveryKeyOfTheLayoutCarriesItsTag)
{
    showKeypad("Vin");
    EXPECT_EQ(keypad().voltageID->text(), "Vin");
    EXPECT_EQ(keypad().value->text(), "0") << "the layout's text, the same as after clear";
    // Seven digits and the point: the point does not count towards the limit, so the next digit is
    // the first one refused.
    type({"key1", "key2", "key3", "key4", "key10", "key5", "key6", "key7"});
    EXPECT_EQ(keypad().value->text(), "1234.567");
    EXPECT_EQ(keypad().entryNote->text(), "");
    tap("key8");
    EXPECT_EQ(keypad().value->text(), "1234.567") << "seven digits at most";
    EXPECT_EQ(keypad().entryNote->text(), "7 digits at most: the figures carry no more");
    tap("key10");
    EXPECT_EQ(keypad().value->text(), "1234.567") << "a second point is ignored";
    EXPECT_EQ(keypad().entryNote->text(), "") << "the note is about the last key only";
    tap("key11");
    EXPECT_EQ(keypad().value->text(), "0");
    // Follows a clear, so the display starts at "0"; the typed zero and that one both give way to
    // the point.
    type({"key0", "key10"});
    EXPECT_EQ(keypad().value->text(), ".") << "no leading zero";
    type({"key5", "backspace"});
    EXPECT_EQ(keypad().value->text(), ".") << "the backspace key takes back the last character";
}

TEST_F(KeypadControllerTest, DoneWritesTheNamedTextWithoutTrailingZerosIntoTheRecordsLabel)
{
    struct Case { const char* name; std::vector<const char*> keys; const char* written; };
    // "5.000" loses its zeros and then its point, a lone point leaves nothing before the "V", and
    // "100" keeps its zeros because they are not decimals. With no key pressed, the layout's "0"
    // is written.
    const Case cases[] = {
        {"Vin", {"key5", "key10", "key0", "key0", "key0"}, "Vin: 5V"},
        {"Vin", {"key10"}, "Vin: V"},
        {"Vout", {"key3", "key10", "key3", "key0"}, "Vout: 3.3V"},
        {"Vin", {"key1", "key0", "key0"}, "Vin: 100V"},
        {"Vin", {"key2", "key10", "key5", "key0"}, "Vin: 2.5V"},
        {"Vin", {}, "Vin: 0V"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        showKeypad(c.name);
        type(c.keys);
        tap("done");
        EXPECT_EQ(voltage.text(), c.written);
        advance(0.25);
    }
}

TEST_F(KeypadControllerTest, CancelWritesNothingAndStillSendsKeypadDone)
{
    // The zeros and the figure differ from what Done would write after the 9, so any write by
    // Cancel would show.
    voltage.setText("Vout: 5.000V");
    showKeypad("Vout");
    type({"key9"});
    tap("cancel");
    // Compares the whole list, so a second call to the delegate fails as well.
    EXPECT_EQ(heard, std::vector<std::string>{"keypadDone"});
    EXPECT_EQ(voltage.text(), "Vout: 5.000V");
    EXPECT_EQ(keypad().view()->frame().y, 480);
}

TEST_F(KeypadControllerTest, TheKeysWorkWithoutASoundAndADelegateWithoutTheOperationGetsNoCall)
{
    // This machine may have no audio device: the click is then silent, never an obstacle.
    auto record = std::make_shared<KeypadSharedData>();
    ui::Label label;
    record->setVoltage(&label);
    record->setVoltageName("Vout");
    // A plain `PanelDelegate` does not answer `keypadDone`; Done must still write the label and
    // slide the panel out.
    PanelDelegate deaf;
    auto keypad = std::make_shared<KeypadController>();
    keypad->setKeypadData(record);
    keypad->setDelegate(&deaf);
    keypad->view();
    for (const char* key : {"key4", "key10", "key2", "done"})
        dynamic_cast<ui::Control&>(*keypad->view()->topmostViewNamed(key)).tap();
    EXPECT_EQ(label.text(), "Vout: 4.2V");
    EXPECT_EQ(keypad->view()->frame().y, 480);
    advance(0.25);
}

using KeypadWithoutClickTest = FixtureResources;

TEST_F(KeypadWithoutClickTest, AMissingClickLeavesTheKeysSilentAndIsToldOnceNamingIt)
{
    // Only the layout is provided, so the keypad loads but its click is not found.
    copyLayout("KeypadController");
    auto record = std::make_shared<KeypadSharedData>();
    ui::Label label;
    record->setVoltage(&label);
    record->setVoltageName("Vin");
    // The second round uses a new controller, which shows that the report is made once across
    // keypads and not once for each.
    for (int showing = 0; showing < 2; ++showing) {
        auto keypad = std::make_shared<KeypadController>();
        keypad->setKeypadData(record);
        keypad->view();
        EXPECT_EQ(keypad->buttonDownSoundID(), 0u);
        for (const char* key : {"key8", "done"})
            dynamic_cast<ui::Control&>(*keypad->view()->topmostViewNamed(key)).tap();
        EXPECT_EQ(label.text(), "Vin: 8V");
    }
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("button_down.aiff"), std::string::npos) << logLines[0];
    // The main run loop is shared beyond this test, so timers left by the two Done presses are
    // dropped rather than left to fire later.
    foundation::RunLoop::main().removeAllTimers();
}
