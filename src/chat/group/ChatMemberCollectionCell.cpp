/*
 * Tells a tap from a long press on one avatar button and draws whichever user the cell is given.
 * The owner sets the remove-mode flag and then calls initUserVo, which fills the picture, badge
 * and name from that user; the flag alone redraws nothing. A press starts a timer, and either its
 * timeout or the click that follows the release decides which signal goes out. The signals carry
 * the stored user, so a cell without one stays silent.
 */
#include "chat/group/ChatMemberCollectionCell.h"

#include "chat/group/ChatInfoModel.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/RepeatingTimer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"

#include <QLabel>
#include <QUrl>

namespace kerav {

ChatMemberCollectionCell::ChatMemberCollectionCell(QWidget *parent) : QWidget(parent)
{
    Views::setFrame(this, QRectF(0, 0, kWidth, kHeight));
    btnMember = new Button(this);
    btnMember->setCornerRadius(5);
    // Centred across the cell: 7.5 + 58 + 7.5 = 73. It ends at 10 + 58 = 68, where the name
    // begins.
    Views::setFrame(btnMember, QRectF(7.5, 10, 58, 58));
    connect(btnMember, &Button::clicked, this, [this] {
        // A click after a long press belongs to that press, so it is swallowed once and the flag
        // is cleared for the next tap.
        if (!m_longPressed)
            memberClicked();
        m_longPressed = false;
    });
    m_pressTimer = RepeatingTimer::create(this);
    connect(m_pressTimer, &RepeatingTimer::timeout, this, [this] {
        // Stopped at the first timeout, so one press reports at most one long press however long
        // it is held.
        m_pressTimer->stop();
        // Set before the signal goes out, so the click is already barred while the receivers run.
        m_longPressed = true;
        longPressMember();
    });
    connect(btnMember, &Button::pressed, this, [this] {
        // A press that ended without a click may have left the flag set, which would swallow this
        // tap.
        m_longPressed = false;
        m_pressTimer->start(kLongPressMs);
    });
    // A release before 500 ms stops the timer, so a short tap never becomes a long press.
    connect(btnMember, &Button::released, m_pressTimer, &RepeatingTimer::stop);

    btnMinus = new Button(this);
    btnMinus->setImage(SkinManage::imageNamed(QStringLiteral("remove_app")));
    connect(btnMinus, &Button::clicked, this, &ChatMemberCollectionCell::minusClicked);

    lblName = new Label(this);
    QFont font = lblName->font();
    font.setPixelSize(12);
    lblName->setFont(font);
    lblName->setAlignment(Qt::AlignCenter);
    QPalette palette = lblName->palette();
    // Dark brown by day, the night's text colour at night.
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("date_text")));
    lblName->setPalette(palette);
    Views::setFrame(lblName, QRectF(0, 68, kWidth, 27));
}

void ChatMemberCollectionCell::initUserVo(const std::shared_ptr<UserVo> &user)
{
    m_userVo = user;
    if (!user)
        return;
    const bool pseudo = ChatInfoModel::isPseudoMember(*user);
    if (user->strUserID == ChatInfoModel::kAddMember) {
        // A picture still loading for the cell's former member would otherwise replace this icon
        // when it arrives.
        ImageLoader::shared().cancel(btnMember);
        btnMember->setImage(SkinManage::imageNamed(QStringLiteral("AddGroupMemberBtn")));
    } else if (user->strUserID == ChatInfoModel::kRemoveMember) {
        ImageLoader::shared().cancel(btnMember);
        btnMember->setImage(SkinManage::imageNamed(QStringLiteral("RemoveGroupMemberBtn")));
    } else if (!user->imgHeadBuffer.isNull()) {
        ImageLoader::shared().cancel(btnMember);
        btnMember->setImage(QPixmap::fromImage(user->imgHeadBuffer));
    } else {
        // Stands in until the load answers, and stays if the answer is a null image.
        btnMember->setImage(SkinManage::imageNamed(QStringLiteral("default_m")));
        // Keyed by the button: a reused item drops the late picture of its
        // former member.
        std::weak_ptr<UserVo> weak = user;
        // The load may outlast both cell and member, so neither is held strongly: a member that is
        // gone ends the callback, a button that is gone only skips the drawing.
        QPointer<Button> button = btnMember;
        ImageLoader::shared().load(btnMember, QUrl(user->strHeadImageURL),
                                   [weak, button](const QImage &image) {
                                       const auto member = weak.lock();
                                       if (image.isNull() || !member)
                                           return;
                                       // Kept on the member, so the next initUserVo for it takes
                                       // the buffered branch and loads nothing.
                                       member->imgHeadBuffer = image;
                                       if (button)
                                           button->setImage(QPixmap::fromImage(image));
                                   });
    }
    const bool badge = !pseudo && bShowDeleteBtn && !user->bGroupFounder;
    Views::setFrame(btnMinus, badge ? QRectF(-2.5, -0.5, 30, 30) : QRectF());
    btnMinus->setVisible(badge);
    btnMinus->raise();
    const QString name = pseudo ? QString() : user->strUserName;
    // Cut to 73 - 4 = 69 pixels, measured in the label's own 12-pixel font.
    lblName->setText(lblName->fontMetrics().elidedText(name, Qt::ElideRight, int(kWidth) - 4));
}

void ChatMemberCollectionCell::memberClicked()
{
    if (m_userVo)
        emit memberTapped(m_userVo);
}

void ChatMemberCollectionCell::minusClicked()
{
    if (m_userVo)
        emit minusTapped(m_userVo);
}

void ChatMemberCollectionCell::longPressMember()
{
    if (m_userVo)
        emit memberLongPressed(m_userVo);
}

} // namespace kerav
