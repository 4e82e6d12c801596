#pragma once

#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;
class QObject;
class QWidget;

namespace kerav {

class Button;
class NavigationBar;

// The app's folders, the buttons of the top bars with their frames, the
// focused view and the nearby-places address. Static members only.
class Utils
{
public:
    using Action = std::function<void()>;

    // Answer the path only.
    static QString documentsDirectory();
    static QString cacheDirectory();
    static QString tmpDirectory();
    // Create their folder when missing and answer its path either way.
    static QString getKerav2DocumentPath();
    static QString getKerav2AudioPath();
    static QString getAppSmallVideoPath();
    static QString getTempPath();
    // Removes tmp/"TempFile" with its contents; a failure is ignored.
    static void clearTempPath();

    // Size in bytes; nothing when the file cannot be read.
    static std::optional<qint64> getFileSize(const QString &path);
    // False when the source is missing or the target exists.
    static bool copyFile(const QString &source, const QString &target);
    // "yyyy-MM-dd HH:mm:ss".
    static QString getCurrentDateString();
    // Whole seconds since 1970 as text.
    static QString getRandom();

    // Bar buttons. The action runs on a tap (touch up inside) while the
    // target lives; a null target ties it to the button alone.
    static Button *buttonWithImage(const QPixmap &image, const QRectF &frame, QObject *target, Action action);
    static Button *buttonWithTitle(const QString &title, const QRectF &frame, QObject *target, Action action);
    static Button *leftButtonWithTitle(const QString &title, const QRectF &frame, QObject *target,
                                       Action action);
    // The back control of every screen: the bare chevron, no title.
    static Button *backButton(const QRectF &frame, QObject *target, Action action);
    static Button *getButton(const QString &title, const QRectF &frame, QObject *target, Action action);
    static Button *getTransparentButton(const QRectF &frame, QObject *target, Action action);
    static void setNavigationBarBackgroundImage(NavigationBar *navigationBar);

    // Frames in the top bar for a picture of the given pixel size (twice
    // its point size).
    static QRectF getNavRightBtnFrame(const QSizeF &size);
    static QRectF getNavLeftBtnFrame(const QSizeF &size);

    // A search field in the skin's colours with a magnifier at its start.
    static void styleSearchField(QLineEdit *field);
    // The magnifier at the start of a search field, once; the picture of the
    // name, for fields on a coloured band.
    static void addSearchMagnifier(QLineEdit *field,
                                   const QString &imageName = QStringLiteral("search_field_icon"));

    // The view beneath (not the view itself) that has the keyboard focus.
    static QWidget *findFirstResponderBeneathView(QWidget *view);

    // The nearby-places search of the maps web service for "lat,lng".
    static QString googleMapsURLWithLocation(const QString &location);
};

} // namespace kerav
