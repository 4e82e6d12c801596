// The share detail of each kind of post with its comments, the comment bar
// with faces and a mention or with pictures, the plain input bar and the
// mention picker, fed by the sample server.
#include "SampleList.h"
#include "SamplePictures.h"
#include "ScreenCatalog.h"

#include "SampleSession.h"

#include "activity/signup/ActivitySuccessViewController.h"
#include "core/model/ActivityProjectVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/ServerURL.h"
#include "platform/AppConfig.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "share/ShareModule.h"
#include "share/detail/ReplyUserViewController.h"
#include "share/detail/ShareDetailHeaderView.h"
#include "share/detail/ShareDetailModel.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/detail/SimpleToolBar.h"
#include "share/detail/YFInputBar.h"
#include "ui/Utils.h"
#include "ui/faces/ToolView.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/CommonViewController.h"
#include "ui/screens/Routes.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace kerav;
using namespace kerav::screens;

namespace {

void detailSamples()
{
    screens::useSampleServer();
    ShareModule::registerScreens();
    screens::signInSampleUser();
}

std::function<ViewController *()> detail(const char *id, const char *type)
{
    return [id, type] {
        detailSamples();
        auto *root = new ViewController;
        auto *navigation = new CommonNavigationController(root);
        ViewController *screen = Routes::shareDetail(QString::fromLatin1(id), QString::fromLatin1(type));
        navigation->pushViewController(screen, false);
        return navigation;
    };
}

ShareDetailViewController *detailIn(ViewController *root)
{
    auto *navigation = qobject_cast<NavigationController *>(root);
    return navigation ? qobject_cast<ShareDetailViewController *>(navigation->topViewController()) : nullptr;
}

TableView *table(ShareDetailViewController *screen)
{
    return screen->findChild<TableView *>(QStringLiteral("detailTable"));
}

// Waits for the post, its body and its first list page.
void loaded(ViewController *root)
{
    waitIdle();
    if (ShareDetailViewController *screen = detailIn(root))
        screen->refreshTableHeaderView();
    waitIdle();
}

} // namespace

KERAV_SCREEN("share_detail_blog", detail("1", "blog"), loaded);
KERAV_SCREEN("share_detail_vote", detail("4", "vote"), loaded);
KERAV_SCREEN("share_detail_question", detail("5", "qa"), loaded);
KERAV_SCREEN("share_detail_answer", detail("51", "answer"), loaded);
// The activity scrolled to its participants and projects.
KERAV_SCREEN("share_detail_activity", detail("9", "activity"), [](ViewController *root) {
    loaded(root);
    ShareDetailViewController *screen = detailIn(root);
    auto *header = screen ? screen->findChild<ShareDetailHeaderView *>() : nullptr;
    if (!header || !header->viewActivityContainer)
        return;
    const QPoint block = header->viewActivityContainer->mapTo(header, QPoint(0, 0));
    table(screen)->setContentOffset(double(block.y()) - 120);
    waitIdle();
});

// Back on the activity from 报名成功: its bars and back arrow are there again,
// though the page was read down (and its bars gone) before the sign-up.
KERAV_SCREEN("share_detail_activity_after_signup", detail("9", "activity"), [](ViewController *root) {
    loaded(root);
    ShareDetailViewController *screen = detailIn(root);
    auto *header = screen ? screen->findChild<ShareDetailHeaderView *>() : nullptr;
    if (!header || !header->viewActivityContainer)
        return;
    const QPoint block = header->viewActivityContainer->mapTo(header, QPoint(0, 0));
    table(screen)->setContentOffset(double(block.y()) - 120);
    waitIdle();
    auto *success = new ActivitySuccessViewController;
    auto project = std::make_shared<ActivityProjectVo>();
    project->strProjectName = QStringLiteral("观众席");
    success->setProject(project, screen->model()->blog());
    screen->navigationController()->pushViewController(success, false);
    waitIdle();
    success->backForePage();
    waitIdle();
});

// The comments under the post, its header scrolled away as far as the page goes.
KERAV_SCREEN("share_detail_comments", detail("1", "blog"), [](ViewController *root) {
    loaded(root);
    if (ShareDetailViewController *screen = detailIn(root))
        table(screen)->setContentOffset(screen->tableHeaderHeight());
    waitIdle();
});

// The praises tab.
KERAV_SCREEN("share_detail_praises", detail("1", "blog"), [](ViewController *root) {
    loaded(root);
    if (ShareDetailViewController *screen = detailIn(root)) {
        screen->switchBottomList(ShareDetailModel::ListKind::Praises);
        waitIdle();
        table(screen)->setContentOffset(screen->tableHeaderHeight());
    }
    waitIdle();
});

// The comment bar over its face panel, with a face and a mention written.
KERAV_SCREEN("share_comment_bar", detail("1", "blog"), [](ViewController *root) {
    loaded(root);
    ShareDetailViewController *screen = detailIn(root);
    if (!screen)
        return;
    screen->openCommentBar();
    waitIdle();
    SimpleToolBar *bar = screen->commentBar();
    bar->textView->insertPlainText(QStringLiteral("路线很棒"));
    Button face;
    Views::setTag(&face, 0);
    bar->toolView->selectFace(&face);
    auto user = std::make_shared<UserVo>();
    user->strUserName = QStringLiteral("李娜");
    user->strUserID = QStringLiteral("1002");
    bar->completeChooseUserAction(user);
    bar->clickMoreButton(bar->btnFacial);
    waitIdle();
});

// The mention picker with all users searched.
KERAV_SCREEN(
    "share_mention_picker",
    [] {
        detailSamples();
        auto *root = new ViewController;
        auto *navigation = new CommonNavigationController(root);
        navigation->pushViewController(new ReplyUserViewController, false);
        return navigation;
    },
    [](ViewController *root) {
        auto *navigation = qobject_cast<NavigationController *>(root);
        auto *picker =
            navigation ? qobject_cast<ReplyUserViewController *>(navigation->topViewController()) : nullptr;
        if (!picker)
            return;
        waitIdle();
        picker->setSearchText(QStringLiteral("王"));
        picker->doSearchAllUser();
        waitIdle();
    });

// The tip panel over a share of someone else.
KERAV_SCREEN("share_tip_panel", detail("1", "blog"), [](ViewController *root) {
    loaded(root);
    if (ShareDetailViewController *screen = detailIn(root))
        screen->bottomButtonAction(ShareDetailViewController::BottomButton::DeleteOrReward);
    waitIdle();
});

namespace {

// A page of comments the bar writes under.
class CommentsPage : public CommonViewController
{
protected:
    void viewDidLoad() override
    {
        CommonViewController::viewDidLoad();
        setTitle(QStringLiteral("评论"));
        auto *list =
            new screens::SampleList({QStringLiteral("拍得真好"), QStringLiteral("路线可以分享一下吗？"),
                                     QStringLiteral("下次带上我"), QStringLiteral("周末天气不错，适合徒步")});
        list->setParent(this);
        list->setGeometry(rect());
    }
    void resizeEvent(QResizeEvent *) override
    {
        for (auto *child : findChildren<screens::SampleList *>(Qt::FindDirectChildrenOnly))
            child->setGeometry(rect());
    }
};

// The comments page holding a comment bar of the picture type.
class PictureBarHost : public CommentsPage, public SimpleToolBarDelegate
{
public:
    ViewController *toolBarHost() override { return this; }
    std::unique_ptr<SimpleToolBar> bar;
};

// Three photos of the sample company, as the album gives them.
PickedImageList samplePictures()
{
    PickedImageList out;
    for (int i = 0; i < 3; ++i) {
        const QByteArray bytes = sample::samplePicture(QStringLiteral("photo-comment-%1.jpg").arg(i));
        const QString path = QDir(Utils::getTempPath()).filePath(QStringLiteral("sample-%1.jpg").arg(i));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        out.append(PickedImage{QImage::fromData(bytes), path, false});
    }
    return out;
}

} // namespace

// The comment bar of the picture type over its picture panel on the comments
// page, three photos attached.
KERAV_SCREEN(
    "share_picture_bar",
    [] {
        detailSamples();
        // Opened from a share, so that the page has its back button.
        auto *navigation = new CommonNavigationController(new CommentsPage);
        navigation->pushViewController(new PictureBarHost, false);
        return navigation;
    },
    [](ViewController *root) {
        auto *navigation = qobject_cast<NavigationController *>(root);
        auto *host = navigation ? dynamic_cast<PictureBarHost *>(navigation->topViewController()) : nullptr;
        if (!host)
            return;
        waitIdle();
        host->bar = std::make_unique<SimpleToolBar>(QRectF(0, 0, host->width(), host->height()), host,
                                                    SimpleToolBar::SimpleToolBarTypePicture);
        host->bar->setDelegateFaceToolBar(host);
        host->bar->textView->setPlaceholderText(QStringLiteral("评论"));
        host->bar->textView->setPlainText(QStringLiteral("现场照片"));
        host->bar->albumPicked(samplePictures());
        host->bar->toolBar->show();
        host->bar->viewContainer->show();
        host->bar->clickMoreButton(host->bar->btnMore);
        waitIdle();
    });

// The plain input bar at the bottom of a page, a line written.
KERAV_SCREEN(
    "share_plain_input_bar",
    [] {
        detailSamples();
        return new CommonNavigationController(new CommentsPage);
    },
    [](ViewController *root) {
        auto *navigation = qobject_cast<NavigationController *>(root);
        ViewController *page = navigation ? navigation->topViewController() : nullptr;
        if (!page)
            return;
        waitIdle();
        auto *bar = new YFInputBar(
            QRectF(0, page->height() - YFInputBar::kRowHeight, page->width(), YFInputBar::kRowHeight), page);
        bar->textField()->setPlainText(QStringLiteral("写下你的评论"));
        bar->show();
        waitIdle();
    });
