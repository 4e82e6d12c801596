#pragma once

#include "platform/ui/Label.h"
#include "ui/views/CommonHeaderView.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

namespace kerav {

class ActivityProjectVo;
class BlogVo;
class ActivityIndicatorView;
class Button;
class ContentWebView;
class ImageView;
class Label;

// Everything of a share's detail page above its lists: the author or the
// activity's poster, the title, the HTML body, then the vote and activity
// blocks, the video, the link, the tags and the collection capsule. The body
// runs no page script and loads nothing but the server's HTML. What the
// header leads to (the author, a link, the video, the pictures, the sign-up
// list and forms) it asks for by a signal, and the screen opens it. The
// height follows the content: after each change the header asks its parent
// to measure it again.
class ShareDetailHeaderView : public QWidget, public CommonHeaderViewDelegate
{
    Q_OBJECT
public:
    // The overlay view carries the vote's tips and waiting overlay, and the
    // body tap filter's points are in it; blog is the post as its opener
    // knows it, shown until the detail comes.
    ShareDetailHeaderView(const QRectF &frame, QWidget *overlayView, const std::shared_ptr<BlogVo> &blog);
    ~ShareDetailHeaderView() override;

    void refreshView(const std::shared_ptr<BlogVo> &blog);
    // The screen is on show: the body's web engine may start once the
    // header has content (its first start blocks the window for a while,
    // so the header and the body's wait indicator are painted first).
    void screenDidAppear();
    std::shared_ptr<BlogVo> blogVo() const { return _blogVo; }

    // The height the content needs at the current width.
    double fittingHeight() const;
    double headHeight() const { return m_headHeight; }
    // With room for the wait indicator while the body loads.
    double bodyHeight() const { return shownBodyHeight(); }
    double footHeight() const { return m_footHeight; }

    void tapHeaderViewAction(CommonHeaderView *headerView) override;
    void buttonAction(QObject *sender);
    // A tap on the body at a point of the web view.
    void handleWebViewImage(const QPointF &position);
    void previewImage(const QString &address);
    // A link clicked in the body.
    void openLink(const QUrl &url);
    // The activity block: the list of everyone signed up, and a project's
    // sign-up form from its card (tag 1000 + its index).
    void getMoreAttendedUser();
    void tapActivityProject(QWidget *card);
    static constexpr int kProjectTagBase = 1000;

    // Whether a tap at a point of the screen may open the body's picture.
    void setBodyTapFilter(std::function<bool(const QPoint &)> filter) { m_bodyTapFilter = std::move(filter); }
    // The screen's answer to collectRequested.
    void collectReplied(const std::shared_ptr<BlogVo> &blog, bool ok);

    QWidget *viewHeadContainer = nullptr;
    CommonHeaderView *headerView = nullptr;
    Label *lblName = nullptr;
    ImageView *imgViewLevel = nullptr;
    ImageView *imgViewTimeIcon = nullptr;
    Label *lblTime = nullptr;
    Label *lblTitle = nullptr;
    Button *btnStore = nullptr;
    ImageView *imgViewStore = nullptr;
    ImageView *imgViewStoreIcon = nullptr;
    Label *lblStoreNum = nullptr;
    QWidget *viewQuestionTitle = nullptr;
    Label *lblQuestionTitle = nullptr;
    QWidget *viewQuestionTitleSep = nullptr;
    Button *btnPraise = nullptr;
    QWidget *viewQuestionContentSep = nullptr;
    ImageView *imgViewActivityBK = nullptr;
    QWidget *visualEffectView = nullptr;
    QWidget *viewPosterContainer = nullptr;
    ImageView *imgViewPoster = nullptr;
    Label *lblActivityTitle = nullptr;
    ContentWebView *webViewContent = nullptr;
    QWidget *viewFootView = nullptr;
    Label *lblAnswerTime = nullptr;
    QWidget *viewSepView = nullptr;
    // Rebuilt by each refresh.
    QPointer<QWidget> viewVoteContainer;
    QPointer<QWidget> viewActivityContainer;
    QPointer<QWidget> viewVideoContainer;
    QPointer<QWidget> viewLinkBK;
    QPointer<QWidget> viewTagContainer;
    QPointer<Label> lblTagList;

signals:
    // The body finished a load and was measured (ok false for a failed one).
    void bodyLoaded(bool ok);
    // The content's height changed: the table should measure it again.
    void heightChanged();
    // The collect button: collect or uncollect the post.
    void collectRequested(const std::shared_ptr<BlogVo> &blog);
    // The body's pictures, shown from index; images are [full, shown]
    // address pairs.
    void picturesRequested(const QList<QVariantList> &images, qsizetype index);
    // A vote option's picture.
    void votePictureRequested(const QString &address);
    // The author's avatar or name: the author's profile.
    void authorRequested(const QString &userId);
    // A link of the post or its body, to go through the app's link routing.
    void linkRequested(const QString &address);
    // The video's tile: play the video.
    void videoRequested(const QString &url);
    // The activity's "more" button: everyone signed up to the post.
    void attendeesRequested(const std::shared_ptr<BlogVo> &blog);
    // A project's card: its sign-up form.
    void activityProjectRequested(const std::shared_ptr<ActivityProjectVo> &project,
                                  const std::shared_ptr<BlogVo> &blog);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void initHeadContainer();
    void initActivityHeader();
    void initShareAndAnswerHeader();
    void initFootView();
    void refreshHeadContainer();
    void refreshFootView();
    void refreshStoreView();
    double initVoteView(double y);
    double initActivityView(double y);
    double initVideoView(double y);
    double initLinkView(double y);
    double initTagView(double y);
    void measureBody();
    void applyBodyHeight(double contentHeight);
    void layoutHeader();
    void placeStore(bool collected, bool animated);
    void askParentToMeasure();
    void startBodyIfShown();
    void endBodyWait();
    double shownBodyHeight() const;

    QPointer<QWidget> m_overlayView;
    std::shared_ptr<BlogVo> _blogVo;
    bool m_activityLayout = false;
    double m_headHeight = 0;
    double m_bodyHeight = 1;
    double m_contentHeight = 0;
    double m_footHeight = 0;
    int m_loadSerial = 0;
    bool m_measuring = false;
    bool m_screenShown = false;
    bool m_bodyAsked = false;
    // Turns while the body's first load is under way.
    ActivityIndicatorView *m_bodyWait = nullptr;
    std::function<bool(const QPoint &)> m_bodyTapFilter;
};

} // namespace kerav
