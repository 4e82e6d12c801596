/*
 * Turns points and badge or message codes into picture names, and names into pictures through
 * SkinManage. Points take two separate ways: getIntegralInfo() asks the IntegralLadder, while the
 * avatar frame is counted from the steps kept here. A code outside its table gives an empty name,
 * which getBadgeImage() answers with a transparent pixel.
 */
#include "core/BusinessCommon.h"

#include "core/IntegralLadder.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageRegistry.h"

#include <array>

namespace kerav {

namespace {

// Lower bounds of frames 2 to 9.
constexpr std::array<double, 8> kFrameSteps = {300, 1500, 3000, 8000, 20000, 40000, 80000, 150000};

QPixmap transparentPixel()
{
    QPixmap pixel(1, 1);
    // The pixels of a new QPixmap are undefined until it is filled.
    pixel.fill(FixedColors::kClear);
    return pixel;
}

} // namespace

std::shared_ptr<IntegralInfoVo> BusinessCommon::getIntegralInfo(double points)
{
    return IntegralLadder::getIntegralInfo(points);
}

QString BusinessCommon::getHeaderBKImageName(double points)
{
    // Counts the steps reached, bounds included: 3000 points pass 300, 1500 and 3000, so the frame
    // is 1 + 3 = 4 and the name header_bk4. Below 300 it stays 1.
    int frame = 1;
    for (double step : kFrameSteps) {
        if (points >= step)
            ++frame;
    }
    return QStringLiteral("header_bk%1").arg(frame);
}

QPixmap BusinessCommon::getHeaderBKImageByIntegral(double points, const QString &suffix)
{
    const QString name = getHeaderBKImageName(points);
    const QString suffixed = name + suffix;
    return SkinManage::imageNamed(ImageRegistry::contains(suffixed) ? suffixed : name);
}

QString BusinessCommon::getBadgeImageName(qint64 badge)
{
    static const char *const names[] = {"badge_moderator", "badge_running_shoes", "badge_top_man",
                                        "badge_boss",      "badge_charity",       "badge_writer",
                                        "badge_food",      "badge_integral_king", "badge_yesterday_king"};
    if (badge < 1 || badge > qint64(std::size(names)))
        return {};
    // Codes start at 1 and the table at 0: code 3 gives names[2], badge_top_man.
    return QString::fromLatin1(names[badge - 1]);
}

QPixmap BusinessCommon::getBadgeImage(qint64 badge)
{
    const QString name = getBadgeImageName(badge);
    return name.isEmpty() ? transparentPixel() : SkinManage::imageNamed(name);
}

QString BusinessCommon::getImageNameByMessageState(int state)
{
    switch (state) {
    case 1:
        return QStringLiteral("email_unread");
    case 2:
        return QStringLiteral("email_unread_afterEdited");
    case 3:
        return QStringLiteral("email_forward_reply");
    default:
        return {};
    }
}

} // namespace kerav
