/*
 * Keeps one chosen place in the user defaults as a map that also holds the id of the user who
 * chose it. Reading compares that id with the current user's and gives nothing when they differ.
 */
#include "meeting/MeetingPlaceDao.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "meeting/MeetingRecords.h"
#include "platform/UserDefaults.h"

#include <QVariantMap>

namespace kerav {

namespace {

const QString kKey = QStringLiteral("MeetingDefaultPlace");
const QString kUser = QStringLiteral("strUserID");

QString currentUserId()
{
    const auto user = Common::getCurrentUserVo();
    return user ? user->strUserID : QString();
}

} // namespace

std::shared_ptr<MeetingPlaceVo> MeetingPlaceDao::getMeetingPlaceVo()
{
    const QVariant stored = UserDefaults::objectForKey(kKey);
    // Covers both a missing entry and one of another type.
    if (stored.typeId() != QMetaType::QVariantMap)
        return nullptr;
    const QVariantMap map = stored.toMap();
    if (map.value(kUser).toString() != currentUserId())
        return nullptr;
    // A new object on each call, so callers have to compare ids, not pointers.
    auto place = std::make_shared<MeetingPlaceVo>();
    place->strID = map.value(QStringLiteral("strID")).toString();
    place->strName = map.value(QStringLiteral("strName")).toString();
    place->strDesc = map.value(QStringLiteral("strDesc")).toString();
    return place;
}

void MeetingPlaceDao::setMeetingPlaceVo(const std::shared_ptr<MeetingPlaceVo> &place)
{
    if (!place) {
        UserDefaults::removeObjectForKey(kKey);
        return;
    }
    // There is one entry for all users: when a second user chooses a place, the first user's is
    // overwritten.
    UserDefaults::setObject(QVariantMap{{QStringLiteral("strID"), place->strID},
                                        {QStringLiteral("strName"), place->strName},
                                        {QStringLiteral("strDesc"), place->strDesc},
                                        {kUser, currentUserId()}},
                            kKey);
}

} // namespace kerav
