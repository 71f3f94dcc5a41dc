/// \file The voltage keypad on the main screen: each field's own label and name, and Cancel.
#include "calc/tests/WindowScreen.h"
#include "panels/KeypadController.h"

#include <gtest/gtest.h>

using KeypadOnScreenTest = PanelScreenTest;

// Both fields share one keypad, so each pass checks two things: the name the keypad shows while
// up, and the label its Done writes to.
TEST_F(KeypadOnScreenTest, EachVoltageFieldAimsTheKeypadAtItsOwnLabelAndName)
{
    // The pointer to member lets one loop read either label, through screen.*c.label.
    struct Case { const char* field; ui::Label* MainViewController::*label; const char* name; };
    const Case cases[] = {{"vInLabel", &MainViewController::vInLabel, "Vin"},
                          {"vOutLabel", &MainViewController::vOutLabel, "Vout"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        tap(c.field);
        EXPECT_EQ(dynamic_cast<KeypadController&>(*screen.keypadController).voltageID->text(), c.name);
        tap("key5");
        tap("done");
        EXPECT_EQ((screen.*c.label)->text(), std::string(c.name) + ": 5V");
        // The slide-out takes a quarter second; the next field is tapped only once this keypad has
        // gone.
        advance(0.25);
    }
}

TEST_F(KeypadOnScreenTest, CancelWritesNothingAndTheMainScreenStillSolves)
{
    screen.vInLabel->setText("Vin: 10V");
    screen.r1_value->setText("4.7K 5%");
    screen.r2_value->setText("4.7K 5%");
    tap("vOutLabel");
    tap("key9");
    tap("cancel");
    // 10 V x 4.7 / (4.7 + 4.7) = 5 V. A 9 written by the keypad would show here instead.
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 5.000V") << "solved from the labels it left alone";
}
