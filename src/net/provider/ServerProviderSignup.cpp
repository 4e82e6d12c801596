/*
 * Copies the sign-up form into one JSON body and posts it as a writing call, with no step that
 * reads data out of the reply.
 */
#include "net/provider/ServerProviderSignup.h"

#include "core/CommonText.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kerav::ServerProvider {

void signupMeeting(const UserVo &form, WriteBlock result)
{
    QJsonObject body{
        {QStringLiteral("meetingId"), Common::checkStrValue(form.strMeetingID)},
        {QStringLiteral("memberName"), Common::checkStrValue(form.strUserName)},
        {QStringLiteral("gender"), form.gender},
        {QStringLiteral("phoneNumber"), Common::checkStrValue(form.strPhoneNumber)},
        {QStringLiteral("email"), Common::checkStrValue(form.strEmail)},
        {QStringLiteral("departmentId"), Common::checkStrValue(form.strDepartmentId)},
    };
    // With no custom fields the "fieldList" member is left out altogether rather than sent as an
    // empty array.
    if (!form.aryCustomField.isEmpty()) {
        QJsonArray fields;
        for (const QVariant &entry : form.aryCustomField) {
            const QVariantMap field = entry.toMap();
            // An entry without "strID" or "strValue", or one that is no map, gives checkStrValue a
            // null text. Its row is still sent, so the array has one object for each entry, in the
            // form's order.
            fields.append(QJsonObject{
                {QStringLiteral("id"),
                 Common::checkStrValue(field.value(QStringLiteral("strID")).toString())},
                {QStringLiteral("diyValue"),
                 Common::checkStrValue(field.value(QStringLiteral("strValue")).toString())},
            });
        }
        body.insert(QStringLiteral("fieldList"), fields);
    }
    postToServer(ServerURL::getSignupMeetingURL(), body, writing(result));
}

} // namespace kerav::ServerProvider
