#include "notify/NotifyListCell.h"

#include "core/skin/SkinManage.h"
#include "notify/NotifyMainType.h"
#include "notify/NotifyVo.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "ui/views/AvatarLook.h"

#include <QFontMetricsF>
#include <QPushButton>
#include <QTextLayout>
#include <cmath>

namespace kerav {

const QString NotifyListCell::kReuseIdentifier = QStringLiteral("NotifyListCell");

namespace {

constexpr double kHead = 40;
constexpr double kLeft = 65;
constexpr double kPreview = 50;
// A share without a picture shows its title instead, on a tile wider than
// the picture's so that a line of it holds more than a word or two.
constexpr double kTitleTile = 90;
constexpr int kTitleInset = 5;
constexpr int kContentFont = 14;
// The unread dot is the same red in either skin, as a badge is.
const QColor kUnreadDot(247, 76, 49);

void colour(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QFont pixelFont(const QFont &base, int size)
{
    QFont font = base;
    font.setPixelSize(size);
    return font;
}

QPushButton *swipeButton(QWidget *parent, const QString &title, const QColor &color)
{
    auto *button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %2; border: none; background: %1; }")
                              .arg(color.name(), FixedColors::css(FixedColors::kOnFill)));
    return button;
}

// The text as the lines that fit the box, the last one ending in "…" when
// some is left over.
QString fitLines(const QString &text, const QFont &font, const QSizeF &box)
{
    const QFontMetricsF metrics(font);
    const int maxLines = qMax(1, int(box.height() / metrics.lineSpacing()));
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    int rest = -1;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        if (lines.size() == maxLines) {
            rest = line.textStart();
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (rest < 0)
        return text;
    lines.last() = metrics.elidedText(lines.last() + text.mid(rest), Qt::ElideRight, box.width());
    return lines.join(QLatin1Char('\n'));
}

bool previewType(qint64 type)
{
    return type == NotifyMainTypeComment || type == NotifyMainTypeReward;
}

double previewWidth(const NotifyVo *notify)
{
    return notify && notify->strBlogPicture.isEmpty() ? kTitleTile : kPreview;
}

} // namespace

NotifyListCell::NotifyListCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    btnReadToggle = swipeButton(this, QStringLiteral("标记已读"), skin("Swipe_Button_Color"));
    btnDelete = swipeButton(this, QStringLiteral("删除"), skin("Swipe_Delete_Color"));
    connect(btnDelete, &QPushButton::clicked, this, [this] {
        setSwipeOpen(false);
        if (m_notifyVo)
            emit deleteRequested(m_notifyVo);
    });
    connect(btnReadToggle, &QPushButton::clicked, this, [this] {
        setSwipeOpen(false);
        if (m_notifyVo)
            emit readToggleRequested(m_notifyVo);
    });
    btnReadToggle->hide();
    btnDelete->hide();
    QWidget *content = contentView();
    leftView = new QWidget(content);
    imgViewHeader = new ImageView(content);
    AvatarLook::apply(imgViewHeader);
    imgViewRead = new QWidget(content);
    imgViewRead->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(kUnreadDot.name()));
    lblName = new Label(content);
    lblName->setFont(pixelFont(lblName->font(), 15));
    lblDateTime = new Label(content);
    lblDateTime->setFont(pixelFont(lblDateTime->font(), 11));
    lblContent = new Label(content);
    lblContent->setFont(pixelFont(lblContent->font(), kContentFont));
    lblContent->setWordWrap(true);
    lblContent->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgViewContent = new ImageView(content);
    imgViewContent->setContentMode(ImageView::ScaleAspectFill);
    imgViewContent->hide();
    lblBlogTitle = new Label(content);
    lblBlogTitle->setFont(pixelFont(lblBlogTitle->font(), 11));
    lblBlogTitle->setWordWrap(true);
    lblBlogTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblBlogTitle->setContentsMargins(kTitleInset, kTitleInset, kTitleInset, kTitleInset);
    lblBlogTitle->hide();
    for (QWidget *view : content->findChildren<QWidget *>())
        view->setAttribute(Qt::WA_TransparentForMouseEvents);

    setBackgroundColor(skin("Function_BK_Color"));
    Views::setBackgroundColor(content, skin("Function_BK_Color"));
    Views::setBackgroundColor(leftView, skin("Function_BK_Color"));
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
    colour(lblName, skin("Menu_Title_Color"));
    colour(lblBlogTitle, skin("Menu_Title_Color"));
    Views::setBackgroundColor(lblBlogTitle, skin("Page_BK_Color"));
    colour(lblDateTime, skin("Notify_Date_Color"));
    colour(lblContent, skin("Share_Content_Color"));
}

bool NotifyListCell::showsPreview() const
{
    return previewType(nNotifyMainType);
}

QString NotifyListCell::readToggleTitle(const NotifyVo &notify)
{
    return notify.nReadState != 0 ? QStringLiteral("标记已读") : QStringLiteral("标记未读");
}

void NotifyListCell::setEntity(const std::shared_ptr<NotifyVo> &entity)
{
    m_notifyVo = entity;
    setSwipeOpen(false);
    if (!entity)
        return;
    ImageLoader::shared().loadInto(imgViewHeader, QUrl(entity->strUserImgUrl),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    lblName->setText(entity->strFromUserName);
    lblDateTime->setText(entity->strCreateDate);
    lblContent->setText(entity->strDescription);
    // Only comment and reward lists show the share; other lists leave
    // these views as they are.
    if (showsPreview()) {
        if (!entity->strBlogPicture.isEmpty()) {
            imgViewContent->show();
            ImageLoader::shared().loadInto(imgViewContent, QUrl(entity->strBlogPicture),
                                           SkinManage::imageNamed(QStringLiteral("default_image")));
            lblBlogTitle->hide();
        } else {
            ImageLoader::shared().cancel(imgViewContent);
            imgViewContent->hide();
            lblBlogTitle->show();
            lblBlogTitle->setText(fitLines(entity->strBlogTitle, lblBlogTitle->font(),
                                           QSizeF(kTitleTile - 2 * kTitleInset, kPreview - 2 * kTitleInset)));
        }
    }
    imgViewRead->setVisible(entity->nReadState == 1);
    btnReadToggle->setText(readToggleTitle(*entity));
    layoutSubviews();
}

void NotifyListCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    setSwipeOpen(false);
    ImageLoader::shared().cancel(imgViewHeader);
    ImageLoader::shared().cancel(imgViewContent);
    imgViewContent->hide();
    lblBlogTitle->hide();
    imgViewRead->hide();
}

void NotifyListCell::setSwipeOpen(bool open)
{
    if (m_swipeOpen == open)
        return;
    m_swipeOpen = open;
    layoutSubviews();
}

double NotifyListCell::heightFor(const NotifyVo &notify, qint64 mainType, double width)
{
    const double textWidth = width - kLeft - 15 - (previewType(mainType) ? previewWidth(&notify) + 10 : 0);
    QFont font;
    font.setPixelSize(kContentFont);
    const QRectF text = QFontMetricsF(font).boundingRect(QRectF(0, 0, qMax(40.0, textWidth), 10000),
                                                         Qt::TextWordWrap, notify.strDescription);
    const double height = 52 + std::ceil(text.height()) + 12;
    return qMax(height, previewType(mainType) ? 76.0 : 70.0);
}

void NotifyListCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double h = height();
    const double shift = m_swipeOpen ? 2 * kButtonWidth : 0;
    // Swiped open, the content keeps its width and slides left by the
    // buttons' width, showing them at the row's right end.
    const double w = width();
    contentView()->setGeometry(int(-shift), contentView()->y(), int(w), contentView()->height());
    btnDelete->setVisible(m_swipeOpen);
    btnReadToggle->setVisible(m_swipeOpen);
    Views::setFrame(btnDelete, QRectF(width() - kButtonWidth, 0, kButtonWidth, h));
    Views::setFrame(btnReadToggle, QRectF(width() - 2 * kButtonWidth, 0, kButtonWidth, h));
    btnDelete->raise();
    btnReadToggle->raise();
    const double tile = previewWidth(m_notifyVo.get());
    const double preview = showsPreview() ? tile + 10 : 0;
    Views::setFrame(leftView, QRectF(0, 0, kLeft - 10, h));
    Views::setFrame(imgViewRead, QRectF(6, 12 + kHead / 2 - 4, 8, 8));
    Views::setFrame(imgViewHeader, QRectF(18, 12, kHead, kHead));
    Views::setFrame(lblName, QRectF(kLeft, 10, w - kLeft - 15 - preview, 20));
    Views::setFrame(lblDateTime, QRectF(kLeft, 31, w - kLeft - 15 - preview, 15));
    Views::setFrame(lblContent, QRectF(kLeft, 52, w - kLeft - 15 - preview, h - 52 - 8));
    Views::setFrame(imgViewContent, QRectF(w - 15 - kPreview, 12, kPreview, kPreview));
    Views::setFrame(lblBlogTitle, QRectF(w - 15 - tile, 12, tile, kPreview));
}

} // namespace kerav
