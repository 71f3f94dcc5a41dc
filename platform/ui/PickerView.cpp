/// \file The picker's wheels and selections.
#include "ui/PickerView.h"

#include <algorithm>

namespace ui {

namespace {
// A selection within `rows` rows: -1 for none, else the nearest row that exists.
long keptWithin(long row, long rows) { return rows <= 0 ? -1 : std::clamp(row, 0L, rows - 1); }
} // namespace

// Puts off the first questions to the data source until something needs the wheels.
void PickerView::loadIfNeeded()
{
    if (!loaded_)
        reloadAllComponents();
}

// The result points into wheels_, so it holds only until the vector is next resized.
PickerView::Wheel* PickerView::wheel(long component)
{
    loadIfNeeded();
    if (component < 0 || component >= static_cast<long>(wheels_.size()))
        return nullptr;
    return &wheels_[static_cast<size_t>(component)];
}

void PickerView::endMotion(long component)
{
    // The lock yields nothing when no motion was set or it has already been destroyed.
    if (auto motion = motion_.lock())
        motion->stop(*this, component);
}

void PickerView::settleWheels()
{
    if (auto motion = motion_.lock())
        motion->settle(*this);
}

long PickerView::numberOfComponents()
{
    loadIfNeeded();
    return static_cast<long>(wheels_.size());
}

long PickerView::numberOfRowsInComponent(long component)
{
    Wheel* w = wheel(component);
    return w ? w->rows : 0;
}

std::string PickerView::titleForRow(long row, long component)
{
    // A missing component counts as 0 rows, so this range check refuses it too and the delegate is
    // never asked.
    if (!delegate_ || row < 0 || row >= numberOfRowsInComponent(component))
        return {};
    return delegate_->pickerViewTitleForRow(*this, row, component);
}

std::string PickerView::accessibilityLabelForComponent(long component)
{
    if (!delegate_ || component < 0 || component >= numberOfComponents())
        return {};
    return delegate_->pickerViewAccessibilityLabelForComponent(*this, component);
}

void PickerView::reloadAllComponents()
{
    // Set before the wheels are loaded: reloadComponent calls wheel, which calls loadIfNeeded, and
    // would otherwise start this reload again without end.
    loaded_ = true;
    long count = dataSource_ ? std::max(dataSource_->numberOfComponentsInPickerView(*this), 0L) : 0;
    // Wheels that remain keep their selection.
    wheels_.resize(static_cast<size_t>(count));
    for (long component = 0; component < count; ++component)
        reloadComponent(component);
    setNeedsDisplay();
}

void PickerView::reloadComponent(long component)
{
    Wheel* w = wheel(component);
    if (!w)
        return;
    w->rows = dataSource_ ? std::max(dataSource_->pickerViewNumberOfRowsInComponent(*this, component), 0L) : 0;
    // Of 5 rows, a selection of 7 becomes 4. A new wheel's -1 is first raised to 0, so it starts
    // on its first row; without rows it goes back to -1.
    w->selected = keptWithin(std::max(w->selected, 0L), w->rows);
    setNeedsDisplay();
    endMotion(component);
}

void PickerView::selectRow(long row, long component, bool)
{
    Wheel* w = wheel(component);
    if (!w)
        return;
    // Row 9 of 5 selects 4, and -3 selects 0.
    setDrawnProperty(w->selected, keptWithin(row, w->rows));
    endMotion(component);
}

long PickerView::selectedRowInComponent(long component)
{
    Wheel* w = wheel(component);
    return w ? w->selected : -1;
}

void PickerView::userSelectRow(long row, long component)
{
    Wheel* w = wheel(component);
    if (!w || w->rows == 0)
        return;
    selectRow(row, component, true);
    // Reports the row actually selected, not the one asked for: row 9 of 5 is reported as 4.
    if (delegate_)
        delegate_->pickerViewDidSelectRow(*this, w->selected, component);
}

} // namespace ui
