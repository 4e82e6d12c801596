#pragma once

#include "ui/models/ServerModel.h"

#include <QString>

#include <functional>

namespace kerav {

// The base of the composers' models (a share or vote, a question): the
// publish and what follows its answer, one way for both. The publish is a
// write: it runs to its end whatever becomes of the composer, its outcome
// is told on whatever screen is up, and the share lists show it. While one
// is in flight no composer of its kind sends another.
class ComposerModel : public ServerModel
{
    Q_OBJECT
public:
    enum class Kind { Share, Question };

    static inline const QString kPublishing = QStringLiteral("发布中...");
    static inline const QString kPublished = QStringLiteral("发布成功");

    explicit ComposerModel(Kind kind, QObject *parent = nullptr);
    ~ComposerModel() override;

    Kind kind() const { return m_kind; }
    // The post went out; closing asks nothing then.
    bool isPublished() const { return m_published; }
    // A publish of this kind is in flight, from any composer: isSending()
    // of every composer of the kind holds, and "发布" stays off, until its
    // outcome.
    static bool isPublishing(Kind kind);

signals:
    // The post went out ("RefreshShareList" is posted right after).
    void published();

protected:
    // What follows every answer of a publish, whether or not the composer
    // lives (left: it has gone).
    using Finished = std::function<void(const ServerReturnInfo &info, bool left)>;

    // Starts a publish and answers the block to send it with: sending with
    // "发布中...", a failure tipped, a success marks the composer published
    // and emits published(). After every answer the publishing of the kind
    // ends, a success refreshes the share lists and finished runs. The
    // block is sent once, or failed with failBeforeSending(); it is a
    // write's, so it goes even once the composer has gone.
    WriteBlock beginPublish(Finished finished = {});
    // Ends a publish that failed before its request went out (a video that
    // could not be exported): told as a failed write is.
    static void failBeforeSending(const ServerResultBlock &block, const QString &text);

private:
    Kind m_kind;
    bool m_published = false;
};

} // namespace kerav
