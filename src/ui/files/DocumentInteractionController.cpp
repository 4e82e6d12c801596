#include "ui/files/DocumentInteractionController.h"

#include "platform/ui/AlertView.h"

#include <QDesktopServices>
#include <QFileInfo>

#include <functional>

namespace kerav {

namespace {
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

DocumentInteractionController::DocumentInteractionController(const QUrl &url, QObject *parent)
    : QObject(parent), m_url(url)
{}

bool DocumentInteractionController::presentOpenInMenu(QWidget *view, bool)
{
    if (!m_url.isLocalFile() || !QFileInfo::exists(m_url.toLocalFile()))
        return false;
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
