/// \file The one clock that the whole program reads, and a manual clock for tests and the driver.
#pragma once

namespace foundation {

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since the reference date, 2001-01-01 00:00:00 UTC.
    virtual double now() const = 0;
};

/// The wall clock.
class SystemClock final : public Clock {
public:
    double now() const override;
};

/// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 1000.0) : now_(start) {}
    double now() const override { return now_; }
    void setNow(double seconds) { now_ = seconds; }

private:
    double now_;
};

/// The clock every time source reads; the system clock unless another one was installed.
Clock& clock();
/// Installs `clock` (not owned) for the whole process; nullptr goes back to the system clock.
void setClock(Clock* clock);

/// While it lives, the process-wide clock stands still at the moment the freeze began, so that
/// what is drawn as one frame is drawn at one instant.
class ClockFreeze final : public Clock {
public:
    ClockFreeze() : previous_(clock()), now_(previous_.now()) { setClock(this); }
    ~ClockFreeze() override { setClock(&previous_); }
    ClockFreeze(const ClockFreeze&) = delete;
    ClockFreeze& operator=(const ClockFreeze&) = delete;
    double now() const override { return now_; }

private:
    Clock& previous_;
    double now_;
};

} // namespace foundation
