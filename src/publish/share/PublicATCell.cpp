/*
 * Draws the table row that shows which users are mentioned, a title line with the chosen avatars
 * below it. setEntity replaces the avatars and sets the area's place and height, then
 * layoutSubviews fits the widths. The owner should size the cell with heightFor before calling
 * setEntity, which reads the current width.
 */
#include "publish/share/PublicATCell.h"

#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "publish/share/PublishShareModel.h"
#include "ui/views/AvatarLook.h"

namespace kerav {

namespace {
constexpr double kAvatar = 30;
constexpr double kTitleHeight = 40;
} // namespace

PublicATCell::PublicATCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    const QColor background = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
    setBackgroundColor(background);
    setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
    m_imgViewIcon = new ImageView(SkinManage::imageNamed(QStringLiteral("at_icon")), contentView());
    m_lblTitle = new Label(QStringLiteral("提醒谁看"), contentView());
    QPalette palette = m_lblTitle->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    m_lblTitle->setPalette(palette);
    QFont font = m_lblTitle->font();
    font.setPixelSize(15);
    m_lblTitle->setFont(font);
    m_viewContainer = Views::makeView(contentView(), QRectF(), background);
    m_accessory = new ImageView(SkinManage::imageNamed(QStringLiteral("table_accessory")), contentView());
    m_accessory->setContentMode(ImageView::ScaleAspectFit);
}

// Zero to five users give 40 + 46 = 86, six or more give 40 + 80 = 120. An empty list therefore
// keeps the room of one line.
double PublicATCell::heightFor(qsizetype users)
{
    return kTitleHeight + PublishShareModel::avatarAreaHeight(users);
}

void PublicATCell::setEntity(const QList<std::shared_ptr<UserVo>> &users)
{
    // A reused cell still holds the avatars of its last use; without this they would stay beneath
    // the new ones.
    qDeleteAll(m_avatars);
    m_avatars.clear();
    const QPixmap placeholder = SkinManage::imageNamed(QStringLiteral("default_m"));
    for (qsizetype i = 0; i < users.size() && i < PublishShareModel::kMaxAvatars; ++i) {
        auto *avatar = new ImageView(placeholder, m_viewContainer);
        AvatarLook::apply(avatar);
        // Five a line, 6 apart; the sixth starts the second line 4 below.
        const int line = int(i / 5);
        const int column = int(i % 5);
        // For i = 6, line and column are both 1, so the avatar sits at x 36 and y 41 and ends at
        // 71, inside the two-line height of 80.
        Views::setFrame(avatar, QRectF(column * (kAvatar + 6), 7 + line * (kAvatar + 4), kAvatar, kAvatar));
        // A null user still takes a place and keeps the placeholder picture.
        if (users.at(i))
            ImageLoader::shared().loadInto(avatar, QUrl(users.at(i)->strHeadImageURL), placeholder);
        // Qt leaves a child hidden when it is added to a parent that is already visible, so it
        // needs showing explicitly.
        avatar->show();
        m_avatars << avatar;
    }
    Views::setFrame(m_viewContainer, QRectF(44, kTitleHeight - 4, width() - 80,
                                            PublishShareModel::avatarAreaHeight(users.size())));
    layoutSubviews();
}

void PublicATCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    Views::setFrame(m_imgViewIcon, QRectF(12, (kTitleHeight - 22) / 2, 22, 22));
    Views::setFrame(m_lblTitle, QRectF(44, 0, w - 80, kTitleHeight));
    // On the title's line, as its icon: the people chosen lie below them.
    Views::setFrame(m_accessory, QRectF(w - 24, (kTitleHeight - 14) / 2, 8, 14));
    // Only the width follows the cell here; position and height stay as setEntity chose them for
    // the number of users.
    QRectF area = Views::frame(m_viewContainer);
    area.setWidth(w - 80);
    Views::setFrame(m_viewContainer, area);
}

} // namespace kerav
