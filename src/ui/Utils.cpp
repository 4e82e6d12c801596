/*
 * Builds folder paths, bar buttons with their frames, the look of search fields, a focus lookup
 * and a places search address, as static functions that share no state. The button makers follow
 * one path: create the button, set its frame and look, then pass the action to attach(), which
 * ties it to the target's life. Skin colours and pictures are read at the moment of the call, and
 * nothing here updates them afterwards.
 */
#include "ui/Utils.h"

#include "core/CommonDate.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Views.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QUrl>

namespace kerav {

namespace {

// Creates the folder as a side effect and hands the same path back, whether or not the creation
// worked, so callers learn of a failure only when they use the path.
QString ensured(const QString &path)
{
    AppFolders::makePrivatePath(path);
    return path;
}

void attach(Button *button, QObject *target, Utils::Action action)
{
    // An empty std::function throws when it is called, so a button without an action stays
    // unconnected.
    if (!action)
        return;
    // Qt drops the connection when the context object dies, so the action cannot run with captures
    // that point into a destroyed target.
    QObject *context = target ? target : button;
    QObject::connect(button, &Button::clicked, context, [action = std::move(action)] { action(); });
}

QFont systemFont(int size, bool bold = false)
{
    // A copy of the application font: the family follows the app, only size and weight change
    // here.
    QFont f = QApplication::font();
    f.setPixelSize(size);
    f.setBold(bold);
    return f;
}

} // namespace

QString Utils::documentsDirectory()
{
    return AppFolders::documents();
}

QString Utils::cacheDirectory()
{
    return AppFolders::caches();
}

QString Utils::tmpDirectory()
{
    return AppFolders::tmp();
}

QString Utils::getKerav2DocumentPath()
{
    return ensured(QDir(documentsDirectory()).filePath(QStringLiteral("Kerav2Document/FileDirectory")));
}

QString Utils::getKerav2AudioPath()
{
    return ensured(QDir(documentsDirectory()).filePath(QStringLiteral("Kerav2Document/Audio")));
}

QString Utils::getAppSmallVideoPath()
{
    return ensured(QDir(documentsDirectory()).filePath(QStringLiteral("Kerav2Document/SmallVideo")));
}

QString Utils::getTempPath()
{
    return ensured(QDir(tmpDirectory()).filePath(QStringLiteral("TempFile")));
}

void Utils::clearTempPath()
{
    // The path is built by hand because getTempPath() would create the folder just to have it
    // removed. The folder is missing afterwards until getTempPath() is called again, so a path
    // fetched earlier should not be reused.
    QDir dir(QDir(tmpDirectory()).filePath(QStringLiteral("TempFile")));
    if (dir.exists())
        dir.removeRecursively();
}

std::optional<qint64> Utils::getFileSize(const QString &path)
{
    const QFileInfo info(path);
    // Only existence is tested. An empty file answers 0, which stays distinct from the nullopt of
    // a missing one.
    if (path.isEmpty() || !info.exists())
        return std::nullopt;
    return info.size();
}

// A target counts as the app's own when its text starts with the root folder and a slash: with the
// root /a/kerav, /a/kerav/x is made private, while /a/kerav2/x is left as copied. To replace a
// file, the caller has to remove the target first.
bool Utils::copyFile(const QString &source, const QString &target)
{
    if (source.isEmpty() || target.isEmpty() || !QFileInfo::exists(source) || QFileInfo::exists(target))
        return false;
    if (!QFile::copy(source, target))
        return false;
    // A copy keeps the source's permissions; in the app's folders it is private.
    if (target.startsWith(AppFolders::root() + QLatin1Char('/')))
        AppFolders::makePrivateFile(target);
    return true;
}

QString Utils::getCurrentDateString()
{
    return Common::getCurrentDateTime();
}

QString Utils::getRandom()
{
    // Two calls within the same second give the same text, so it is not unique by itself.
    return QString::number(QDateTime::currentSecsSinceEpoch());
}

// As in the other makers, no parent is passed to the new button, so the caller has to place it in
// a view or delete it.
Button *Utils::buttonWithImage(const QPixmap &image, const QRectF &frame, QObject *target, Action action)
{
    auto *button = new Button(Button::Custom);
    Views::setFrame(button, frame);
    button->setImage(image);
    attach(button, target, std::move(action));
    return button;
}

Button *Utils::buttonWithTitle(const QString &title, const QRectF &frame, QObject *target, Action action)
{
    auto *button = new Button(Button::System);
    Views::setFrame(button, frame);
    button->setTitle(title);
    const QColor color = SkinManage::colorNamed(QStringLiteral("Nav_Btn_Color"));
    button->setTitleColor(color);
    button->setTintColor(color);
    button->setFont(systemFont(16));
    attach(button, target, std::move(action));
    return button;
}

Button *Utils::leftButtonWithTitle(const QString &title, const QRectF &frame, QObject *target, Action action)
{
    auto *button = new Button(Button::Custom);
    Views::setFrame(button, frame);
    button->setTitle(title);
    button->setTitleColor(SkinManage::colorNamed(QStringLiteral("Nav_Btn_Color")));
    button->setFont(systemFont(16));
    // The left 45 points keep the back-arrow shape; the rest stretches.
    button->setBackgroundImage(SkinManage::imageNamed(QStringLiteral("nav_left_btn")), Button::Normal, 45, 0);
    attach(button, target, std::move(action));
    return button;
}

Button *Utils::backButton(const QRectF &frame, QObject *target, Action action)
{
    Button *button = NavigationBar::makeBackButton(SkinManage::colorNamed(QStringLiteral("Nav_Btn_Color")),
                                                   nullptr, frame);
    attach(button, target, std::move(action));
    return button;
}

Button *Utils::getButton(const QString &title, const QRectF &frame, QObject *target, Action action)
{
    auto *button = new Button(Button::Custom);
    Views::setFrame(button, frame);
    button->setTitle(title);
    button->setTitleColor(FixedColors::kOnFill);
    QFont f(QStringLiteral("Helvetica"));
    f.setPixelSize(12);
    f.setBold(true);
    button->setFont(f);
    button->setBackgroundColor(QColor(174, 27, 29));
    button->setBorder(1, FixedColors::kClear);
    button->setCornerRadius(3);
    attach(button, target, std::move(action));
    return button;
}

Button *Utils::getTransparentButton(const QRectF &frame, QObject *target, Action action)
{
    auto *button = new Button(Button::Custom);
    Views::setFrame(button, frame);
    // Only the Highlighted state gets this grey, with an alpha of 0.4 * 255 = 102.
    button->setBackgroundColor(QColor(150, 150, 150, qRound(0.4 * 255)), Button::Highlighted);
    button->setBorder(1, FixedColors::kClear);
    button->setCornerRadius(2);
    attach(button, target, std::move(action));
    return button;
}

void Utils::setNavigationBarBackgroundImage(NavigationBar *navigationBar)
{
    if (navigationBar)
        navigationBar->setBackgroundImage(SkinManage::imageNamed(NAV_BG_IMAGE));
}

// The field must not be null, unlike in addSearchMagnifier(). The palette is copied, changed and
// set back, so roles not named here keep their colours.
void Utils::styleSearchField(QLineEdit *field)
{
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, SkinManage::colorNamed(QStringLiteral("All_textField_bg_color")));
    pal.setColor(QPalette::Text, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    pal.setColor(QPalette::PlaceholderText, SkinManage::colorNamed(QStringLiteral("NoSearch_Text_Color")));
    pal.setColor(QPalette::Window, SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    field->setPalette(pal);
    // A flat bar: no desktop frame, and no focus ring around it.
    field->setFrame(false);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    addSearchMagnifier(field);
}

void Utils::addSearchMagnifier(QLineEdit *field, const QString &imageName)
{
    // The property marks a field that already has its icon. A second call returns here even with
    // another picture name, so the first picture stays.
    if (!field || field->property("kerav_magnifier").toBool())
        return;
    field->addAction(ImageRegistry::icon(SkinManage::imageNamed(imageName)), QLineEdit::LeadingPosition);
    field->setProperty("kerav_magnifier", true);
}

// Halves pixels to points, keeps 5 points to the screen's right edge and centres the button in the
// part of the bar below the status bar. A picture of 60 by 40 pixels gives 30 by 20 points with
// its left edge at kScreenWidth - 35.
QRectF Utils::getNavRightBtnFrame(const QSizeF &size)
{
    const double w = size.width() / 2;
    const double h = size.height() / 2;
    // NAV_BAR_HEIGHT includes the status bar, so that height is taken off before centring and
    // added again as the offset.
    const double y = kStatusBarHeight + (NAV_BAR_HEIGHT - kStatusBarHeight - h) / 2;
    return {kScreenWidth - 5 - w, y, w, h};
}

QRectF Utils::getNavLeftBtnFrame(const QSizeF &size)
{
    // Size and height come from the right-hand frame, so both buttons stay level; only x differs.
    const QRectF right = getNavRightBtnFrame(size);
    return {5, right.y(), right.width(), right.height()};
}

QWidget *Utils::findFirstResponderBeneathView(QWidget *view)
{
    if (!view)
        return nullptr;
    // Searches depth first: each child is tested before its own descendants, and the first hit
    // ends the search. children() also lists objects that are not widgets, such as layouts, hence
    // the cast.
    for (QObject *child : view->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w)
            continue;
        if (w->hasFocus())
            return w;
        if (QWidget *found = findFirstResponderBeneathView(w))
            return found;
    }
    return nullptr;
}

QString Utils::googleMapsURLWithLocation(const QString &location)
{
    // The configured value has to be a bare host name, as the scheme is put before it and the path
    // directly after it.
    const QString host =
        AppConfig::string(QStringLiteral("ui/placesHost"), QStringLiteral("maps.googleapis.com"));
    const QString key = AppConfig::string(QStringLiteral("ui/placesKey"));
    // The location goes into the query: encoded so that it cannot add keys.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(location, ",.-"));
    // The key is appended and not filled in by a second arg(), which would take an escape in the
    // encoded location, such as %20, for a place marker. The comma of "lat,lng" stays as it is,
    // while "&" becomes %26.
    return QStringLiteral("https://") + host +
           QStringLiteral(
               "/maps/api/place/search/json?language=zh-cn&location=%1&radius=150&sensor=false&key=")
               .arg(encoded) +
           QString::fromLatin1(QUrl::toPercentEncoding(key, "-_."));
}

} // namespace kerav
