/// \file The main screen's scene side: the two resistors and the spin mode.
#include "calc/MainViewController.h"

#include "scene/ResistorModel.h"

void MainViewController::createScene()
{
    r1Model = std::make_unique<ResistorModel>(1.0f, 290.0f, -2895.0f);
    r2Model = std::make_unique<ResistorModel>(1.0f, -240.0f, -2895.0f);
    spinResistors = false;
}

void MainViewController::startFrames() {}

void MainViewController::drawSceneNow() {}

void MainViewController::Set_Spin_Resistors(int spin) { spinResistors = spin != 0; }

int MainViewController::Get_Spin_Resistors() const { return spinResistors ? 1 : 0; }
