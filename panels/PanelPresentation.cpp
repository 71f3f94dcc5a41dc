/// \file Presenting the panels over the main screen (the panels themselves follow).
#include "calc/MainViewController.h"

void MainViewController::showKeypad() {}

void MainViewController::showResistorPicker() {}

void MainViewController::showSolveKeypad() {}
