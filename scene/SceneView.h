/// \file The view a scene is drawn on, as the scene and the main screen see it. No GL here.
#pragma once

#include "scene/GLViewDelegate.h"
#include "ui/View.h"

/// A view with a GL drawing surface and a frame timer that asks its delegate for each frame.
/// The application's GLView is the one there is; the scene needs no more of it than this.
class SceneView : public ui::View {
public:
    /// Draws and presents one frame now.
    virtual void drawView() = 0;
    /// Frames a second: the timer's interval becomes 1 / speed.
    virtual void setAnimationSpeed(float speed) = 0;
    /// Stores the interval and restarts the timer, also when it was stopped.
    virtual void setAnimationInterval(double seconds) = 0;
    virtual void startAnimation() = 0;
    virtual void stopAnimation() = 0;
    virtual void setDelegate(GLViewDelegate* delegate) = 0;
    /// Pixels of the drawing surface per point of the view.
    virtual double contentsScale() const = 0;
    /// Makes the view's GL context current, for GL state set between frames.
    virtual void makeContextCurrent() = 0;
    /// The frames from now on are drawn at `pixelsPerPoint` (at most contentsScale) and shown
    /// stretched to the view: binds a drawing surface of that size. False, with a log line, when
    /// it cannot be had; the frames stay at the scale they had.
    virtual bool setDrawnScale(double pixelsPerPoint) = 0;
};
