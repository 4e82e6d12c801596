#include "analytics/MAUpdateAlert.h"

#include "analytics/Log.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Views.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace kerav {

AlertView *MAUpdateAlert::show(const QVariantMap &updateInfo)
{
    const int state = updateInfo.value(QStringLiteral("state")).toInt();
    const QString title = QStringLiteral("发现新版本");
    const QString message = updateInfo.value(QStringLiteral("description")).toString();
    const QString upgrade = QStringLiteral("马上升级");
    AlertView *alert = state == 0
                           ? new AlertView(title, message, nullptr, QStringLiteral("下次再说"), {upgrade})
                           : new AlertView(title, message, nullptr, QString(), {upgrade});
    if (state != 0)
        Views::setTag(alert, 1);
    // The update information lives as long as the alert.
    QObject::connect(alert, &AlertView::clickedButtonAtIndex, alert, [alert, updateInfo](int index) {
        clickedButtonAtIndex(updateInfo, Views::tag(alert), index);
    });
    alert->show();
    return alert;
}

void MAUpdateAlert::clickedButtonAtIndex(const QVariantMap &updateInfo, int tag, int index)
{
    if (index != 1 && tag != 1)
        return;
    const QUrl url(updateInfo.value(QStringLiteral("updateUrl")).toString());
    // The address comes from the server: only a web page is opened.
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        QDesktopServices::openUrl(url);
    else
        qCWarning(lcAnalytics) << "[VirIvovurere] update address refused";
    if (updateInfo.value(QStringLiteral("state")).toInt() == 1)
        QCoreApplication::exit(0);
}

} // namespace kerav
