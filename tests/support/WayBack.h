#pragma once

#include "platform/ui/ViewController.h"
#include "support/Wait.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace kerav::test {

// Presses the screen's way back (its own back or close control, or the
// bar's) with the mouse and answers whether the screen went: a screen that
// goes is deleted later.
inline ::testing::AssertionResult leaveByItsBackControl(ViewController *screen, int timeoutMs = kWaitCapMs)
{
    QPointer<ViewController> guard = screen;
    QAbstractButton *back = screen->backControl();
    if (!back)
        return ::testing::AssertionFailure() << "no way back on screen";
    if (!back->isEnabled())
        return ::testing::AssertionFailure() << "its way back is disabled";
    QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
    if (!waitUntil(
            [&] {
                drainEvents(1);
                return guard.isNull();
            },
            timeoutMs))
        return ::testing::AssertionFailure() << "still there after its way back was pressed";
    return ::testing::AssertionSuccess();
}

} // namespace kerav::test
