/// \file What a picture costs with a long text on a label: the keypad's display when thousands of
/// digits are typed, and a text wrapped over the lines of a label.
#include "backend/Look.h"
#include "ui/Label.h"
#include "ui/Window.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <string>

namespace {

void drawLabel(benchmark::State& state, const std::shared_ptr<ui::Label>& label)
{
    ui::Window window{ui::Rect{0, 0, 320, 480}};
    window.addSubview(label);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 2, 2);
    backend::Look look;
    for (auto _ : state) {
        look.draw(cr, window, {0, 0, 320, 480});
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.SetComplexityN(state.range(0));
}

void oneLineLabel(benchmark::State& state)
{
    // The keypad's display.
    auto label = std::make_shared<ui::Label>(ui::Rect{20, 72, 280, 56});
    label->setFontSize(40);
    label->setBold(true);
    label->setAlignment(ui::TextAlignment::Right);
    label->setText(std::string(static_cast<size_t>(state.range(0)), '7'));
    drawLabel(state, label);
}
BENCHMARK(oneLineLabel)->RangeMultiplier(10)->Range(10, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void wrappedLabel(benchmark::State& state)
{
    auto label = std::make_shared<ui::Label>(ui::Rect{10, 100, 300, 90});
    label->setNumberOfLines(0);
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(0)))
        text += "Vout: 1 ";
    label->setText(text);
    drawLabel(state, label);
}
BENCHMARK(wrappedLabel)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
