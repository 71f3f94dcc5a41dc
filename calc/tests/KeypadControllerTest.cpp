/// \file The voltage keypad on the main screen: its keys from the layout, Done, Cancel.
#include "panels/KeypadController.h"
#include "foundation/tests/FixtureResources.h"
#include "calc/tests/WindowScreen.h"

#include <gtest/gtest.h>

namespace {

class KeypadControllerTest : public PanelScreenTest {
protected:
    // Needs screen.keypadController to be set, as it is dereferenced unchecked; a controller of
    // another type makes the reference cast throw std::bad_cast.
    KeypadController& keypad() { return dynamic_cast<KeypadController&>(*screen.keypadController); }
    void type(const std::vector<const char*>& keys)
    {
        for (const char* key : keys)
            tap(key);
    }
};

} // namespace

TEST_F(KeypadControllerTest, EveryKeyOfTheLayoutCarriesItsTag)
{
    screen.VinPressed(nullptr);
    EXPECT_EQ(keypad().voltageID->text(), "Vin");
    EXPECT_EQ(keypad().value->text(), "0") << "the layout's text, the same as after clear";
    // Digits follow the key names, key10 types the point and key11 clears. Each step from here on
    // continues with the text the previous one left, so their order matters.
    type({"key1", "key2", "key3", "key4", "key5", "key6", "key7", "key8", "key9", "key0", "key10", "key5"});
    EXPECT_EQ(keypad().value->text(), "1234567890.5");
    tap("key10");
    EXPECT_EQ(keypad().value->text(), "1234567890.5") << "a second point is ignored";
    tap("key11");
    EXPECT_EQ(keypad().value->text(), "0");
    // After the clear, neither the displayed 0 nor the typed one stays in front of the point.
    type({"key0", "key10"});
    EXPECT_EQ(keypad().value->text(), ".") << "no leading zero";
    type({"key5", "backspace"});
    EXPECT_EQ(keypad().value->text(), ".") << "the backspace key takes back the last character";
}

TEST_F(KeypadControllerTest, DoneWritesTheNamedTextWithoutTrailingZerosIntoTheFieldsLabel)
{
    struct Case { const char* field; std::vector<const char*> keys; const char* written; };
    // Zeros are dropped only behind a point, and then a bare point goes too: 5.000 becomes 5, a
    // lone point becomes nothing, yet 100 stays whole. The row without keys follows 2.5V on the
    // same label and still writes 0, so a newly opened keypad does not start from the label's old
    // figure.
    const Case cases[] = {
        {"vInLabel", {"key5", "key10", "key0", "key0", "key0"}, "Vin: 5V"},
        {"vInLabel", {"key10"}, "Vin: V"},
        {"vOutLabel", {"key3", "key10", "key3", "key0"}, "Vout: 3.3V"},
        {"vInLabel", {"key1", "key0", "key0"}, "Vin: 100V"},
        {"vInLabel", {"key2", "key10", "key5", "key0"}, "Vin: 2.5V"},
        {"vInLabel", {}, "Vin: 0V"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        tap(c.field);
        type(c.keys);
        tap("done");
        EXPECT_EQ(dynamic_cast<ui::Label*>(mainView().findViewNamed(c.field))->text(), c.written);
        // Gives the closing keypad a quarter of a second before the next row taps the main screen
        // again.
        advance(0.25);
    }
}

TEST_F(KeypadControllerTest, CancelWritesNothingAndTheMainScreenStillSolves)
{
    screen.vInLabel->setText("Vin: 10V");
    screen.r1_value->setText("4.7K 5%");
    screen.r2_value->setText("4.7K 5%");
    tap("vOutLabel");
    type({"key9"});
    std::vector<std::string> heard;
    // Set only after the 9 is typed, so the list holds just what Cancel causes.
    screen.heard = [&](const std::string& callback) { heard.push_back(callback); };
    tap("cancel");
    // Cancel reports through the same callback as Done, which is why the main screen solves again:
    // 10 V over two equal resistors gives 5.000V, with no trace of the 9.
    EXPECT_EQ(heard, std::vector<std::string>{"keypadDone"});
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 5.000V") << "solved from the labels it left alone";
    EXPECT_EQ(keypad().view()->frame().y, 480);
}

TEST_F(KeypadControllerTest, TheKeysWorkWithoutASoundAndADelegateWithoutTheOperationGetsNoCall)
{
    // This machine may have no audio device: the click is then silent, never an obstacle.
    auto record = std::make_shared<KeypadSharedData>();
    // The record is given this label's address, so the label is declared before the keypad and
    // outlives the local pointer to it.
    ui::Label label;
    record->setVoltage(&label);
    record->setVoltageName("Vout");
    PanelDelegate deaf;
    auto keypad = std::make_shared<KeypadController>();
    keypad->setKeypadData(record);
    keypad->setDelegate(&deaf);
    keypad->view();
    for (const char* key : {"key4", "key10", "key2", "done"})
        dynamic_cast<ui::Control&>(*keypad->view()->topmostViewNamed(key)).tap();
    EXPECT_EQ(label.text(), "Vout: 4.2V");
    EXPECT_EQ(keypad->view()->frame().y, 480);
    // Lets pending work run while the label, record and delegate still exist.
    advance(0.25);
}

using KeypadWithoutClickTest = FixtureResources;

TEST_F(KeypadWithoutClickTest, AMissingClickLeavesTheKeysSilentAndIsToldOnceNamingIt)
{
    // Only the layout is copied into the fixture's resources, so the click sound cannot be found.
    copyLayout("KeypadController");
    auto record = std::make_shared<KeypadSharedData>();
    ui::Label label;
    record->setVoltage(&label);
    record->setVoltageName("Vin");
    // Each showing makes a new controller, so the single log line expected below means the report
    // is remembered beyond one controller's life.
    for (int showing = 0; showing < 2; ++showing) {
        auto keypad = std::make_shared<KeypadController>();
        keypad->setKeypadData(record);
        keypad->view();
        EXPECT_EQ(keypad->buttonDownSoundID(), 0u);
        for (const char* key : {"key8", "done"})
            dynamic_cast<ui::Control&>(*keypad->view()->topmostViewNamed(key)).tap();
        EXPECT_EQ(label.text(), "Vin: 8V");
    }
    // An ASSERT, because the next line indexes the first entry.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("button_down.aiff"), std::string::npos) << logLines[0];
    // The main run loop outlives this test, so timers left on it could otherwise fire after the
    // label is gone.
    foundation::RunLoop::main().removeAllTimers();
}
