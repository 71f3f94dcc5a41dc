/// \file The main screen: its figures, the per-resistor selection state, the solve-for state,
/// and the records it hands to the pop-up panels.
#pragma once

#include "app/GLView.h"
#include "calc/DividerArithmetic.h"
#include "panels/PanelDelegates.h"
#include "scene/ResistorModel.h"
#include "panels/SharedData.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class MainViewController : public ui::ViewController,
                           public GLViewDelegate,
                           public KeypadControllerDelegate,
                           public ResistorPickerControllerDelegate,
                           public SolveControllerDelegate {
public:
    MainViewController();
    ~MainViewController() override;

    void viewDidLoad() override;

    // The four tappable fields.
    void VinPressed(ui::Control* sender);
    void VoutPressed(ui::Control* sender);
    void r1Pressed(ui::Control* sender);
    void r2Pressed(ui::Control* sender);

    // What the panels report when they start to slide out.
    void keypadDone() override;
    void pickerDone() override;
    void solveControllerDone() override;

    void selectWhatToSolveFor();
    void clearHighsAndLows();
    void solve();
    void showCurrentGivenVin(float vin, float r1, float r2);
    void showPowerGivenVin(float vin, float r1, float r2);

    // Presenting the panels; virtual so that a screen test can watch what gets presented.
    virtual void showKeypad();
    virtual void showResistorPicker();
    virtual void showSolveKeypad();

    // The scene side: the spin mode, the camera and light, and one frame of both resistors.
    void Set_Spin_Resistors(int spin);
    int Get_Spin_Resistors() const;
    void setupView(GLView* view) override;
    void setPerspectiveView();
    bool drawView(GLView* view) override;

    // Per-resistor row slots, element 0 for R1 and 1 for R2, written by the picker.
    std::array<int32_t, 2> integerIndex{};
    std::array<int32_t, 2> fractionIndex{};
    std::array<int32_t, 2> magnitudeIndex{};
    std::array<int32_t, 2> toleranceIndex{};
    int32_t solvingFor = SolveForUnset;
    int32_t showSolveController = 0;

    // The panels last presented, and the records handed to them.
    std::shared_ptr<ui::ViewController> keypadController;
    std::shared_ptr<ui::ViewController> resistorPickerController;
    std::shared_ptr<ui::ViewController> solveController;
    std::shared_ptr<KeypadSharedData> keypadData;
    std::shared_ptr<ResistorSharedData> resistorData;
    std::shared_ptr<SolveSharedData> solveData;

    // Outlets into the view tree that the layout made.
    GLView* glView = nullptr;
    ui::Label* r1_value = nullptr;
    ui::Label* r2_value = nullptr;
    ui::Label* vInLabel = nullptr;
    ui::Label* vOutLabel = nullptr;
    ui::Label* vOutHi = nullptr;
    ui::Label* vOutLo = nullptr;
    ui::Label* vInHi = nullptr;
    ui::Label* vInLo = nullptr;
    ui::Label* voltageInstructions = nullptr;
    ui::Label* resistorInstructions = nullptr;
    ui::Label* currentLabel = nullptr;
    ui::Label* powerLabel = nullptr;

    // The scene, owned by this screen: the two resistors, the spin and the camera's viewport.
    std::unique_ptr<ResistorModel> r1Model;
    std::unique_ptr<ResistorModel> r2Model;
    bool spinResistors = false;
    float spinAngle = 0;      // degrees, not wrapped
    double lastFrameTime = 0; // clock reading at the previous frame; 0 before the first
    ui::Rect viewportRect;    // the GL view's bounds in points
    double viewportScale = 1; // pixels per point of the GL view's layer
    float clearAlpha = 0;     // of the clear colour now set

private:
    // What decides the picture of a frame; a frame that would repeat the last one is not drawn.
    struct DrawnScene {
        ResistorModel r1, r2;
        float clearAlpha;
        bool operator==(const DrawnScene&) const = default;
    };
    std::optional<DrawnScene> lastDrawnScene; // none before the first frame into this framebuffer

    void createScene();
    void startFrames();
    void drawSceneNow();
    void destroyScene();
    void openKeypad(int32_t quantity, ui::Label* label, const char* name);
    void openResistorPicker(int32_t quantity, int resistor, ui::Label* label, const char* name, const ResistorModel& model);
};
