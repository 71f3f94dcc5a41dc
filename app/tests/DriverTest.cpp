/// \file The driver program from outside: its words, their answers and errors, on the real application.
#include "app/TarvelleAppDelegate.h"
#include "app/tests/DamagedTree.h"
#include "app/tests/DriverRun.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/tests/TemporaryFolder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

// Drives the whole application by scripts and checks what it prints, so that input, panels,
// solving, focus and drawing are exercised together. Many tests hand a list of steps to
// expectTranscript; those about pictures, logs or damaged resources call drive and look into the
// outcome themselves. Each step builds on the state the steps before it left, and shared
// beginnings are joined on with after. The clock is manual, so slides and motions end through
// advance steps. The launch test runs the application in this process instead, and puts back the
// bundle path and log sink it changes.
TEST(Driver, SolvesThroughTheLabelsEndToEnd)
{
    // Two equal resistors halve 10 V. Hi takes R2 5 % up and R1 5 % down: 10 x 4935 / 9400 = 5.250
    // V, and Lo the reverse; the current is 10 V / 9400 ohms = 1.064 mA. In the second half R1 is
    // blanked by its text and solve called, yet state stays 1 0 and R1 stays "?": a blank does not
    // by itself change which figure is computed.
    expectTranscript({
        {"text vInLabel", "Vin: ?\n"},
        {"shown currentLabel", "0\n"},
        {"set vInLabel Vin: 10V"},
        {"set r1_value 4.7K 5%"},
        {"set r2_value 4.7K 5%"},
        {"call keypadDone"},
        {"state", "1 0\n"},
        {"text vOutLabel", "Vout: 5.000V\n"},
        {"text vOutHi", "Hi: 5.250V\n"},
        {"text vOutLo", "Lo: 4.750V\n"},
        {"text currentLabel", "Current: 1.064mA\n"},
        {"text powerLabel", "Power: 10.638mW\n"},
        {"shown currentLabel", "1\n"},
        {"color r1_value", "1 1 1 1\n"},
        {"set vOutLabel Vout: 2.5V"},
        {"set r1_value ?"},
        {"call solve"},
        {"state", "1 0\n"},
        {"text r1_value", "?\n"},
        {"color r1_value", "1 1 1 1\n"},
        {"advance 0.5"},
    });
}

// The first number of state is 1 while Vout is the computed figure, 2 while R1 is, and 5 on the
// first screen; the second turns to 1 here, when the computed Vout is tapped.
TEST(Driver, TapsReachTheFieldsByTheirLabelsAndRaiseTheSelectorFlag)
{
    // vOutLabel is a label, so the tap goes to the control around it. The instructions are blank
    // although the field is a computed one.
    expectTranscript({
        {"set vInLabel Vin: 10V"},
        {"set r1_value 1K 5%"},
        {"set r2_value 1K 5%"},
        {"call keypadDone"},
        {"tap vOutLabel"},
        {"state", "1 1\n"},
        {"text voltageInstructions", "\n"},
    });
}

TEST(Driver, TapsReachOnlyWhatAFingerCouldReach)
{
    // Expected both at the start of the slide and after it: whether a finger reaches a view is
    // judged by the panel's frame, not by the place where the slide shows it at that moment.
    const std::string underKeypad = "tap: \"vInLabel\" cannot be reached: the KeypadController lies over it";
    // The keypad's value still reads 0 after the refused taps, so none of them went through to a
    // key lying at the same spot. Advances of 0.3 s outlast a slide, which takes 0.25 s.
    expectTranscript({
        {"tap nearestBelow", "", "tap: \"nearestBelow\" cannot be reached: it is hidden"},
        {"tap vOutLabel"},
        {"tap vInLabel", "", underKeypad}, // the keypad's frame is where it slides to at once
        {"advance 0.3"},
        {"tap vInLabel", "", underKeypad},
        {"tap helpButton", "", "tap: \"helpButton\" cannot be reached: the KeypadController lies over it"},
        {"text value", "0\n"},
        {"tap cancel"},
        {"tap vInLabel"}, // sliding out, the keypad's frame is below the screen already
        {"advance 0.3"},
        {"tap key1"},
        {"text value", "1\n"},
    });
}

// Enter needs a focused field: the first one, pressed before Tab, opens nothing. Tab then goes
// from Vin through R1 to Vout, and Shift+Tab steps back to R1. The letters i, t, b and o need no
// focus.
TEST(Driver, TheMainScreenOpensItsFieldsByTheirLettersAndByTheFocus)
{
    // Escape leaves Vout's keypad without a value, so Vout is still the figure to compute when Vin
    // arrives: 9 V over two resistors of 1.0K gives 4.500 V. Backspace takes off one digit, 98 to
    // 9, where Delete clears the entry to 0.
    expectTranscript({
        {"key Enter"},
        {"panels", ""},
        {"focused", "\n"},
        {"key Tab"},
        {"focused", "vInField\n"},
        {"key Tab"},
        {"key Tab"},
        {"focused", "vOutField\n"},
        {"key Shift+Tab"},
        {"focused", "r1Field\n"},
        {"key Enter"},
        {"advance 0.3"},
        {"panels", "ResistorPickerController 0 0 320 460\n"},
        {"text resistorID", "R1\n"},
        {"key Enter"},
        {"advance 0.3"},
        {"panels", ""},
        {"focused", "r1Field\n"},
        {"key Space"},
        {"advance 0.3"},
        {"text resistorID", "R1\n"},
        {"key Enter"},
        {"advance 0.3"},
        {"key b"},
        {"advance 0.3"},
        {"text resistorID", "R2\n"},
        {"key Enter"},
        {"advance 0.3"},
        {"key o"},
        {"advance 0.3"},
        {"text voltageID", "Vout\n"},
        {"key Escape"},
        {"advance 0.3"},
        {"key i"},
        {"advance 0.3"},
        {"text voltageID", "Vin\n"},
        {"key 9"},
        {"key 8"},
        {"key Backspace"},
        {"text value", "9\n"},
        {"key Delete"},
        {"text value", "0\n"},
        {"key 9"},
        {"key Enter"},
        {"advance 0.3"},
        {"text vOutLabel", "Vout: 4.500V\n"},
    });
}

namespace {

// Vin 10 V, R1 2.0K and R2 1.0K, by keys alone: Vout is computed.
const std::vector<Step> aCalculationByKeys = {
    {"key i"},   {"advance 0.3"}, {"key 1"},       {"key 0"},   {"key Enter"}, {"advance 0.3"}, {"key t"},
    {"advance 0.3"}, {"key Down"}, {"key Enter"},  {"advance 0.3"}, {"key b"}, {"advance 0.3"}, {"key Enter"},
    {"advance 0.3"}, {"text vOutLabel", "Vout: 3.333V\n"},
};

std::vector<Step> after(const std::vector<Step>& first, std::vector<Step> then)
{
    then.insert(then.begin(), first.begin(), first.end());
    return then;
}

} // namespace

// An input becomes a step to take back when its Done completes it. The calculation makes three
// such steps, Vin, R1 and R2, which come back in reverse order; a fourth Ctrl+Z finds nothing and
// changes nothing.
TEST(Driver, CtrlZTakesBackTheCompletedInputsOneByOneButNoCancel)
{
    // R1 still reads 2.0K after the first Ctrl+Z on the main screen, which shows that the one
    // pressed over the keypad was neither carried out nor kept for later. With R2 taken back its
    // label reads "?" while its model holds 1000 ohms at 5 %: the blank is in the text, not in the
    // model.
    expectTranscript(after(aCalculationByKeys, {
        {"key i"},
        {"advance 0.3"},
        {"key Ctrl+Z"}, // a panel is up: the main screen's commands wait
        {"key Escape"}, // a cancel is no input to take back
        {"advance 0.3"},
        {"key Ctrl+Z"},
        {"text r2_value", "?\n"},
        {"text vOutLabel", "Vout: ?\n"},
        {"text vOutHi", "\n"},
        {"shown currentLabel", "0\n"},
        {"state", "5 0\n"},
        {"text r1_value", "2.0K 5%\n"},
        {"value r2Model", "1000 5\n"},
        {"key Ctrl+Z"},
        {"text r1_value", "?\n"},
        {"key Ctrl+Z"},
        {"text vInLabel", "Vin: ?\n"},
        {"key Ctrl+Z"},
        {"text vInLabel", "Vin: ?\n"},
        // What was taken back can be given again.
        {"key b"},
        {"advance 0.3"},
        {"key Enter"},
        {"advance 0.3"},
        {"text r2_value", "1.0K 5%\n"},
    }));
}

// Both shortcuts give back one step at a time, in the order the inputs were first made: R1, then
// R2, whose return computes Vout again.
TEST(Driver, CtrlShiftZAndCtrlYGiveBackWhatCtrlZTook)
{
    // After the last Ctrl+Z, R2 waits to be given back. The new Vin of 5 V drops it, so Ctrl+Y
    // leaves R2 at "?" and does not touch the 5 V either.
    expectTranscript(after(aCalculationByKeys, {
        {"key Ctrl+Z"},
        {"key Ctrl+Z"},
        {"text r1_value", "?\n"},
        {"key Ctrl+Shift+Z"},
        {"text r1_value", "2.0K 5%\n"},
        {"text vOutLabel", "Vout: ?\n"},
        {"key Ctrl+Y"},
        {"text vOutLabel", "Vout: 3.333V\n"},
        {"state", "1 0\n"},
        {"value r2Model", "1000 5\n"},
        {"key Ctrl+Y"}, // nothing more to give back
        {"text vOutLabel", "Vout: 3.333V\n"},
        {"key Ctrl+Z"},
        {"key i"}, // a new input ends what could be given back
        {"advance 0.3"},
        {"key 5"},
        {"key Enter"},
        {"advance 0.3"},
        {"key Ctrl+Y"},
        {"text vInLabel", "Vin: 5V\n"},
        {"text r2_value", "?\n"},
    }));
}

// The title strip's button drops the background's menu under it, by a tap or by F10, also over
// a panel (where only Copy and Quit are offered); Escape or a tap elsewhere closes it, and its
// Quit ends the run.
TEST(Driver, TheMenuButtonOpensTheWindowsMenuUnderItByTapAndByF10)
{
    // The same answer is expected after an item is chosen, after a tap elsewhere and after Escape,
    // so each of these has to close the menu and not merely act.
    const std::string none = "menu: no menu is open (tap menuButton opens one)";
    // The copied powers are the largest the tolerances allow. R1 takes most with both parts 5 %
    // low: 10² x 1900 / 2850² = 23.392 mW. R2 takes most with R1 low and itself high: 10² x 1050 /
    // 2950² = 12.065 mW. The step after Quit expects no answer, because an answer there would mean
    // the run had gone on.
    expectTranscript(after(aCalculationByKeys, {
        {"where menuButton", "222 1 92 18\n"}, // in the 20-point strip, at its right
        {"menu", "", none},
        {"tap menuButton"},
        {"menu", "Undo\nRedo\nStart over\nHelp\nCopy\nQuit\n"},
        {"menu Undo"},
        {"text vOutLabel", "Vout: ?\n"},
        {"menu", "", none}, // choosing closed it
        {"key F10"},
        {"menu Redo"},
        {"text vOutLabel", "Vout: 3.333V\n"},
        {"tap menuButton"},
        {"menu Copy"},
        {"clipboard", "Vin: 10V\nR1: 2.0K 5%\nR2: 1.0K 5%\nVout: 3.333V\nHi: 3.559V\nLo: 3.115V\n"
                      "Current: 3.333mA\nPower: 33.333mW\nR1 \u2264 23.392mW\nR2 \u2264 12.065mW\n"},
        {"tap menuButton"},
        {"menu Paste", "", "menu: the menu has no item \"Paste\""},
        {"tap vInLabel"}, // only closes the menu, as a click elsewhere does
        {"panels", ""},
        {"menu", "", none},
        {"key i"},
        {"advance 0.3"},
        {"key F10"}, // over the keypad
        {"menu", "Copy\nQuit\n"},
        {"key Escape"}, // the menu's, not the keypad's
        {"menu", "", none},
        {"panels", "KeypadController 0 0 320 460\n"},
        {"tap menuButton"},
        {"menu Quit"},
        {"text vInLabel"}, // not carried out
    }));
}

// By the keyboard alone: F10 opens the menu, Up and Down light an item (the driver's `menu`
// marks it), Enter chooses it; keys the menu does not take go on to the screen beneath.
TEST(Driver, TheMenusItemsAreLitByTheArrowsAndChosenByEnter)
{
    // The six items form a ring. From nothing lit, Down lights Undo; two Ups pass Quit and reach
    // Copy; three Downs pass Quit and Undo and reach Redo. Ctrl+Z leaves the menu open with Redo
    // still lit, so the Enter after it gives back what that Ctrl+Z took.
    expectTranscript(after(aCalculationByKeys, {
        {"key F10"},
        {"key Enter"}, // nothing lit: nothing chosen, the menu stays
        {"menu", "Undo\nRedo\nStart over\nHelp\nCopy\nQuit\n"},
        {"key Down"},
        {"menu", "Undo (lit)\nRedo\nStart over\nHelp\nCopy\nQuit\n"},
        {"key Up"}, // round to the last
        {"key Up"},
        {"menu", "Undo\nRedo\nStart over\nHelp\nCopy (lit)\nQuit\n"},
        {"key Down"},
        {"key Down"},
        {"key Down"},
        {"menu", "Undo\nRedo (lit)\nStart over\nHelp\nCopy\nQuit\n"},
        {"key Ctrl+Z"}, // the screen's undo, not the menu's
        {"text vOutLabel", "Vout: ?\n"},
        {"key Enter"}, // Redo
        {"text vOutLabel", "Vout: 3.333V\n"},
        {"menu", "", "menu: no menu is open (tap menuButton opens one)"},
    }));
}

// Taking in a standard value or a pair turns R1 from a computed figure into a given one and makes
// Vout the computed one. One Ctrl+Z has to undo that whole change, including which figure is
// computed and the standard values beside it.
TEST(Driver, CtrlZTakesBackAStandardValueOrABestPairTakenIn)
{
    // R1 computed from Vin 10 V, Vout 4 V and R2 1.0K: 1.500K, with its standard values beside it.
    const std::vector<Step> r1Computed = {
        {"key i"}, {"advance 0.3"}, {"key 1"}, {"key 0"}, {"key Enter"}, {"advance 0.3"}, {"key o"}, {"advance 0.3"},
        {"key 4"}, {"key Enter"},   {"advance 0.3"}, {"key b"}, {"advance 0.3"}, {"key Enter"}, {"advance 0.3"},
        {"text r1_value", "1.500K\n"}, {"state", "2 0\n"}, {"shown nearestBelow", "1\n"},
    };
    // A computed figure shows three decimals and no tolerance, "1.500K", where a chosen part shows
    // "1.5K 5%", so the text tells which of the two came back. 1.5K is itself a standard value,
    // which makes it its own neighbour below and above, with an error of zero.
    const std::vector<Step> takenBack = {
        {"key Ctrl+Z"},
        {"text r1_value", "1.500K\n"},
        {"state", "2 0\n"},
        {"shown nearestBelow", "1\n"},
        {"nearest", "below 1.5K 5% 4.000V +0.000% above 1.5K 5% 4.000V +0.000%\n"},
    };
    expectTranscript(after(after(r1Computed, {{"key ["}, {"text r1_value", "1.5K 5%\n"}, {"state", "1 0\n"}}), takenBack));
    // The pair comes in through a panel, unlike the key above. The advance after choosing lets the
    // panel slide away, since the main screen's Ctrl+Z waits while a panel is up.
    expectTranscript(after(after(r1Computed, {{"key p"}, {"advance 0.3"}, {"key 1"}, {"advance 0.3"}, {"state", "1 0\n"}}),
                           takenBack));
}

// Starting over is itself a step that can be taken back, and it restores everything at once:
// labels, models, and which figure is computed.
TEST(Driver, CtrlNGoesBackToTheFirstScreenAndCtrlZBringsTheWorkBack)
{
    // Everything the first screen shows or holds, listed so that anything left over from the
    // calculation fails the test. Both models are back at 1000 ohms and 5 %, though R1 had been
    // 2.0K.
    std::vector<Step> firstScreen = {
        {"text vInLabel", "Vin: ?\n"},   {"text vOutLabel", "Vout: ?\n"}, {"text r1_value", "?\n"},
        {"text r2_value", "?\n"},        {"color r1_value", "1 1 1 1\n"}, {"shown currentLabel", "0\n"},
        {"shown powerLabel", "0\n"},     {"text vOutHi", "\n"},           {"state", "5 0\n"},
        {"value r1Model", "1000 5\n"},   {"value r2Model", "1000 5\n"},   {"spin", "0\n"},
        {"bands r1Model", "255,204,153 81,45,12 0,0,0 254,0,0 182,143,8 255,204,153\n"},
    };
    std::vector<Step> steps = after(aCalculationByKeys, {{"key Ctrl+N"}});
    steps = after(steps, firstScreen);
    // Had the second Ctrl+N counted as a step, the one Ctrl+Z would have led back to the empty
    // screen instead of to 3.333 V. After the last Ctrl+N, Vout is an ordinary field again: the 5
    // V typed is kept as given, and no selector asks what to compute.
    steps = after(steps, {
        {"key Ctrl+N"}, // already there: nothing to take back
        {"key Ctrl+Z"},
        {"text vOutLabel", "Vout: 3.333V\n"},
        {"text r1_value", "2.0K 5%\n"},
        {"state", "1 0\n"},
        {"value r1Model", "2000 5\n"},
        {"shown currentLabel", "1\n"},
        // Starting over, then computing anew from the first screen.
        {"key Ctrl+N"},
        {"key o"},
        {"advance 0.3"},
        {"key 5"},
        {"key Enter"},
        {"advance 0.3"},
        {"text vOutLabel", "Vout: 5V\n"},
        {"state", "5 0\n"},
    });
    expectTranscript(steps);
}

// Shift makes Ctrl+N, Ctrl+Z and Ctrl+Q different keys. Ctrl+Shift+Z does give back, but nothing
// has been taken back here, so it has no effect; that later steps still answer shows Ctrl+Shift+Q
// did not quit.
TEST(Driver, CtrlWithShiftIsAKeyOfItsOwnNeitherStartingOverNorTakingBack)
{
    // The focus is on Vout's field after the calculation, so a plain Enter would open its keypad.
    // That no panel is listed after Ctrl+Enter shows the key was dropped whole and not passed on
    // without its Ctrl.
    expectTranscript(after(aCalculationByKeys, {
        {"key Ctrl+Shift+N"},
        {"key Ctrl+Shift+Z"},
        {"key Ctrl+Shift+Q"},
        {"text vOutLabel", "Vout: 3.333V\n"},
        {"text r2_value", "1.0K 5%\n"},
        {"key Ctrl+Enter"}, // the window hands on no Ctrl but with a letter
        {"panels"},
        {"key Ctrl+Z"},
        {"text r2_value", "?\n"},
    }));
}

// The typed Vout and the choice of what to compute next arrive through two panels but make a
// single step. Taking back only the choice would leave a given Vout of 5 V beside inputs that
// yield 3.333 V.
TEST(Driver, AnEditOfTheComputedFigureAndTheChoiceItBringsUpAreTakenBackTogether)
{
    // R1 for 5 V out is 1000 x (10 / 5 - 1) = 1.000K. After one Ctrl+Z, R1 is the 2.0K part again
    // and its colour the plain one.
    expectTranscript(after(aCalculationByKeys, {
        {"key o"},
        {"advance 0.3"},
        {"key 5"},
        {"key Enter"},
        {"advance 0.3"},
        {"panels", "SolveController 0 0 320 460\n"},
        {"key t"},
        {"advance 0.3"},
        {"state", "2 0\n"},
        {"text r1_value", "1.000K\n"},
        {"key Ctrl+Z"},
        {"state", "1 0\n"},
        {"text vOutLabel", "Vout: 3.333V\n"},
        {"text r1_value", "2.0K 5%\n"},
        {"color r1_value", "1 1 1 1\n"},
    }));
}

// Leaving the selector without a choice undoes the edit that brought it up, since a typed Vout
// that does not fit the other three figures cannot stand.
TEST(Driver, EscapeLeavesTheSelectorWithWhatIsComputedUnchanged)
{
    // Ctrl+Z at the end goes straight to R2's Done: neither visit to the selector added a step,
    // although the second one had changed Vout to 7 for a while.
    expectTranscript(after(aCalculationByKeys, {
        {"key o"},
        {"advance 0.3"},
        {"key Escape"}, // Cancel on the computed field still brings up the selector
        {"advance 0.3"},
        {"panels", "SolveController 0 0 320 460\n"},
        {"key Escape"},
        {"advance 0.3"},
        {"panels", ""},
        {"state", "1 0\n"},
        {"text vOutLabel", "Vout: 3.333V\n"},
        {"text vOutHi", "Hi: 3.559V\n"},
        {"key o"}, // an edit of it, then the way out: the edit is taken back
        {"advance 0.3"},
        {"key 7"},
        {"key Enter"},
        {"advance 0.3"},
        {"tap cancel"},
        {"advance 0.3"},
        {"state", "1 0\n"},
        {"text vOutLabel", "Vout: 3.333V\n"},
        {"key Ctrl+Z"}, // neither was a step: the last is still R2's Done
        {"text r2_value", "?\n"},
    }));
}

// Each way in (F1, ?, the button) with each way out (Escape, Close, Enter on the Close that has
// the focus): the panel covers the main screen, takes its keys, and leaves its figures as they were.
TEST(Driver, TheHelpOpensByF1ByQuestionMarkAndByItsButtonAndClosesByEscapeOrClose)
{
    // Each pair is one way in and one way out. The three cover every opener and every closer once,
    // not all nine combinations.
    const std::pair<const char*, const char*> ways[] = {
        {"key F1", "key Escape"}, {"key ?", "tap close"}, {"tap helpButton", "key Enter"}};
    std::vector<Step> steps = aCalculationByKeys;
    for (auto [in, out] : ways) {
        // Every round has to end with no panel and the figures unchanged, because the next round
        // starts from there in the same run. Ctrl+N is pressed inside the panel for the harm it
        // would do: had it reached the main screen, state would read 5 0 afterwards.
        steps.insert(steps.end(), {
            {in},
            {"advance 0.3"},
            {"panels", "HelpController 0 0 320 460\n"},
            {"focused", "close\n"},
            {"key i"}, // the main screen's keys do not reach through it
            {"key Ctrl+N"},
            {"advance 0.3"},
            {"panels", "HelpController 0 0 320 460\n"},
            {out},
            {"advance 0.3"},
            {"panels", ""},
            {"state", "1 0\n"},
            {"text vOutLabel", "Vout: 3.333V\n"},
        });
    }
    // One Ctrl+Z after three rounds still finds R2's Done, so neither the visits nor the keys
    // pressed during them were recorded.
    steps.insert(steps.end(), {{"key Ctrl+Z"}, {"text r2_value", "?\n"}}); // the help was no input
    expectTranscript(steps);
}

TEST(Driver, TheHelpSaysTheProgramsNameAndItsVersion)
{
    // DIVIDER_VERSION has to be a string literal, as it is joined to its neighbours when the test
    // is compiled; the expected text then follows the version by itself.
    expectTranscript({
        {"key F1"},
        {"text about", "divider " DIVIDER_VERSION " \u2014 a voltage-divider calculator\n"},
        {"text where1", "anywhere\n"},
        {"text keys1", "Ctrl+Q\n"},
        {"text does1", "quit\n"},
    });
}

// Keys alone, no Tab first, as a screen reader's user works: each panel takes the focus as it
// opens, gives it back to the field that opened it, and the calculation ends on its result.
TEST(Driver, APanelTakesTheFocusAndGivesItBackAndTheResultEndsFocused)
{
    // Several focus checks come with no advance before them: the focus moves as soon as a panel
    // opens or closes, while it is still sliding. R2's picker does not give the focus back to R2,
    // since its Done completes the calculation and the focus goes to the computed Vout. With Vin
    // at 9 V, Vout is 9 / 3 = 3.000 V. On the selector, key 3 chooses R1, so the focus ends on
    // that field.
    expectTranscript({
        {"focused", "\n"},
        {"key i"},
        {"focused", "value\n"},
        {"key 1"},
        {"key 0"},
        {"key Enter"},
        {"focused", "vInField\n"},
        {"advance 0.3"},
        {"key t"},
        {"advance 0.3"},
        {"focused", "picker\n"},
        {"key Down"},
        {"key Enter"},
        {"advance 0.3"},
        {"focused", "r1Field\n"},
        {"key b"},
        {"advance 0.3"},
        {"key Enter"},
        {"advance 0.3"},
        {"focused", "vOutField\n"},
        {"text vOutLabel", "Vout: 3.333V\n"},
        // The computed field edited: the selector after the keypad, then back to the field.
        {"key o"},
        {"advance 0.3"},
        {"key 5"},
        {"key Enter"},
        {"focused", "solve0\n"},
        {"key Escape"},
        {"advance 0.3"},
        {"focused", "vOutField\n"},
        {"key p"},
        {"advance 0.3"},
        {"focused", "pair1\n"},
        {"key Escape"},
        {"advance 0.3"},
        {"focused", "pairsButton\n"},
        {"key F1"},
        {"advance 0.3"},
        {"focused", "close\n"},
        {"key Escape"},
        {"focused", "helpButton\n"},
        // A choice on the selector computes anew: the focus on the newly computed field.
        {"key i"},
        {"advance 0.3"},
        {"key 9"},
        {"key Enter"},
        {"advance 0.3"},
        {"text vOutLabel", "Vout: 3.000V\n"},
        {"focused", "vOutField\n"},
        {"key o"},
        {"advance 0.3"},
        {"key 2"},
        {"key Enter"},
        {"advance 0.3"},
        {"focused", "solve0\n"},
        {"key 3"},
        {"advance 0.3"},
        {"focused", "r1Field\n"},
    });
}

// Wheel 0 holds the integers, 1 the fractions, 2 the units and 3 the tolerances. The fractions on
// offer depend on the integer and the tolerance, so typed text has to settle all four wheels
// together.
TEST(Driver, ThePickersKeysJumpAlongAWheelAndATypedValueTurnsAllFour)
{
    // PageDown moves ten rows, and the second PageUp stops at row 0. "4k7" is row 3, the integer
    // 4, with row 1 of .3 and .7. Cut back to "4k" there is no 4.0K at 5 %, and the wheels go to
    // 3.9K: integer row 2, and the last of .0, .3, .6 and .9. A typed 1 % turns the tolerance
    // wheel to row 0 and shows three figures, "10.0K".
    expectTranscript({
        {"key t"},
        {"advance 0.3"},
        {"focused", "picker\n"}, // its ring is on from the start
        {"selected 0", "0\n"},
        {"key PageDown"},
        {"selected 0", "10\n"},
        {"key PageUp"},
        {"key PageUp"},
        {"selected 0", "0\n"},
        {"key End"},
        {"selected 0", "56\n"},
        {"key Home"},
        {"selected 0", "0\n"},
        // Typing: the wheels follow every character, by the picker's own search.
        {"key 4"},
        {"key k"},
        {"key 7"},
        {"text typedValue", "4k7\n"},
        {"selected 0", "3\n"},
        {"selected 1", "1\n"},
        {"key Backspace"},
        {"text typedValue", "4k\n"},
        {"selected 0", "2\n"}, // 3.9K, the closest at 5 %
        {"selected 1", "3\n"},
        {"key Delete"},
        {"text typedValue", "\n"},
        {"key 1"},
        {"key 0"},
        {"key k"},
        {"key Space"},
        {"key 1"},
        {"key %"},
        {"selected 3", "0\n"},
        {"key Enter"},
        {"advance 0.3"},
        {"text r1_value", "10.0K 1%\n"},
        {"focused", "r1Field\n"}, // back on the field that opened the picker
        {"key b"},
        {"advance 0.3"},
        {"key 2"},
        {"key 2"},
        {"key 0"},
        {"key Enter"},
        {"advance 0.3"},
        {"text r2_value", "220 5%\n"},
        {"key b"},
        {"advance 0.3"},
        {"key 1"},
        {"key M"},
        {"key Down"}, // a turn by hand: what was typed no longer shows
        {"text typedValue", "\n"},
        {"key Enter"},
        {"advance 0.3"},
        {"text r2_value", "2.0M 5%\n"},
    });
}

// Every word's mistakes, each named with its line; the lines between show that the driver goes on.
TEST(Driver, NamesTheLineAndTheFaultOfEveryMistakeAndExitsNonZero)
{
    // Each failing step has an empty answer, so it must print nothing on standard output, and its
    // place in this list is the line number its message must carry. Row 57 is the first past the
    // end, as the rows run from 0 to 56. The last step finds wheel 0 still on row 0: a refused
    // command turns nothing.
    expectTranscript({
        {"text vInLabel", "Vin: ?\n"},
        {"fly away", "", "unknown command \"fly\""},
        {"text nothing", "", "text: no view named \"nothing\""},
        {"tap vInHi", "", "tap: \"vInHi\" is neither a control nor inside one"},
        {"call explode", "", "call: unknown operation \"explode\""},
        {"advance soon", "", "advance: expects a number of seconds, not \"soon\""},
        {"state", "5 0\n"},
        {"bands r3Model", "", "bands: no model named \"r3Model\" (r1Model or r2Model)"},
        {"value", "", "value: expects a model name"},
        {"spin now", "", "spin: takes no arguments"},
        {"interval 2", "", "interval: takes no arguments"},
        {"frame", "", "frame: expects the name of a PNG file"},
        {"frame /nonexistent/folder/f.png", "", "frame: cannot write \"/nonexistent/folder/f.png\""},
        {"key Insert", "", "key: unknown key \"Insert\""},
        {"scale 0", "", "scale: expects a scale, a positive number of pixels a point, not \"0\""},
        {"scale big", "", "scale: expects a scale, a positive number of pixels a point, not \"big\""},
        {"scale", "", "scale: expects a scale"},
        {"rows 0", "", "rows: no picker is open"},
        {"tap r1_value"},
        {"wheel 9 0", "", "wheel: the picker has no wheel 9 (it has 4)"},
        {"wheel 0 57", "", "wheel: wheel 0 has no row 57 (it has 57)"},
        {"selected x", "", "selected: expects a wheel, a whole number from 0, not \"x\""},
        {"rows", "", "rows: expects a wheel"},
        {"wheel 0", "", "wheel: expects a row"},
        {"selected 0", "0\n"},
    });
}

// The frame timer runs at a thirtieth of a second at first, drops to half a second once a result
// stands without the spin, and goes back to a thirtieth when Vin of 2354 V starts the spin. The
// bands carry two figures: 47.5 has yellow, violet and black, the bands of 47.
TEST(Driver, ReportsTheModelsTheSpinAndTheFrameTimer)
{
    // A new model shows 1 kΩ at 5 %; the picker's tolerance row, not the text, makes R2 a 5 % part.
    Outcome outcome = expectTranscript({
        {"bands r1Model", "255,204,153 81,45,12 0,0,0 254,0,0 182,143,8 255,204,153\n"},
        {"value r1Model", "1000 5\n"},
        {"spin", "0\n"},
        {"interval", "0.0333333\n"},
        {"set vInLabel Vin: 10V"},
        {"set r1_value 4.7K 5%"},
        {"set r2_value 47.5 1%"},
        {"call keypadDone"},
        {"bands r1Model", "255,204,153 255,255,0 114,5,222 254,0,0 182,143,8 255,204,153\n"},
        {"bands r2Model", "255,204,153 255,255,0 114,5,222 0,0,0 182,143,8 255,204,153\n"},
        {"value r2Model", "47.5 5\n"},
        {"spin", "0\n"},
        {"interval", "0.5\n"},
        {"set vInLabel Vin: 2354V"},
        {"call keypadDone"},
        {"spin", "1\n"},
        {"interval", "0.0333333\n"},
    });
    // The whole log is compared, so a second line from anywhere in the run fails the test. The
    // bounds in it are the size of the GL view in points.
    EXPECT_EQ(outcome.log, std::vector<std::string>{"Size: 0.128694, boundsWidth: 312.000000, boundsHeight: 426.000000"});
}

// The image is read back with cairo to show that it holds the view's pixels with their
// transparency, and not merely that a file was written.
TEST(Driver, FrameWritesTheLastPresentedImageAsPng)
{
    TemporaryFolder folder;
    const auto png = folder / "frame.png";
    auto outcome = drive("set vInLabel Vin: 10V\nset r1_value 4.7K 5%\nset r2_value 4.7K 5%\ncall keypadDone\nframe " +
                         png.string() + "\n");
    EXPECT_EQ(outcome.errors, "");
    // Cairo returns a surface in an error state, not a null one, when the file is missing or no
    // PNG; its status has to be checked before its size and data mean anything.
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    // The layout's GL view is 312 × 426 points, drawn at 2 pixels a point.
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    EXPECT_EQ(width, 624);
    EXPECT_EQ(height, 852);
    // Cairo keeps a pixel as one 32-bit number with alpha in its top eight bits, so on a
    // little-endian machine alpha is the last of the four bytes. Rows are found by the stride,
    // which may be larger than the width times four.
    const auto alpha = [&](int x, int y) {
        const unsigned char* row = cairo_image_surface_get_data(image) + std::ptrdiff_t(y) * cairo_image_surface_get_stride(image);
        return row[x * 4 + 3];
    };
    // A clear corner shows that the view's background is left transparent. Without this check, an
    // image filled all over would pass the count of opaque pixels below.
    EXPECT_EQ(alpha(0, 0), 0);
    int opaque = 0;
    // Goes down the middle column, x = 312 of 624, and counts full alpha alone, so half-covered
    // edge pixels do not help. More than 426 of the 852 rows have to be opaque.
    for (int y = 0; y < height; ++y)
        opaque += alpha(width / 2, y) == 255;
    EXPECT_GT(opaque, height / 2) << "the middle column crosses both resistors";
    cairo_surface_destroy(image);
}

// The scale is changed after the calculation and before the pictures, so what had been drawn at 2
// pixels a point has to be made anew at the new size.
TEST(Driver, AtAnotherScaleTheGLViewIsDrawnAtThePixelsItCovers)
{
    TemporaryFolder folder;
    const auto frame = folder / "frame.png";
    const auto shot = folder / "shot.png";
    auto outcome = drive("set vInLabel Vin: 10V\nset r1_value 4.7K 5%\nset r2_value 4.7K 5%\ncall keypadDone\nscale 1.5\n"
                         "where glView\nframe " + frame.string() + "\nshot " + shot.string() + "\n");
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(outcome.answers, "4 20 312 426\n") << "views stand where they stood, in points";
    // At 1.5 pixels a point the GL view is 312 x 1.5 = 468 by 426 x 1.5 = 639 pixels, and the
    // whole screen 320 x 1.5 = 480 by 480 x 1.5 = 720.
    struct Expected {
        std::filesystem::path path;
        int width, height;
    } expected[] = {{frame, 468, 639}, {shot, 480, 720}}; // 312 x 426 and 320 x 480 points
    for (const Expected& e : expected) {
        cairo_surface_t* image = cairo_image_surface_create_from_png(e.path.c_str());
        ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << e.path;
        EXPECT_EQ(cairo_image_surface_get_width(image), e.width) << e.path;
        EXPECT_EQ(cairo_image_surface_get_height(image), e.height) << e.path;
        cairo_surface_destroy(image);
    }
}

// glvnd finds no EGL vendor through an empty vendor list, as on a machine without Mesa.
TEST(Driver, WithoutAGLContextTheFiguresWorkAndOneLogLineSaysWhy)
{
    // Figures, spin and bands come from the calculation and the models, so they must answer as
    // usual: half of 2354 V is 1177 V. The two words that need the GL view itself fail with a
    // message and do not end the run.
    const std::vector<Step> steps = {
        {"set vInLabel Vin: 2354V"},
        {"set r1_value 1K 5%"},
        {"set r2_value 1K 5%"},
        {"call keypadDone"},
        {"advance 1"},
        {"text vOutLabel", "Vout: 1177.000V\n"},
        {"spin", "1\n"},
        {"bands r1Model", "255,204,153 81,45,12 0,0,0 254,0,0 182,143,8 255,204,153\n"},
        {"interval", "", "interval: the main screen has no GL view"},
        {"frame nowhere.png", "", "frame: the main screen has no GL view"},
    };
    // Run and check are separate calls here, unlike in expectTranscript, because the log has to be
    // looked at before the transcript can be judged.
    Outcome outcome = drive(scriptOf(steps), "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent");
    // A "Size:" line is logged where the GL view has its context. The last two steps would then
    // succeed and the transcript fail for no fault of the program, so the test is skipped.
    if (!outcome.log.empty() && outcome.log[0].starts_with("Size:"))
        GTEST_SKIP() << "this EGL still gives a context without vendors";
    checkTranscript(steps, outcome);
    // Exactly one line: the reason must not be repeated by each frame or each solve. The assertion
    // also guards the access to the first element below.
    ASSERT_EQ(outcome.log.size(), 1u);
    EXPECT_NE(outcome.log[0].find("no OpenGL ES 1 context"), std::string::npos) << outcome.log[0];
}

TEST(Launch, AMalformedLayoutStopsWithOneMessageAndAFailingStatus)
{
    auto& bundle = foundation::Bundle::mainBundle();
    // The bundle is shared by the whole test process, so its path is kept here and put back before
    // the checks.
    std::string saved = bundle.resourcePath();
    TemporaryFolder folder("launch-test-layouts");
    std::ofstream(folder / "MainViewController.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>view</key><dict><key>class</key>"
           "<string>Veiw</string></dict></dict></plist>";
    bundle.setResourcePath(folder.path().string());
    std::vector<std::string> lines;
    foundation::setLogSink([&](const std::string& line) { lines.push_back(line); });

    // The loop would return 0, so a status of 1 can only come from the launch having stopped at
    // the layout before this loop ran.
    struct NeverRuns : ui::EventLoop {
        int run(ui::Application&) override { return 0; }
    } loop;
    registerApplicationClasses();
    int status = ui::UIApplicationMain(0, nullptr, nullptr, TarvelleAppDelegate::className, loop);

    // Comes before the assertions because a failing ASSERT leaves the test at once; the sink would
    // then stay installed and write into `lines` after its lifetime had ended.
    foundation::setLogSink({});
    bundle.setResourcePath(saved);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(lines.size(), 1u);
    // The message has to name the layout, the entry within it and the unknown class, so that
    // whoever edits layouts can find the place.
    EXPECT_NE(lines[0].find("layout \"MainViewController\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("entry view: unknown class \"Veiw\""), std::string::npos) << lines[0];
}

// One sitting from empty fields to a new choice of what to compute, made by taps and wheels. The
// panels word is read during the slides to pin down how they move.
TEST(Driver, ThePanelsThroughTheDriverAloneFromTypingToChoosingWhatToCompute)
{
    // A slide covers 460 points in 0.25 s, so half of that time leaves the keypad at 230. Wheel 0
    // is turned to row 3, the integer 4, before wheel 1, whose rows .3 and .7 exist only for that
    // integer. Lines starting with # answer nothing but count as script lines. For Vout of 2 V, R1
    // = 4.7K x (10 / 2 - 1) = 18.800K, in the colour of a computed figure.
    expectTranscript({
        {"tap vInLabel"},
        {"panels", "KeypadController 0 460 320 460\n"},
        {"advance 0.125"},
        {"panels", "KeypadController 0 230 320 460\n"},
        {"advance 0.125"},
        {"panels", "KeypadController 0 0 320 460\n"},
        {"text voltageID", "Vin\n"},
        {"tap key1"},
        {"tap key0"},
        {"text value", "10\n"},
        {"tap done"},
        {"text vInLabel", "Vin: 10V\n"},
        {"panels", "KeypadController 0 0 320 460\n"}, // sliding out, not yet moved
        {"advance 0.25"},
        {"panels"}, // gone
        {"# R1: the picker opens on the model's 1000 ohms at 5 %"},
        {"tap r1_value"},
        {"advance 0.25"},
        {"text resistorID", "R1\n"},
        {"rows 2", "\u03A9|K|M\n"},
        {"rows 3", "1%|5%|0.1%|0.25%|0.5%|2%|10%|20%\n"},
        {"selected 0", "0\n"},
        {"selected 1", "0\n"},
        {"selected 2", "1\n"},
        {"selected 3", "1\n"},
        {"wheel 0 3"},
        {"rows 1", ".3|.7\n"},
        {"wheel 1 1"},
        {"tap done"},
        {"text r1_value", "4.7K 5%\n"},
        {"advance 0.25"},
        {"tap r2_value"},
        {"advance 0.25"},
        {"text resistorID", "R2\n"},
        {"wheel 0 3"},
        {"wheel 1 1"},
        {"tap done"},
        {"advance 0.25"},
        {"text r2_value", "4.7K 5%\n"},
        {"text vOutLabel", "Vout: 5.000V\n"},
        {"text vOutHi", "Hi: 5.250V\n"},
        {"text vOutLo", "Lo: 4.750V\n"},
        {"text currentLabel", "Current: 1.064mA\n"},
        {"text powerLabel", "Power: 10.638mW\n"},
        {"state", "1 0\n"},
        {"# Editing Vout, the solved quantity, asks what to compute next"},
        {"tap vOutLabel"},
        {"advance 0.25"},
        {"tap key2"},
        {"tap done"},
        {"panels", "KeypadController 0 0 320 460\nSolveController 0 460 320 460\n"},
        {"advance 0.25"},
        {"panels", "SolveController 0 0 320 460\n"},
        {"tap solve2"},
        {"text r1_value", "18.800K\n"},
        {"color r1_value", "1 1 0 1\n"},
        {"state", "2 0\n"},
        {"advance 0.25"},
        {"panels"},
    });
}

TEST(Driver, KeysWorkThePanelsAsTheWindowsKeysDo)
{
    TemporaryFolder folder;
    const auto png = folder / "shot.png";
    // The comma serves as the decimal point; the second point and the final zero leave no trace in
    // "1.5V". Right goes to the fraction wheel, where two Downs and an Up come to one row, .0 to
    // .1, for 1.1K. Then 1.5 x 1000 / 2100 = 0.714 V. Positions are answered in points, whatever
    // the scale.
    expectTranscript({
        {"tap vInLabel"},
        {"advance 0.3"},
        {"key 1"},
        {"key ,"},
        {"key 5"},
        {"key ."},
        {"key 0"},
        {"key Enter"},
        {"advance 0.3"},
        {"text vInLabel", "Vin: 1.5V\n"},
        {"tap r1_value"},
        {"advance 0.3"},
        {"key Right"},
        {"key Down"},
        {"key Down"},
        {"key Up"},
        {"key Enter"},
        {"advance 0.3"},
        {"text r1_value", "1.1K 5%\n"},
        {"tap r2_value"},
        {"advance 0.3"},
        {"key Escape"}, // the picker's Cancel: nothing written
        {"advance 0.3"},
        {"text r2_value", "?\n"},
        {"tap r2_value"},
        {"advance 0.3"},
        {"key Enter"},
        {"advance 0.3"},
        {"text r2_value", "1.0K 5%\n"},
        {"text vOutLabel", "Vout: 0.714V\n"},
        {"tap vOutLabel"},
        {"advance 0.3"},
        {"key 2"},
        {"key Enter"},
        {"advance 0.3"},
        {"key t"},
        {"advance 0.3"},
        {"state", "2 0\n"},
        {"key Insert", "", "key: unknown key \"Insert\""},
        {"scale 0", "", "scale: expects a scale, a positive number of pixels a point, not \"0\""},
        {"scale big", "", "scale: expects a scale, a positive number of pixels a point, not \"big\""},
        {"scale", "", "scale: expects a scale"},
        {"where vInLabel", "9 26 120 30\n"},
        {"shot " + png.string()},
    });
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    // Still 2 pixels a point for a screen of 320 by 480: the three refused scale commands before
    // the shot left the scale as it was.
    EXPECT_EQ(cairo_image_surface_get_width(image), 640);
    EXPECT_EQ(cairo_image_surface_get_height(image), 960);
    cairo_surface_destroy(image);
}

// A key moves a wheel by a motion that takes time. If another wheel's change rebuilds the list
// meanwhile, the end of that motion must not put back a row number that belonged to the old list.
TEST(Driver, AWheelTheProgramReselectsKeepsTheProgramsRowWhenTheKeysMotionEnds)
{
    // The integer wheel on 20, then the tolerance to 1 %: "20" is row 19 of the new list.
    std::vector<Step> integerThenTolerance{{"tap r1_value"}, {"advance 0.3"}};
    // Sixteen rows down from 1 is 20 in the 5 % list, which goes 1 to 9 and then 10, 11, 12, 13,
    // 15, 16, 18, 20. The row is read at once and again after a second, when the motion has ended;
    // a 16 at the second reading would mean the old row had come back.
    integerThenTolerance.insert(integerThenTolerance.end(), 16, Step{"key Down"});
    integerThenTolerance.insert(integerThenTolerance.end(),
                                {{"key Right"}, {"key Right"}, {"key Right"}, {"key Up"}, {"selected 0", "19\n"},
                                 {"advance 1"}, {"selected 0", "19\n"}, {"key Enter"}, {"advance 0.3"},
                                 {"text r1_value", "20.0K 1%\n"}});
    expectTranscript(integerThenTolerance);
    // The fraction on .1, then the integer to 2: of .0 and .2, equally close, the earlier.
    expectTranscript({{"tap r1_value"}, {"advance 0.3"}, {"key Right"}, {"key Down"}, {"key Left"}, {"key Down"},
                      {"selected 1", "0\n"}, {"advance 1"}, {"selected 1", "0\n"}, {"key Enter"}, {"advance 0.3"},
                      {"text r1_value", "2.0K 5%\n"}});
}

TEST(Driver, ThePictureKeptAndDrawnAgainWhereDamagedEqualsAWholeRedrawAfterEveryStep)
{
    // Each panel opened and closed, watched half way through its slides too; a solve, the spin,
    // and the way out of the spin.
    const std::vector<std::string> commands = {
        "advance 0.1",
        "tap vInLabel", "advance 0.05", "advance 0.1", "advance 0.15",
        "key 2", "key 3", "key 5", "key 4", "key Enter", "advance 0.04", "advance 0.1", "advance 0.2",
        "tap r1_value", "advance 0.12", "advance 0.2", "key Down", "advance 0.05", "advance 0.5",
        "key Enter", "advance 0.07", "advance 0.3",
        "tap r2_value", "advance 0.3", "key Enter", // Vout is solved from 2354 V: the spin
        "advance 0.03", "advance 0.3", "advance 1.3",
        "tap vInLabel", "advance 0.1", "advance 0.2", "key 1", "key 0", "key Enter", // out of the spin
        "advance 0.02", "advance 0.1", "advance 0.3", "advance 1",
        "tap vOutLabel", "advance 0.3", "key 3", "key Enter", "advance 0.1", "advance 0.4", // the selector
        "tap solve1", "advance 0.1", "advance 0.3", "advance 1",
    };
    // At a scale that is not a whole number, a point's edge falls inside a pixel.
    for (const char* scale : {"2", "1.5"}) {
        // Both scales run the same commands, so a failing line number alone would not say which
        // run it belongs to.
        SCOPED_TRACE(std::string("at scale ") + scale);
        // The first check comes right after the scale is set, before any command, so a picture
        // started wrongly at the new scale is told apart from one damaged later.
        std::vector<Step> steps = {{std::string("scale ") + scale}, {"stale", "0\n"}};
        for (const std::string& command : commands) {
            steps.push_back({command});
            steps.push_back({"stale", "0\n"});
        }
        expectTranscript(steps);
    }
}

// 5 V to 3.3 V over E24, as calc/parts/tests/data/parts_oracle.py works it out in exact fractions:
// 4.7K over 9.1K gives 3.297101 V (-0.087835 %), Hi 3.407632 V, Lo 3.182990 V, 362.319 uA; the
// second choice, 6.2K over 12K, 3.296703 V (-0.099900 %), Hi 3.407247 V, 274.725 uA.
TEST(Driver, TheStandardPartsByTheirWordsAndKeys)
{
    // R1 = 10K x (5 / 3.3 - 1) = 5.152K; 5.1K in its place gives 5 x 10 / 15.1 = 3.311 V, 0.341 %
    // high. R1 is smaller than R2, so its power grows with its own value, and the limit takes R1 5
    // % up and R2 5 % down: 25 x 5409 / 14909² = 608.362 uW. Rows are chosen counting from 1, and
    // the sentence shown for 6 V is no row, so choosing 1 is refused.
    expectTranscript({
        {"nearest", "", "nearest: no resistor is computed"},
        {"pairs", "", "pairs: no best-pairs panel is open"},
        {"choose 1", "", "choose: no best-pairs panel is open"},
        {"set vInLabel Vin: 5V"},
        {"set vOutLabel Vout: 3.3V"},
        {"set r2_value 10K 5%"},
        {"call pickerDone"},
        {"text r1_value", "5.152K\n"},
        {"nearest", "below 5.1K 5% 3.311V +0.341% above 5.6K 5% 3.205V -2.875%\n"},
        {"text r1PowerLabel", "R1 \u2264 608.362\u00B5W\n"},
        {"key p"},
        {"advance 0.3"},
        {"pairs",
         // Eight choices: 470 over 910 and its decades count once, shown at the one nearest the
         // middle of 1 k\u03A9 to 1 M\u03A9.
         "1|4.7K 5%|9.1K 5%|3.297V|-0.088%|Hi: 3.408V|Lo: 3.183V|362.319\u00B5A\n"
         "2|6.2K 5%|12K 5%|3.297V|-0.100%|Hi: 3.407V|Lo: 3.183V|274.725\u00B5A\n"
         "3|20K 5%|39K 5%|3.305V|+0.154%|Hi: 3.415V|Lo: 3.191V|84.746\u00B5A\n"
         "4|8.2K 5%|16K 5%|3.306V|+0.175%|Hi: 3.416V|Lo: 3.192V|206.612\u00B5A\n"
         "5|22K 5%|43K 5%|3.308V|+0.233%|Hi: 3.418V|Lo: 3.194V|76.923\u00B5A\n"
         "6|24K 5%|47K 5%|3.310V|+0.299%|Hi: 3.420V|Lo: 3.196V|70.423\u00B5A\n"
         "7|3.9K 5%|7.5K 5%|3.289V|-0.319%|Hi: 3.400V|Lo: 3.175V|438.596\u00B5A\n"
         "8|5.1K 5%|10K 5%|3.311V|+0.341%|Hi: 3.421V|Lo: 3.198V|331.126\u00B5A\n"},
        {"choose 9", "", "choose: the best-pairs list has no row 9"},
        {"key Escape"},
        {"advance 0.3"},
        {"panels", ""},
        {"text r1_value", "5.152K\n"},
        {"key p"},
        {"advance 0.3"},
        {"key 2"},
        {"advance 0.3"},
        {"state", "1 0\n"},
        {"text r1_value", "6.2K 5%\n"},
        {"text r2_value", "12K 5%\n"},
        {"text vOutLabel", "Vout: 3.297V\n"},
        {"text vOutHi", "Hi: 3.407V\n"},
        {"text currentLabel", "Current: 274.725\u00B5A\n"},
        {"nearest", "", "nearest: no resistor is computed"},
        // No divider gives more than Vin: the panel says so in words.
        {"set vOutLabel Vout: 6V"},
        {"tap pairsButton"},
        {"advance 0.3"},
        {"pairs", "Vout must be below Vin for a divider\n"},
        {"choose 1", "", "choose: the best-pairs list has no row 1"},
    });
}

TEST(Driver, APanelWhoseLayoutCannotBeLoadedIsALineInErrorAndTheMainScreenGoesOn)
{
    // Only the keypad's layout is spoiled. The driver is run from its copy in this tree because it
    // finds its resources from where it stands; the tree is removed with this object, so it has to
    // outlive the run.
    DamagedTree tree("layouts/KeypadController.plist", "not a layout");
    auto outcome = drive("tap vInLabel\npanels\ntap r1_value\npanels\nset vInLabel Vin: 10V\nset r1_value 1K 5%\n"
                         "set r2_value 1K 5%\ncall keypadDone\ntext vOutLabel\n",
                         "", tree.install(DRIVER_PATH));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.answers, "ResistorPickerController 0 460 320 460\nVout: 5.000V\n");
    EXPECT_NE(outcome.errors.find("line 1: tap: layout \"KeypadController\""), std::string::npos) << outcome.errors;
    EXPECT_NE(outcome.errors.find("not a property list"), std::string::npos) << outcome.errors;
    EXPECT_EQ(outcome.errors.find("line 2"), std::string::npos) << outcome.errors;
    for (const std::string& line : outcome.log)
        EXPECT_EQ(line.find("KeypadController"), std::string::npos) << "the message is the line's, once: " << line;
}

TEST(Driver, AdvancesOfAnyLengthAnswerAndThePanelsHaveMovedOn)
{
    // At a thirtieth of a second a frame, 1e7 s would be 3e8 ticks, and 1e300 s could never be
    // counted through, so getting an answer at all is part of the test. The first panels finds the
    // keypad fully in place, the second finds it gone, and a normal advance still works
    // afterwards.
    auto outcome = drive("tap vInLabel\nadvance 1e7\npanels\ntap key5\ntap done\nadvance 1e300\npanels\ntext vInLabel\n"
                         "advance 0.5\ninterval\n");
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(outcome.answers, "KeypadController 0 0 320 460\nVin: 5V\n0.0333333\n");
}

TEST(Driver, ALongWordIsCutInItsMessage)
{
    // 10 << 20 is 10485760, the byte count the messages below must give although they quote no
    // more than the word's start.
    const std::string word(10 << 20, 'w');
    std::string euros; // three bytes a character: the cut falls inside none
    for (int i = 0; i < 1000; ++i)
        euros += "\u20ac";
    // The word is long in four places: as the command, as a view's name, as a key, and as an
    // argument with more text after it. The state on the fifth line shows that the driver reads on
    // past them.
    auto outcome = drive(word + "\ntext " + word + "\nkey " + euros + "\ntap " + euros + " more\nstate\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.answers, "5 0\n");
    const std::string cut = "\"" + std::string(40, 'w') + "\u2026\" (10485760 bytes)";
    EXPECT_NE(outcome.errors.find("line 1: unknown command " + cut + "\n"), std::string::npos) << outcome.errors.substr(0, 300);
    EXPECT_NE(outcome.errors.find("line 2: text: no view named " + cut + "\n"), std::string::npos);
    // The cut is at 40 bytes at most. The 14th euro sign would end at byte 42, so 13 of them, 39
    // bytes, are kept whole. The length in brackets is in bytes too: 1000 signs make 3000.
    const std::string cutEuros = "\"" + euros.substr(0, 39) + "\u2026\" (3000 bytes)";
    EXPECT_NE(outcome.errors.find("line 3: key: unknown key " + cutEuros + " (one character"), std::string::npos);
    EXPECT_NE(outcome.errors.find("line 4: tap: unexpected text after " + cutEuros + ": \"more\""), std::string::npos);
    // Four messages together stay under 1000 bytes, though the script held two words of ten
    // megabytes each.
    EXPECT_LT(outcome.errors.size(), 1000u);
}

TEST(Driver, SaysOnceWhichFontItLookedForAndDidNotFind)
{
    // The configuration names no font folder, so fontconfig finds no font at all, whatever the
    // machine has installed.
    TemporaryFolder folder;
    const auto config = folder / "no-fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    const auto picture = folder / "picture.png";
    // Two shots mean two attempts to draw every text; the single log line expected below shows
    // that the failure is remembered.
    auto outcome = drive("shot " + picture.string() + "\nshot " + picture.string() + "\n", "FONTCONFIG_FILE=" + config.string());
    // Missing fonts are no error of the line: the picture is still written, without its texts, and
    // the run ends with 0.
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    std::vector<std::string> fontLines;
    // Other log lines, such as the GL view's size, may or may not be there depending on the
    // machine, so the lines about fonts are picked out before comparing.
    for (const auto& line : outcome.log)
        if (line.find("font") != std::string::npos)
            fontLines.push_back(line);
    EXPECT_EQ(fontLines, std::vector<std::string>{"font \"DejaVu Sans\" not found, nor any other: texts cannot be drawn"});
}
