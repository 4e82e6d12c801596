#pragma once

#include "support/Wait.h"
#include "ui/web/ContentWebView.h"

#include <QPointer>
#include <QVariant>

namespace kerav::test {

// Runs the script in the page's app world and waits for its answer; an
// invalid value when none came in time.
inline QVariant runIsolated(ContentWebView *page, const QString &script)
{
    QVariant result;
    bool done = false;
    const QPointer<ContentWebView> alive(page);
    page->runJavaScript(script, ContentWebView::World::App, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    // A script that closes its page (a way back) is answered by no one.
    EXPECT_TRUE(waitUntil([&] { return done || !alive; }))
        << "a script not answered: " << script.toStdString();
    return result;
}

} // namespace kerav::test
