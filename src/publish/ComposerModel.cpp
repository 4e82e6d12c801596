#include "publish/ComposerModel.h"

#include "platform/NotificationCenter.h"
#include "publish/PublishNotices.h"
#include "ui/UiNotices.h"
#include "ui/models/WritesInFlight.h"

#include <QPointer>

namespace kerav {

namespace {

constexpr WritesInFlight kPublishes{PublishNotices::kPublishingChanged, WritesInFlight::Tell::BeginAndEnd};

// A publish in flight is known by its kind.
QString kindKey(ComposerModel::Kind kind)
{
    return kind == ComposerModel::Kind::Share ? QStringLiteral("share") : QStringLiteral("question");
}

} // namespace

ComposerModel::ComposerModel(Kind kind, QObject *parent) : ServerModel(parent), m_kind(kind)
{
    sendsKnownAs(kPublishes.notice(), [this] { return isPublishing(m_kind); });
}

ComposerModel::~ComposerModel() = default;

bool ComposerModel::isPublishing(Kind kind)
{
    return kPublishes.contains(kindKey(kind));
}

WriteBlock ComposerModel::beginPublish(Finished finished)
{
    // A write's block already: sent after the composer has gone (an
    // export's end), it still goes.
    return kPublishes
        .out(kindKey(m_kind), serverCall(Wait::send(kPublishing),
                                         [this](const std::shared_ptr<ServerReturnInfo> &) {
                                             m_published = true;
                                             emit published();
                                         })
                                  .whenLeft(QStringLiteral("发布"), kPublished))
        .afterwards([self = QPointer<ComposerModel>(this),
                     finished = std::move(finished)](const ServerReturnInfo &info) {
            // The lists show the new post, and the points screens what it
            // earned, whether or not the composer is still open.
            if (info.bSuccess) {
                NotificationCenter::defaultCenter().postNotification(UiNotices::kRefreshShareList);
                NotificationCenter::defaultCenter().postNotification(UiNotices::kPointsMoved);
            }
            if (finished)
                finished(info, !self);
        });
}

void ComposerModel::failBeforeSending(const ServerResultBlock &block, const QString &text)
{
    auto info = std::make_shared<ServerReturnInfo>();
    info->strErrorMsg = text;
    block(info);
}

} // namespace kerav
