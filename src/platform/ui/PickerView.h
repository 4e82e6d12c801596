#pragma once

#include "platform/ui/DragArbiter.h"
#include "platform/ui/PlatformColors.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

namespace kerav {

class PickerView;

// What the wheel shows.
class PickerViewDataSource
{
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView *pickerView) = 0;
    virtual int numberOfRowsInComponent(PickerView *pickerView, int component) = 0;
};

// How the wheel shows it and who hears the selection; every operation has a
// default.
class PickerViewDelegate
{
public:
    virtual ~PickerViewDelegate() = default;
    virtual QString titleForRow(PickerView *pickerView, int row, int component) { return {}; }
    virtual void didSelectRow(PickerView *pickerView, int row, int component) {}
    virtual double rowHeightForComponent(PickerView *pickerView, int component) { return 32; }
    // A width <= 0 shares the width equally among the components.
    virtual double widthForComponent(PickerView *pickerView, int component) { return 0; }
};

// A wheel of rows per component: the selected row sits in the middle band;
// dragging or the mouse wheel turns a component, a tap on a row above or
// below turns it to that row. Its drags stay its own on a page that scrolls.
class PickerView : public QWidget, public TakesDrags
{
    Q_OBJECT
public:
    explicit PickerView(QWidget *parent = nullptr);

    // Neither is owned. A data source or delegate that is a QObject is
    // forgotten when it is destroyed.
    void setDataSource(PickerViewDataSource *dataSource);
    void setDelegate(PickerViewDelegate *delegate);
    PickerViewDataSource *dataSource() const;
    PickerViewDelegate *delegate() const;

    void reloadAllComponents();
    void reloadComponent(int component);
    int numberOfComponents() const { return int(m_selected.size()); }
    int numberOfRowsInComponent(int component) const;
    // -1 for a component that does not exist or has no rows.
    int selectedRowInComponent(int component) const;
    void selectRow(int row, int component, bool animated = false);

    // Colour of the rows' titles (black by default); rows away from the
    // middle fade.
    void setTextColor(const QColor &color);
    QColor textColor() const { return m_textColor; }

    // The rectangle of a component's column.
    QRect componentRect(int component) const;
    double rowHeight(int component) const;

signals:
    // After the user turned a component (not after selectRow).
    void rowSelected(int row, int component);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int componentAt(const QPoint &pos) const;
    void userSelect(int row, int component);
    int clampRow(int row, int component) const;

    PickerViewDataSource *m_dataSource = nullptr;
    PickerViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_dataSourceObject;
    QPointer<QObject> m_delegateObject;
    bool m_dataSourceIsObject = false;
    bool m_delegateIsObject = false;
    std::vector<int> m_rows;
    std::vector<int> m_selected;
    int m_dragComponent = -1;
    int m_dragStartY = 0;
    int m_dragStartRow = 0;
    bool m_dragged = false;
    QColor m_textColor = PlatformColors::kText;
};

} // namespace kerav
