/// \file The panels' slide-out and its end.
#include "panels/Panel.h"

void Panel::releasePseudoModal(const std::string&, bool, void*)
{
    if (isViewLoaded())
        view()->removeFromSuperview();
}

void Panel::slideOutTo(const ui::Rect& frame)
{
    ui::View::beginAnimations();
    ui::View::setAnimationDuration(slideDuration);
    ui::View::setAnimationDelegate(shared_from_this());
    // The animation keeps this panel alive until this call has been made.
    ui::View::setAnimationDidStopSelector(
        [this](const std::string& animationID, bool finished, void* context) { releasePseudoModal(animationID, finished, context); });
    view()->setFrame(frame);
    ui::View::commitAnimations();
}

void Panel::slideOutToScreenBottom()
{
    const ui::Rect& p = view()->frame();
    slideOutTo({p.x, 480, p.width, p.height});
}
