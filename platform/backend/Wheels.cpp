/// \file Wheel motion: a thrown wheel coasts and slows down, then springs to the nearest row.
#include "backend/Wheels.h"

#include "backend/Pointer.h"
#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "ui/PickerView.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>

namespace backend {

namespace {

constexpr double frameInterval = 1.0 / 60;
constexpr double friction = 3.5;     // per second: how fast a thrown wheel slows down
constexpr double springRate = 16;    // per second: how fast a wheel closes on its row
constexpr double slowEnough = 3;     // rows a second below which a coasting wheel picks its row
constexpr double clickTravel = 4;    // points a finger may move and still click
constexpr double speedSpan = 0.1;    // seconds of the finger's last movement that give a throw its speed
constexpr double topSpeed = 50;      // rows a second: the fastest a wheel is thrown

double now() { return foundation::clock().now(); }

long lastRow(ui::PickerView& picker, long component) { return std::max(0L, picker.numberOfRowsInComponent(component) - 1); }

} // namespace

ui::Rect Wheels::wheelRect(const ui::PickerView& picker, long component, long components)
{
    double width = picker.frame().width / static_cast<double>(std::max(1L, components));
    return {width * static_cast<double>(component), 0, width, picker.frame().height};
}

Wheels::Wheels() = default;

Wheels::~Wheels()
{
    if (timer_)
        timer_->invalidate();
}

bool Wheels::isInWindow(const ui::PickerView* picker) const { return window_ && holds(*window_, picker); }

const Wheels::Motion* Wheels::find(const ui::PickerView& picker, long component) const
{
    for (const Motion& m : motions_)
        if (m.picker == &picker && m.component == component)
            return &m;
    return nullptr;
}

Wheels::Motion& Wheels::motion(ui::PickerView& picker, long component)
{
    if (const Motion* m = find(picker, component))
        return const_cast<Motion&>(*m);
    picker.setMotion(self_);
    motions_.push_back({&picker, component, static_cast<double>(std::max(0L, picker.selectedRowInComponent(component))), 0, {}});
    return motions_.back();
}

double Wheels::position(ui::PickerView& picker, long component) const
{
    if (const Motion* m = find(picker, component))
        return m->position;
    return static_cast<double>(picker.selectedRowInComponent(component));
}

std::optional<long> Wheels::focusedComponent(const ui::PickerView& picker) const
{
    for (auto& [p, component] : focus_)
        if (p == &picker)
            return component;
    return std::nullopt;
}

void Wheels::press(ui::PickerView& picker, ui::Point point, double time)
{
    long components = picker.numberOfComponents();
    long component = static_cast<long>(point.x / wheelRect(picker, 0, components).width);
    if (component < 0 || component >= components || picker.numberOfRowsInComponent(component) == 0)
        return;
    Motion& m = motion(picker, component);
    m.velocity = 0;
    m.target.reset();
    held_ = Held{&picker, component, point.y, m.position, {{time, point.y}}};
    keepTicking();
}

void Wheels::drag(ui::Point point, double time)
{
    if (!held_ || !isInWindow(held_->picker))
        return;
    Motion& m = motion(*held_->picker, held_->component);
    std::vector<Sample>& recent = held_->recent;
    held_->travelled += std::abs(point.y - recent.back().y);
    recent.push_back({time, point.y});
    std::erase_if(recent, [&](const Sample& s) { return s.time < time - speedSpan; });
    m.position = std::clamp(held_->startPosition + (held_->startY - point.y) / rowHeight, -0.4,
                            lastRow(*held_->picker, held_->component) + 0.4);
    held_->picker->setNeedsDisplay();
}

void Wheels::release(ui::Point point, double time)
{
    if (!held_)
        return;
    drag(point, time);
    Held held = std::move(*held_);
    held_.reset();
    if (!isInWindow(held.picker))
        return;
    Motion& m = motion(*held.picker, held.component);
    if (held.travelled < clickTravel) {
        // A click: the row under the finger, read through the wheel's curve, comes to the band.
        double radius = held.picker->frame().height / 2;
        double offset = std::clamp((point.y - radius) / radius, -0.99, 0.99);
        double rows = std::asin(offset) * radius / rowHeight;
        m.velocity = 0;
        m.target = std::clamp(std::lround(held.startPosition + rows), 0L, lastRow(*held.picker, held.component));
    } else {
        // The speed of the finger's last movement, by the events' own times; a finger held
        // still before letting go throws nothing.
        const Sample& first = held.recent.front();
        const Sample& last = held.recent.back();
        double span = last.time - first.time;
        m.velocity = span > 0 ? std::clamp((first.y - last.y) / rowHeight / span, -topSpeed, topSpeed) : 0;
    }
    keepTicking();
}

void Wheels::scroll(ui::PickerView& picker, ui::Point point, int notches)
{
    long components = picker.numberOfComponents();
    long component = static_cast<long>(point.x / wheelRect(picker, 0, components).width);
    if (component < 0 || component >= components || picker.numberOfRowsInComponent(component) == 0)
        return;
    Motion& m = motion(picker, component);
    long from = m.target ? *m.target : std::lround(m.position);
    m.velocity = 0;
    m.target = std::clamp(from - notches, 0L, lastRow(picker, component));
    keepTicking();
}

void Wheels::moveFocus(ui::PickerView& picker, int by)
{
    long components = picker.numberOfComponents();
    if (components == 0)
        return;
    long current = focusedComponent(picker).value_or(0);
    std::erase_if(focus_, [&](auto& f) { return f.first == &picker || !isInWindow(f.first); });
    focus_.emplace_back(&picker, std::clamp(current + by, 0L, components - 1));
    picker.setNeedsDisplay();
    if (window_)
        window_->setFocus(&picker, focus_.back().second);
}

void Wheels::turnFocused(ui::PickerView& picker, int by)
{
    if (!focusedComponent(picker))
        moveFocus(picker, 0);
    long component = *focusedComponent(picker);
    long rows = picker.numberOfRowsInComponent(component);
    if (rows == 0)
        return;
    long row = std::clamp(picker.selectedRowInComponent(component) + by, 0L, rows - 1);
    // A key turns at once, so that Enter right after it reads the new row; the drawing follows
    // from where the wheel stood. The turn ends any motion of the wheel.
    double from = position(picker, component);
    if (row != picker.selectedRowInComponent(component))
        picker.userSelectRow(row, component);
    Motion& m = motion(picker, component);
    m.position = from;
    m.velocity = 0;
    m.target = picker.selectedRowInComponent(component);
    keepTicking();
}

void Wheels::stop(ui::PickerView& picker, long component)
{
    std::erase_if(motions_, [&](const Motion& m) { return m.picker == &picker && m.component == component; });
    if (held_ && held_->picker == &picker && held_->component == component)
        held_.reset();
    picker.setNeedsDisplay();
}

void Wheels::coast(Motion& m, double dt, double last)
{
    m.position += m.velocity * dt;
    m.velocity *= std::exp(-friction * dt);
    if (m.position < 0 || m.position > last || std::abs(m.velocity) < slowEnough)
        m.target = std::lround(std::clamp(m.position, 0.0, last));
}

long Wheels::restingRow(const Motion& m) const
{
    double last = static_cast<double>(lastRow(*m.picker, m.component));
    if (held_ && held_->picker == m.picker && held_->component == m.component)
        return std::lround(std::clamp(m.position, 0.0, last)); // where the finger holds it
    Motion coasting = m;
    while (!coasting.target) // as the ticks would run it; its speed is bounded, so this ends
        coast(coasting, frameInterval, last);
    return std::clamp(*coasting.target, 0L, static_cast<long>(last));
}

void Wheels::settle(ui::PickerView& picker)
{
    std::vector<long> moving;
    for (const Motion& m : motions_)
        if (m.picker == &picker)
            moving.push_back(m.component);
    for (long component : moving) {
        const Motion* m = find(picker, component);
        if (!m)
            continue; // an earlier wheel's report re-selected this one, which stopped it
        long row = restingRow(*m);
        stop(picker, component);
        settleOn(picker, component, row);
    }
}

void Wheels::settleOn(ui::PickerView& picker, long component, long row)
{
    // Only the user's own turn is reported, and only once it rests on a new row.
    if (row != picker.selectedRowInComponent(component))
        picker.userSelectRow(row, component);
}

void Wheels::keepTicking()
{
    if (timer_ && timer_->isValid())
        return;
    lastTick_ = now();
    timer_ = foundation::RunLoop::main().scheduleTimer(frameInterval, true, [this] { tick(); });
}

void Wheels::tick()
{
    double t = now();
    double dt = std::clamp(t - lastTick_, 0.0, 0.1);
    lastTick_ = t;
    if (held_ && !isInWindow(held_->picker))
        held_.reset();
    std::erase_if(motions_, [this](const Motion& m) { return !isInWindow(m.picker); });
    std::vector<std::pair<ui::PickerView*, std::pair<long, long>>> settled;
    for (Motion& m : motions_) {
        if (held_ && held_->picker == m.picker && held_->component == m.component)
            continue;
        double last = static_cast<double>(lastRow(*m.picker, m.component));
        if (!m.target)
            coast(m, dt, last);
        if (m.target) {
            double goal = static_cast<double>(std::clamp(*m.target, 0L, static_cast<long>(last)));
            m.position += (goal - m.position) * (1 - std::exp(-springRate * dt));
            if (std::abs(goal - m.position) < 0.01)
                settled.push_back({m.picker, {m.component, static_cast<long>(goal)}});
        }
        m.picker->setNeedsDisplay();
    }
    for (const auto& entry : settled) {
        ui::PickerView* picker = entry.first;
        const long component = entry.second.first, row = entry.second.second;
        // An earlier report may have re-selected this wheel, which ended its motion.
        if (!isInWindow(picker) || !find(*picker, component))
            continue;
        std::erase_if(motions_, [&](const Motion& m) { return m.picker == picker && m.component == component; });
        settleOn(*picker, component, row); // may reload wheels: after the erase
    }
    if (motions_.empty() && !held_ && timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

} // namespace backend
