/*
 * Each colour function hands pick() a fixed day colour and the name of a skin colour, and pick()
 * chooses by the skin current at the call, so a caller that keeps the result must ask again after
 * a skin change.
 */
#include "album/AlbumColors.h"

#include "core/skin/SkinManage.h"

namespace kerav::AlbumColors {

namespace {

QColor pick(const QColor &day, const char *nightKey)
{
    // The test is for the night skin alone: whatever other skin is set gets the day colour.
    if (SkinManage::getCurrentSkin() != SkinManage::kNightSkin)
        return day;
    return SkinManage::colorNamed(QString::fromLatin1(nightKey));
}

} // namespace

QColor page()
{
    return pick(Qt::white, "Page_BK_Color");
}

QColor tabBar()
{
    return pick(QColor(249, 249, 249), "Function_BK_Color");
}

QColor title()
{
    return pick(QColor(47, 62, 70), "Menu_Title_Color");
}

QColor tabTitle()
{
    return pick(QColor(93, 93, 93), "Tab_Item_Color");
}

QColor line()
{
    return pick(QColor(188, 188, 188), "Wire_Frame_Color");
}

QColor pressed()
{
    return pick(QColor(220, 220, 220), "Table_Selected_Color");
}

QColor pressedCell()
{
    // Half transparent by day (alpha 128 of 255); in the night skin it is the same colour as
    // pressed().
    return pick(QColor(220, 220, 220, 128), "Table_Selected_Color");
}

} // namespace kerav::AlbumColors
