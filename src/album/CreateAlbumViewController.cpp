/*
 * Shows a form with one name field and a create button, and leaves the sending to
 * CreateAlbumModel. A press goes through createAlbum() to the model, whose created signal closes
 * the form, while sendingChanged switches the button off and on. The signals are connected in the
 * constructor, before viewDidLoad() makes the widgets, so the slots and the back handling check
 * for null widgets.
 */
#include "album/CreateAlbumViewController.h"

#include "album/AlbumColors.h"
#include "album/CreateAlbumModel.h"
#include "core/CommonImage.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/views/CommonViews.h"
#include "ui/views/InsetsTextField.h"

#include <QLineEdit>

namespace kerav {

CreateAlbumViewController::CreateAlbumViewController(QWidget *parent)
    : QNavigationViewController(parent), m_model(new CreateAlbumModel(this))
{
    setTitle(QStringLiteral("创建相册"));
    // The small overlay while the album is made, and "创建" off meanwhile.
    followModelCallsSmall(m_model, this);
    connect(m_model, &CreateAlbumModel::sendingChanged, this, &CreateAlbumViewController::showCreateState);
    // The qualified call skips this class's override, so the name still in the field does not
    // raise the question about dropping edits after a success.
    connect(m_model, &CreateAlbumModel::created, this,
            [this] { QNavigationViewController::backButtonClicked(); });
}

void CreateAlbumViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    Views::setBackgroundColor(view(), AlbumColors::page());
    setTopNavBarTitle(QStringLiteral("创建相册"));
    // The rows below hang from y: the field ends at y + 36, the line sits at y + 46 and the button
    // spans y + 56 to y + 96.
    const double y = NAV_BAR_HEIGHT + 30;
    auto *field = new ImageView(SkinManage::imageNamed(QStringLiteral("txt_album_bk")), view());
    Views::setFrame(field, QRectF(20, y, kScreenWidth - 40, 36));

    // Its text and hint keep 7 points from the field's edge, the hint clear
    // of the cursor.
    txtAlbumName = new InsetsTextField(view());
    txtAlbumName->setObjectName(QStringLiteral("txtAlbumName"));
    QFont font = txtAlbumName->font();
    font.setPixelSize(16);
    font.setBold(true);
    txtAlbumName->setFont(font);
    txtAlbumName->setPlaceholderText(QStringLiteral("请输入相册名称"));
    Common::setInputColors(txtAlbumName, AlbumColors::title());
    Views::setFrame(txtAlbumName, QRectF(20, y, kScreenWidth - 40, 36));
    // Return only gives up the focus; sending takes a press of the button.
    connect(txtAlbumName, &QLineEdit::returnPressed, txtAlbumName, &QLineEdit::clearFocus);

    auto *line = Views::makeView(view(), QRectF(0, y + 46, kScreenWidth, 0.5), AlbumColors::line());
    Views::setTag(line, 1001);

    auto *create = m_create = new Button(view());
    create->setObjectName(QStringLiteral("btnCreate"));
    create->setTitle(QStringLiteral("创建"));
    create->setFont(font);
    create->setBackgroundImage(QPixmap::fromImage(Common::getImageWithColor(AlbumColors::pressed())),
                               Button::Highlighted);
    Common::stylePrimaryButton(create);
    Views::setFrame(create, QRectF(20, y + 56, kScreenWidth - 40, 40));
    connect(create, &Button::clicked, this, &CreateAlbumViewController::createAlbum);
    // A form opened while an earlier creation is still out gets no signal for a change already
    // past, so the state is read once here.
    showCreateState();
}

void CreateAlbumViewController::backButtonClicked()
{
    // An album on its way is no draft: leaving lets it travel on.
    if (!Common::mayDropEdits(
            txtAlbumName && !m_model->isSending() && !txtAlbumName->text().trimmed().isEmpty(), this))
        return;
    QNavigationViewController::backButtonClicked();
}

void CreateAlbumViewController::showCreateState()
{
    // Off while a creation is out, from this form or one left before.
    if (m_create)
        m_create->setEnabled(!m_model->isSending());
}

// Without a field the name is an empty string, which the model refuses with a tip.
void CreateAlbumViewController::createAlbum()
{
    m_model->create(txtAlbumName ? txtAlbumName->text() : QString());
}

} // namespace kerav
