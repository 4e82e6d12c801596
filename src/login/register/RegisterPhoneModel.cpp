/*
 * Asks the server about a phone number, stores the number in the record and decides from the
 * answer whether the step may go on. The same answer is read in opposite ways by the two roads, so
 * viewType has to be set before the reply is handled. The outcome leaves as accepted or as a
 * bubble text.
 */
#include "login/register/RegisterPhoneModel.h"

#include "core/model/UserVo.h"
#include "net/provider/ServerProviderRegister.h"

namespace kerav {

RegisterPhoneModel::RegisterPhoneModel(QObject *parent) : RegisterStepModel(Write::None, parent)
{}

QString RegisterPhoneModel::codeText(const QVariant &code)
{
    if (code.typeId() == QMetaType::Bool)
        return code.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return code.toString();
}

QString RegisterPhoneModel::refusalOf(quint64 viewType, const QVariant &code)
{
    // Only the exact text "true" counts as free; "false", "1" or an empty value count as
    // registered. So "false" refuses viewType 0 and lets viewType 1 go on, while "true" does the
    // reverse.
    const bool free = codeText(code) == QLatin1String("true");
    if (viewType == 0 && !free)
        return QStringLiteral("手机号存在");
    if (viewType != 0 && free)
        return QStringLiteral("手机号不存在");
    return QString();
}

void RegisterPhoneModel::check(const QString &phone)
{
    ServerProvider::checkPhone(phone,
                               serverCall(Wait::overlay(QStringLiteral("请稍后...")),
                                          [this, phone](const std::shared_ptr<ServerReturnInfo> &info) {
                                              std::shared_ptr<UserVo> record = registerVo();
                                              if (!record) {
                                                  record = std::make_shared<UserVo>();
                                                  setRegisterVo(record);
                                              }
                                              // Uses the number that was sent, not what the field
                                              // holds by now. It is written before the verdict, so
                                              // a refused number stays in the record until the
                                              // next check overwrites it.
                                              record->strPhoneNumber = phone;
                                              record->strLoginAccount = phone;
                                              const QString refusal = refusalOf(viewType(), info->data);
                                              if (refusal.isEmpty())
                                                  emit accepted();
                                              else
                                                  emit bubbleRequested(refusal);
                                          }));
}

} // namespace kerav
