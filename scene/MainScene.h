/// \file The main screen's scene: the two resistors, the spin, the camera and light, and the last frame drawn.
#pragma once

#include "scene/GLViewDelegate.h"
#include "scene/ResistorModel.h"
#include "ui/Geometry.h"

#include <array>
#include <memory>
#include <optional>

/// The delegate of the main screen's GL view. It owns the two resistor models, switches the
/// spin mode and the frame rate, sets up the camera and light whenever the view has made a
/// framebuffer, and draws both resistors on every frame that would differ from the last.
class MainScene : public GLViewDelegate {
public:
    MainScene() = default;
    /// Lets go of the view: its timer stops and no later frame reaches the models.
    ~MainScene() override;
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    /// Makes both models, each 1 kΩ at 5 %, with the spin off.
    void createScene();
    /// Becomes the delegate of `view` and starts its frames at 30 a second; with no view (none
    /// could be had) the scene keeps its state and draws nothing.
    void startFrames(SceneView* view);
    /// Draws one frame at once.
    void drawNow();

    void Set_Spin_Resistors(int spin);
    int Get_Spin_Resistors() const;
    void setupView(SceneView* view) override;
    void setPerspectiveView();
    bool drawView(SceneView* view) override;
    /// True out of the spin when the scene as it now stands, with the turns set for the next
    /// frame, is the one drawn last: until something sets a colour, the spin or the framebuffer,
    /// every frame would repeat it.
    bool nextFramesRepeat(const SceneView* view) const override;

    /// None before createScene.
    ResistorModel* r1Model() const { return r1Model_.get(); }
    ResistorModel* r2Model() const { return r2Model_.get(); }

    /// The spin's working state, for tests that stage a frame: the angle in degrees (not
    /// wrapped) and the clock reading of the previous frame, 0 before the first.
    float spinAngle() const { return spinAngle_; }
    void setSpinAngle(float degrees) { spinAngle_ = degrees; }
    double lastFrameTime() const { return lastFrameTime_; }
    void setLastFrameTime(double seconds) { lastFrameTime_ = seconds; }

private:
    /// The viewport over the view's bounds at `pixelsPerPoint`.
    void setViewport(double pixelsPerPoint);

    // What decides the picture of one resistor: its place, its turn and its colours. Its value
    // is not drawn; compared, a value that is not a number would never equal itself.
    struct DrawnResistor {
        ResistorModel::Vector position, rotation;
        ResistorModel::Colour body, lead;
        std::array<ResistorModel::Colour, 5> bands;
        explicit DrawnResistor(const ResistorModel& model);
        bool operator==(const DrawnResistor&) const = default;
    };
    // What decides the picture of a frame; a frame that would repeat the last one is not drawn.
    struct DrawnScene {
        DrawnResistor r1, r2;
        float clearAlpha;
        bool operator==(const DrawnScene&) const = default;
    };

    /// What the next frame would show.
    DrawnScene sceneNow() const;

    SceneView* view_ = nullptr; // the view drawn on, not owned
    std::unique_ptr<ResistorModel> r1Model_;
    std::unique_ptr<ResistorModel> r2Model_;
    bool spinResistors = false;
    float spinAngle_ = 0;
    double lastFrameTime_ = 0;
    ui::Rect viewportRect;    // the GL view's bounds in points
    double viewportScale = 1; // pixels per point of the GL view's layer
    double drawnScale_ = 1;   // pixels per point the viewport now has
    float clearAlpha = 0;     // of the clear colour now set
    std::optional<DrawnScene> lastDrawnScene; // none before the first frame into this framebuffer
};
