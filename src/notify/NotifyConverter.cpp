#include "notify/NotifyConverter.h"

#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "notify/NotifyVo.h"

#include <QJsonArray>

namespace kerav {

namespace {

bool isNothing(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

QString text(const QJsonObject &obj, const char *key)
{
    return ReplyValue::text(obj.value(QLatin1String(key)));
}

// Missing: absent (null); JSON null: ""; otherwise the decimal text.
QString idText(const QJsonObject &obj, const char *key)
{
    const QJsonValue value = obj.value(QLatin1String(key));
    if (value.isUndefined())
        return QString();
    return ReplyValue::numberText(value);
}

// Missing: 0; JSON null: -1; otherwise the value as a 32-bit integer.
qint64 code(const QJsonObject &obj, const char *key)
{
    const QJsonValue value = obj.value(QLatin1String(key));
    if (value.isUndefined())
        return 0;
    if (value.isNull())
        return -1;
    return qint32(ReplyValue::integer(value));
}

// Push switches are on and of sub-type 1 when the server leaves them out.
qint64 switchValue(const QJsonObject &obj, const char *key)
{
    const QJsonValue value = obj.value(QLatin1String(key));
    return isNothing(value) ? 1 : ReplyValue::integer(value);
}

QString countText(const QJsonObject &obj, const char *key)
{
    const QString count = ReplyValue::text(obj.value(QLatin1String(key)));
    return count.isEmpty() ? QStringLiteral("0") : count;
}

} // namespace

QStringList NotifyConverter::getUnreadCounts(const QJsonValue &reply)
{
    if (!reply.isObject())
        return {};
    const QJsonObject obj = reply.toObject();
    return {countText(obj, "allRemindCount"), countText(obj, "todo"), countText(obj, "reply"),
            countText(obj, "praise"), countText(obj, "message")};
}

std::shared_ptr<NotifyVo> NotifyConverter::getNotify(const QJsonObject &item)
{
    auto vo = std::make_shared<NotifyVo>();
    vo->strID = idText(item, "id");
    vo->strFromUserID = idText(item, "sendId");
    vo->strFromUserName = text(item, "userNickname");
    vo->strDescription = text(item, "description");
    vo->strAssistContent = text(item, "assistContent");
    vo->strLinkHtml = text(item, "linkHtml");
    vo->strUserImgUrl = ServerURL::getWholeURL(text(item, "userImgUrl"));
    vo->nReadState = code(item, "unread");
    vo->strRefID = idText(item, "refId");
    vo->strCreateDate = text(item, "createDate");
    vo->strTitleID = idText(item, "titleId");
    vo->strBlogTitle = text(item, "blogTitle");
    const QString picture = text(item, "picture");
    vo->strBlogPicture = picture.contains(QLatin1String("http://"), Qt::CaseInsensitive)
                             ? picture
                             : ServerURL::getWholeURL(picture);
    vo->notifyMainType = code(item, "type");
    vo->notifySubType = code(item, "subclass");
    return vo;
}

QList<std::shared_ptr<NotifyVo>> NotifyConverter::getNotifyList(const QJsonValue &reply)
{
    QList<std::shared_ptr<NotifyVo>> list;
    for (const QJsonValue &item : reply.toObject().value(QLatin1String("content")).toArray())
        list.append(getNotify(item.toObject()));
    return list;
}

std::shared_ptr<NotifyVo> NotifyConverter::getPushSwitch(const QJsonObject &item)
{
    auto vo = std::make_shared<NotifyVo>();
    vo->notifySubType = switchValue(item, "subclassId");
    vo->title = text(item, "subClassName");
    vo->nPush = switchValue(item, "checked");
    return vo;
}

QList<QList<std::shared_ptr<NotifyVo>>> NotifyConverter::getPushSwitchGroups(const QJsonValue &reply)
{
    QList<QList<std::shared_ptr<NotifyVo>>> groups;
    for (const QJsonValue &group : reply.toArray()) {
        QList<std::shared_ptr<NotifyVo>> switches;
        for (const QJsonValue &item : group.toArray())
            switches.append(getPushSwitch(item.toObject()));
        if (!switches.isEmpty())
            groups.append(switches);
    }
    return groups;
}

} // namespace kerav
