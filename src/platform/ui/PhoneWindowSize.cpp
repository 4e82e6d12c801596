// The window's size on its own: the start window, which the executable shows
// before the app is loaded, takes it from here without the rest of the window.
#include "platform/AppConfig.h"
#include "platform/ui/PhoneWindow.h"

namespace kerav {

QSize PhoneWindow::screenSize()
{
    const QString text =
        AppConfig::string(QStringLiteral("ui/phone_size"), QStringLiteral("320x568")).trimmed();
    if (text == QLatin1String("375x667"))
        return QSize(375, 667);
    return QSize(320, 568);
}

} // namespace kerav
