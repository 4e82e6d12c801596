#pragma once

#include <QColor>

// The platform's own colours: how its controls draw before the app gives
// them colours of its skins (a screen's bar, table or button takes its
// colours from the skin as it is made). Fixed, as a phone platform's
// defaults are.
namespace kerav::PlatformColors {

// The tint of a bar, of a system button and of a cell's check mark.
inline const QColor kTint{0, 122, 255};
// Titles and text.
inline const QColor kText{Qt::black};
// A disabled button's title and tint.
inline const QColor kDisabled{150, 150, 150};
// A tab that is not the current one.
inline const QColor kTabItem{146, 146, 146};
// A navigation bar's ground.
inline const QColor kBarGround{247, 247, 247};
// A tab bar's ground.
inline const QColor kTabBarGround{249, 249, 249};
// The line between a table's cells.
inline const QColor kSeparator{200, 199, 204};
// A cell's and a plain table's ground.
inline const QColor kGround{Qt::white};
// A grouped table's ground.
inline const QColor kGroupedGround{239, 239, 244};
// A cell's selection.
inline const QColor kSelection{217, 217, 217};
// A cell's detail text.
inline const QColor kDetailText{142, 142, 147};
// An empty check mark's ring.
inline const QColor kUnchecked{199, 199, 204};
// A named colour the app's table does not have.
inline const QColor kUnknownKey{128, 128, 128};
// The grey waiting wheel.
inline const QColor kGrayWheel{120, 120, 120};

} // namespace kerav::PlatformColors
