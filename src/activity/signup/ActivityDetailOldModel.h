#pragma once

#include "core/model/BlogVo.h"
#include "ui/models/ServerModel.h"

#include <QHash>
#include <QString>

#include <memory>

namespace kerav {

class DepartmentVo;
class MessageVo;

// The earlier activity detail without views: the post and its texts, the
// meeting sign-up with its checks and the typed values of the custom
// fields, which outlive a re-layout of the page. A sign-up of the meeting
// on its way, from this page or another, keeps the button off until its
// answer; a success shows the user signed up at once and loads the post
// again.
class ActivityDetailOldModel : public ServerModel
{
    Q_OBJECT
public:
    enum class MeetingState {
        SignedUp, // "你已报名"
        Over,     // "报名已经结束"
        Open,     // "我要报名", the form
        Full,     // "报名人数已满"
    };
    struct Inputs
    {
        QString name;
        QString gender;
        QString phone;
        QString email;
        QString departmentId;
    };

    explicit ActivityDetailOldModel(QObject *parent = nullptr);

    void setPost(std::shared_ptr<BlogVo> post) { m_post = std::move(post); }
    std::shared_ptr<BlogVo> post() const { return m_post; }
    // Loads the post again by its id.
    void load();

    // The body's HTML: the post's, then its schedule's.
    QString html() const;
    // The points line; empty when the post gives no rank.
    QString remarkText() const;
    static QString attachmentSizeText(qint64 bytes);
    bool showsMeeting() const { return m_post && m_post->nComefrom == 14; }
    MeetingState meetingState() const;
    static QString meetingTitle(MeetingState state);

    QList<std::shared_ptr<DepartmentVo>> departments() const;
    // The custom field's typed value, kept by its position.
    QString fieldValue(int index) const { return m_fieldValues.value(index); }
    void setFieldValue(int index, const QString &value) { m_fieldValues.insert(index, value); }

    static QString check(const Inputs &inputs);
    void signup(const Inputs &inputs);
    // A sign-up of this post's meeting is on its way, from this page or
    // another.
    bool isSigningUp() const;

    // The message that forwards the post: no id, its title, text, author and
    // HTML body.
    std::shared_ptr<MessageVo> forwardMessage() const;

    // "PublishNewComment": the post changed while shown.
    void publishNewComment();
    bool returnRefresh() const { return m_returnRefresh; }

signals:
    void loaded();
    // The user signed up for the meeting: the post says so before it is
    // read again.
    void signedUp();
    // A sign-up of the meeting was answered without success.
    void signupFailed();

private:
    std::shared_ptr<BlogVo> m_post;
    QHash<int, QString> m_fieldValues;
    bool m_returnRefresh = false;
};

} // namespace kerav
