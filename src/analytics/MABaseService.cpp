/*
 * Sends a JSON body through MANetworking and turns the outcome into one MACommonReturn. The error
 * text is looked at first, then the reply's "code", and the result block runs last, once the
 * request is over.
 */
#include "analytics/MABaseService.h"

#include "analytics/MANetworking.h"

namespace kerav {

bool MABaseService::validateCode(const QJsonValue &reply)
{
    if (reply.isArray())
        return true;
    if (!reply.isObject())
        return false;
    const QJsonObject object = reply.toObject();
    if (!object.contains(QLatin1String("code")))
        return true;
    const QJsonValue code = object.value(QLatin1String("code"));
    // Text is compared exactly, so "10000" passes while "10000.0" is refused.
    if (code.isString())
        return code.toString() == QLatin1String("10000");
    return code.isDouble() && code.toDouble() == 10000;
}

QString MABaseService::errorMessage(const QJsonValue &reply)
{
    const QJsonValue msg = reply.toObject().value(QLatin1String("msg"));
    return msg.isString() ? msg.toString() : QString();
}

void MABaseService::post(const QString &url, const QJsonObject &body, const ResultBlock &result)
{
    MACommonReturn ret;
    // Capturing ret by reference relies on the handler running before performRequestWithURL
    // returns.
    MANetworking::performRequestWithURL(url, body, [&ret](const QJsonValue &reply, const QString &error) {
        if (!error.isNull()) {
            ret.msg = error;
        } else if (validateCode(reply)) {
            ret.state = 1;
            ret.data = reply;
        } else {
            ret.msg = errorMessage(reply);
        }
    });
    if (result)
        result(ret);
}

} // namespace kerav
