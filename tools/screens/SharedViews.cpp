// The shared views and viewers: a web page, the photo viewer, the face
// keyboard, a PDF and a text file in the file viewer, and the avatar views.
#include "ScreenCatalog.h"

#include "SamplePictures.h"
#include "SampleSession.h"

#include "core/Globals.h"
#include "core/model/FileVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/ServerURL.h"
#include "net/download/SYDownloadManager.h"
#include "platform/AppFolders.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "ui/faces/FaceLabel.h"
#include "ui/faces/ToolView.h"
#include "ui/files/FileBrowserViewController.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/photo/WebPhotoDataSource.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/CommonViewController.h"
#include "ui/views/CommonHeaderView.h"
#include "ui/views/CustomHeaderView.h"
#include "ui/views/ImagePageControl.h"
#include "ui/web/ContentWebView.h"
#include "ui/web/FullScreenWebViewController.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QStringEncoder>
#include <QTextEdit>

using namespace kerav;

namespace {

// A photo of the sample company's, drawn by the sample server's painter, as
// a file on the device.
QString samplePhoto(int index)
{
    // The index is part of the name, so each photo keeps its own path from run to run.
    const QString path = QDir(AppFolders::tmp()).filePath(QStringLiteral("sample_photo_%1.jpg").arg(index));
    // A photo already on disk is used as it is. A change to the sample picture therefore shows
    // only once the old file is gone.
    if (QFile::exists(path))
        return path;
    // QFile creates the file but not its folder, so the folder has to exist before the open.
    QDir().mkpath(AppFolders::tmp());
    QFile file(path);
    // The picture's number is one above the index: sample_photo_0.jpg holds photo-outing-1.jpg.
    if (file.open(QIODevice::WriteOnly))
        file.write(sample::samplePicture(QStringLiteral("photo-outing-%1.jpg").arg(index + 1)));
    return path;
}

// A file as if downloaded before: written where the download manager keeps it.
std::shared_ptr<FileVo> downloadedFile(const QString &name, const QString &url, const QByteArray &bytes)
{
    // The place on disk follows from the URL and not from the name, so two sample files need
    // different URLs or the later one overwrites the earlier.
    const QString path = SYDownloadManager::getFilePathByURL(url);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Unlike samplePhoto(), this replaces the content on each call, so an edited sample text or
    // PDF shows up on the next run.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    auto vo = std::make_shared<FileVo>();
    vo->strName = name;
    vo->strFileURL = url;
    // The size is that of the encoded bytes, not the number of characters in the text.
    vo->lFileSize = quint64(bytes.size());
    return vo;
}

// Draws a one-page PDF straight into memory: the painter draws on the writer, the writer writes to
// the buffer, and the buffer fills the byte array that is returned.
QByteArray samplePdf()
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one painter unit is one point, so the pixel sizes and positions below
    // are also points on the page.
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont title;
    title.setPixelSize(28);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(40, 80, QStringLiteral("2026 年度会议室使用规范"));
    QFont body;
    body.setPixelSize(14);
    painter.setFont(body);
    const QString rules[] = {
        QStringLiteral("预订会议室请提前半小时，在应用中填写会议主题。"),
        QStringLiteral("同一会议室每人每天最多预订四小时。"),
        QStringLiteral("不能按时使用的预订请提前取消，以便同事使用。"),
        QStringLiteral("超过预订开始时间十五分钟未签到，预订自动释放。"),
        QStringLiteral("投影、视频设备使用后请关闭电源。"),
        QStringLiteral("会议结束后请恢复桌椅，带走个人物品与垃圾。"),
        QStringLiteral("会议室内请勿吸烟，饮品请放在桌面杯垫上。"),
        QStringLiteral("大会议室优先用于跨部门会议与客户接待。"),
        QStringLiteral("设备故障请拨打行政服务电话 8000 报修。"),
        QStringLiteral("外部来访人员须由预订人陪同进入。"),
        QStringLiteral("夜间与周末使用须经部门负责人同意。"),
        QStringLiteral("本规范自 2026 年 1 月 1 日起执行，由行政部解释。"),
    };
    // The bound must match the number of rules above. Baselines are 28 apart, from 130 for the
    // first rule to 130 + 11 * 28 = 438 for the last.
    for (int i = 0; i < 12; ++i)
        painter.drawText(40, 130 + i * 28, QStringLiteral("%1. %2").arg(i + 1).arg(rules[i]));
    // Ending the painter finishes the document. Without it the array would be returned before the
    // PDF's closing parts are written.
    painter.end();
    return data;
}

// Lays out avatars in three rows of four, with a line of text and faces below. The upper two rows
// show users 1002 to 1005, small and then big; the third shows 1006 to 1009 through the other
// header class.
class AvatarScreen : public CommonViewController
{
    // The sample server's picture of a user.
    static QString avatarOf(const QString &userID)
    {
        // The address is built from the current server setting, so the sample server has to be
        // chosen before this screen loads, as the avatar_views builder does.
        return ServerURL::getWholeURL(QStringLiteral("/upload/img/avatar-%1.png").arg(userID));
    }

protected:
    void viewDidLoad() override
    {
        CommonViewController::viewDidLoad();
        setTitle(QStringLiteral("头像与徽章"));
        // One value for each user of the loop below, so the array and the loop's bound of 4 must
        // change together.
        const double points[] = {100, 700, 1500, 2700};
        for (int i = 0; i < 4; ++i) {
            auto user = std::make_shared<UserVo>();
            user->fIntegrationCount = points[i];
            user->nBadge = i + 1;
            user->strUserID = QString::number(1002 + i);
            user->strHeadImageURL = avatarOf(user->strUserID);
            // Both sizes get the same user object and differ in their frame and the "_big" suffix.
            // A column is 75 wide: the small views start at 15, 90, 165 and 240, and the big ones,
            // 64 wide, leave a gap of 11.
            auto *small = new CustomHeaderView(10, QString(), this);
            small->refreshView(user, QRectF(15 + i * 75, 30, 40, 40));
            Views::addSubview(this, small);
            auto *big = new CustomHeaderView(10, QStringLiteral("_big"), this);
            big->refreshView(user, QRectF(10 + i * 75, 100, 64, 64));
            Views::addSubview(this, big);
        }
        for (int i = 0; i < 4; ++i) {
            auto *header = new CommonHeaderView(QRectF(15 + i * 75, 200, 44, 44), true, this, this);
            header->refreshViewWithImage(avatarOf(QString::number(1006 + i)), QString::number(1006 + i));
            Views::addSubview(this, header);
        }
        auto *label = new FaceLabel(QRectF(15, 270, kScreenWidth - 30, 80), QFont());
        label->setParent(this);
        // Text takes the skin's colour, as the comment rows do.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
        label->setPalette(palette);
        const QString text = QStringLiteral("今天的分享会很精彩[微笑][强]，明天继续[鼓掌]！");
        // The width is the label's own, kScreenWidth - 30, so that the text is measured for the
        // lines it will really have. Keep the two in step.
        label->calculateTextHeight(text, QSizeF(kScreenWidth - 30, 1000));
        label->setText(text);
        Views::addSubview(this, label);
    }
};

// Joins a plain text edit to the face panel and picks two faces through the panel itself, so that
// they reach the text the way a tap would send them.
class FaceKeyboardScreen : public CommonViewController
{
protected:
    void viewDidLoad() override
    {
        CommonViewController::viewDidLoad();
        setTitle(QStringLiteral("发表评论"));
        auto *edit = new QTextEdit(this);
        edit->setGeometry(10, 10, int(kScreenWidth) - 20, 120);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
        palette.setColor(QPalette::Text, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
        edit->setPalette(palette);
        edit->setFrameShape(QFrame::NoFrame);
        // The page starts below the navigation bar, so its height is taken off as well. The
        // panel's lower edge then falls at kScreenHeight - NAV_BAR_HEIGHT, the bottom of the page.
        auto *tools =
            new ToolView(QRect(0, int(kScreenHeight - NAV_BAR_HEIGHT - 169), int(kScreenWidth), 169), this);
        // The panel must know its text view before selectFace() is called below.
        tools->setTextView(edit);
        tools->viewAttach()->hide();
        tools->scrollViewFacial()->show();
        tools->pageControlFace()->show();
        Views::addSubview(this, edit);
        Views::addSubview(this, tools);
        // The text goes in before the faces, because setPlainText replaces the whole content and
        // would wipe them out.
        edit->setPlainText(QStringLiteral("周末一起去爬山吧"));
        // The faces are found by view tag, and a tag with no button behind it is passed over.
        for (int tag : {1, 19})
            if (auto *button = qobject_cast<Button *>(Views::viewWithTag(tools->scrollViewFacial(), tag)))
                tools->selectFace(button);
    }
};

// An empty titled page that lies under the viewers in the navigation stack.
class RootScreen : public CommonViewController
{
protected:
    void viewDidLoad() override
    {
        CommonViewController::viewDidLoad();
        setTitle(QStringLiteral("附件"));
    }
};

// Puts the screen second in the stack, above a RootScreen, so it is shown as a page opened from
// another one and not as the root.
ViewController *pushed(ViewController *screen)
{
    auto *navigation = new CommonNavigationController(new RootScreen);
    navigation->pushViewController(screen, false);
    return navigation;
}

// A root that is no navigation controller is returned itself. Callers cast the result to the type
// they need and stop on null.
ViewController *topScreenOf(ViewController *root)
{
    auto *navigation = qobject_cast<NavigationController *>(root);
    return navigation ? navigation->topViewController() : root;
}

} // namespace

KERAV_SCREEN("avatar_views", [] {
    screens::useSampleServer();
    return new CommonNavigationController(new AvatarScreen);
});

KERAV_SCREEN("face_keyboard", [] { return new CommonNavigationController(new FaceKeyboardScreen); });

KERAV_SCREEN("photo_viewer", [] {
    // Each entry is a list with a single local file URL, so the viewer reads its three photos from
    // disk and this builder sets up no sample server.
    QList<QVariantList> entries;
    for (int i = 0; i < 3; ++i)
        entries.append({QUrl::fromLocalFile(samplePhoto(i))});
    auto *viewer = new PhotoPagerViewController(std::make_shared<WebPhotoDataSource>(entries), 1);
    viewer->setBShowImageNumBarBtn(true);
    return pushed(viewer);
});

KERAV_SCREEN(
    "web_page",
    [] {
        auto *screen = new FullScreenWebViewController;
        screen->setUrlFile(QUrl(QStringLiteral("http://127.0.0.1:9/")));
        return pushed(screen);
    },
    [](ViewController *root) {
        auto *screen = qobject_cast<FullScreenWebViewController *>(topScreenOf(root));
        if (!screen || !screen->webView())
            return;
        bool loaded = false;
        // Connected before setHtml, so that the signal can't be missed. Its argument is ignored: a
        // failed load ends the wait just as a good one does.
        QObject::connect(screen->webView(), &ContentWebView::loadFinished,
                         [&loaded](bool) { loaded = true; });
        // The page is given as text, so what is shown doesn't hang on the address set by the
        // builder. The second argument is the base URL for relative links.
        screen->webView()->setHtml(
            QStringLiteral(
                "<html><body style='font-family:sans-serif;margin:0;background:#fff'>"
                "<div style='background:#1e88e5;color:#fff;padding:48px 16px 16px'><h2>集团新闻</h2></div>"
                "<div style='padding:16px;line-height:1.6'><h3>第三季度优秀员工名单公布</h3>"
                "<p>经各部门推荐与评审，共有 28 名员工获评本季度优秀员工。</p>"
                "<p><a href='https://example.com/'>查看完整名单</a></p></div></body></html>"),
            QUrl(QStringLiteral("https://news.example.com/")));
        screens::waitFor([&loaded] { return loaded; }, 8000);
        kerav::screens::waitIdle();
    });

KERAV_SCREEN("file_viewer_pdf", [] {
    auto *viewer = new FileBrowserViewController;
    // The PDF is written to the download folder while this argument is evaluated, so the file is
    // in place before the viewer hears of it.
    viewer->setM_fileVo(downloadedFile(QStringLiteral("会议室使用规范.pdf"),
                                       QStringLiteral("http://files.example.com/rules.pdf"), samplePdf()));
    return pushed(viewer);
});

KERAV_SCREEN(
    "file_viewer_text",
    [] {
        auto *viewer = new FileBrowserViewController;
        QStringEncoder gbk("gbk");
        // The text is stored as GBK, not UTF-8, so this screen also shows how the viewer copes
        // with that encoding. Naming the type QByteArray runs the conversion here; encode() itself
        // returns only a proxy.
        const QByteArray text = gbk.encode(
            QStringLiteral("会议纪要\n\n时间：2026年12月10日 14:00-15:30\n地点：三楼会议室\n"
                           "主持：张伟　记录：李娜\n出席：研发部、市场部、人力资源部、财务部负责人\n\n"
                           "一、第三季度销售目标完成情况\n"
                           "　　1. 华东区完成年度目标的 82%，华南区完成 76%。\n"
                           "　　2. 新客户签约 36 家，续约率 91%。\n"
                           "　　3. 第四季度重点跟进三家集团客户的续约。\n\n"
                           "二、年会筹备分工\n"
                           "　　1. 场地与餐饮：行政部王强负责，12月20日前确认。\n"
                           "　　2. 节目征集：各部门至少一个节目，12月18日前报名。\n"
                           "　　3. 抽奖与奖品：人力资源部负责，预算另行审批。\n"
                           "　　4. 摄影与直播：市场部负责，提前一天彩排。\n\n"
                           "三、其他事项\n"
                           "　　1. 新办公区咖啡角下周一启用。\n"
                           "　　2. 会议室预订请统一使用内网系统。\n\n"
                           "下次会议：2026年12月24日 14:00，三楼会议室。\n"));
        viewer->setM_fileVo(downloadedFile(QStringLiteral("会议纪要.txt"),
                                           QStringLiteral("http://files.example.com/notes.txt"), text));
        return pushed(viewer);
    },
    [](ViewController *root) {
        auto *viewer = qobject_cast<FileBrowserViewController *>(topScreenOf(root));
        if (!viewer || !viewer->webView())
            return;
        bool loaded = false;
        QObject::connect(viewer->webView(), &ContentWebView::loadFinished,
                         [&loaded](bool) { loaded = true; });
        // This step starts no load of its own, unlike the one for web_page; it only listens for
        // the viewer's, with a limit on the wait.
        screens::waitFor([&loaded] { return loaded; }, 8000);
        kerav::screens::waitIdle();
    });

// Only the record is filled in and no bytes are written, unlike the PDF and text screens. The size
// is therefore stated by hand: 2457600 bytes, or 2400 * 1024.
KERAV_SCREEN("file_viewer_download", [] {
    auto *viewer = new FileBrowserViewController;
    auto vo = std::make_shared<FileVo>();
    vo->strName = QStringLiteral("2026年度预算表.xlsx");
    vo->strFileURL = QStringLiteral("http://files.example.com/budget.xlsx");
    vo->lFileSize = 2457600;
    viewer->setM_fileVo(vo);
    return pushed(viewer);
});
