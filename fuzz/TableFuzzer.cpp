/// \file The fuzz input as every value table, through the picker: it opens on the closest
/// entry, its wheels are turned and Done is pressed.
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "fuzz/FuzzResources.h"
#include "panels/ResistorPickerController.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdlib>

namespace {

foundation::ManualClock clock_;
FuzzResources* resources;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    foundation::setClock(&clock_);
    foundation::setLogSink([](const std::string&) {});
    static FuzzResources copy; // a static, so that its folder goes at the exit
    resources = &copy;
    return 0;
}

// The input: the resistor's value and tolerance, up to eight turns of a wheel, then the table
// that stands for every table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const float value = input.ConsumeFloatingPoint<float>();
    const float tolerance = input.ConsumeBool() ? 5.0f : input.ConsumeFloatingPoint<float>();
    std::array<std::pair<long, long>, 8> turns{};
    const size_t turnCount = input.ConsumeIntegralInRange<size_t>(0, turns.size());
    for (size_t i = 0; i < turnCount; ++i)
        turns[i] = {input.ConsumeIntegralInRange<long>(0, 3), input.ConsumeIntegralInRange<long>(0, 200)};
    const std::string table = input.ConsumeRemainingBytesAsString();
    for (int32_t magnitudeRow = 0; magnitudeRow < 3; ++magnitudeRow) {
        for (int32_t toleranceRow = 0; toleranceRow < int32_t(panels::toleranceRows().size()); ++toleranceRow)
            resources->replace(panels::rowRule(magnitudeRow, toleranceRow), reinterpret_cast<const uint8_t*>(table.data()),
                               table.size());
    }

    ui::Label label;
    std::array<int32_t, 4> slots{};
    auto record = std::make_shared<ResistorSharedData>();
    record->setResistorLabel(&label);
    record->setIntegerPtr(&slots[0]);
    record->setFractionPtr(&slots[1]);
    record->setMagnitudePtr(&slots[2]);
    record->setTolerancePtr(&slots[3]);
    record->setResistorName("R1");
    record->set_Tolerance(tolerance);
    record->set_Value(value);
    {
        auto controller = std::make_shared<ResistorPickerController>();
        controller->setResistorData(record);
        controller->view();
        ui::PickerView& picker = *controller->picker;
        for (size_t i = 0; i < turnCount; ++i) {
            auto [component, row] = turns[i];
            long rows = picker.numberOfRowsInComponent(component);
            if (rows > 0)
                picker.userSelectRow(row % rows, component);
        }
        controller->donePressed(nullptr);
        foundation::RunLoop::main().advance(clock_, 1);
    }
    foundation::RunLoop::main().removeAllTimers();
    resources->restore();
    return 0;
}
