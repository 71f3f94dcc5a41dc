/// \file A picker: wheels (components) of rows given by a data source, titled by a delegate.
#pragma once

#include "ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class PickerView;

/// Says how many wheels a picker has and how many rows each holds.
class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual long numberOfComponentsInPickerView(PickerView& pickerView) = 0;
    virtual long pickerViewNumberOfRowsInComponent(PickerView& pickerView, long component) = 0;
};

/// Titles the rows, and hears when the user turns a wheel.
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::string pickerViewTitleForRow(PickerView& pickerView, long row, long component) = 0;
    /// The user turned `component` to `row`. Never sent for selections made with `selectRow`.
    virtual void pickerViewDidSelectRow(PickerView& pickerView, long row, long component) = 0;
    /// What wheel `component` is for ("Tolerance"), for a screen reader to name it by.
    /// Optional: by default a wheel has no name.
    virtual std::string pickerViewAccessibilityLabelForComponent(PickerView&, long) { return {}; }
};

/// What moves a picker's wheels between rows for the user (touches, the mouse wheel, keys).
class WheelMotion {
public:
    virtual ~WheelMotion() = default;
    /// `component` was selected in another way: its motion ends where it is and reports nothing,
    /// since it was aimed at a row of what the wheel held before.
    virtual void stop(PickerView& pickerView, long component) = 0;
    /// Every moving wheel comes to rest at once on the row it is heading for, which is then
    /// reported as the user's turn that it is.
    virtual void settle(PickerView& pickerView) = 0;
};

class PickerView : public View {
public:
    using View::View;

    /// Neither is owned; both are asked only when the picker needs to know.
    void setDataSource(PickerViewDataSource* dataSource) { dataSource_ = dataSource; }
    PickerViewDataSource* dataSource() const { return dataSource_; }
    void setDelegate(PickerViewDelegate* delegate) { delegate_ = delegate; }
    PickerViewDelegate* delegate() const { return delegate_; }

    /// Held weakly: told whenever a wheel is selected other than by its own motion's end, and
    /// asked to settle the wheels.
    void setMotion(std::weak_ptr<WheelMotion> motion) { motion_ = std::move(motion); }

    long numberOfComponents();
    /// 0 for a component the picker does not have.
    long numberOfRowsInComponent(long component);
    /// The delegate's title; empty without a delegate or for a row the wheel does not have.
    std::string titleForRow(long row, long component);
    /// The delegate's name for wheel `component`; empty without a delegate or for a wheel the
    /// picker does not have.
    std::string accessibilityLabelForComponent(long component);

    /// Asks the data source again for the wheels and their rows.
    void reloadAllComponents();
    /// Asks the data source again for the rows of `component`; the selection stays on its row
    /// when that row is still there, else moves to the last row. Ends any motion of the wheel.
    void reloadComponent(long component);
    /// Selects `row` (kept within the wheel's rows) without telling the delegate, and ends any
    /// motion of the wheel. The wheel is drawn on its new row at once; `animated` is accepted for
    /// the platform's shape.
    void selectRow(long row, long component, bool animated);
    /// The selected row of `component`; -1 when the wheel has no rows or there is no such wheel.
    /// A wheel still moving keeps its row until it comes to rest.
    long selectedRowInComponent(long component);
    /// Brings every moving wheel to rest at once on the row it is heading for, as if the user
    /// had waited for it; for reading what the user saw coming.
    void settleWheels();

    /// The user turns `component` to `row`, as the window's touches or the driver do: the row is
    /// selected, any motion of the wheel ended, and the delegate told. A wheel without rows
    /// cannot be turned.
    void userSelectRow(long row, long component);

private:
    struct Wheel {
        long rows = 0;
        long selected = -1;
    };
    void loadIfNeeded();
    Wheel* wheel(long component);
    void endMotion(long component);

    PickerViewDataSource* dataSource_ = nullptr;
    PickerViewDelegate* delegate_ = nullptr;
    std::weak_ptr<WheelMotion> motion_;
    std::vector<Wheel> wheels_;
    bool loaded_ = false;
};

} // namespace ui
