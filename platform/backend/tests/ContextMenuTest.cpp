/// \file The right-click menu: where it opens, which item a point or an arrow key lights, choosing.
#include "backend/ContextMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using backend::ContextMenu;

// Drives a menu through its cycle of opening, lighting an item, choosing and closing, and reads
// the result back from its frame, its lit item and whether it is open. Item -1 stands for none
// throughout, both for a point beside the rows and for a menu with nothing lit. The items' actions
// write to local variables, so a test can tell which of them ran and in what state the menu was
// then.
TEST(ContextMenu, OpensAtThePointMovedInsideTheWindow)
{
    const ui::Rect window{0, 0, 320, 480};
    struct Case {
        ui::Point at;
        ui::Point origin;
    } cases[] = {
        {{10, 20}, {10, 20}},
        {{300, 20}, {320 - ContextMenu::width, 20}},             // past the right edge
        {{10, 470}, {10, 480 - 2 * ContextMenu::itemHeight}},     // past the bottom
        {{319.5, 479.5}, {320 - ContextMenu::width, 480 - 2 * ContextMenu::itemHeight}},
        {{-5, -5}, {0, 0}},
    };
    for (const Case& c : cases) {
        ContextMenu menu;
        menu.open(c.at, {{"One", {}}, {"Two", {}}}, window);
        EXPECT_EQ(menu.frame(), (ui::Rect{c.origin.x, c.origin.y, ContextMenu::width, 2 * ContextMenu::itemHeight}))
            << c.at.x << ", " << c.at.y;
    }
    // A window narrower than the menu keeps its left edge in sight.
    ContextMenu menu;
    // Only 60 points wide: moving the menu left until its right edge fits would give x = 60 less
    // its width, which is negative, so the left edge has to win.
    menu.open({30, 30}, {{"One", {}}}, {0, 0, 60, 480});
    EXPECT_EQ(menu.frame().x, 0);
}

TEST(ContextMenu, APointIsOnTheItemItsRowHolds)
{
    ContextMenu menu;
    EXPECT_EQ(menu.itemAt({0, 0}), -1); // closed
    menu.open({100, 100}, {{"One", {}}, {"Two", {}}}, {0, 0, 320, 480});
    // A row owns its top edge but not its bottom one: at exactly one item height down the second
    // item begins, and at two the menu has ended.
    struct Case {
        ui::Point at;
        int item;
    } cases[] = {
        {{100, 100}, 0}, {{150, 100 + ContextMenu::itemHeight - 0.1}, 0}, {{150, 100 + ContextMenu::itemHeight}, 1},
        {{100 + ContextMenu::width - 0.1, 100 + 2 * ContextMenu::itemHeight - 0.1}, 1},
        {{99.9, 110}, -1}, {{150, 99.9}, -1}, {{150, 100 + 2 * ContextMenu::itemHeight}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menu.itemAt(c.at), c.item) << c.at.x << ", " << c.at.y;

    // The result tells whether the lit item changed, not whether the point is on one: moving off
    // the menu, from item 0 to none, is a change too.
    EXPECT_TRUE(menu.light({150, 110}));
    EXPECT_EQ(menu.lit(), 0);
    EXPECT_FALSE(menu.light({160, 115})); // still the same item
    EXPECT_TRUE(menu.light({10, 10}));
    EXPECT_EQ(menu.lit(), -1);
}

TEST(ContextMenu, ChoosingClosesTheMenuThenActs)
{
    ContextMenu menu;
    std::string done;
    bool openWhenActing = true;
    // The action reads the menu's state while it runs, which shows that the menu had closed before
    // the action was called.
    menu.open({0, 0}, {{"One", [&] { done += "one"; }}, {"Two", [&] {
                            done += "two";
                            openWhenActing = menu.isOpen();
                        }}},
              {0, 0, 320, 480});
    menu.choose(-1); // a release on no item
    EXPECT_TRUE(menu.isOpen());
    menu.choose(1);
    EXPECT_EQ(done, "two");
    EXPECT_FALSE(openWhenActing);
    EXPECT_FALSE(menu.isOpen());
    EXPECT_EQ(menu.frame(), ui::Rect{});
    menu.choose(0); // closed: nothing
    EXPECT_EQ(done, "two");
}

TEST(ContextMenu, TheArrowsLightTheItemsRoundFromEitherEnd)
{
    ContextMenu menu;
    EXPECT_FALSE(menu.step(1)); // closed: nothing to light
    auto items = [] { return std::vector<ContextMenu::Item>{{"One", {}}, {"Two", {}}, {"Three", {}}}; };
    struct Case {
        std::vector<int> steps;
        int lit;
    };
    const Case cases[] = {
        {{1}, 0},          // down from none: the first
        {{-1}, 2},         // up from none: the last
        {{1, 1, 1}, 2},    // down to the last
        {{1, 1, 1, 1}, 0}, // and round to the first
        {{-1, -1, -1}, 0}, // up to the first
        {{1, -1}, 2},      // and round to the last
    };
    for (const Case& c : cases) {
        // Opening again must put out the light of the case before. The last case shows it: from
        // none, down and up go to 0 and round to 2, but from the 0 left lit they would go to 1 and
        // back to 0.
        menu.open({0, 0}, items(), {0, 0, 320, 480});
        for (int by : c.steps)
            EXPECT_TRUE(menu.step(by));
        EXPECT_EQ(menu.lit(), c.lit) << c.steps.size() << " steps";
    }
    menu.open({0, 0}, {{"Only", {}}}, {0, 0, 320, 480});
    EXPECT_TRUE(menu.step(1));
    // The step round lands on the item it left, so nothing changes and the result is false.
    EXPECT_FALSE(menu.step(1)); // still the one item
    EXPECT_EQ(menu.lit(), 0);
}

TEST(ContextMenu, TheKeyboardStepsChoosesAndClosesAndLeavesOtherKeys)
{
    using backend::Key;
    using backend::KeyPress;
    ContextMenu menu;
    std::string done;
    auto open = [&] { menu.open({0, 0}, {{"One", [&] { done += "one"; }}, {"Two", [&] { done += "two"; }}}, {0, 0, 320, 480}); };
    // The result tells whether the menu took the key; a key it leaves can still go to the screen.
    EXPECT_FALSE(menu.press({Key::Down})) << "closed: every key is the screen's";
    open();
    EXPECT_FALSE(menu.press({Key::Character, U'7'}));
    EXPECT_FALSE(menu.press({Key::Tab}));
    EXPECT_FALSE(menu.press({Key::Down, 0, false, true})) << "with Ctrl";
    EXPECT_TRUE(menu.press({Key::Enter}));
    EXPECT_TRUE(menu.isOpen()) << "Enter on no lit item chooses nothing";
    EXPECT_TRUE(menu.press({Key::Down}));
    // Two steps from none light item 0 and then item 1, so Enter runs the second action.
    EXPECT_TRUE(menu.press({Key::Down}));
    EXPECT_EQ(menu.lit(), 1);
    EXPECT_TRUE(menu.press({Key::Enter}));
    EXPECT_EQ(done, "two");
    EXPECT_FALSE(menu.isOpen());
    open();
    // The third field set does not keep Escape from closing the menu, while the fourth, Ctrl, made
    // it leave Down alone. Closing this way runs no action.
    EXPECT_TRUE(menu.press({Key::Escape, 0, true}));
    EXPECT_FALSE(menu.isOpen());
    EXPECT_EQ(done, "two");
}
