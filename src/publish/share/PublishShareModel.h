#pragma once

#include "publish/ComposerModel.h"

#include <QList>
#include <QString>

#include <memory>

class QTextDocument;

namespace kerav {

class PublishFolder;
class PublishVo;
class TagVo;
class UserVo;
class VoteVo;

// A share or vote share being composed: what each editor handed back (title,
// body with video and link, vote, tags, mentioned users), the rows' texts,
// the checks in their order, the post built from it all and its publish.
// The pictures of the body and the vote live in its folder, kept until the
// publish has ended.
class PublishShareModel : public ComposerModel
{
    Q_OBJECT
public:
    enum Type { Share = 0, Vote = 1 };

    static inline const QString kNoTitle = QStringLiteral("主题不能为空");
    static inline const QString kNoBody = QStringLiteral("正文不能为空");
    static inline const QString kNoVote = QStringLiteral("请编写投票选项内容");
    static inline const QString kTagPlaceholder = QStringLiteral("添加标签");
    // Mentioned users drawn at most, five a line.
    static constexpr int kMaxAvatars = 10;

    explicit PublishShareModel(QObject *parent = nullptr);
    ~PublishShareModel() override;

    void setPublicType(int type) { m_type = type == Vote ? Vote : Share; }
    Type publicType() const { return m_type; }
    QString screenTitle() const;
    // The folder of the pictures the editors store.
    std::shared_ptr<PublishFolder> folder() const { return m_folder; }
    // A link the opener attaches (the football screen's).
    void setLinkStr(const QString &link) { m_linkStr = link; }
    QString linkStr() const { return m_linkStr; }

    // Empty clears the title.
    void setTitle(const QString &title);
    QString title() const { return m_title; }

    // The body editor's result: an empty body clears it.
    void setBody(const QTextDocument *body, const QString &video, const QString &link);
    const QTextDocument *body() const { return m_body.get(); }
    QString video() const { return m_video; }
    QString link() const { return m_link; }
    // The link the body editor opens with: the share's, else the opener's.
    QString linkForEditor() const { return m_link.isEmpty() ? m_linkStr : m_link; }

    void setVote(const std::shared_ptr<VoteVo> &vote);
    std::shared_ptr<VoteVo> vote() const { return m_vote; }
    // "3项(单选)"; empty without a vote.
    QString voteRemark() const;

    void setTags(const QList<std::shared_ptr<TagVo>> &tags);
    QList<std::shared_ptr<TagVo>> tags() const { return m_tags; }
    // The tag names joined by "、", or "添加标签".
    QString tagRowName() const;

    void setUsers(const QList<std::shared_ptr<UserVo>> &users);
    QList<std::shared_ptr<UserVo>> users() const { return m_users; }
    // The avatar area's height for so many users: one line up to five.
    static double avatarAreaHeight(qsizetype users) { return users < 6 ? 46 : 80; }

    // Something was written or chosen that closing would throw away.
    bool hasContent() const;
    // The first check that fails, or an empty text.
    QString check() const;
    // The post of what was composed.
    std::shared_ptr<PublishVo> makePost() const;
    // Checks and publishes; a failed check or request is told by a tip and
    // keeps everything. A video the user picked from the album is first
    // exported to an MPEG-4 file of the video folder, once; the export
    // belongs to the publish and outlives the composer as it does.
    void publish();

signals:
    void changed();

private:
    Type m_type = Share;
    QString m_linkStr;
    QString m_title;
    std::unique_ptr<QTextDocument> m_body;
    QString m_video;
    QString m_link;
    std::shared_ptr<VoteVo> m_vote;
    QList<std::shared_ptr<TagVo>> m_tags;
    QList<std::shared_ptr<UserVo>> m_users;
    std::shared_ptr<PublishFolder> m_folder;
};

} // namespace kerav
