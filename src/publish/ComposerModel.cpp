#include "publish/ComposerModel.h"

#include "platform/NotificationCenter.h"
#include "platform/ResetRegistry.h"
#include "publish/PublishNotices.h"
#include "ui/UiNotices.h"

#include <QHash>
#include <QPointer>

namespace kerav {

namespace {

// How many publishes of each kind are in flight.
QHash<int, int> &flights()
{
    static QHash<int, int> counts;
    return counts;
}

void resetFlights()
{
    flights().clear();
}

const ResetRegistry::Entry g_resetFlights("ComposerModel publishes in flight", &resetFlights);

void changeFlights(ComposerModel::Kind kind, int by)
{
    int &count = flights()[int(kind)];
    count = qMax(0, count + by);
    NotificationCenter::defaultCenter().postNotification(PublishNotices::kPublishingChanged, int(kind));
}

} // namespace

ComposerModel::ComposerModel(Kind kind, QObject *parent) : ServerModel(parent), m_kind(kind)
{
    NotificationCenter::defaultCenter().addObserver(PublishNotices::kPublishingChanged, this,
                                                    [this](const Notification &notice) {
                                                        if (notice.object.toInt() == int(m_kind))
                                                            emit publishingChanged(isPublishing());
                                                    });
}

ComposerModel::~ComposerModel() = default;

bool ComposerModel::isPublishing(Kind kind)
{
    return flights().value(int(kind)) > 0;
}

ServerResultBlock ComposerModel::beginPublish(Finished finished)
{
    changeFlights(m_kind, 1);
    // Marked as a write already: sent after the composer has gone (an
    // export's end), it still goes.
    return writing(busyCall(kPublishing,
                            [this](const std::shared_ptr<ServerReturnInfo> &) {
                                m_published = true;
                                emit published();
                            })
                       .sayingWhenLeft(kPublished)
                       .afterwards([self = QPointer<ComposerModel>(this), kind = m_kind,
                                    finished = std::move(finished)](const ServerReturnInfo &info) {
                           changeFlights(kind, -1);
                           // The lists show the new post, whether or not the composer is still open.
                           if (info.bSuccess)
                               NotificationCenter::defaultCenter().postNotification(
                                   UiNotices::kRefreshShareList);
                           if (finished)
                               finished(info, !self);
                       }));
}

void ComposerModel::failBeforeSending(const ServerResultBlock &block, const QString &text)
{
    auto info = std::make_shared<ServerReturnInfo>();
    info->strErrorMsg = text;
    block(info);
}

} // namespace kerav
