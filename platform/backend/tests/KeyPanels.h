/// \file A test fixture: a window with a main view and panels of named buttons that write down
/// which of them a key pressed, and of pickers.
#pragma once

#include "backend/Keys.h"
#include "backend/Wheels.h"
#include "ui/Control.h"
#include "ui/PickerView.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class KeyPanels {
public:
    explicit KeyPanels(backend::KeyMap keys) : keyboard(std::move(keys), wheels) { window.addSubview(main); }

    /// A panel over the main view, above those before it, holding buttons of these names.
    std::shared_ptr<ui::View> panel(const std::vector<std::string>& names)
    {
        auto panel = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 460});
        for (const auto& name : names)
            panel->addSubview(button(name));
        main->addSubview(panel);
        return panel;
    }

    /// A picker named `name` on `panel`, after its buttons: the focus moves over it too.
    void addPicker(ui::View& panel, const std::string& name)
    {
        auto picker = std::make_shared<ui::PickerView>(ui::Rect{0, 100, 320, 216});
        picker->setName(name);
        panel.addSubview(picker);
    }

    /// A button of the main view itself, smaller than it, above its other views.
    std::shared_ptr<ui::Button> mainButton(const std::string& name)
    {
        auto made = button(name);
        main->addSubview(made);
        return made;
    }

    /// A button of the window's own, beside the main view, as the title strip's menu button is.
    std::shared_ptr<ui::Button> windowButton(const std::string& name)
    {
        auto made = button(name);
        window.addSubview(made);
        return made;
    }

    /// Presses the key named `keyName`: the name of the button it pressed, or "" for none.
    std::string press(const std::string& keyName)
    {
        pressed_.clear();
        auto key = backend::keyNamed(keyName);
        EXPECT_TRUE(key) << keyName;
        bool used = key && keyboard.type(window, *key);
        EXPECT_EQ(used, !pressed_.empty()) << keyName;
        return pressed_.empty() ? "" : pressed_.front();
    }

    /// The buttons that fired since the last `press`, in order.
    const std::vector<std::string>& fired() const { return pressed_; }

    ui::Window window{ui::Rect{0, 0, 320, 480}};
    std::shared_ptr<ui::View> main = std::make_shared<ui::View>(ui::Rect{0, 20, 320, 460});

    backend::Wheels wheels;
    backend::Keyboard keyboard;

private:
    std::shared_ptr<ui::Button> button(const std::string& name)
    {
        auto button = std::make_shared<ui::Button>(ui::Rect{0, 0, 10, 10});
        button->setName(name);
        button->addAction(ui::ControlEvent::TouchUpInside, [this, name](ui::Control*) { pressed_.push_back(name); });
        return button;
    }

    std::vector<std::string> pressed_;
};
