/// \file The program's look on real pixels: title strip, text placing, wrapping, narrowing, faces, scales.
#include "backend/Look.h"
#include "foundation/tests/TemporaryFolder.h"
#include "ui/Control.h"
#include "ui/Label.h"
#include "ui/Window.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// A window whose root view has a plain dark background, as the main screen has.
struct Scene {
    ui::Window window{ui::Rect{0, 0, 320, 480}};
    std::shared_ptr<ui::View> root = std::make_shared<ui::View>(ui::Rect{0, 20, 320, 460});
    Scene()
    {
        root->setBackgroundColor({0, 0, 0, 1});
        window.setTitle("Voltage divider");
        window.addSubview(root);
    }
    template <class T>
    std::shared_ptr<T> add(ui::Rect frame)
    {
        auto view = std::make_shared<T>(frame);
        root->addSubview(view);
        return view;
    }
};

Surface render(const backend::Look& look, const ui::Window& window, int scale, ui::Rect area = {0, 0, 320, 480})
{
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320 * scale, 480 * scale), cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, scale, scale);
    look.draw(cr, window, area);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    return surface;
}

Surface render(const ui::Window& window, int scale, ui::Rect area = {0, 0, 320, 480})
{
    return render(backend::Look(), window, scale, area);
}

uint32_t pixel(cairo_surface_t* surface, int x, int y)
{
    auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<uint32_t*>(row)[x];
}

// Whether two pictures of the same size hold the same bytes.
bool samePixels(const Surface& a, const Surface& b)
{
    const size_t bytes = size_t(cairo_image_surface_get_stride(a.get())) * size_t(cairo_image_surface_get_height(a.get()));
    return cairo_image_surface_get_height(b.get()) == cairo_image_surface_get_height(a.get()) &&
           std::memcmp(cairo_image_surface_get_data(a.get()), cairo_image_surface_get_data(b.get()), bytes) == 0;
}

int green(uint32_t argb) { return (argb >> 8) & 0xff; }

// Pixels of the rectangle (window points) whose green channel exceeds `threshold`.
int ink(cairo_surface_t* surface, int scale, ui::Rect r, int threshold = 128)
{
    int count = 0;
    for (int y = int(r.y * scale); y < int((r.y + r.height) * scale); ++y)
        for (int x = int(r.x * scale); x < int((r.x + r.width) * scale); ++x)
            count += green(pixel(surface, x, y)) > threshold;
    return count;
}

// The ink below the title strip: the bounding box (window points) of the pixels with any green
// in them, and whether every pixel row between its top and bottom holds some. A text on one line
// leaves no row empty; one broken across lines leaves a gap.
struct Ink {
    ui::Rect box;
    bool gapless;
};

Ink inkBelowTheTitle(cairo_surface_t* surface, int scale)
{
    int left = INT_MAX, right = -1, top = -1, bottom = -1;
    bool gap = false;
    for (int y = 20 * scale; y < 480 * scale; ++y) {
        bool any = false;
        for (int x = 0; x < 320 * scale; ++x)
            if (green(pixel(surface, x, y)) > 0) {
                any = true;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        if (any) {
            gap = gap || (bottom >= 0 && bottom < y - 1);
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    if (right < 0)
        return {{}, false};
    return {{double(left) / scale, double(top) / scale, double(right + 1 - left) / scale, double(bottom + 1 - top) / scale},
            !gap};
}

} // namespace

TEST(Look, DrawsTheTitleStripAndLabelsInTheirColourWhereTheirAlignmentPutsThem)
{
    Scene scene;
    struct Case {
        ui::TextAlignment alignment;
        double left, middle, right; // share of the ink in each third of the label
    };
    for (auto alignment : {ui::TextAlignment::Left, ui::TextAlignment::Center, ui::TextAlignment::Right}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        auto label = scene.add<ui::Label>({30, 100, 240, 30});
        label->setText("Vin:");
        label->setTextColor({0, 1, 0, 1});
        label->setAlignment(alignment);
        Surface s = render(scene.window, 2);
        int thirds[3];
        for (int i = 0; i < 3; ++i)
            thirds[i] = ink(s.get(), 2, {30 + 80.0 * i, 120, 80, 30});
        int inThirds = thirds[0] + thirds[1] + thirds[2];
        ASSERT_GT(inThirds, 50);
        EXPECT_EQ(thirds[static_cast<int>(alignment)], inThirds);
        EXPECT_EQ(ink(s.get(), 2, {0, 20, 320, 100}), 0) << "nothing above the label";
        EXPECT_GT(ink(s.get(), 2, {0, 0, 320, 20}, 150), 50) << "the title's letters";
        label->removeFromSuperview();
    }
    scene.window.setTitle("");
    EXPECT_EQ(ink(render(scene.window, 2).get(), 2, {0, 0, 320, 20}, 150), 0) << "the strip shows the window's title";
}

TEST(Look, WrapsALongTextWithinTheLabelAndLeavesOutWhatDoesNotFit)
{
    Scene scene;
    auto label = scene.add<ui::Label>({10, 100, 100, 60});
    label->setFontSize(13);
    label->setTextColor({0, 1, 0, 1});
    label->setNumberOfLines(0);
    label->setText("Tap Vin or Vout to type a voltage. Then tap R1 and R2 to pick their values from the series.");
    Surface s = render(scene.window, 2);
    EXPECT_EQ(ink(s.get(), 2, {0, 20, 320, 100}) + ink(s.get(), 2, {0, 180, 320, 300}) +
                  ink(s.get(), 2, {110, 120, 210, 60}),
              0)
        << "all of it inside the label";
    // Ink on at least three separate lines.
    int lines = 0;
    bool inLine = false;
    for (double y = 120; y < 180; y += 0.5) {
        bool rowHasInk = ink(s.get(), 2, {10, y, 100, 0.5}) > 0;
        lines += rowHasInk && !inLine;
        inLine = rowHasInk;
    }
    EXPECT_GE(lines, 3);
}

TEST(Look, ATextALittleTooWideForItsOneLineIsNarrowedToFitWhole)
{
    Scene scene;
    auto label = scene.add<ui::Label>({10, 100, 134, 30});
    label->setFontSize(17);
    label->setBold(true);
    label->setTextColor({0, 1, 0, 1});
    label->setText("Vout: 750.526V");
    Surface s = render(scene.window, 2);
    EXPECT_EQ(ink(s.get(), 2, {0, 150, 320, 330}) + ink(s.get(), 2, {144, 120, 176, 30}), 0) << "inside the label";
    // The last character, a V, stands at the label's right end: nothing was cut.
    EXPECT_GT(ink(s.get(), 2, {124, 120, 20, 30}), 20);
}

TEST(Look, ATextTooWideForItsOneLineStaysInsideItsLabel)
{
    Scene scene;
    auto label = scene.add<ui::Label>({10, 100, 134, 30});
    label->setFontSize(20);
    label->setBold(true);
    label->setTextColor({0, 1, 0, 1});
    label->setText("Vout: 12.345V and a good deal more");
    for (int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        Surface s = render(scene.window, scale);
        EXPECT_GT(ink(s.get(), scale, {10, 120, 134, 30}), 100);
        EXPECT_EQ(ink(s.get(), scale, {0, 150, 320, 330}) + ink(s.get(), scale, {0, 20, 320, 100}), 0);
    }
}

// The longest figures the solver writes, in the value fields and readouts of the main screen:
// each stays whole on one line inside its label. Drawn whole, a figure's ink has the proportions
// it has when drawn with room to spare; cut or broken, it would not.
TEST(Look, AFigureStaysWholeOnOneLineInsideItsLabel)
{
    struct Case {
        const char* text;
        ui::Rect frame;
        double fontSize;
        bool bold;
    };
    const ui::Rect voltage{10, 100, 138, 30}, resistance{10, 100, 118, 30}, bound{10, 100, 130, 18},
        readout{10, 100, 300, 22};
    const Case cases[] = {
        {"Vout: -19020706.000V", voltage, 17, true},
        {"Vout: -1902070656.000V", voltage, 17, true},
        {"Vin: -infV", voltage, 17, true},
        {"Vout: -nanV", voltage, 17, true},
        {"56395.297M", resistance, 17, true},
        {"-19020706.000", resistance, 17, true},
        {"-1902070656.000", resistance, 17, true},
        {"infM", resistance, 17, true},
        {"-nan", resistance, 17, true},
        {"Hi: -1902070656.000V", bound, 14, false},
        {"Lo: -nanV", bound, 14, false},
        {"Current: 1902070656.000\u00b5A", readout, 15, false},
        {"Power: -1902070656.000\u00b5W", readout, 15, false},
    };
    for (const auto& c : cases) {
        for (int scale : {2, 3}) {
            SCOPED_TRACE(std::string(c.text) + " at scale " + std::to_string(scale));
            auto draw = [&](ui::Rect frame) {
                Scene scene;
                auto label = scene.add<ui::Label>(frame);
                label->setText(c.text);
                label->setFontSize(c.fontSize);
                label->setBold(c.bold);
                label->setTextColor({0, 1, 0, 1});
                Surface s = render(scene.window, scale);
                return inkBelowTheTitle(s.get(), scale);
            };
            const Ink roomy = draw({0, 100, 320, 100});
            ASSERT_TRUE(roomy.gapless);
            const Ink fitted = draw(c.frame);
            const ui::Rect label{c.frame.x, c.frame.y + 20, c.frame.width, c.frame.height};
            EXPECT_GE(fitted.box.x, label.x);
            EXPECT_GE(fitted.box.y, label.y);
            EXPECT_LE(fitted.box.x + fitted.box.width, label.x + label.width);
            EXPECT_LE(fitted.box.y + fitted.box.height, label.y + label.height);
            EXPECT_TRUE(fitted.gapless) << "on one line";
            // The height of small hinted ink is known only to a pixel.
            const double proportion = roomy.box.width / roomy.box.height;
            const double pixelOfHeight = fitted.box.width / fitted.box.height / fitted.box.height / scale;
            EXPECT_NEAR(fitted.box.width / fitted.box.height, proportion, 0.08 * proportion + pixelOfHeight) << "whole";
        }
    }
}

// Only what can be seen of a text is shaped, so a text of any length draws as a start of it
// longer than can be seen does: wrapped and cut behind an ellipsis, or on one line shrunk until
// its characters are too small to draw.
TEST(Look, AnEndlessTextDrawsAsItsVisibleStartDoes)
{
    struct Case {
        ui::Rect frame;
        double size;
        int lines;
        std::string unit;
        size_t start; // units, more than can be seen
    };
    const Case cases[] = {
        {{10, 100, 300, 90}, 17, 0, "Vout: 1 ", 125},             // wrapped over the lines the label holds
        {{10, 100, 134, 40}, 17, 2, "\u00e9\u0301 \u20ac", 150}, // several bytes a character, marks that take no room
        {{20, 52, 280, 56}, 40, 1, "7", 2000},                     // the keypad's display, thousands of digits typed
    };
    const auto picture = [](const Case& c, size_t units) {
        Scene scene;
        auto label = scene.add<ui::Label>(c.frame);
        label->setFontSize(c.size);
        label->setNumberOfLines(c.lines);
        label->setBold(true);
        label->setTextColor({0, 1, 0, 1});
        std::string text;
        for (size_t i = 0; i < units; ++i)
            text += c.unit;
        label->setText(text);
        return render(scene.window, 2);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        Surface endless = picture(c, 100000);
        Surface start = picture(c, c.start);
        EXPECT_TRUE(samePixels(endless, start));
    }
}

// Pango counts in ints of 1/1024 point: before they were clamped, these overflowed the conversion.
TEST(Look, AFrameOrFontSizeSetFromCodeBeyondAnyScreenIsDrawnAsTheLargestThatFits)
{
    struct Case { ui::Rect frame; double size; bool seen; };
    const Case cases[] = {
        {{10, 100, 1e7, 30}, 17, true},
        {{10, 100, 300, 30}, 1e308, true},
        {{10, 100, 300, 1e12}, 17, false}, // the text stands in the middle of the height, far below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Scene scene;
        auto label = scene.add<ui::Label>(c.frame);
        label->setFontSize(c.size);
        label->setTextColor({0, 1, 0, 1});
        label->setText("Vin: 10V");
        Surface s = render(scene.window, 2);
        EXPECT_EQ(ink(s.get(), 2, {0, 20, 320, 460}) > 50, c.seen);
    }
}

TEST(Look, APressedButtonLooksPressedAndAFieldLightsUp)
{
    Scene scene;
    auto button = scene.add<ui::Button>({20, 100, 80, 40});
    button->setTitle("7");
    button->setTitleColor({1, 1, 1, 1});
    auto field = scene.add<ui::Control>({20, 200, 140, 34});
    Surface before = render(scene.window, 1);
    button->beginTouch();
    field->beginTouch();
    Surface after = render(scene.window, 1);
    auto changed = [&](ui::Rect r) {
        int n = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x)
                n += pixel(before.get(), x, y) != pixel(after.get(), x, y);
        return n;
    };
    EXPECT_GT(changed({20, 120, 80, 40}), 80 * 40 / 2);
    EXPECT_GT(changed({20, 220, 140, 34}), 140 * 34 / 2);
    EXPECT_EQ(changed({0, 0, 320, 120}) + changed({0, 260, 320, 220}), 0);
}

// The ring is the keyboard's: a focus that panels set for a pointer's user draws nothing.
TEST(Look, TheFocusRingIsDrawnOnlyWhileTheWindowShowsIt)
{
    Scene scene;
    auto button = scene.add<ui::Button>({20, 100, 80, 40});
    auto field = scene.add<ui::Control>({20, 200, 140, 34});
    Surface unfocused = render(scene.window, 1);
    for (ui::View* focus : {static_cast<ui::View*>(button.get()), static_cast<ui::View*>(field.get())}) {
        scene.window.setShowsFocusRing(false);
        scene.window.setFocus(focus);
        EXPECT_TRUE(samePixels(render(scene.window, 1), unfocused)) << focus;
        scene.window.setShowsFocusRing(true);
        EXPECT_FALSE(samePixels(render(scene.window, 1), unfocused)) << focus;
    }
}

TEST(Look, DrawsOnlyInsideTheAreaItIsGiven)
{
    Scene scene;
    Surface s = render(scene.window, 2, {100, 100, 50, 50});
    // Untouched pixels of a fresh image are fully transparent.
    EXPECT_EQ(pixel(s.get(), 199, 250), 0u);
    EXPECT_EQ(pixel(s.get(), 300, 250), 0u);
    EXPECT_NE(pixel(s.get(), 200, 200), 0u);
    EXPECT_NE(pixel(s.get(), 299, 299), 0u);
}

TEST(Look, ThePictureIsTheSameAtEveryScale)
{
    Scene scene;
    auto label = scene.add<ui::Label>({10, 60, 300, 40});
    label->setText("Vout: 5.000V");
    label->setFontSize(20);
    label->setTextColor({0, 1, 0, 1});
    Surface one = render(scene.window, 1);
    Surface three = render(scene.window, 3);
    // Same ink where the text stands, counted in points.
    double atOne = ink(one.get(), 1, {10, 80, 300, 40}, 60);
    double atThree = ink(three.get(), 3, {10, 80, 300, 40}, 60) / 9.0;
    EXPECT_NEAR(atOne, atThree, atOne * 0.25);
}

TEST(Look, ALookThatDrewBeforeDrawsEveryTextAsANewOneDoes)
{
    Scene scene;
    auto figure = scene.add<ui::Label>({10, 60, 300, 40});
    figure->setText("Vout: 5.000V");
    figure->setTextColor({0, 1, 0, 1});
    auto note = scene.add<ui::Label>({10, 120, 100, 60});
    note->setNumberOfLines(0);
    note->setTextColor({0, 1, 0, 1});
    note->setText("Tap Vin or Vout to type a voltage. Then tap R1 and R2 to pick their values.");
    const backend::Look kept;
    auto same = [&](int scale) { return samePixels(render(kept, scene.window, scale), render(scene.window, scale)); };
    EXPECT_TRUE(same(1));
    EXPECT_TRUE(same(2)) << "at another scale";
    note->setFrame({10, 120, 100, 30});
    EXPECT_TRUE(same(2)) << "the wrapped text in a box that holds fewer of its lines";
    note->setFrame({10, 120, 160, 30});
    EXPECT_TRUE(same(2)) << "and in a wider one";
    figure->setFontSize(22);
    figure->setBold(true);
    EXPECT_TRUE(same(2)) << "the figure larger and bold";
    EXPECT_TRUE(same(1)) << "at the first scale again";
}

TEST(Look, WritesThePictureAndSaysWhyWhenItCannot)
{
    Scene scene;
    TemporaryFolder folder;
    auto path = folder / "shot.png";
    EXPECT_EQ(backend::writePng(scene.window, 2, path.string()), "");
    Surface read(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    EXPECT_EQ(cairo_image_surface_get_width(read.get()), 640);
    EXPECT_EQ(cairo_image_surface_get_height(read.get()), 960);

    std::string error = backend::writePng(scene.window, 2, "/nonexistent-folder/shot.png");
    EXPECT_NE(error.find("cannot write /nonexistent-folder/shot.png"), std::string::npos) << error;
}

// What counts as crowded: a hint needs room all round, texts side by side need a column's
// between them and, of one size, are drawn at one; lines one under another may sit close, and no
// text may come near the window's sides.
TEST(Look, CrowdedTextsAreHintsNearAnyTextTextsSideBySideAndTextsAtTheSides)
{
    const ui::Rect bounds{0, 0, 320, 480};
    const backend::DrawnText figure{"vOutLabel", "Vout: 8.163V", false, {10, 10, 100, 14}, 10, 10};
    struct Case {
        const char* what;
        backend::DrawnText other;
        bool crowded;
    } cases[] = {
        {"a hint just after the figure", {"vOutField", "o", true, {112, 4, 8, 13}}, true},
        {"a hint just above it", {"vOutField", "o", true, {60, 0, 8, 8}}, true},
        {"a hint with room", {"vOutField", "o", true, {115, 4, 8, 13}}, false},
        {"a text beside it, close", {"next", "x", false, {112, 10, 20, 14}}, true},
        {"a text beside it as near as a hint may be", {"next", "x", false, {115, 10, 20, 14}}, true},
        {"a text beside it with a column's room", {"next", "x", false, {119, 10, 20, 14}}, false},
        {"a text of its size beside it, shrunk", {"next", "x", false, {130, 10, 20, 12}, 10, 9}, true},
        {"a text of its size beside it, drawn so", {"next", "x", false, {130, 10, 20, 14}, 10, 10}, false},
        {"a text of another size beside it", {"next", "x", false, {130, 10, 20, 12}, 12, 10}, false},
        {"a text of its size shrunk, on the next line", {"next", "x", false, {10, 25, 20, 12}, 10, 9}, false},
        {"a line just under it", {"vOutHi", "Hi: 8.3V", false, {10, 25, 60, 12}}, false},
        {"a text at the left side", {"picker", "E96+E24 1%", false, {4, 200, 60, 14}}, true},
        {"a text at the right side", {"x", "x", false, {260, 200, 57, 14}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(backend::crowdedTexts({figure, c.other}, bounds).size(), c.crowded ? 1u : 0u) << c.what;
    // A line says which views and texts.
    EXPECT_EQ(backend::crowdedTexts({figure, cases[0].other}, bounds),
              std::vector<std::string>{"vOutLabel (\"Vout: 8.163V\") and vOutField (\"o\", its key) are 2.0 apart"});
}

// The texts the look reports are where it draws them: the hint in the control's top right-hand
// corner, right of the field's figure, both inside the field.
TEST(Look, DrawnTextsAreTheInksOfLabelsAndTheCapsOfHints)
{
    Scene scene;
    auto field = scene.add<ui::Control>({4, 4, 146, 34});
    field->setName("vOutField");
    auto label = std::make_shared<ui::Label>(ui::Rect{5, 2, 120, 30});
    label->setName("vOutLabel");
    label->setText("Vout: 8.163V");
    label->setFontSize(17);
    label->setBold(true);
    field->addSubview(label);
    const backend::KeyMap keys = {{{backend::Key::Character, U'o'}, {"vOutField"}}};
    const backend::Look look(nullptr, nullptr, &keys);
    for (double scale : {1.0, 2.0}) {
        std::vector<backend::DrawnText> texts = look.drawnTexts(scene.window, scale);
        ASSERT_EQ(texts.size(), 3u);
        // The title strip's first, inside it.
        EXPECT_EQ(texts[0].text, "Voltage divider");
        EXPECT_LE(texts[0].ink.y + texts[0].ink.height, 20);
        texts.erase(texts.begin());
        const ui::Rect fieldBox{4, 24, 146, 34};
        EXPECT_EQ(texts[0].view, "vOutField");
        EXPECT_TRUE(texts[0].hint);
        EXPECT_EQ(texts[1].text, "Vout: 8.163V");
        for (const auto& text : texts) {
            EXPECT_GE(text.ink.x, fieldBox.x);
            EXPECT_LE(text.ink.x + text.ink.width, fieldBox.x + fieldBox.width);
            EXPECT_GE(text.ink.y, fieldBox.y);
            EXPECT_LE(text.ink.y + text.ink.height, fieldBox.y + fieldBox.height);
        }
        EXPECT_GT(texts[0].ink.x, texts[1].ink.x + texts[1].ink.width) << "the hint right of the figure";
        EXPECT_LT(texts[0].ink.y, texts[1].ink.y) << "and higher";
        EXPECT_GE(texts[0].ink.height, 10) << "a hint's cap holds the font's line";
    }
}
