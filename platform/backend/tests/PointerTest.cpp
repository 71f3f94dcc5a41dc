/// \file The mouse or finger on controls: a tap fires on lifting inside, a control taken away is let go.
#include "backend/Pointer.h"
#include "backend/Wheels.h"
#include "ui/Control.h"
#include "ui/Label.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

namespace {

struct Screen {
    ui::Window window{ui::Rect{0, 0, 320, 480}};
    std::shared_ptr<ui::View> main = std::make_shared<ui::View>(ui::Rect{0, 20, 320, 460});
    std::shared_ptr<ui::Control> field = std::make_shared<ui::Control>(ui::Rect{4, 4, 146, 34});
    int fired = 0;
    Screen()
    {
        field->addSubview(std::make_shared<ui::Label>(ui::Rect{6, 2, 134, 30}));
        field->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control*) { ++fired; });
        main->addSubview(field);
        window.addSubview(main);
    }
};

} // namespace

TEST(Pointer, AControlFiresWhenTheFingerLiftsInsideIt)
{
    struct Case {
        ui::Point down, up;
        int fired;
    } cases[] = {
        {{20, 40}, {20, 40}, 1},   // on the field's label: the field takes it
        {{20, 40}, {149, 57}, 1},  // dragged within
        {{20, 40}, {200, 40}, 0},  // dragged off before lifting
        {{200, 300}, {20, 40}, 0}, // pressed elsewhere, lifted on the field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.down.x << "," << c.down.y << " to " << c.up.x << "," << c.up.y);
        Screen screen;
        backend::Wheels wheels;
        backend::Pointer pointer(wheels);
        pointer.press(screen.window, c.down, 0);
        EXPECT_EQ(screen.field->isHighlighted(), c.down.x == 20);
        pointer.release(screen.window, c.up, 0);
        EXPECT_FALSE(screen.field->isHighlighted());
        EXPECT_EQ(screen.fired, c.fired);
    }
}

TEST(Pointer, AControlTakenAwayWhileHeldIsLeftAlone)
{
    Screen screen;
    backend::Wheels wheels;
    backend::Pointer pointer(wheels);
    pointer.press(screen.window, {20, 40}, 0);
    screen.field->removeFromSuperview();
    screen.field.reset(); // the control is gone
    pointer.release(screen.window, {20, 40}, 0);
    EXPECT_EQ(screen.fired, 0);
}
