/// \file The records through which the main screen and its panels talk.
#pragma once

#include <cstdint>
#include <string>

namespace ui {
class Label;
}

/// The label that receives a typed voltage, and the voltage's name ("Vin" or "Vout").
class KeypadSharedData {
public:
    ui::Label* voltage() const { return voltage_; }
    void setVoltage(ui::Label* label) { voltage_ = label; }
    const std::string& voltageName() const { return voltageName_; }
    void setVoltageName(const std::string& name) { voltageName_ = name; }

private:
    ui::Label* voltage_ = nullptr; // a label of the main screen, which outlives every panel
    std::string voltageName_;
};

/// The solve-for code last chosen on the selector.
class SolveSharedData {
public:
    void setSolveForAttribute(int32_t code) { solveFor_ = code; }
    int32_t getSolveForAttribute() const { return solveFor_; }
    /// The quantity the main screen computes as the selector opens (5, SolveForUnset: none yet),
    /// which the selector marks.
    void setComputedNow(int32_t code) { computedNow_ = code; }
    int32_t computedNow() const { return computedNow_; }

private:
    int32_t solveFor_ = 0;
    int32_t computedNow_ = 5; // SolveForUnset
};

/// The resistor being edited: where its picker rows go, its value and tolerance, its label and name.
/// The slot operations do not check their pointer: store and read only after aiming.
class ResistorSharedData {
public:
    void setIntegerPtr(int32_t* slot) { integerSlot_ = slot; }
    void setFractionPtr(int32_t* slot) { fractionSlot_ = slot; }
    void setMagnitudePtr(int32_t* slot) { magnitudeSlot_ = slot; }
    void setTolerancePtr(int32_t* slot) { toleranceSlot_ = slot; }
    void setInteger(int32_t row) { *integerSlot_ = row; }
    void setFraction(int32_t row) { *fractionSlot_ = row; }
    void setMagnitude(int32_t row) { *magnitudeSlot_ = row; }
    void setTolerance(int32_t row) { *toleranceSlot_ = row; }
    int32_t getInteger() const { return *integerSlot_; }
    int32_t getFraction() const { return *fractionSlot_; }
    int32_t getMagnitude() const { return *magnitudeSlot_; }
    int32_t getTolerance() const { return *toleranceSlot_; }

    void set_Tolerance(float percent) { tolerance_ = percent; }
    float get_Tolerance() const { return tolerance_; }
    void set_Value(float ohms) { value_ = ohms; }
    float get_Value() const { return value_; }

    ui::Label* resistorLabel() const { return resistorLabel_; }
    void setResistorLabel(ui::Label* label) { resistorLabel_ = label; }
    const std::string& resistorName() const { return resistorName_; }
    void setResistorName(const std::string& name) { resistorName_ = name; }

private:
    int32_t* integerSlot_ = nullptr;
    int32_t* fractionSlot_ = nullptr;
    int32_t* magnitudeSlot_ = nullptr;
    int32_t* toleranceSlot_ = nullptr;
    float tolerance_ = 0;
    float value_ = 0;
    ui::Label* resistorLabel_ = nullptr; // a label of the main screen, which outlives every panel
    std::string resistorName_;
};
