/// \file The right-click menu: where it opens, which item a point is on, choosing.
#include "backend/ContextMenu.h"

#include <gtest/gtest.h>

#include <string>

using backend::ContextMenu;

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
    menu.open({30, 30}, {{"One", {}}}, {0, 0, 60, 480});
    EXPECT_EQ(menu.frame().x, 0);
}

TEST(ContextMenu, APointIsOnTheItemItsRowHolds)
{
    ContextMenu menu;
    EXPECT_EQ(menu.itemAt({0, 0}), -1); // closed
    menu.open({100, 100}, {{"One", {}}, {"Two", {}}}, {0, 0, 320, 480});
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
