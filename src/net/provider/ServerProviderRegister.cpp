#include "net/provider/ServerProviderRegister.h"

#include "core/model/DepartmentVo.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace kerav::ServerProvider {

void getAllCompanyList(ServerResultBlock result)
{
    getFromServer(
        ServerURL::getAllCompanyListURL(), result, [](ServerReturnInfo &info, const QJsonValue &reply) {
            QList<std::shared_ptr<DepartmentVo>> list;
            for (const QJsonValue &item : reply.toArray()) {
                const QJsonObject obj = item.toObject();
                auto vo = std::make_shared<DepartmentVo>();
                vo->strDepartmentID = ReplyValue::numberText(obj.value(QStringLiteral("id")));
                vo->strDepartmentName = ReplyValue::text(obj.value(QStringLiteral("departmentName")));
                list.append(vo);
            }
            info.data = QVariant::fromValue(list);
        });
}

} // namespace kerav::ServerProvider
