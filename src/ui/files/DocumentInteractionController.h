#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace kerav {

// Stand-in for the phone's "open in another app" menu: a sheet naming the
// file with "用其他应用打开", which hands the file to the desktop's default
// application for its type. A program or script is never handed over: the
// desktop may run it, and its type is the sender's choice.
class DocumentInteractionController : public QObject
{
    Q_OBJECT
public:
    explicit DocumentInteractionController(const QUrl &url, QObject *parent = nullptr);

    QUrl URL() const { return m_url; }
    // Shows the menu over the view; false when the file is missing or may
    // not be handed over.
    bool presentOpenInMenu(QWidget *view, bool animated);
    // False for a file that the desktop might run when it opens it: one
    // whose name or content makes it a program or a script.
    static bool mayHandOver(const QString &path);
    bool isMenuShown() const { return m_shown; }

    // Opens the file in the desktop's application (replaced in tests).
    static void setOpener(std::function<bool(const QUrl &)> opener);
    // Hands an address to the system (or the opener tests set) to open.
    static bool openURL(const QUrl &url);

signals:
    void didDismissOpenInMenu();

private:
    QUrl m_url;
    bool m_shown = false;
};

} // namespace kerav
