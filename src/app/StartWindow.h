#pragma once

#include "app/AppEntry.h"

#include <QWidget>

namespace kerav {

// What the executable shows before the app is loaded: the first-start
// screen's first frame (the stored skin's page colour, the logo and the
// waiting wheel at its first step) in a window of the app window's size,
// drawn with the same views. The app's window fills it once loaded.
// Needs Qt's widgets and the settings alone.
class StartWindow : public QWidget
{
public:
    explicit StartWindow(QWidget *parent = nullptr);

    // What it read and drew, for the app.
    const StartReadings &readings() const { return m_readings; }
    // Its logo and wheel go (the wheel's turning with it), once the app's
    // window has painted over them.
    void retire();

private:
    StartReadings m_readings;
    QWidget *m_logo = nullptr;
    QWidget *m_wheel = nullptr;
};

} // namespace kerav
