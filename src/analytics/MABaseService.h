#pragma once

#include "analytics/MACommonReturn.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>

namespace kerav {

// The reply check and the request pattern shared by the analytics services.
// Every service call is synchronous: its result block has run on the calling
// thread when it returns.
class MABaseService
{
public:
    using ResultBlock = std::function<void(const MACommonReturn &)>;

    virtual ~MABaseService() = default;

    // Accepts any array, and an object without "code" or whose "code" is
    // "10000" (also as a number); refuses everything else.
    static bool validateCode(const QJsonValue &reply);
    // The reply's "msg"; null when it has none.
    static QString errorMessage(const QJsonValue &reply);

protected:
    // POSTs the body to the URL and fills the result: state 1 with the reply
    // when it is accepted, else state 0 with the error or the reply's "msg".
    static void post(const QString &url, const QJsonObject &body, const ResultBlock &result);
};

} // namespace kerav
