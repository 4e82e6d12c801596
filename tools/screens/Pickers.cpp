// The pickers, a question alert, a bubble tip and a labelled waiting overlay.
#include "ScreenCatalog.h"

#include "SampleList.h"
#include "SamplePictures.h"
#include "SampleSession.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/AppFolders.h"
#include "platform/picker/MediaPickerView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/pickers/CustomDatePicker.h"
#include "ui/pickers/CustomPicker.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/CommonViewController.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>

using namespace kerav;

namespace {

// A sign-up form whose department picker is slid up under it.
class SamplePickerScreen : public CommonViewController, public CustomPickerDelegate
{
protected:
    // The form is plain labels at fixed places. The screen is also the picker's delegate and
    // supplies its rows from m_rows, the same list the form takes its department from.
    void viewDidLoad() override
    {
        CommonViewController::viewDidLoad();
        setTitle(QStringLiteral("活动报名"));
        // The form: name and phone filled in, the department being picked.
        Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
        const double rowHeight = 44;
        // Three rows of 44 give a form 132 high, starting 10 below the top.
        QWidget *form = Views::makeView(this, QRectF(0, 10, kScreenWidth, 3 * rowHeight),
                                        SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
        // The captions are narrow UTF-8 literals, hence the fromUtf8 below. The third value is
        // entry 2 of m_rows and has to match the row selected in the picker, or form and picker
        // would disagree.
        const std::pair<const char *, QString> rows[] = {{"姓名", QStringLiteral("张三")},
                                                         {"电话", QStringLiteral("13800138000")},
                                                         {"部门", m_rows.value(2)}};
        for (int i = 0; i < 3; ++i) {
            const auto add = [form](const QString &text, const char *colour, const QRectF &frame) {
                auto *label = new QLabel(text, form);
                // Keeps QLabel from guessing the format and reading markup in a value as rich
                // text.
                label->setTextFormat(Qt::PlainText);
                QPalette palette = label->palette();
                palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QString::fromLatin1(colour)));
                label->setPalette(palette);
                QFont font = label->font();
                font.setPixelSize(15);
                label->setFont(font);
                Views::setFrame(label, frame);
            };
            // Captions take 15 to 75 across and values start at 90; the value's width of
            // kScreenWidth - 105 leaves the same margin of 15 at the right.
            add(QString::fromUtf8(rows[i].first), "Tab_Item_Color", QRectF(15, i * rowHeight, 60, rowHeight));
            add(rows[i].second, "Menu_Title_Color", QRectF(90, i * rowHeight, kScreenWidth - 105, rowHeight));
            // Hairlines go between rows only, at 44 and 88, so the first row has none above it.
            if (i > 0)
                Views::makeView(form, QRectF(15, i * rowHeight, kScreenWidth - 15, 0.5),
                                SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
        }
        // Top and height add up to kScreenHeight - NAV_BAR_HEIGHT, which puts the picker's lower
        // edge at the bottom of the area under the navigation bar. A change of the height has to
        // be made in both places.
        auto *picker =
            new CustomPicker(QRectF(0, kScreenHeight - NAV_BAR_HEIGHT - 260, kScreenWidth, 260), this, this);
        // Row 2 of the single component 0, chosen before the picker slides up so that it appears
        // already in place.
        picker->pickerView->selectRow(2, 0);
        picker->show();
    }
    int numberOfComponentsInPickerView(PickerView *) override { return 1; }
    int numberOfRowsInComponent(PickerView *, int) override { return int(m_rows.size()); }
    // value() gives an empty title for a row outside the list, where at() would assert.
    QString titleForRow(PickerView *, int row, int) override { return m_rows.value(row); }

private:
    // Initialised with the object, so it is filled before viewDidLoad or the picker reads it.
    QStringList m_rows{QStringLiteral("研发中心"), QStringLiteral("市场部"), QStringLiteral("人力资源部"),
                       QStringLiteral("财务部"),   QStringLiteral("行政部"), QStringLiteral("法务部")};
};

// A schedule form whose date picker is slid up.
class SampleDatePickerScreen : public CommonViewController, public CustomDatePickerDelegate
{
protected:
    void viewDidLoad() override
    {
        CommonViewController::viewDidLoad();
        setTitle(QStringLiteral("选择日期"));
        auto *picker = new CustomDatePicker(
            QRectF(0, kScreenHeight - NAV_BAR_HEIGHT - 260, kScreenWidth, 260), this, this);
        // A fixed date keeps the picker's contents the same whatever day the screen is opened.
        picker->pickerView->setDate(QDate(2016, 5, 20));
        picker->show();
    }
};

// A list of the user's shares, under the picker, the tip or the overlay.
class SamplePlainScreen : public CommonViewController
{
protected:
    void viewDidLoad() override
    {
        CommonViewController::viewDidLoad();
        setTitle(QStringLiteral("我的分享"));
        auto *list = new screens::SampleList(
            {QStringLiteral("周末徒步：西山森林公园"), QStringLiteral("部门读书会书单"),
             QStringLiteral("新办公区的咖啡角"), QStringLiteral("年会节目排练花絮"),
             QStringLiteral("第一次带队做季度复盘"), QStringLiteral("食堂新菜试吃")});
        list->setParent(this);
        list->setGeometry(rect());
    }
    void resizeEvent(QResizeEvent *) override
    {
        // The list is not kept in a member but looked up among the direct children. Before
        // viewDidLoad there is none and the loop does nothing.
        for (auto *child : findChildren<screens::SampleList *>(Qt::FindDirectChildrenOnly))
            child->setGeometry(rect());
    }
};

// The controller on top of the navigation stack, or the root itself when it is not a navigation
// controller.
QWidget *topScreen(ViewController *root)
{
    auto *nav = qobject_cast<NavigationController *>(root);
    return nav ? nav->topViewController() : root;
}

// A folder of the sample company's photos (or four short clips, each named
// by its event) with a subfolder, in the user's pictures (or videos) folder.
QString sampleFolder(bool videos)
{
    // Both folders are built under AppFolders::tmp() and are kept between calls; files already
    // there are left as they are.
    const QString folder = QDir(AppFolders::tmp()).filePath(videos ? "视频/相册视频" : "图片/相册");
    // Creates the parents too, so this one call also makes the folder itself, and it succeeds when
    // everything exists already.
    QDir().mkpath(folder + "/2026-12 团建");
    if (videos) {
        for (const char *name : {"年会彩排.mp4", "团建.mp4", "徒步.mp4", "周会.mp4"}) {
            const QString path = folder + "/" + QString::fromUtf8(name);
            // The four clips are copies of one sample file under different names. QFile::copy does
            // not overwrite, so an existing clip is skipped.
            if (!QFile::exists(path))
                QFile::copy(QStringLiteral(KERAV_SAMPLE_DATA "/files/sample.mp4"), path);
        }
        return folder;
    }
    const char *colours[] = {"#3a7bd5", "#e0784c", "#4caf50", "#9c5bd6", "#f0a030", "#2bb3a5",
                             "#d9453b", "#607d8b", "#8bc34a", "#ff7043", "#5c6bc0"};
    int n = 0;
    for (const char *colour : colours) {
        // The counter moves on even when a file is skipped, so each colour keeps its number: the
        // first is always IMG_2040.jpg and the eleventh IMG_2050.jpg.
        QFile file(folder + "/" + QStringLiteral("IMG_%1.jpg").arg(2040 + n++));
        // An existing picture is not drawn again, so a changed colour shows only once the old file
        // is gone.
        if (file.exists() || !file.open(QIODevice::WriteOnly))
            continue;
        // The colour travels inside the name handed to samplePicture, as in photo-#3a7bd5.jpg.
        file.write(sample::samplePicture(QStringLiteral("photo-%1.jpg").arg(QLatin1String(colour))));
    }
    return folder;
}

} // namespace

// The phone's picture picker over the window, two pictures marked.
KERAV_SCREEN(
    "picker_pictures", [] { return new CommonNavigationController(new SamplePlainScreen); },
    [](ViewController *root) {
        // Presented on the top-level window rather than the screen, so that it can cover the
        // navigation bar as well. The callback is empty: what is picked goes nowhere.
        auto *picker = MediaPickerView::present(topScreen(root)->window(), MediaPickerView::Kind::Pictures,
                                                sampleFolder(false), true, [](const QStringList &) {});
        // Goes on after 10000 even if some thumbnails are still pending.
        screens::waitFor([picker] { return !picker->thumbnailsPending(); }, 10000);
        // The third file is tapped before the first, so the order of marking differs from the
        // order of the files.
        picker->tapFile(2);
        picker->tapFile(0);
        screens::waitIdle();
    });
// Its list of other folders.
KERAV_SCREEN(
    "picker_pictures_folders", [] { return new CommonNavigationController(new SamplePlainScreen); },
    [](ViewController *root) {
        auto *picker = MediaPickerView::present(topScreen(root)->window(), MediaPickerView::Kind::Pictures,
                                                sampleFolder(false), false, [](const QStringList &) {});
        // Opened without waiting for the thumbnails, unlike the other two media pickers.
        picker->openFolderList();
        screens::waitIdle();
    });
// The video picker: a tap picks.
KERAV_SCREEN(
    "picker_videos", [] { return new CommonNavigationController(new SamplePlainScreen); },
    [](ViewController *root) {
        auto *picker = MediaPickerView::present(topScreen(root)->window(), MediaPickerView::Kind::Videos,
                                                sampleFolder(true), false, [](const QStringList &) {});
        screens::waitFor([picker] { return !picker->thumbnailsPending(); }, 10000);
        screens::waitIdle();
    });

// No driver is needed: viewDidLoad itself slides the picker up.
KERAV_SCREEN("picker_rows", [] { return new CommonNavigationController(new SamplePickerScreen); });

KERAV_SCREEN("picker_date", [] { return new CommonNavigationController(new SampleDatePickerScreen); });

KERAV_SCREEN(
    "alert_question", [] { return new CommonNavigationController(new SamplePlainScreen); },
    [](ViewController *) {
        // The alert is given no screen to sit over, which is why the root goes unused.
        auto *alert = new AlertView(QStringLiteral("确定要删除这条分享吗？"), QString(), nullptr, QString(),
                                    {QStringLiteral("是"), QStringLiteral("否")});
        alert->show();
    });

KERAV_SCREEN(
    "overlay_label", [] { return new CommonNavigationController(new SamplePlainScreen); },
    [](ViewController *root) {
        // No call here hides the overlay again, so it stays over the list.
        Common::showProgressView(QStringLiteral("正在加载…"), topScreen(root), false);
    });

KERAV_SCREEN(
    "bubble_tip", [] { return new CommonNavigationController(new SamplePlainScreen); },
    [](ViewController *root) { Common::bubbleTip(QStringLiteral("已复制到剪贴板"), topScreen(root)); });
