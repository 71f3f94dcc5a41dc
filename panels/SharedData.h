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

private:
    int32_t solveFor_ = 0;
};

/// The resistor being edited: where its picker rows go, its value and tolerance, its label and name.
/// The slot operations do not check their pointer: store and read only after aiming.
class ResistorSharedData {
public:
    void setIntegerPtr(int32_t* slot) { integer_ = slot; }
    void setFractionPtr(int32_t* slot) { fraction_ = slot; }
    void setMagnitudePtr(int32_t* slot) { magnitude_ = slot; }
    void setTolerancePtr(int32_t* slot) { tolerance_ = slot; }
    void setInteger(int32_t row) { *integer_ = row; }
    void setFraction(int32_t row) { *fraction_ = row; }
    void setMagnitude(int32_t row) { *magnitude_ = row; }
    void setTolerance(int32_t row) { *tolerance_ = row; }
    int32_t getInteger() const { return *integer_; }
    int32_t getFraction() const { return *fraction_; }
    int32_t getMagnitude() const { return *magnitude_; }
    int32_t getTolerance() const { return *tolerance_; }

    void set_Tolerance(float percent) { _tolerance = percent; }
    float get_Tolerance() const { return _tolerance; }
    void set_Value(float ohms) { _value = ohms; }
    float get_Value() const { return _value; }

    ui::Label* resistorLabel() const { return resistorLabel_; }
    void setResistorLabel(ui::Label* label) { resistorLabel_ = label; }
    const std::string& resistorName() const { return resistorName_; }
    void setResistorName(const std::string& name) { resistorName_ = name; }

private:
    int32_t* integer_ = nullptr;
    int32_t* fraction_ = nullptr;
    int32_t* magnitude_ = nullptr;
    int32_t* tolerance_ = nullptr;
    float _tolerance = 0;
    float _value = 0;
    ui::Label* resistorLabel_ = nullptr; // a label of the main screen, which outlives every panel
    std::string resistorName_;
};
