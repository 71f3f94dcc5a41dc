/// \file The main screen: its figures, the per-resistor selection state, the solve-for state,
/// and the records it hands to the pop-up panels.
#pragma once

#include "calc/circuit/CircuitController.h"
#include "calc/circuit/CircuitStrip.h"
#include "calc/DividerArithmetic.h"
#include "calc/parts/BestPairsController.h"
#include "calc/parts/PartsStrip.h"
#include "panels/PanelDelegates.h"
#include "panels/SharedData.h"
#include "scene/MainScene.h"
#include "ui/Label.h"
#include "ui/Commands.h"
#include "ui/TextSource.h"
#include "ui/ViewController.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SceneView;

class MainViewController : public ui::ViewController,
                           public KeypadControllerDelegate,
                           public ResistorPickerControllerDelegate,
                           public SolveControllerDelegate,
                           public BestPairsControllerDelegate,
                           public CircuitControllerDelegate,
                           public ui::TextSource,
                           public ui::CommandSource {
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
    /// A picker left with Cancel changes nothing, not even what was to be computed.
    void pickerCancelled() override;
    void solveControllerDone() override;
    /// Leaving the selector without a choice takes back the edit that brought it up: nothing is
    /// computed anew, and the computed figure stays the one computed.
    void solveControllerCancelled() override;
    /// Takes the pair chosen on the best-pairs panel, if any, into R1 and R2 and computes Vout.
    void bestPairsDone() override;

    // From a computed value to parts one can buy.
    /// Opens the best-pairs panel for the Vin and Vout the fields hold.
    void pairsPressed(ui::Control* sender);
    /// Takes the nearest standard value below (tag 0) or above (tag 1) the computed resistor
    /// into its field, as if picked, and computes Vout.
    void nearestPressed(ui::Control* sender);
    /// Puts `value` into resistor `resistor` (0 R1, 1 R2) as the picker would: its text and
    /// its four row slots. The next solve gives the model its value and bands.
    void takePart(int resistor, const parts::Part& value);
    /// The strip below the figures: the standard values, the worst-case powers, the sentence.
    const PartsStrip& partsStrip() const { return partsStrip_; }

    // The divider in its circuit.
    /// Opens the circuit panel: load, mode, reference, pin current, derating, package.
    void circuitPressed(ui::Control* sender);
    /// Computes again with the settings the panel leaves; a change of them can be taken back.
    void circuitDone() override;
    /// The strip of the circuit's figures under the parts strip's.
    const CircuitStrip& circuitStrip() const { return circuitStrip_; }

    /// Opens the help panel: the keys of every panel, the program's name and version.
    void helpPressed(ui::Control* sender);

    void selectWhatToSolveFor();

    /// Back to the first screen: every figure not given, both resistors as they started,
    /// nothing computed. Undoable.
    void startOver();
    /// Takes back the last completed input (a keypad's or a picker's Done, a selector's choice,
    /// a part taken in, a start over): the figures, and the wanted Vout, as they were before it.
    /// Nothing when there is none.
    void undo();
    /// Gives back what the last undo took, and so on back to the latest input; any new input
    /// ends that.
    void redo();
    void clearHighsAndLows();
    void solve();
    void showCurrentGivenVin(float vin, float r1, float r2);
    void showPowerGivenVin(float vin, float r1, float r2);

    /// The result for the clipboard: every figure shown, one a line (see resultText).
    std::string copiedText() const override;
    /// The figure a value field shows, exactly as shown, for `field` or a view in it.
    std::string copiedTextOf(const ui::View& field) const override;
    /// That figure's number alone, in volts or ohms ("8.163" of "Vout: 8.163V").
    std::string copiedNumberOf(const ui::View& field) const override;

    /// A value field's menu: Compute this, where the other three hold figures and the field is
    /// not the one computed already; another control's: nothing. The background's (`view`
    /// none): Undo, Redo, Start over, Help. Nothing at all while a panel is up.
    std::vector<ui::Command> commandsAt(const ui::View* view) override;
    /// Computes `quantity` from the other three from now on, as the selector's choice would;
    /// undoable.
    void compute(int32_t quantity);

    // Presenting the panels; virtual so that a screen test can watch what gets presented.
    virtual void showKeypad();
    virtual void showResistorPicker();
    virtual void showSolveKeypad();
    virtual void showBestPairs();
    virtual void showCircuit();
    virtual void showHelp();

    // The scene side, kept by the scene object, which is the GL view's delegate: the spin mode,
    // the camera and light, one frame of both resistors, and the two resistor models.
    void Set_Spin_Resistors(int spin) { scene_.Set_Spin_Resistors(spin); }
    int Get_Spin_Resistors() const { return scene_.Get_Spin_Resistors(); }
    void setupView(SceneView* view) { scene_.setupView(view); }
    void setPerspectiveView() { scene_.setPerspectiveView(); }
    bool drawView(SceneView* view) { return scene_.drawView(view); }
    ResistorModel* r1Model() const { return scene_.r1Model(); }
    ResistorModel* r2Model() const { return scene_.r2Model(); }
    MainScene& scene() { return scene_; }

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
    std::shared_ptr<ui::ViewController> bestPairsController;
    std::shared_ptr<ui::ViewController> circuitController;
    std::shared_ptr<ui::ViewController> helpController;
    std::shared_ptr<KeypadSharedData> keypadData;
    std::shared_ptr<ResistorSharedData> resistorData;
    std::shared_ptr<SolveSharedData> solveData;
    std::shared_ptr<BestPairsSharedData> pairsData;
    std::shared_ptr<CircuitSharedData> circuitData;

    // Outlets into the view tree that the layout made.
    SceneView* glView = nullptr; // the GLView of the layout, or none where no GL context can be had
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
    ui::Label* wantedLabel = nullptr; // the wanted Vout and the error against it, while one is kept

private:
    /// What an input changes, kept to take it back: what every view of the layout shows, the
    /// row slots, the solve-for state, the scene's models, the parts strip's values and the
    /// circuit's settings.
    struct Snapshot {
        struct Shown {
            std::string text;
            ui::Color color;
            bool hidden;
            bool operator==(const Shown&) const = default;
        };
        std::vector<Shown> views; // of shownViews_
        std::array<int32_t, 2> integerIndex, fractionIndex, magnitudeIndex, toleranceIndex;
        int32_t solvingFor, showSolveController;
        ResistorModel r1, r2;
        int spin;
        parts::NearestValues nearest;
        std::optional<std::string> wantedVout;
        std::string wantedShownWith;
        CircuitSettings circuit;
        /// Whether the two show the same figures from the same choices; the models and the
        /// selector flag follow from those.
        bool sameFigures(const Snapshot& other) const;
    };
    /// Every label and control of the layout, as loaded: what an input may change.
    void findShownViews(ui::View& view);
    Snapshot snapshot() const;
    void restore(const Snapshot& state);
    /// A panel's input starts: the state to go back to if it completes.
    void beginInput() { beforeInput_ = snapshot(); }
    /// The input was completed: it becomes a step to take back, when it changed the figures.
    void recordInput();
    /// The input was left: all is as before it.
    void takeBackInput();
    /// A new input to take back; it clears what can be redone.
    void remember(Snapshot state);
    /// `state` on top of `steps`, the oldest let go beyond the bound.
    static void keep(std::vector<Snapshot>& steps, Snapshot state);
    /// Back to the state on top of `from`; the state now goes on top of `to`.
    void step(std::vector<Snapshot>& from, std::vector<Snapshot>& to);

    std::vector<ui::View*> shownViews_;
    std::optional<Snapshot> firstScreen_; // from the view's load on
    std::optional<Snapshot> beforeInput_; // while a panel's input is under way
    std::vector<Snapshot> history_;       // the inputs to take back, the latest last
    std::vector<Snapshot> redoable_;      // what undo took, the latest taken last

    MainScene scene_; // destroyed first, as the screen goes: no frame outlives the models

    /// The keyboard's focus on `view` (none: left where it is); a panel opened from there gives
    /// it back there when it closes.
    void focusOn(ui::View* view);
    /// The value label of the quantity computed, if one is chosen.
    ui::Label* computedLabel() const;
    /// A screen reader hears "computed" after the computed field's name: derived from
    /// solvingFor after each calculation and each undo or redo.
    void markComputed();
    /// After a calculation the focus goes to the computed field, where a screen reader speaks it.
    void focusResult();
    /// Whether a panel covers the main screen, or is on its way up or down.
    bool panelIsUp();

    void openKeypad(int32_t quantity, ui::Label* label, const char* name);
    void openResistorPicker(int32_t quantity, int resistor, ui::Label* label, const char* name, const ResistorModel& model);
    /// After a calculation: the sentence when no divider can meet the inputs, the worst-case
    /// powers, and for a computed resistor the standard values beside it.
    void showPartsGiven(float vin, float vout, float r1, float r2);
    /// Before one: all of that hidden.
    void clearParts();

    PartsStrip partsStrip_;

    /// The Vout label's text as given, kept when a standard value or a best pair is taken in and
    /// Vout is computed from it: what Vout was meant to be. It stands while the Vout label shows
    /// what was last computed with it (`wantedShownWith_`); a Vout given anew replaces it.
    std::optional<std::string> wantedVout_;
    std::string wantedShownWith_;
    /// The wanted Vout, if it still stands.
    const std::optional<std::string>& wantedVout();
    /// Keeps the Vout wanted now, before a part taken in makes Vout a computed figure.
    void keepWantedVout();

    CircuitStrip circuitStrip_;
};
