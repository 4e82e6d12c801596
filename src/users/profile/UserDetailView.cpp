/*
 * Shows a user record on a card that slides over a dark backdrop. The record is turned into
 * sections of title-value rows, which the table then pulls through the data source and delegate
 * methods, while avatar, name and signature go into the table's header. Construction builds the
 * widgets with the card parked below the view; showing attaches the view to a window and slides
 * the card up, and dismissing slides it down and detaches the view again. Both slides position the
 * card through placeCard, so its size and its children follow one set of rules.
 */
#include "users/profile/UserDetailView.h"

#include "core/CommonText.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Views.h"
#include "ui/views/AvatarLook.h"
#include "users/profile/UserDetailViewCell.h"

#include <QVariantAnimation>

namespace kerav {

namespace {

// Gaps above and below the shown card: a view 667 high gives a card of 667 - 53 - 33 = 581.
constexpr double kShownTop = 53;
constexpr double kShownBottom = 33;
// As the groups on the card (UserDetailViewCell).
constexpr int kCardRadius = 6;

std::shared_ptr<UserEditVo> row(const char *title, const QString &value)
{
    auto vo = std::make_shared<UserEditVo>();
    vo->strTitle = QString::fromUtf8(title);
    vo->strValue = value.isNull() ? QString(QLatin1String("")) : value;
    return vo;
}

// Points as people write them: 1500, 12.5, 1234567 (never an exponent).
QString plainNumber(double value)
{
    // Six fixed decimals, trimmed afterwards: 12.5 becomes "12.500000" and then "12.5".
    QString text = QString::number(value, 'f', 6);
    // Zeros are cut only when there is a decimal point, and cutting stops at it: "1500.000000"
    // goes to "1500." and then "1500", keeping the zeros of the whole part.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative value such as -0.0000001 rounds to "-0.000000" and is trimmed to "-0", which
    // must not show a sign.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

// The view starts without a parent, so this object has to delete it unless a window does so first.
// initView connects the table while m_sections is still empty; the final reload brings in the rows
// that initData made.
UserDetailView::UserDetailView(const QRectF &frame, std::shared_ptr<UserVo> user, QObject *parent)
    : QObject(parent), m_user(std::move(user))
{
    m_view = new QWidget;
    m_view->setGeometry(frame.toRect());
    initView();
    initData();
    m_table->reloadData();
}

UserDetailView::~UserDetailView()
{
    // m_view is a QPointer: if its window has already deleted it, the table went with it and
    // m_table must not be touched. Otherwise the table is detached first, so that it cannot call
    // back into this object while being torn down.
    if (m_view) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
        delete m_view.data();
    }
}

// Without a record, a default-constructed one supplies the values, so the card keeps its three
// sections and all row titles. A phone number the user does not disclose is replaced by a fixed
// text, and a gender other than 0 or 1 stays blank.
QList<UserDetailView::Section> UserDetailView::sectionsFor(const UserVo *user)
{
    const UserVo empty;
    const UserVo &u = user ? *user : empty;
    // A card without a record knows no gender: it shows none.
    QString gender;
    if (user && u.gender == 0)
        gender = QStringLiteral("女");
    else if (user && u.gender == 1)
        gender = QStringLiteral("男");
    return {
        {row("姓名", u.strRealName), row("生日", u.strBirthday),
         row("手机", u.bViewPhone ? u.strPhoneNumber : QStringLiteral("未公开")), row("性别", gender),
         row("积分", plainNumber(u.fIntegrationCount))},
        {row("公司", u.strDepartmentName), row("职务", u.strPosition)},
        {row("QQ", u.strQQ), row("邮箱", u.strEmail)},
    };
}

// Any index other than 0 and 1 gets the third title, so a section added to sectionsFor needs its
// own case here.
QString UserDetailView::sectionTitle(int section)
{
    if (section == 0)
        return QStringLiteral("个人信息");
    if (section == 1)
        return QStringLiteral("工作信息");
    return QStringLiteral("社交信息");
}

// Five rows give 0, 1, 1, 1, 2. The first test wins for a single row, which therefore counts as a
// first row.
int UserDetailView::locationOf(int row, int rowCount)
{
    if (row == 0)
        return 0;
    if (rowCount > 1 && row == rowCount - 1)
        return 2;
    return 1;
}

void UserDetailView::initView()
{
    const QColor card = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
    auto *backdrop = Views::makeView(m_view, QRectF(m_view->rect()), FixedColors::shade(153));
    backdrop->lower();
    // The card's sheet draws its rounded ground, rounded as the groups on it;
    // the list and its header lie clear on it.
    m_card = Views::makeView(m_view, QRectF());
    m_card->setObjectName(QStringLiteral("UserDetailCard"));
    // The object name in the selector limits the sheet to the card; a bare rule would also give
    // its child widgets the ground and the rounded corners.
    m_card->setStyleSheet(QStringLiteral("#UserDetailCard { background: %1; border-radius: %2px; }")
                              .arg(card.name())
                              .arg(kCardRadius));
    m_table = new TableView(TableView::Plain, m_card);
    m_table->setSeparatorStyle(TableView::SeparatorNone);
    m_table->setBackgroundColor(FixedColors::kClear);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    // Needs m_table, which receives the finished header.
    initTableHeader();
    auto *close = new Button(m_card);
    close->setObjectName(QStringLiteral("close"));
    close->setTitle(QStringLiteral("✕"));
    close->setTitleColor(SkinManage::colorNamed(QStringLiteral("nameLabel_Color")));
    connect(close, &QAbstractButton::clicked, this, &UserDetailView::closeDetailView);
    // Last, because it places the table and looks up the close button by name. The view's height
    // as top parks the card just below the visible area.
    placeCard(m_view->height());
}

// Builds a complete new header from m_user each time, and m_avatar, m_name and m_signature then
// point into the new one. Label pointers that a caller fetched before setUser no longer belong to
// the current header.
void UserDetailView::initTableHeader()
{
    const double w = m_view->width();
    const double headerWidth = w - 54;
    auto *header = new QWidget;
    m_avatar = new ImageView(SkinManage::imageNamed(QStringLiteral("default_m")), header);
    AvatarLook::apply(m_avatar);
    m_avatar->setGeometry(20, 20, 60, 60);
    m_name = new Label(header);
    m_name->setFont(Common::fontWithName(QStringLiteral("PingFangSC-Medium"), 16));
    m_name->setStyleSheet(
        QStringLiteral("color: %1").arg(SkinManage::colorNamed(QStringLiteral("nameLabel_Color")).name()));
    // The text starts at 87 and ends 20 short of the header's right edge: at w = 375 the header is
    // 321 wide and the label 214, ending at 301.
    m_name->setGeometry(QRectF(87, 20, w - 161, 24).toRect());
    m_signature = new Label(header);
    m_signature->setWordWrap(true);
    QFont small = m_signature->font();
    small.setPixelSize(13);
    m_signature->setFont(small);
    m_signature->setStyleSheet(
        QStringLiteral("color: %1").arg(SkinManage::colorNamed(QStringLiteral("Content_Color")).name()));
    m_signature->setObjectName(QStringLiteral("signature"));
    auto *line =
        Views::makeView(header, QRectF(), SkinManage::colorNamed(QStringLiteral("myLine_back_color")));
    line->setObjectName(QStringLiteral("line"));

    m_name->setText(m_user ? m_user->strUserName : QString());
    m_signature->setText(m_user ? m_user->strSignature : QString());
    // The text must be set by now, as the wrapped height is measured from it. An empty signature
    // takes no height instead of one blank line.
    const int signatureHeight = m_signature->text().isEmpty() ? 0 : m_signature->heightForWidth(int(w - 161));
    m_signature->setGeometry(87, 49, int(w - 161), signatureHeight);
    ImageLoader::shared().loadInto(m_avatar, QUrl(m_user ? m_user->strHeadImageURL : QString()),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    // The line goes 10 below whichever ends lower, the avatar at 80 or the signature. A height of
    // 16 gives max(80, 65) + 10 = 90, one of 51 gives 110. The header ends right under the line.
    const double lineTop = std::max(80.0, 49.0 + signatureHeight) + 10;
    line->setGeometry(QRectF(15, lineTop, w - 84, 1).toRect());
    header->resize(int(headerWidth), int(lineTop + 1));
    m_table->setTableHeaderView(header);
}

void UserDetailView::initData()
{
    m_sections = sectionsFor(m_user.get());
}

// Rows and header both hold copies of the record's texts, so both are rebuilt before the reload.
void UserDetailView::setUser(std::shared_ptr<UserVo> user)
{
    m_user = std::move(user);
    initData();
    initTableHeader();
    m_table->reloadData();
}

// Runs on each animation step. Only the card's position depends on top; its size comes from the
// view, so the content does not change size during a slide.
void UserDetailView::placeCard(double top)
{
    const double h = m_view->height();
    const double w = m_view->width();
    // Shown: 53 from the top and 33 from the bottom; hidden: the same height
    // just below the screen.
    const double cardHeight = h - kShownTop - kShownBottom;
    m_card->setGeometry(QRectF(27, top, w - 54, cardHeight).toRect());
    // Clear of the rounded corners, where a section's header would square them.
    m_table->setGeometry(0, kCardRadius, m_card->width(), m_card->height() - 2 * kCardRadius);
    if (auto *close = m_card->findChild<Button *>(QStringLiteral("close")))
        close->setGeometry(m_card->width() - 40, 4, 36, 36);
}

void UserDetailView::showIn(QWidget *window)
{
    if (!window)
        return;
    // Parent and size come before the animation, which takes its starting point from the view's
    // height. Without a window nothing happens and isShown() keeps its value.
    m_view->setParent(window);
    m_view->setGeometry(window->rect());
    showWithAnimation();
}

void UserDetailView::showWithAnimation()
{
    // Set when the slide starts, so isShown() is already true while the card is still moving.
    m_shown = true;
    m_table->setContentOffset(0);
    m_view->show();
    m_view->raise();
    // Registers the way to close this sheet; dismissWithAnimation makes the matching closed call.
    Sheets::opened(m_view, [this] { closeDetailView(); });
    const int ms = ViewController::transitionDurationMs();
    auto *slide = new QVariantAnimation(m_view);
    slide->setDuration(ms > 0 ? 200 : 0);
    // Multiplied by 1.0 to get a double: QVariantAnimation interpolates only between values of the
    // same type, and kShownTop is a double.
    slide->setStartValue(m_view->height() * 1.0);
    slide->setEndValue(kShownTop);
    // With m_view as context and as the animation's parent, the slide ends with the view. The
    // destructor deletes the view, so the captured this is not used afterwards.
    connect(slide, &QVariantAnimation::valueChanged, m_view,
            [this](const QVariant &v) { placeCard(v.toDouble()); });
    connect(slide, &QVariantAnimation::finished, m_view, [this] { placeCard(kShownTop); });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void UserDetailView::dismissWithAnimation()
{
    Sheets::closed(m_view);
    m_shown = false;
    const int ms = ViewController::transitionDurationMs();
    auto *slide = new QVariantAnimation(m_view);
    slide->setDuration(ms > 0 ? 200 : 0);
    // Starts from the card's present position, converted to double to match the end value.
    slide->setStartValue(double(m_card->y()));
    slide->setEndValue(m_view->height() * 1.0);
    connect(slide, &QVariantAnimation::valueChanged, m_view,
            [this](const QVariant &v) { placeCard(v.toDouble()); });
    connect(slide, &QVariantAnimation::finished, m_view, [this] {
        placeCard(m_view->height());
        m_view->hide();
        // Off the window, the view is no longer deleted with it and belongs to this object alone.
        // A later showIn attaches it again.
        m_view->setParent(nullptr);
    });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void UserDetailView::closeDetailView()
{
    dismissWithAnimation();
}

int UserDetailView::numberOfSections(TableView *)
{
    return int(m_sections.size());
}

int UserDetailView::numberOfRows(TableView *, int section)
{
    // value() returns an empty section for an index out of range, which gives 0 rows.
    return int(m_sections.value(section).size());
}

TableViewCell *UserDetailView::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<UserDetailViewCell *>(
        tableView->dequeueReusableCell(UserDetailViewCell::kReuseIdentifier));
    if (!cell)
        cell = new UserDetailViewCell;
    const Section section = m_sections.value(indexPath.section);
    // The row's place decides how the cell rounds its background and whether it draws a separator.
    // A reused cell gets both texts and the place anew, so nothing of its former row remains.
    cell->setEntity(section.value(indexPath.row), locationOf(indexPath.row, int(section.size())));
    return cell;
}

double UserDetailView::heightForRow(TableView *, const IndexPath &)
{
    return UserDetailViewCell::kHeight;
}

void UserDetailView::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
}

QWidget *UserDetailView::viewForHeader(TableView *tableView, int section)
{
    auto *header = new QWidget;
    Views::setBackgroundColor(header, SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    auto *label = new Label(sectionTitle(section), header);
    Views::setTag(label, 1001);
    label->setFont(Common::fontWithName(QStringLiteral("PingFangSC-Medium"), 13));
    label->setStyleSheet(
        QStringLiteral("color: %1").arg(SkinManage::colorNamed(QStringLiteral("nameLabel_Color")).name()));
    // As high as heightForHeader reports; the two 38s have to change together.
    label->setGeometry(QRectF(20, 0, tableView->width() - 40, 38).toRect());
    return header;
}

double UserDetailView::heightForHeader(TableView *, int)
{
    return 38;
}

} // namespace kerav
