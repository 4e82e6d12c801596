#include "app/StartWindow.h"

#include "core/skin/SkinChoice.h"
#include "core/skin/SkinConfigTable.h"
#include "core/skin/SkinManage.h"
#include "platform/AppConfig.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/Views.h"

#include <QGraphicsOpacityEffect>

namespace kerav {

namespace {

// As the first-start screen places them: the logo's centre 52.7% of the
// height above the bottom, the wheel 30 points under the logo.
constexpr double kLogoSize = 90;
constexpr double kLogoCentreAboveBottom = 0.527;
constexpr double kWheelBelowLogo = 30;
// The ground when the skin's table cannot be read: the day skin's deep accent.
const QColor kGroundWithoutTable(200, 74, 52);
// The logo's glyph, drawn as the table's "first_start_logo" draws it.
const QColor kLogoGlyph(Qt::white);

// The first-start screen's background in the skin of the table (the deeper
// accent by day, the theme colour at night).
QColor background(const StartReadings &readings)
{
    const QColor color = SkinConfigTable::colorFromText(readings.skinTable.localizedString(
        readings.nightSkin ? QStringLiteral("Theme_Color") : QStringLiteral("Accent_Deep_Color")));
    return color.isValid() ? color : kGroundWithoutTable;
}

} // namespace

StartWindow::StartWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Kerav"));
    setFixedSize(PhoneWindow::screenSize());
    m_readings.configDefaults = AppConfig::defaults();
    // The skin the user chose, read from its table without the skin manager.
    m_readings.nightSkin = SkinChoice::stored() == SkinManage::kNightSkin;
    m_readings.skinTable =
        SkinConfigTable::load(SkinChoice::tablePath(QStringLiteral(":/skin"), m_readings.nightSkin));
    Views::setBackgroundColor(this, background(m_readings));

    // The table's "first_start_logo", drawn without reading the table.
    m_readings.logo = ImageRegistry::drawing(QStringLiteral(":/images/app_mark_glyph.svg"),
                                             QSizeF(kLogoSize, kLogoSize), kLogoGlyph);
    auto *logo = new ImageView(m_readings.logo, this);
    m_logo = logo;
    logo->setContentMode(ImageView::ScaleAspectFit);
    auto *wheel = new ActivityIndicatorView(ActivityIndicatorView::WhiteLarge, this);
    wheel->setHidesWhenStopped(false);
    wheel->setGraphicsEffect(new QGraphicsOpacityEffect(wheel));
    wheel->startAnimating();
    m_wheel = wheel;

    const double w = width();
    const double centre = height() - kLogoCentreAboveBottom * height();
    Views::setFrame(logo, QRectF((w - kLogoSize) / 2, centre - kLogoSize / 2, kLogoSize, kLogoSize));
    const QSize wheelSize = wheel->sizeHint();
    Views::setFrame(wheel, QRectF((w - wheelSize.width()) / 2, centre + kLogoSize / 2 + kWheelBelowLogo,
                                  wheelSize.width(), wheelSize.height()));
}

void StartWindow::retire()
{
    delete m_logo;
    m_logo = nullptr;
    delete m_wheel;
    m_wheel = nullptr;
}

} // namespace kerav
