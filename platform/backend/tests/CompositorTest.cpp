/// \file What the compositor keeps and draws again where damaged equals the window drawn afresh,
/// also where opaque views cover others, which are then neither drawn nor widen the damage.
#include "backend/Compositor.h"
#include "backend/Look.h"
#include "ui/Control.h"
#include "ui/Label.h"
#include "ui/Window.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface picture() { return {cairo_image_surface_create(CAIRO_FORMAT_RGB24, 320, 480), cairo_surface_destroy}; }

// A main screen with a label, and a panel over it all that holds a key.
struct Covered {
    ui::Window window{ui::Rect{0, 0, 320, 480}};
    std::shared_ptr<ui::View> main = std::make_shared<ui::View>(ui::Rect{0, 20, 320, 460});
    std::shared_ptr<ui::Label> label = std::make_shared<ui::Label>(ui::Rect{20, 40, 280, 40});
    std::shared_ptr<ui::View> outside = std::make_shared<ui::View>(ui::Rect{0, 30, 20, 20}); // the label's, at its corner
    std::shared_ptr<ui::View> panel = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 460});
    std::shared_ptr<ui::Button> key = std::make_shared<ui::Button>(ui::Rect{20, 300, 80, 50});
    backend::Look look;
    backend::Compositor compositor{look};
    backend::Damage damage{{320, 480}, 1};
    Surface kept = picture();

    Covered()
    {
        main->setBackgroundColor({0, 0, 0, 1});
        label->setText("Vin: 10V");
        label->setTextColor(ui::Color::white());
        label->addSubview(outside);
        main->addSubview(label);
        panel->setBackgroundColor({0.1f, 0.1f, 0.1f, 1});
        key->setTitle("7");
        panel->addSubview(key);
        main->addSubview(panel);
        window.addSubview(main);
        damage.observe(window);
        damage.addEverything();
        redraw();
    }
    std::vector<backend::PixelRect> redraw()
    {
        window.layoutIfNeeded();
        return compositor.redraw(kept.get(), window, {1, 0, 0}, damage);
    }
    Surface fresh() const
    {
        Surface drawn = picture();
        cairo_t* cr = cairo_create(drawn.get());
        look.draw(cr, window, window.bounds());
        cairo_destroy(cr);
        cairo_surface_flush(drawn.get());
        return drawn;
    }
    // The pixels of the kept picture that differ from the window drawn afresh.
    long stale() const { return differing(kept.get(), fresh().get()); }

    static long differing(cairo_surface_t* a, cairo_surface_t* b)
    {
        long count = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 320; ++x) {
                auto at = [&](cairo_surface_t* s) {
                    return cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + 4 * x;
                };
                count += std::memcmp(at(a), at(b), 3) != 0;
            }
        return count;
    }
};

TEST(Compositor, AKeyPressedOverAnOpaquePanelDrawsThatKeyAlone)
{
    Covered screen;
    screen.key->beginTouch();
    // Without the cover, the label under the key's damage would widen it, and the key's face with it.
    screen.label->setFrame({0, 280, 320, 100});
    screen.redraw();
    screen.key->endTouch(false);
    EXPECT_EQ(screen.redraw(), (std::vector<backend::PixelRect>{{20, 320, 80, 50}}));
    EXPECT_EQ(screen.stale(), 0);
}

TEST(Compositor, WhatACoverHidDrawsOnceItShowsAndACoverThatIsNotWholeHidesNothing)
{
    const std::vector<std::pair<const char*, std::function<void(Covered&)>>> uncovers = {
        {"the cover hidden", [](Covered& s) { s.panel->setHidden(true); }},
        {"the cover moved half away", [](Covered& s) { s.panel->setFrame({0, 70, 320, 460}); }},
        {"the cover made see-through", [](Covered& s) { s.panel->setBackgroundColor({0.1f, 0.1f, 0.1f, 0.5f}); }},
        {"a subview of the covered label reaching out of the cover",
         [](Covered& s) { s.outside->setFrame({20, -60, 20, 20}); s.outside->setBackgroundColor({1, 0, 0, 1}); }},
        {"the cover turned into a rounded face", [](Covered& s) {
             s.panel->setHidden(true);
             auto face = std::make_shared<ui::Control>(ui::Rect{20, 40, 280, 50}); // the label's corners show
             face->setBackgroundColor({0.1f, 0.1f, 0.1f, 1});
             s.main->addSubview(face);
         }},
    };
    for (const auto& [what, uncover] : uncovers) {
        SCOPED_TRACE(what);
        Covered screen;
        screen.label->setText("Vin: 2354V"); // under the cover: nothing to see yet
        screen.outside->setBackgroundColor({0, 1, 0, 1});
        EXPECT_EQ(screen.redraw(), (std::vector<backend::PixelRect>{{20, 60, 280, 50}})); // widened by nothing covered
        EXPECT_EQ(screen.stale(), 0);
        uncover(screen);
        screen.redraw();
        EXPECT_EQ(screen.stale(), 0);
        // Shown now, and drawn again where it changes.
        const Surface before = screen.fresh();
        screen.label->setText("");
        screen.outside->setBackgroundColor({0, 0, 0, 0});
        screen.redraw();
        EXPECT_EQ(screen.stale(), 0);
        EXPECT_GT(Covered::differing(before.get(), screen.fresh().get()), 0);
    }
}

} // namespace
