#pragma once

#include "core/model/PostKind.h"
#include "net/ServerReturnInfo.h"
#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace kerav {

class BlogVo;
class CommentVo;
class PagedList;
class PraiseVo;
class ShareInfoVo;
class UserVo;

// What the detail of one post decides, without its views: the post, its
// comments, praises and answers (a PagedList each), praising, collecting,
// commenting, deleting and what the opening list must learn on leaving. The
// screen forwards the user's actions and renders what the signals announce;
// it follows the model's calls (busy, tips).
class ShareDetailModel : public ServerModel
{
    Q_OBJECT
public:
    enum class ListKind { Comments, Praises, Answers };
    // What the opening list must learn when the detail is left.
    enum class OpenerNotice { None, Counts, Deleted };
    // How the table's footer ends a page reply.
    enum class Footer { LoadingEnded, MoreData, NoMoreData };

    explicit ShareDetailModel(QObject *parent = nullptr);
    ~ShareDetailModel() override;

    // The post as the opener knows it; its counts follow the detail's.
    void setOriginal(const std::shared_ptr<BlogVo> &blog) { m_original = blog; }
    std::shared_ptr<BlogVo> original() const { return m_original; }
    // A comment from a notification: the first page is the one around it.
    void setNotifyCommentID(const QString &commentID) { m_notifyCommentID = commentID; }

    // The post as the server gave it; null until it has.
    std::shared_ptr<BlogVo> blog() const { return m_blog; }
    std::shared_ptr<ShareInfoVo> shareInfo() const { return m_shareInfo; }
    bool isKind(PostKind kind) const;
    // Whether the current user wrote the post.
    bool isOwn() const;
    // The post's kind in words ("分享", "投票", ...; "文章" before it loads)
    // and the screen's title for it (empty for a kind without one).
    QString typeName() const { return m_typeName; }
    QString title() const;

    ListKind listKind() const { return m_listKind; }
    QList<std::shared_ptr<CommentVo>> comments() const;
    QList<std::shared_ptr<PraiseVo>> praises() const;
    QList<std::shared_ptr<BlogVo>> answers() const;
    int rowCount() const;
    // The page the list asks next, and whether its last page came.
    qint64 nextPage(ListKind kind) const;
    bool isCompleted(ListKind kind) const;
    // Whether the footer of the shown list says there is no more.
    bool shownListCompleted() const;

    // Asks the post again; the first answer also asks the shown list's page.
    // An answer known by its id alone is read whole, with its question's
    // title, into the opener's record.
    void refresh();
    // The next page of the shown list (page 1 while none has come); one
    // request at a time per list.
    void loadMore();
    // Shows another list: false when it stays (the same list, or answers,
    // which never switch). The praises' first page is asked on first show.
    bool selectList(ListKind kind);

    // Praising the post: a praise settles (counts to the opener, praises
    // asked again) when the screen says its animation ended; an unpraise at
    // once.
    void praisePost();
    void settlePraise();
    bool isPraiseSettling() const { return bool(m_praiseSettling); }
    // 0 praised, 1 unpraised: the last praise of the post.
    int lastPraise() const { return m_lastPraise; }

    // The comment being answered; empty for a comment on the post. A reply
    // that is not sent drops it, unless a send is under way.
    QString parentCommentID() const { return m_parentCommentID; }
    void setParentCommentID(const QString &commentID) { m_parentCommentID = commentID; }
    void dropUnsentReply();
    // False (and nothing sent) for an empty text, before the post loads or
    // while a comment or an invitation is out.
    bool sendComment(const QString &text);
    void praiseComment(const std::shared_ptr<CommentVo> &comment);
    void deleteComment(const std::shared_ptr<CommentVo> &comment);
    void praiseAnswer(const std::shared_ptr<BlogVo> &answer);
    // The answer editor's new answer goes first.
    void addAnswer(const std::shared_ptr<BlogVo> &answer);
    // Nothing while a comment or an invitation is out.
    void inviteAnswerers(const QList<std::shared_ptr<UserVo>> &users);

    void deletePost();
    // Collecting or uncollecting a post shown in the header.
    void toggleCollect(const std::shared_ptr<BlogVo> &blog);
    bool collectChanged() const { return m_collectChanged; }
    // Asks what sharing out needs; shareInfoReady when it came.
    void fetchShareInfo();

    // Leaving the screen: what the opener must learn, then nothing more
    // until something changes again.
    OpenerNotice takeOpenerNotice();
    OpenerNotice openerNotice() const { return m_notice; }

signals:
    // The post came: render it and its header.
    void blogLoaded();
    // Counts or marks of the post changed.
    void blogChanged();
    void rowsChanged();
    // A page of the shown list answered.
    void footerChanged(kerav::ShareDetailModel::Footer footer);
    // The server took a praise (true) or an unpraise of the post.
    void postPraised(bool praised);
    void commentSent();
    void postDeleted();
    void shareInfoReady();
    void collectReplied(const std::shared_ptr<kerav::BlogVo> &blog, bool ok);

private:
    void takePost(const std::shared_ptr<ServerReturnInfo> &info);
    // The write of a praise of a comment or an answer: apply marks the
    // record from the reply and says whether it is now praised.
    WriteBlock praiseCall(std::function<bool(const QVariant &reply)> apply);
    void loadWholeAnswer(ServerResultBlock done);
    void makeLists();
    PagedList *listFor(ListKind kind) const;
    void loadMore(ListKind kind);
    // The praises' page 1 again, after a praise of the post settled.
    void refreshPraises();
    void onPageLoaded(ListKind kind);
    void onPageFailed(ListKind kind, const QString &message);
    bool canAsk() const;
    void applyType();
    void setNotice(OpenerNotice notice);

    // Answers and activities are read by the activity part's calls.
    struct DetailCalls
    {
        std::function<void(std::shared_ptr<BlogVo>, ServerResultBlock)> answer;
        std::function<void(const QString &, ServerResultBlock)> activity;
    };
    DetailCalls m_calls;
    std::shared_ptr<BlogVo> m_original;
    std::shared_ptr<BlogVo> m_blog;
    std::shared_ptr<ShareInfoVo> m_shareInfo;
    QString m_notifyCommentID;
    QString m_typeName = QStringLiteral("文章");
    ListKind m_listKind = ListKind::Comments;
    PagedList *m_comments = nullptr;
    PagedList *m_praises = nullptr;
    PagedList *m_answers = nullptr;
    // The comment page on its way is the one around the notified comment.
    bool m_aroundNotified = false;
    // The praises on their way were asked again after a praise settled: the
    // footer stays as it is unless they are the last.
    bool m_praisesRefreshing = false;
    bool m_firstRefresh = true;
    OpenerNotice m_notice = OpenerNotice::None;
    int m_lastPraise = 0;
    bool m_collectChanged = false;
    QString m_parentCommentID;
    // The post whose praise animation has not ended yet.
    std::shared_ptr<BlogVo> m_praiseSettling;
};

} // namespace kerav
