/// \file Lazy view loading.
#include "ui/ViewController.h"

#include "ui/LayoutLoader.h"

namespace ui {

ViewController::ViewController(std::string nibName) : nibName_(std::move(nibName)) {}

ViewController::~ViewController()
{
    // The view's controls and data sources call this controller: the view leaves the screen with it.
    if (view_)
        view_->removeFromSuperview();
}

View* ViewController::view() { return sharedView().get(); }

std::shared_ptr<View> ViewController::sharedView()
{
    if (!view_) {
        view_ = loadLayout(nibName_, *this);
        viewDidLoad();
    }
    return view_;
}

const ViewController::Outlet* ViewController::outletNamed(const std::string& name) const
{
    auto it = outlets_.find(name);
    return it == outlets_.end() ? nullptr : &it->second;
}

const Control::Action* ViewController::actionNamed(const std::string& selector) const
{
    auto it = actions_.find(selector);
    return it == actions_.end() ? nullptr : &it->second;
}

} // namespace ui
