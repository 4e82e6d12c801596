#pragma once

#include "platform/ui/AlertView.h"
#include "support/Wait.h"

#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kerav::test {

// Does act, answering a question it asks (as "放弃编辑的内容？") with the
// button of that index. What was asked, title and text.
inline QStringList answeringQuestion(int button, const std::function<void()> &act)
{
    QStringList asked;
    QTimer::singleShot(0, [&asked, button] {
        const auto alerts = AlertView::visibleAlerts();
        if (alerts.isEmpty())
            return;
        asked << alerts.last()->title() + alerts.last()->message();
        alerts.last()->dismissWithClickedButtonIndex(button, false);
    });
    act();
    drainEvents();
    return asked;
}

// Escape pressed on the window, a question answered as above.
inline QStringList escapeAnswering(QWidget *window, int button)
{
    return answeringQuestion(button, [window] { QTest::keyClick(window, Qt::Key_Escape); });
}

} // namespace kerav::test
