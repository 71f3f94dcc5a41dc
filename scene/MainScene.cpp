/// \file The main screen's scene: the two resistors, the camera and light, the frame step and the spin.
#include "scene/MainScene.h"

#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "scene/SceneView.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// tan 7.3333°: a horizontal field of view of 14.667°, whatever the view's shape.
constexpr float size = 0.1286943256855011f;
constexpr float nearPlane = 1, farPlane = 6000;
constexpr double spinDegreesPerSecond = 50;
constexpr float spinFramesPerSecond = 30, stillFramesPerSecond = 2;

} // namespace

MainScene::DrawnResistor::DrawnResistor(const ResistorModel& model)
    : position(model.position()), rotation(model.rotation()), body(model.bodyColour()), lead(model.leadColour()),
      bands{model.bandColour(1), model.bandColour(2), model.bandColour(3), model.bandColour(4), model.bandColour(5)}
{
}

void MainScene::createScene()
{
    r1Model_ = std::make_unique<ResistorModel>(1.0f, 290.0f, -2895.0f);
    r2Model_ = std::make_unique<ResistorModel>(1.0f, -240.0f, -2895.0f);
    spinResistors = false;
}

void MainScene::startFrames(SceneView* view)
{
    view_ = view;
    if (!view_)
        return;
    view_->setDelegate(this);
    view_->setAnimationInterval(1.0 / 30.0);
    view_->startAnimation();
}

void MainScene::drawNow()
{
    if (view_)
        view_->drawView();
}

// The view may outlive this scene in someone else's hands: no later frame may reach the models.
MainScene::~MainScene()
{
    if (view_) {
        view_->stopAnimation();
        view_->setDelegate(nullptr);
    }
    r1Model_.reset();
    r2Model_.reset();
}

void MainScene::Set_Spin_Resistors(int spin)
{
    spinResistors = spin != 0;
    if (!view_)
        return;
    view_->setAnimationSpeed(spinResistors ? spinFramesPerSecond : stillFramesPerSecond);
    view_->makeContextCurrent();
    clearAlpha = spinResistors ? 0.9f : 0.0f;
    glClearColor(0, 0, 0, clearAlpha);
}

int MainScene::Get_Spin_Resistors() const { return spinResistors ? 1 : 0; }

void MainScene::setupView(SceneView* view)
{
    viewportRect = view->bounds();
    viewportRect.y = view->bounds().height - viewportRect.height;
    viewportScale = view->contentsScale();

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1}, diffuse[] = {0.9f, 0.9f, 0.9f, 1}, specular[] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 90);
    setPerspectiveView();
    drawnScale_ = viewportScale;
    view->setDrawnScale(drawnScale_);
    clearAlpha = 0;
    glClearColor(0, 0, 0, clearAlpha);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_COLOR_MATERIAL);
    lastDrawnScene.reset(); // a new framebuffer holds no frame yet
}

void MainScene::setPerspectiveView()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    foundation::log("Size: %f, boundsWidth: %f, boundsHeight: %f", double(size), viewportRect.width,
                    viewportRect.height);
    const double aspect = viewportRect.width / viewportRect.height;
    glFrustumf(-size, size, float(-size / aspect), float(size / aspect), nearPlane, farPlane);
    setViewport(viewportScale);
    glMatrixMode(GL_MODELVIEW);
}

void MainScene::setViewport(double pixelsPerPoint)
{
    // The bounds are in points; GL counts the layer's pixels, rounded as the layer rounds them.
    glViewport(GLint(std::lround(viewportRect.x * pixelsPerPoint)), GLint(std::lround(viewportRect.y * pixelsPerPoint)),
               GLsizei(std::lround(viewportRect.width * pixelsPerPoint)),
               GLsizei(std::lround(viewportRect.height * pixelsPerPoint)));
}

bool MainScene::drawView(SceneView* view)
{
    // The framebuffer keeps its last frame, so a frame that would repeat it costs nothing: a
    // still scene redraws only when a colour, a turn or the clear colour changes.
    DrawnScene scene = sceneNow();
    const bool changed = scene != lastDrawnScene;
    if (changed) {
        // Tumbling resistors show no detail finer than a point: drawn at about one pixel a point
        // into a framebuffer of that size and stretched by a whole factor (exact, and the same
        // wherever a redraw is cut), they cost a quarter of the clear, the raster and the
        // read-back at scale 2. Standing still, they are drawn at the full scale again.
        const double scale = spinResistors ? viewportScale / std::max(1.0, std::floor(viewportScale)) : viewportScale;
        if (scale != drawnScale_ && view->setDrawnScale(scale)) {
            drawnScale_ = scale;
            setViewport(scale);
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        r1Model_->draw();
        r2Model_->draw();
        lastDrawnScene = std::move(scene);
    }

    // The spin follows clock time, so a late or an extra frame does not change its speed.
    if (lastFrameTime_ != 0) {
        const double now = foundation::clock().now();
        spinAngle_ = spinResistors ? float(double(spinAngle_) + spinDegreesPerSecond * (now - lastFrameTime_)) : 0.0f;
    }
    lastFrameTime_ = foundation::clock().now();
    const float a = spinAngle_;
    r1Model_->setRotation(0, a, 2 * a);
    r2Model_->setRotation(a, a / 2, a / 3);
    return changed;
}

bool MainScene::nextFramesRepeat(const SceneView*) const { return !spinResistors && sceneNow() == lastDrawnScene; }

MainScene::DrawnScene MainScene::sceneNow() const
{
    return {DrawnResistor(*r1Model_), DrawnResistor(*r2Model_), clearAlpha};
}
