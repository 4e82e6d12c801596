#pragma once

#include "support/TabRootScreenTest.h"

#include "settings/SettingsModule.h"
#include "settings/menu/MenuAnalytics.h"

#include <QList>
#include <QVariantMap>

namespace kerav::test {

// The menus and settings screens, with their screens and placeholders by
// name and the menus' analytics events counted.
class SettingsScreenTest : public TabRootScreenTest
{
protected:
    struct Event
    {
        QString id;
        QVariantMap attributes;
    };

    void SetUp() override
    {
        TabRootScreenTest::SetUp();
        SettingsModule::registerScreens();
        MenuAnalytics::setRecorder([this](const QString &id, const QVariantMap &attributes) {
            events.append({id, attributes});
        });
    }

    QList<Event> events;
};

} // namespace kerav::test
