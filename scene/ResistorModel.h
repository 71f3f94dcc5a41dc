/// \file One resistor of the scene (interim: value and tolerance only, colours follow).
#pragma once

class ResistorModel {
public:
    ResistorModel(float, float, float) {}
    void setToleranceBand(bool fivePercent) { tolerance_ = fivePercent ? 5.0f : 1.0f; }
    void setValue(float ohms) { value_ = ohms; }
    float value() const { return value_; }
    float tolerance() const { return tolerance_; }

private:
    float value_ = 1000;
    float tolerance_ = 5;
};
