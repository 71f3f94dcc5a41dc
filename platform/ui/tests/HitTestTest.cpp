/// \file Which view a touch reaches.
#include "ui/Control.h"
#include "ui/Label.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

using namespace ui;

TEST(HitTest, FindsTheDeepestShownViewThatTakesTouchesTopmostFirst)
{
    Window window(Rect{0, 0, 320, 480});
    auto main = std::make_shared<View>(Rect{0, 20, 320, 460});
    auto field = std::make_shared<Control>(Rect{4, 4, 146, 34});
    auto label = std::make_shared<Label>(Rect{6, 2, 134, 30});
    field->addSubview(label);
    main->addSubview(field);
    window.addSubview(main);

    EXPECT_EQ(window.hitTest({20, 40}), field.get()) << "a label passes the touch to its control";
    EXPECT_EQ(window.hitTest({200, 300}), main.get());
    EXPECT_EQ(window.hitTest({20, 10}), &window) << "the title strip belongs to the window";
    EXPECT_EQ(window.hitTest({-1, 40}), nullptr);
    EXPECT_EQ(window.hitTest({320, 40}), nullptr);

    // A panel laid over the main view takes the touch; once it is hidden the field gets it again.
    auto panel = std::make_shared<View>(Rect{0, 0, 320, 460});
    auto key = std::make_shared<Button>(Rect{0, 0, 80, 60});
    panel->addSubview(key);
    main->addSubview(panel);
    EXPECT_EQ(window.hitTest({20, 40}), key.get());
    EXPECT_EQ(window.hitTest({200, 300}), panel.get());
    panel->setHidden(true);
    EXPECT_EQ(window.hitTest({20, 40}), field.get());

    // A panel that has moved below the main view takes nothing, not even where a subview of it
    // reaches back up outside its own bounds.
    panel->setHidden(false);
    panel->setFrame({0, 460, 320, 460});
    key->setFrame({0, -440, 80, 60});
    EXPECT_EQ(window.hitTest({20, 40}), field.get());
}
