#include "app/AppStart.h"

#include "app/AppDelegate.h"

namespace kerav {

std::unique_ptr<PhoneWindow> startApp(QWidget *startWindow)
{
    AppDelegate *delegate = AppDelegate::getKeravAppDelegate();
    QVariantMap options;
    if (startWindow)
        options.insert(QStringLiteral("startWindow"), QVariant::fromValue<QObject *>(startWindow));
    delegate->didFinishLaunchingWithOptions(options);
    return std::unique_ptr<PhoneWindow>(delegate->window.data());
}

} // namespace kerav
