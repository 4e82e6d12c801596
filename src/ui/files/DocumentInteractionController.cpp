#include "ui/files/DocumentInteractionController.h"

#include "platform/ui/AlertView.h"
#include "ui/Log.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>

#include <functional>

namespace kerav {

namespace {
// Names the desktop may run rather than show.
const QStringList &programSuffixes()
{
    static const QStringList list = {
        QStringLiteral("sh"),  QStringLiteral("bash"),     QStringLiteral("zsh"),     QStringLiteral("csh"),
        QStringLiteral("ksh"), QStringLiteral("command"),  QStringLiteral("desktop"), QStringLiteral("exe"),
        QStringLiteral("com"), QStringLiteral("bat"),      QStringLiteral("cmd"),     QStringLiteral("msi"),
        QStringLiteral("scr"), QStringLiteral("pif"),      QStringLiteral("cpl"),     QStringLiteral("ps1"),
        QStringLiteral("vbs"), QStringLiteral("vbe"),      QStringLiteral("wsf"),     QStringLiteral("hta"),
        QStringLiteral("jar"), QStringLiteral("jnlp"),     QStringLiteral("py"),      QStringLiteral("pl"),
        QStringLiteral("rb"),  QStringLiteral("appimage"), QStringLiteral("run"),     QStringLiteral("bin"),
        QStringLiteral("elf"), QStringLiteral("lnk"),      QStringLiteral("reg"),     QStringLiteral("apk"),
        QStringLiteral("deb"), QStringLiteral("rpm"),
    };
    return list;
}

// Types (and their subtypes) the desktop may run.
const QStringList &programTypes()
{
    static const QStringList list = {
        QStringLiteral("application/x-executable"),
        QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-shellscript"),
        QStringLiteral("application/x-desktop"),
        QStringLiteral("application/x-ms-dos-executable"),
        QStringLiteral("application/x-msdownload"),
        QStringLiteral("application/x-msi"),
        QStringLiteral("application/x-ms-shortcut"),
        QStringLiteral("application/x-java-archive"),
        QStringLiteral("application/x-java-jnlp-file"),
        QStringLiteral("application/x-perl"),
        QStringLiteral("text/x-python"),
        QStringLiteral("text/x-python3"),
        QStringLiteral("application/x-ruby"),
        QStringLiteral("application/vnd.appimage"),
        QStringLiteral("application/x-bat"),
    };
    return list;
}

std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> open = [](const QUrl &url) {
        return QDesktopServices::openUrl(url);
    };
    return open;
}
} // namespace

void DocumentInteractionController::setOpener(std::function<bool(const QUrl &)> open)
{
    opener() = open ? std::move(open) : [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

bool DocumentInteractionController::openURL(const QUrl &url)
{
    return opener()(url);
}

DocumentInteractionController::DocumentInteractionController(const QUrl &url, QObject *parent)
    : QObject(parent), m_url(url)
{}

bool DocumentInteractionController::mayHandOver(const QString &path)
{
    const QFileInfo info(path);
    if (programSuffixes().contains(info.suffix(), Qt::CaseInsensitive) || info.isExecutable())
        return false;
    // The desktop goes by the content as well, e.g. for a name without a
    // suffix.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    for (const QString &program : programTypes()) {
        if (type.inherits(program))
            return false;
    }
    return true;
}

bool DocumentInteractionController::presentOpenInMenu(QWidget *view, bool)
{
    if (!m_url.isLocalFile() || !QFileInfo::exists(m_url.toLocalFile()))
        return false;
    if (!mayHandOver(m_url.toLocalFile())) {
        qCInfo(lcUi) << "open in another app: a program is not handed to the desktop";
        return false;
    }
    auto *sheet = new AlertView(QFileInfo(m_url.toLocalFile()).fileName(), QString(), nullptr,
                                QStringLiteral("取消"), {QStringLiteral("用其他应用打开")});
    sheet->setObjectName(QStringLiteral("OpenInMenu"));
    QPointer<DocumentInteractionController> self(this);
    connect(sheet, &AlertView::clickedButtonAtIndex, this, [self](int index) {
        if (!self)
            return;
        self->m_shown = false;
        if (index == 1)
            opener()(self->m_url);
        emit self->didDismissOpenInMenu();
    });
    m_shown = true;
    sheet->show(view ? view->window() : nullptr);
    return true;
}

} // namespace kerav
