/*
 * Adds a vote section to the shared message form: a switch between single and multiple choice, and
 * rows that each hold a picture button, a text field and a remove button. Rows are not updated in
 * place: each optionsChanged from the model rebuilds them from its options and then refreshes the
 * layout. Typed text goes to the model by option id without a rebuild. A picture button opens a
 * sheet to take, choose, preview or remove a picture, and a picked image is stored as a file
 * before its path reaches the model.
 */
#include "message/compose/PublishVoteViewController.h"

#include "core/Globals.h"
#include "core/image/ImageScale.h"
#include "core/skin/SkinManage.h"
#include "message/compose/ComposePictures.h"
#include "platform/PhotoLibrary.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/photo/WebPhotoDataSource.h"
#include "ui/pickers/PicturePicking.h"

#include <QLineEdit>

namespace kerav {

namespace {

constexpr double kTypeRowHeight = 90;
constexpr double kOptionRowHeight = 60;
constexpr double kGap = 10;

double screenWidth()
{
    return kScreenWidth > 0 ? kScreenWidth : 320;
}

// The 40 by 40 size matches the frame of the icon button in reloadOptions.
QPixmap rounded(const QImage &image)
{
    return QPixmap::fromImage(ImageScale::roundedWithSize(image, QSizeF(40, 40)));
}

} // namespace

PublishVoteViewController::PublishVoteViewController(QWidget *parent)
    : MessageComposeViewController(new PublishVoteModel, parent)
{
    m_model = static_cast<PublishVoteModel *>(composeModel());
    // The rows are rebuilt first, and the layout refresh then lets the section's height follow the
    // new number of options.
    connect(m_model, &PublishVoteModel::optionsChanged, this, [this] {
        reloadOptions();
        refreshLayout();
    });
}

void PublishVoteViewController::buildBelowBody(QWidget *content)
{
    const double W = screenWidth();
    tableViewVote = Views::makeView(content, QRectF(0, 0, W, 100), formLook().scroll);
    tableViewVote->setObjectName(QStringLiteral("tableViewVote"));
    const QColor rows = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
    m_typeSection = Views::makeView(tableViewVote, QRectF(0, kGap, W, kTypeRowHeight), rows);
    QFont label;
    label.setPixelSize(18);
    QPalette palette;
    palette.setColor(QPalette::WindowText, formLook().text);
    palette.setColor(QPalette::Text, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    palette.setColor(QPalette::PlaceholderText, formLook().text);
    palette.setColor(QPalette::Base, FixedColors::kClear);
    auto *title = new Label(QStringLiteral("投票选项:"), m_typeSection);
    title->setFont(label);
    title->setPalette(palette);
    Views::setFrame(title, QRectF(10, 5, 100, 40));
    QFont bold;
    bold.setPixelSize(17);
    bold.setBold(true);
    const QString titles[] = {QStringLiteral("单选"), QStringLiteral("多选")};
    for (int i = 0; i < 2; ++i) {
        // The buttons stand at x 110 and 200 with tags 1 and 2; typeButton turns the tag back into
        // a vote type.
        auto *button = Utils::buttonWithTitle(titles[i], QRectF(110 + i * 90, 5, 80, 40), this,
                                              [this, i] { typeButton(i + 1); });
        button->setParent(m_typeSection);
        button->setObjectName(QStringLiteral("btnVoteType%1").arg(i + 1));
        Views::setTag(button, i + 1);
        button->setFont(bold);
        button->setTitleColor(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
        // The choice marks keep their own colours: no bar tint over them.
        button->setTintColor(QColor());
        button->setImageEdgeInsets(QMargins(0, 0, 8, 0));
        button->show();
        m_typeButtons[i] = button;
    }
    auto *options = new Label(QStringLiteral("投票选项:"), m_typeSection);
    options->setFont(label);
    options->setPalette(palette);
    Views::setFrame(options, QRectF(10, 47, 100, 40));
    auto *add = Utils::buttonWithImage(SkinManage::imageNamed(QStringLiteral("btn_add_receiver")),
                                       QRectF(W - 57, 48, 57, 37), this, [this] { addOption(); });
    add->setParent(m_typeSection);
    add->setObjectName(QStringLiteral("btnAddOption"));
    Views::setTag(add, 3);
    add->show();
    // The frame stays empty here because the height depends on the number of options;
    // layoutBelowBody sets it.
    m_optionSection = Views::makeView(tableViewVote, QRectF(), rows);
    // This comes last because it fills the type buttons and the option section created above.
    reloadOptions();
}

void PublishVoteViewController::reloadOptions()
{
    // Until buildBelowBody has made the section there are no rows or type buttons to fill.
    if (!m_optionSection)
        return;
    for (int i = 0; i < 2; ++i) {
        // The button's index equals the vote type: 0 is single choice, 1 is multiple choice.
        const bool chosen = m_model->voteType() == i;
        m_typeButtons[i]->setImage(SkinManage::imageNamed(chosen ? QStringLiteral("selectedVote")
                                                                 : QStringLiteral("unselectedVote")));
    }
    // The rows go later: a row's own button may be what asked for this.
    const auto old = m_optionSection->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : old) {
        child->hide();
        // Detaching takes the old row out of the section at once, so another reload before the
        // deferred deletion does not collect it again.
        child->setParent(nullptr);
        child->deleteLater();
    }
    const double W = screenWidth();
    const auto &options = m_model->options();
    // Rows are 60 points high, so the third one, row 2, starts at y 120.
    for (int row = 0; row < options.size(); ++row) {
        const auto &option = options.at(row);
        QWidget *cell =
            Views::makeView(m_optionSection, QRectF(0, row * kOptionRowHeight, W, kOptionRowHeight),
                            Views::backgroundColor(m_optionSection));
        const QImage picture = option->strImage.isEmpty()
                                   ? SkinManage::imageNamed(QStringLiteral("vote_default")).toImage()
                                   : QImage(option->strImage);
        // Capturing the row number works because each change to the list rebuilds the rows with
        // new numbers. The tag base added here is taken off again in addIconButton.
        auto *icon = Utils::buttonWithImage(rounded(picture), QRectF(10, 10, 40, 40), this,
                                            [this, row] { addIconButton(row + kPictureTagBase); });
        icon->setParent(cell);
        Views::setTag(icon, row + kPictureTagBase);
        icon->show();
        auto *field = new QLineEdit(cell);
        field->setFrame(false);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
        palette.setColor(QPalette::PlaceholderText, formLook().text);
        palette.setColor(QPalette::Base, FixedColors::kClear);
        field->setPalette(palette);
        field->setPlaceholderText(QStringLiteral("投票选项"));
        Views::setTag(field, int(option->nOptionId));
        field->setText(option->strOptionName);
        field->setMaxLength(100);
        Views::setFrame(field, QRectF(60, 10, W - 120, 40));
        // The text is tied to the id and not to the row, so it reaches the right option wherever
        // that stands in the list.
        const qint64 id = option->nOptionId;
        // textEdited fires for the user's typing and not for setText, so filling the field above
        // does not write back to the model.
        connect(field, &QLineEdit::textEdited, this,
                [this, id](const QString &text) { m_model->setOptionText(id, text); });
        auto *remove = Utils::buttonWithImage(SkinManage::imageNamed(QStringLiteral("btn_remove_receiver")),
                                              QRectF(W - 50, 10, 40, 40), this,
                                              [this, row] { deleteButton(row + kRemoveTagBase); });
        remove->setParent(cell);
        Views::setTag(remove, row + kRemoveTagBase);
        remove->show();
        Views::makeView(cell, QRectF(10, kOptionRowHeight - 0.5, W - 10, 0.5), formLook().line);
        cell->show();
    }
}

double PublishVoteViewController::layoutBelowBody(double y)
{
    const double W = screenWidth();
    const double options = m_model->options().size() * kOptionRowHeight;
    // Two options take 120 points and make the height 250. The option section then runs from 120
    // to 240, which leaves one gap of 10 below it.
    const double height = kGap + kTypeRowHeight + kGap + kGap + options + kGap;
    Views::setFrame(m_optionSection, QRectF(0, 3 * kGap + kTypeRowHeight, W, options));
    Views::setFrame(tableViewVote, QRectF(0, y + 5, W, height));
    // The 260 added at the end is empty space that lets the last rows scroll further up. With two
    // options the result is y + 515.
    return y + 5 + height + 260;
}

void PublishVoteViewController::addOption()
{
    // Editing ends first, because the rebuild that follows replaces the row whose field may hold
    // the focus.
    if (QWidget *focused = Utils::findFirstResponderBeneathView(this))
        focused->clearFocus();
    m_model->addOption();
}

void PublishVoteViewController::typeButton(int tag)
{
    // Tag 1 gives type 0 and tag 2 gives type 1. Choosing the current type again changes nothing,
    // as the model returns early.
    m_model->setVoteType(tag == 2 ? 1 : 0);
}

void PublishVoteViewController::deleteButton(int tag)
{
    // The model ignores an index outside the list, so no check is needed here.
    m_model->removeOption(tag - kRemoveTagBase);
}

void PublishVoteViewController::addIconButton(int tag)
{
    if (QWidget *focused = Utils::findFirstResponderBeneathView(this))
        focused->clearFocus();
    const int index = tag - kPictureTagBase;
    // The index has to be checked before at() is used, which requires a valid position.
    if (index < 0 || index >= m_model->options().size())
        return;
    const bool hasPicture = !m_model->options().at(index)->strImage.isEmpty();
    // The sheet's two actions depend on whether the option has a picture: preview and remove with
    // one, camera and library without.
    const QStringList buttons = hasPicture ? QStringList{QStringLiteral("预览"), QStringLiteral("移除")}
                                           : QStringList{QStringLiteral("拍照"), QStringLiteral("用户相册")};
    auto *sheet = new AlertView(QString(), QString(), nullptr, QStringLiteral("取消"), buttons);
    sheet->setObjectName(QStringLiteral("OptionPictureSheet"));
    QPointer<PublishVoteViewController> self(this);
    // Indexes 1 and 2 are the entries of buttons in order; anything lower leaves the option alone.
    // hasPicture keeps its value from when the sheet opened, so an index still means the action
    // the user saw. If cameraOrTell() returns false, no picker opens.
    connect(sheet, &AlertView::clickedButtonAtIndex, this, [self, index, hasPicture](int button) {
        if (!self || button < 1)
            return;
        if (hasPicture && button == 1)
            self->preview(index);
        else if (hasPicture)
            self->m_model->setOptionPicture(index, QString());
        else if (button == 1 && ImagePicker::cameraOrTell())
            self->pick(ImagePicker::SourceTypeCamera, index);
        else if (button == 2)
            self->pick(ImagePicker::SourceTypePhotoLibrary, index);
    });
    sheet->show(window());
}

void PublishVoteViewController::preview(int index)
{
    // The index must name an existing option that has a picture; the sheet offers the preview only
    // for such an option.
    const QUrl url = QUrl::fromLocalFile(m_model->options().at(index)->strImage);
    auto *pager =
        new PhotoPagerViewController(std::make_shared<WebPhotoDataSource>(QList<QVariantList>{{url}}), 0);
    pager->setBShowToolBarBtn(false);
    presentViewController(pager, true);
}

void PublishVoteViewController::pick(int source, int index)
{
    // While m_picker is set, a further request is dropped.
    if (m_picker)
        return;
    // The option is found again by its id: the list may change meanwhile.
    const qint64 id = m_model->options().at(index)->nOptionId;
    PicturePicking::present(m_picker, this, ImagePicker::SourceType(source), false,
                            [this, id](const PickedImageList &images) {
                                // An empty result leaves the option as it was.
                                if (images.isEmpty())
                                    return;
                                const PickedImage &picked = images.first();
                                // A camera shot is also saved to the photo library. The outcome of
                                // that save is ignored, so the option gets its picture either way.
                                if (picked.fromCamera)
                                    PhotoLibrary::saveImage(
                                        picked.image, [](bool, const QString &) {}, this);
                                const QString path = ComposePictures::store(picked.image);
                                // An empty path means the image could not be stored; the user is
                                // told and the option keeps its state.
                                if (path.isEmpty()) {
                                    Common::tipAlert(QStringLiteral("图片保存失败"));
                                    return;
                                }
                                const auto &options = m_model->options();
                                // If the option has been removed meanwhile, no id matches and
                                // nothing is set. Setting the path rebuilds the rows but leaves
                                // the list's length alone, so the loop can run on.
                                for (int i = 0; i < options.size(); ++i) {
                                    if (options.at(i)->nOptionId == id)
                                        m_model->setOptionPicture(i, path);
                                }
                            });
}

void PublishVoteViewController::mousePressEvent(QMouseEvent *event)
{
    // A press outside the fields ends editing. Option text needs no saving here, since each edit
    // has already reached the model.
    if (QWidget *focused = Utils::findFirstResponderBeneathView(this))
        focused->clearFocus();
    MessageComposeViewController::mousePressEvent(event);
}

} // namespace kerav
