/// \file What the GL view asks of whoever draws on it. No GL here: the drawer sees the view as a SceneView.
#pragma once

class SceneView;

/// The operations a GL view sends its delegate.
class GLViewDelegate {
public:
    virtual ~GLViewDelegate() = default;
    /// Draws the whole frame; the view's framebuffer is bound. Returns false when the frame would
    /// be the one drawn last and the framebuffer was left as it was (its backing is retained),
    /// so that there is nothing new to present.
    virtual bool drawView(SceneView* view) = 0;
    /// Asked after a frame timer's tick drew nothing: true when every later frame would repeat
    /// that one too until something other than the clock changes (the picture is at rest), so
    /// that the timer need not wake the process for them. False unless a delegate knows better.
    virtual bool nextFramesRepeat(const SceneView*) const { return false; }
    /// The view has made a complete framebuffer: set viewport, projection and fixed state.
    virtual void setupView(SceneView* view) = 0;
};
