#pragma once

#include "net/ServerReturnInfo.h"

#include <QList>
#include <QPair>
#include <QString>

namespace kerav::test {

// What is told of writes whose screen has gone, in order: each answer's
// success and its text (a success's done text, a failure's error). It hears
// them in place of the app's teller while it lives.
class LeftWritesTold
{
public:
    using Told = QList<QPair<bool, QString>>;

    LeftWritesTold()
    {
        ServerResultBlock::setLeftWriteHandler(
            [this](const ServerReturnInfo &info, const QString &, const QString &doneText) {
                told << qMakePair(info.bSuccess, info.bSuccess ? doneText : info.strErrorMsg);
            });
    }
    ~LeftWritesTold() { ServerResultBlock::setLeftWriteHandler({}); }
    LeftWritesTold(const LeftWritesTold &) = delete;
    LeftWritesTold &operator=(const LeftWritesTold &) = delete;

    Told told;
};

} // namespace kerav::test
