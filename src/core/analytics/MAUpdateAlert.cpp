/*
 * Shows an update notice as a non-modal message box and acts on the button pressed. The state
 * value in the map steers both parts: 0 adds a button to decline, any other value leaves only the
 * upgrade button, and 1 also ends the application after the click. The click handler keeps its own
 * copy of the map.
 */
#include "core/analytics/MAUpdateAlert.h"

#include "core/Log.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace kerav {

QMessageBox *MAUpdateAlert::show(const QVariantMap &updateInfo)
{
    const int state = updateInfo.value(QStringLiteral("state")).toInt();
    auto *alert = new QMessageBox;
    // The box deletes itself on closing, so the returned pointer must not be used after that.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowTitle(QStringLiteral("发现新版本"));
    alert->setText(QStringLiteral("发现新版本"));
    alert->setInformativeText(updateInfo.value(QStringLiteral("description")).toString());
    const int tag = state != 0 ? 1 : 0;
    QList<QAbstractButton *> buttons;
    if (state == 0)
        buttons.append(alert->addButton(QStringLiteral("下次再说"), QMessageBox::RejectRole));
    buttons.append(alert->addButton(QStringLiteral("马上升级"), QMessageBox::AcceptRole));
    QObject::connect(alert, &QMessageBox::buttonClicked, alert,
                     [updateInfo, tag, buttons](QAbstractButton *button) {
                         clickedButtonAtIndex(updateInfo, tag, int(buttons.indexOf(button)));
                     });
    alert->setModal(false);
    alert->show();
    return alert;
}

void MAUpdateAlert::clickedButtonAtIndex(const QVariantMap &updateInfo, int tag, int index)
{
    // The index follows the order of adding. With state 0, declining is 0 and upgrading is 1;
    // otherwise upgrading is 0 and passes through tag 1.
    if (index != 1 && tag != 1)
        return;
    const QUrl url(updateInfo.value(QStringLiteral("updateUrl")).toString());
    // The address comes from the server: only a web page is opened.
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        QDesktopServices::openUrl(url);
    else
        qCWarning(lcCore) << "[VirIvovurere] update address refused";
    // Reached after a refused address too.
    if (updateInfo.value(QStringLiteral("state")).toInt() == 1)
        QCoreApplication::exit(0);
}

} // namespace kerav
