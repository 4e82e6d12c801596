#pragma once

#include "support/Wait.h"
#include "ui/web/ContentWebView.h"

#include <QVariant>

namespace kerav::test {

// Runs the script in the page's app world and waits for its answer; an
// invalid value when none came in time.
inline QVariant runIsolated(ContentWebView *page, const QString &script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, ContentWebView::World::App, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    waitUntil([&] { return done; });
    return result;
}

} // namespace kerav::test
