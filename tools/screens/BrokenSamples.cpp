// Samples made to fail --check, one fault each (rendered with --broken).
#include "ScreenCatalog.h"

#include "SampleList.h"
#include "SamplePictures.h"
#include "SampleSession.h"

#include "core/skin/SkinManage.h"
#include "meeting/dial/MeetingTipLabel.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Views.h"
#include "ui/web/ContentWebView.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <cmath>

using namespace kerav;
using namespace kerav::screens;

namespace kerav::screens {

// A tip that paints its text through a faded painter: what shows is the
// pen's colour at a third of its strength.
class FadedTip : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    // The pen keeps the full text colour and the opacity is applied as the pixels are blended, so
    // the pen alone does not tell what is seen. A pen of grey 51 over white would come out near
    // 0.3 × 51 + 0.7 × 255 = 194.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setOpacity(0.3);
        painter.setPen(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
        QFont font;
        font.setPixelSize(14);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("请选择会议室"));
    }
};

} // namespace kerav::screens

namespace {

// Each value picks a branch of BrokenScreen::viewDidLoad and has its own registrar further down; a
// new fault needs all three. StretchedPicture and UpscaledPicture share one branch.
enum class Fault {
    DarkLabel,
    ClippedLabel,
    OffWindow,
    ThemeText,
    FaintPlaceholder,
    LightStrip,
    CutFirstGlyph,
    EdgeText,
    MissedPicture,
    MarkupLabel,
    LoadingPage,
    PendingPicture,
    Spinner,
    Blank,
    LongButtonTitle,
    EmptyList,
    LightList,
    NightGrey,
    WhiteBarButton,
    ElidedWithRoom,
    BlankBody,
    SmallBold,
    LightBar,
    CutAboveBand,
    PaintedLabel,
    NightHint,
    LightArc,
    SquareAvatar,
    RichLabel,
    FadedPaintedText,
    UnpaintedCorners,
    StaleAcceptedCase,
    StretchedPicture,
    UpscaledPicture,
    SquareButton,
    SquareCard,
    Touching
};

// A picture view that says it paints its whole frame and paints only inside
// its rounded corners: what lay there before shows at the corners.
class CornerlessCover : public ImageView
{
public:
    // With WA_OpaquePaintEvent Qt does not fill in the ground behind the widget before painting
    // it, trusting paintEvent to cover the whole rectangle.
    explicit CornerlessCover(QWidget *parent) : ImageView(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    // Clips to a rounded rectangle of radius 12 and draws the picture, scaled to the frame, inside
    // it. Each corner leaves about (1 − π/4) × 144 = 31 square points that this method does not
    // touch.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath corners;
        corners.addRoundedRect(QRectF(rect()), 12, 12);
        p.setClipPath(corners);
        p.drawPixmap(rect(), image());
    }
};

// Relative luminance as used for contrast ratios: each sRGB channel is made linear, then the three
// are weighted, green the most. The result runs from 0 for black to 1 for white; grey 128 gives
// about 0.216, far below half. Alpha is ignored.
double colourLuminance(const QColor &c)
{
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The grey on the text's side of the page (lighter than a night page, darker
// than a day one) nearest to the contrast asked against it.
QColor greyAt(double ratio, const QColor &page)
{
    // A page under 0.2 in luminance counts as dark and gets a lighter grey, any other page a
    // darker one. White or black is therefore at hand in either case, so the search has at least
    // one candidate.
    const bool dark = colourLuminance(page) < 0.2;
    QColor best;
    // Larger than any distance that can occur, since contrast ratios lie between 1 and 21 and the
    // ratio asked for is expected in that range. The first candidate therefore replaces it.
    double nearest = 100;
    for (int v = 0; v < 256; ++v) {
        const QColor grey(v, v, v);
        const double lighter = qMax(colourLuminance(grey), colourLuminance(page));
        const double darker = qMin(colourLuminance(grey), colourLuminance(page));
        // Drops the greys on the wrong side of the page: on a dark page those not lighter than it,
        // on a light page those lighter than it.
        if ((colourLuminance(grey) > colourLuminance(page)) != dark)
            continue;
        // Contrast is (lighter + 0.05) / (darker + 0.05). On a white page with 3.5 asked, the
        // wanted luminance is 1.05 / 3.5 − 0.05 = 0.25, and grey 137 comes nearest at about 3.498.
        // With 256 greys to choose from, the ratio is met closely but seldom exactly.
        if (const double off = std::abs((lighter + 0.05) / (darker + 0.05) - ratio); off < nearest) {
            nearest = off;
            best = grey;
        }
    }
    return best;
}

// A dial's booking arc in its day pink, whatever the skin.
class ArcView : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this
    // runs from 60 to 120 degrees, across the top of the circle. At radius 60 the arc is about 63
    // points long, and with a pen of 5 it covers some 314 square points.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(240, 167, 137), 5, Qt::SolidLine, Qt::FlatCap));
        painter.drawArc(QRectF(10, 10, 120, 120), 60 * 16, 60 * 16);
    }
};

// A server on a loopback port that takes every connection and never answers:
// what is asked of it stays loading.
QUrl silentServer(const QString &path)
{
    // Built on the first call and shared by every later one, so the loading page and the pending
    // picture use the same port. It is a child of the application object, which must exist before
    // this is first called.
    static QTcpServer *server = [] {
        auto *s = new QTcpServer(QCoreApplication::instance());
        // No port is given, so the system picks a free one; serverPort() below tells which.
        s->listen(QHostAddress::LocalHost);
        QObject::connect(s, &QTcpServer::newConnection, s, [s] {
            // One signal may stand for several waiting connections, so the queue is emptied until
            // it yields null. The sockets are neither answered nor closed: closing one would end
            // the request as a failure, and it would no longer be loading.
            while (QTcpSocket *socket = s->nextPendingConnection())
                socket->setParent(s);
        });
        return s;
    }();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(server->serverPort()).arg(path));
}

// One class for all the faults in the enum: the constructor just notes which one, and viewDidLoad
// builds it.
class BrokenScreen : public ViewController
{
public:
    explicit BrokenScreen(Fault fault) : m_fault(fault) {}

protected:
    // Lays down the page colour and one sound label, then the branch for m_fault alters that
    // label, adds to it, or hides it and builds something else. Several branches place things by
    // width() and height(), so the screen must have its size by the time this runs. Views are made
    // as children of the screen or of a view in it, which then owns them.
    void viewDidLoad() override
    {
        Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
        auto *label = new QLabel(this);
        // Plain text is the starting point, so that markup is drawn in the MarkupLabel branch and
        // not by accident elsewhere.
        label->setTextFormat(Qt::PlainText);
        // A copy of the palette. The branches that recolour the label change this copy and must
        // set it again for the change to show.
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
        label->setPalette(pal);
        label->setText(QStringLiteral("群组名称"));
        label->setGeometry(20, 100, 200, 24);
        switch (m_fault) {
        case Fault::DarkLabel:
            // The day text colour, whatever the skin.
            pal.setColor(QPalette::WindowText, QColor(51, 51, 51));
            label->setPalette(pal);
            break;
        // Nineteen characters in 120 points leave about 6 points for each, too few for a Chinese
        // glyph of ordinary size. A QLabel neither wraps nor adds an ellipsis by itself, so the
        // end is simply cut.
        case Fault::ClippedLabel:
            label->setText(QStringLiteral("一个放不下的很长很长很长很长的群组名称"));
            label->setGeometry(20, 100, 120, 24);
            break;
        // On a screen 320 points wide the frame runs from 280 to 400, leaving two thirds of it
        // beyond the right edge.
        case Fault::OffWindow:
            label->setGeometry(width() - 40, 100, 120, 24);
            break;
        case Fault::ThemeText:
            // The theme colour on white in a small font, where no screen's
            // design names it.
            Views::setBackgroundColor(this, Qt::white);
            // This colour has a contrast of about 2.96:1 on white. The white page is forced above,
            // so the ratio is the same in both skins.
            pal.setColor(QPalette::WindowText, QColor(239, 111, 88));
            label->setPalette(pal);
            break;
        // The field takes the page's own colour as its ground and has no frame, so the hint is all
        // there is to see of it. The hint is drawn in a colour meant for lines.
        case Fault::FaintPlaceholder: {
            label->hide();
            auto *field = new QLineEdit(this);
            field->setFrame(false);
            field->setPlaceholderText(QStringLiteral("请输入群组名称"));
            QPalette fieldPal = field->palette();
            fieldPal.setColor(QPalette::Base, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
            fieldPal.setColor(QPalette::PlaceholderText,
                              SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
            field->setPalette(fieldPal);
            field->setGeometry(20, 100, 200, 30);
            break;
        }
        case Fault::LightStrip:
            // A day-coloured strip left on the night page.
            Views::makeView(this, QRectF(0, 300, width(), 44), QColor(247, 247, 247));
            break;
        case Fault::CutFirstGlyph: {
            // A title slid sideways in its frame.
            auto *frame = new ScrollView(this);
            frame->setGeometry(20, 100, 200, 30);
            label->setParent(frame->contentView());
            label->setGeometry(0, 0, 260, 30);
            frame->setContentSize(QSizeF(260, 30));
            // The frame shows the content from 12 to 212, so the first 12 points of the label lie
            // outside it on the left and its first character is cut.
            frame->setContentOffset(QPointF(12, 0));
            break;
        }
        // The frame ends exactly at the screen's edge and the text one point before it. With a
        // text 56 wide on a 320-point screen, the frame starts at 263 and the text ends at 319:
        // nothing is cut, but there is no margin.
        case Fault::EdgeText: {
            const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
            label->setGeometry(width() - textWidth - 1, 100, textWidth + 1, 24);
            break;
        }
        case Fault::MissedPicture: {
            label->hide();
            auto *picture = new ImageView(this);
            picture->setGeometry(20, 100, 60, 60);
            // A local path that is not there makes the load fail without any network, unlike
            // PendingPicture, whose load stays open.
            ImageLoader::shared().loadInto(picture,
                                           QUrl::fromLocalFile(QStringLiteral("/nonexistent/cover.png")),
                                           SkinManage::imageNamed(QStringLiteral("default_image")));
            break;
        }
        case Fault::LoadingPage: {
            label->hide();
            auto *page = new ContentWebView(this);
            page->setGeometry(0, 64, width(), height() - 64);
            // The silent server takes the request and sends nothing, so the page is caught while
            // loading, with neither content nor an error.
            page->load(silentServer(QStringLiteral("page")));
            break;
        }
        // The label stays visible above the picture, so the page has content and the unfinished
        // picture is the one thing amiss.
        case Fault::PendingPicture: {
            auto *picture = new ImageView(this);
            picture->setGeometry(20, 140, 60, 60);
            ImageLoader::shared().loadInto(picture, silentServer(QStringLiteral("cover.png")),
                                           SkinManage::imageNamed(QStringLiteral("default_image")));
            break;
        }
        case Fault::Spinner: {
            // A list's first load that never ended: the wheel where the rows go.
            label->hide();
            auto *wheel = new ActivityIndicatorView(ActivityIndicatorView::Gray, this);
            // Centred to within half a point: a frame of 37 set back by 18 has its middle at 160.5
            // on a 320-point screen.
            wheel->setGeometry(width() / 2 - 18, height() / 2 - 18, 37, 37);
            wheel->startAnimating();
            break;
        }
        // With the label hidden and nothing added, the page colour is all that remains.
        case Fault::Blank:
            label->hide();
            break;
        case Fault::EmptyList: {
            // A list with no row: nothing of it shows.
            label->hide();
            // Frameless and transparent, it looks the same as Blank; the difference is that a list
            // widget is there, holding no rows.
            auto *list = new QListWidget(this);
            list->setFrameShape(QFrame::NoFrame);
            list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
            list->setGeometry(0, 64, width(), height() - 64);
            break;
        }
        case Fault::LightList: {
            // A list's day-white rows left at night; its rows have text, no picture.
            label->hide();
            auto *list = new QListWidget(this);
            list->setFrameShape(QFrame::NoFrame);
            // The colours are fixed in the style sheet, so the skin does not reach them. The text
            // itself reads well on its ground, at about 11.8:1; what is wrong at night is the
            // ground.
            list->setStyleSheet(QStringLiteral("QListWidget { background: #f7f7f7; color: #333333; }"));
            list->addItems({QStringLiteral("周会讨论组"), QStringLiteral("研发部")});
            list->setGeometry(0, 300, width(), 88);
            break;
        }
        case Fault::LongButtonTitle: {
            label->hide();
            auto *button = new Button(this);
            button->setTitle(QStringLiteral("确认并绑定手机号码"));
            button->setTitleColor(Qt::white);
            button->setBackgroundColor(QColor(0x33, 0x66, 0xcc));
            // Nine characters in a width of 90 leave 10 points each, before any padding. The
            // button is centred on a 320-point screen.
            button->setGeometry(115, 200, 90, 36);
            break;
        }
        case Fault::NightGrey: {
            // A 14-point label in a night grey of 4.3:1 on the page: enough
            // for large text only.
            QFont font = label->font();
            font.setPixelSize(14);
            label->setFont(font);
            // The grey is set at night only. By day the label keeps the skin's text colour and
            // differs from the plain one just in its font size.
            if (SkinManage::getCurrentSkin() == SkinManage::kNightSkin)
                pal.setColor(QPalette::WindowText, QColor(122, 126, 134));
            label->setPalette(pal);
            break;
        }
        case Fault::WhiteBarButton: {
            // A bar whose button stays white at night.
            label->hide();
            QWidget *bar = Views::makeView(this, QRectF(0, 0, width(), 64),
                                           SkinManage::colorNamed(QStringLiteral("Theme_Color")));
            auto *title = new QLabel(QStringLiteral("添加标签"), bar);
            title->setTextFormat(Qt::PlainText);
            title->setAlignment(Qt::AlignCenter);
            QPalette titlePal = title->palette();
            titlePal.setColor(QPalette::WindowText,
                              SkinManage::colorNamed(QStringLiteral("Nav_Bar_Title_Color")));
            title->setPalette(titlePal);
            title->setGeometry(80, 20, width() - 160, 44);
            auto *button = new Button(Button::System, bar);
            button->setTitle(QStringLiteral("完成"));
            // The title beside it takes its colour from the skin, this one is fixed; the two part
            // ways when the skin's bar title is not white.
            button->setTitleColor(Qt::white);
            button->setGeometry(width() - 60, 20, 60, 44);
            break;
        }
        case Fault::ElidedWithRoom: {
            // A name cut with "…" in a row with room to spare.
            label->hide();
            auto *row = Views::makeView(this, QRectF(0, 100, width(), 44),
                                        SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
            auto *name = new Label(QStringLiteral("周会讨论组（研发部）"), row);
            QPalette namePal = name->palette();
            namePal.setColor(QPalette::WindowText,
                             SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
            name->setPalette(namePal);
            // Ten characters get 70 points, while on a 320-point screen the row still has 235 free
            // to the right of the frame, from 85 onwards.
            name->setGeometry(15, 12, 70, 20);
            break;
        }
        case Fault::BlankBody: {
            // A detail whose body never came: its title over an empty page.
            label->setGeometry(20, 80, 280, 24);
            // The engine is to start on request and no load is ever requested here, so the body
            // stays empty. LoadingPage differs in that it does ask for a page.
            auto *body = new ContentWebView(this, ContentWebView::EngineStart::OnRequest);
            body->setObjectName(QStringLiteral("webViewContent"));
            body->setGeometry(0, 120, width(), 300);
            break;
        }
        case Fault::SmallBold: {
            // A 14-pixel bold label at about 3.5:1: bold text that small is
            // not large, and needs 4.5:1. Beside it a 20-pixel bold one at
            // the same grey, large enough for 3:1.
            QFont font = label->font();
            font.setPixelSize(14);
            font.setWeight(QFont::Bold);
            label->setFont(font);
            // The page colour changes with the skin, so each skin needs a grey of its own to land
            // near the same ratio.
            const bool night = SkinManage::getCurrentSkin() == SkinManage::kNightSkin;
            pal.setColor(QPalette::WindowText, night ? QColor(112, 112, 112) : QColor(128, 128, 128));
            label->setPalette(pal);
            auto *large = new QLabel(QStringLiteral("会议纪要"), this);
            large->setTextFormat(Qt::PlainText);
            // The font object is reused and keeps its bold weight; the first label holds its own
            // copy and stays at 14 pixels. Size is thus the difference that decides between the
            // two.
            font.setPixelSize(20);
            large->setFont(font);
            large->setPalette(pal);
            large->setGeometry(20, 160, 200, 30);
            break;
        }
        case Fault::LightBar:
            // A progress track in its day colour, too small for a light area.
            Views::makeView(this, QRectF(130, 300, 61, 8), QColor(221, 208, 204));
            break;
        case Fault::CutAboveBand: {
            // A list whose rows go on below it, above a band left empty for
            // a bar that is not there.
            label->hide();
            QStringList rows;
            // Twelve rows have to overflow the list for the cut to appear. On a screen 568 points
            // high the list has 455, so the rows must average more than about 38 points.
            for (int i = 1; i <= 12; ++i)
                rows << QStringLiteral("第 %1 条：今天的部门周会纪要已上传").arg(i);
            auto *list = new SampleList(rows);
            list->setParent(this);
            // Leaves out 64 points at the top and 49 at the foot. The lower 49 stay bare, as
            // though a tab bar belonged there.
            list->setGeometry(0, 64, width(), height() - 64 - 49);
            // The list was made without a parent, and in Qt a widget given a new parent stays
            // hidden until it is shown.
            list->show();
            break;
        }
        case Fault::PaintedLabel: {
            // A tip the dial's label paints itself, at 2.84:1 on the page.
            auto *tip = new MeetingTipLabel(this);
            QFont font;
            font.setPixelSize(14);
            tip->setFonts(font, font);
            // The grey is worked out from the current page colour, so the tip has nearly the same
            // low contrast in either skin.
            tip->setColor(greyAt(2.84, SkinManage::colorNamed(QStringLiteral("Page_BK_Color"))));
            tip->setText(QStringLiteral("请选择会议时间"));
            tip->setGeometry(20, 140, 200, 24);
            break;
        }
        case Fault::NightHint: {
            // A hint at 3.5:1 on its field: enough by day, not at night.
            label->hide();
            auto *field = new QLineEdit(this);
            field->setFrame(false);
            field->setPlaceholderText(QStringLiteral("请输入会议主题"));
            const QColor page = SkinManage::colorNamed(QStringLiteral("Page_BK_Color"));
            QPalette fieldPal = field->palette();
            // The field's ground must be the very colour that greyAt measures against; with
            // another ground the 3.5 would no longer hold. On a white page the hint would be grey
            // 137.
            fieldPal.setColor(QPalette::Base, page);
            fieldPal.setColor(QPalette::PlaceholderText, greyAt(3.5, page));
            field->setPalette(fieldPal);
            field->setGeometry(20, 100, 200, 30);
            break;
        }
        case Fault::LightArc:
            // Under 600 square points, far from filling its box.
            (new ArcView(this))->setGeometry(90, 260, 140, 140);
            break;
        case Fault::SquareAvatar: {
            // One face square among round ones of its size.
            label->hide();
            for (int i = 0; i < 3; ++i) {
                auto *avatar = new ImageView(this);
                avatar->setObjectName(QStringLiteral("avatar"));
                avatar->setImage(QPixmap::fromImage(
                    QImage::fromData(sample::samplePicture(QStringLiteral("avatar-%1.png").arg(1001 + i)))));
                // A radius of 20 on a 40-point frame makes a full circle. The middle one of the
                // three gets none and stays square; size, row and object name are the same for all
                // three.
                avatar->setCornerRadius(i == 1 ? 0 : 20);
                avatar->setGeometry(40 + i * 90, 200, 40, 40);
            }
            break;
        }
        case Fault::RichLabel: {
            // A rich label of two colours on a dark box: its white reads, its
            // accent "+5" does not (4.26:1); one colour for the label would
            // be the white.
            label->hide();
            QWidget *box = Views::makeView(this, QRectF(80, 200, 160, 60), QColor(51, 51, 51));
            auto *rich = new QLabel(box);
            rich->setTextFormat(Qt::RichText);
            QFont font;
            font.setPixelSize(14);
            rich->setFont(font);
            rich->setAlignment(Qt::AlignCenter);
            // The two colours sit in the markup and not in the label's palette, so a single colour
            // read from the label cannot describe both. On the box's grey 51, white has about
            // 12.6:1 and the accent 4.26:1.
            rich->setText(QStringLiteral("<span style=\"color:#ffffff\">积分</span>"
                                         "<span style=\"color:#ef6f58\">  +5</span>"));
            rich->setGeometry(0, 20, 160, 20);
            break;
        }
        case Fault::FadedPaintedText:
            (new FadedTip(this))->setGeometry(20, 140, 200, 24);
            break;
        case Fault::UnpaintedCorners: {
            // A rounded cover that says it paints its whole frame (its opaque
            // ground) and paints only inside its corners: nothing draws there.
            label->hide();
            auto *cover = new CornerlessCover(this);
            cover->setObjectName(QStringLiteral("cover"));
            cover->setImage(QPixmap::fromImage(
                QImage::fromData(sample::samplePicture(QStringLiteral("avatar-1001.png")))));
            // At 120 points square the bare corners are small beside the cover, about 31 square
            // points each.
            cover->setGeometry(100, 200, 120, 120);
            break;
        }
        case Fault::StretchedPicture:
        case Fault::UpscaledPicture: {
            // A square medal squashed into a wide frame; a 20-pixel icon
            // shown over 120. Beside each, the same drawn true.
            label->hide();
            const QImage face = QImage::fromData(sample::samplePicture(QStringLiteral("avatar-1001.png")));
            const bool stretched = m_fault == Fault::StretchedPicture;
            // Both samples start from one face, forced to an exact square. Stretched, 160 pixels a
            // side go into 56 by 28 points, so it appears twice as wide as tall. Upscaled, 20
            // pixels go over 60 points, which is 120 pixels at a ratio of 2, an enlargement of six
            // times.
            const QPixmap picture =
                QPixmap::fromImage(face.scaled(stretched ? QSize(160, 160) : QSize(20, 20),
                                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            auto *wrong = new ImageView(picture, this);
            wrong->setObjectName(QStringLiteral("wrong"));
            wrong->setGeometry(stretched ? QRect(40, 200, 56, 28) : QRect(40, 200, 60, 60));
            auto *right = new ImageView(picture, this);
            right->setObjectName(QStringLiteral("right"));
            // The true versions: 160 pixels over 40 by 40 points keep the square, and 20 pixels
            // over 10 points are drawn one to one at a ratio of 2.
            right->setGeometry(stretched ? QRect(200, 200, 40, 40) : QRect(200, 200, 10, 10));
            break;
        }
        case Fault::SquareButton: {
            // A filled button left square beside a rounded one of its kind.
            label->hide();
            for (int i = 0; i < 2; ++i) {
                auto *button = new Button(this);
                button->setTitle(i == 0 ? QStringLiteral("取消") : QStringLiteral("创建"));
                button->setTitleColor(Qt::white);
                button->setBackgroundColor(QColor(185, 64, 44));
                // The radius is the only styling that differs: the first button is rounded by 5,
                // the second is square. Colour, size and row are the same, which is what makes
                // them a pair.
                button->setCornerRadius(i == 0 ? 5 : 0);
                button->setGeometry(30 + i * 140, 200, 120, 40);
            }
            break;
        }
        case Fault::SquareCard: {
            // A bordered card left square above a rounded one.
            label->hide();
            for (const char *name : {"card", "roundCard"}) {
                auto *card = new QWidget(this);
                // The name has to be set before the style sheet is built, because the sheet's
                // selector is made from it. Selecting by name also keeps the border from spreading
                // to widgets placed inside the card.
                card->setObjectName(QString::fromLatin1(name));
                const bool round = card->objectName() == QLatin1String("roundCard");
                card->setStyleSheet(
                    QStringLiteral("#%1 { background: #ffffff; border: 1px solid #dddddd;%2 }")
                        .arg(card->objectName(), round ? QStringLiteral(" border-radius: 5px;") : QString()));
                card->setGeometry(12, round ? 260 : 120, 296, 100);
            }
            break;
        }
        case Fault::Touching: {
            // A medal drawn against the end of the date beside it; the name
            // above keeps its room.
            label->setObjectName(QStringLiteral("date"));
            label->setText(QStringLiteral("2016-03-01"));
            const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
            // The frame is exactly as wide as the text, so the medal placed at its right end has
            // no gap at all. With a date 70 points wide, both the end of the text and the start of
            // the medal fall at 90.
            label->setGeometry(20, 100, textWidth, 24);
            const QPixmap medal =
                QPixmap::fromImage(QImage::fromData(sample::samplePicture(QStringLiteral("avatar-1001.png")))
                                       .scaled(44, 44, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            auto *touching = new ImageView(medal, this);
            touching->setObjectName(QStringLiteral("medal"));
            touching->setGeometry(20 + textWidth, 102, 20, 20);
            auto *name = new QLabel(QStringLiteral("李四"), this);
            name->setObjectName(QStringLiteral("name"));
            name->setTextFormat(Qt::PlainText);
            name->setPalette(pal);
            const int nameWidth = name->fontMetrics().horizontalAdvance(name->text());
            name->setGeometry(20, 60, nameWidth, 24);
            auto *spaced = new ImageView(medal, this);
            spaced->setObjectName(QStringLiteral("spaced"));
            // The counterpart with a gap: a name 26 points wide ends at 46 and its medal starts at
            // 51.
            spaced->setGeometry(20 + nameWidth + 5, 62, 20, 20);
            break;
        }
        case Fault::StaleAcceptedCase:
            // Nothing wrong: the case that accepted its fault is left over.
            break;
        case Fault::MarkupLabel:
            // A name from the server in Qt's automatic format: drawn as markup.
            label->setTextFormat(Qt::AutoText);
            label->setText(QStringLiteral("<b>李四</b>"));
            break;
        }
    }

private:
    // Kept from the constructor because the views are built later, in viewDidLoad.
    Fault m_fault;
};

// From here on, each registrar ties a name to a factory. These are namespace-scope objects,
// constructed while the program starts up, so a factory must not be called until main has made the
// QApplication that widgets need.
const BrokenRegistrar dark(QStringLiteral("broken_dark_label"),
                           [] { return new BrokenScreen(Fault::DarkLabel); });
const BrokenRegistrar clipped(QStringLiteral("broken_clipped_label"),
                              [] { return new BrokenScreen(Fault::ClippedLabel); });
const BrokenRegistrar off(QStringLiteral("broken_off_window"),
                          [] { return new BrokenScreen(Fault::OffWindow); });
const BrokenRegistrar theme(QStringLiteral("broken_theme_text"),
                            [] { return new BrokenScreen(Fault::ThemeText); });
const BrokenRegistrar faint(QStringLiteral("broken_faint_placeholder"),
                            [] { return new BrokenScreen(Fault::FaintPlaceholder); });
const BrokenRegistrar strip(QStringLiteral("broken_light_strip"),
                            [] { return new BrokenScreen(Fault::LightStrip); });
const BrokenRegistrar cut(QStringLiteral("broken_cut_first_glyph"),
                          [] { return new BrokenScreen(Fault::CutFirstGlyph); });
const BrokenRegistrar edge(QStringLiteral("broken_edge_text"),
                           [] { return new BrokenScreen(Fault::EdgeText); });
const BrokenRegistrar missed(QStringLiteral("broken_missed_picture"),
                             [] { return new BrokenScreen(Fault::MissedPicture); });
const BrokenRegistrar markup(QStringLiteral("broken_markup_label"),
                             [] { return new BrokenScreen(Fault::MarkupLabel); });
const BrokenRegistrar loadingPage(QStringLiteral("broken_loading_page"),
                                  [] { return new BrokenScreen(Fault::LoadingPage); });
const BrokenRegistrar pendingPicture(QStringLiteral("broken_pending_picture"),
                                     [] { return new BrokenScreen(Fault::PendingPicture); });
const BrokenRegistrar spinner(QStringLiteral("broken_spinner"),
                              [] { return new BrokenScreen(Fault::Spinner); });
const BrokenRegistrar blank(QStringLiteral("broken_blank"), [] { return new BrokenScreen(Fault::Blank); });
const BrokenRegistrar emptyList(QStringLiteral("broken_empty_list"),
                                [] { return new BrokenScreen(Fault::EmptyList); });
const BrokenRegistrar lightList(QStringLiteral("broken_light_list"),
                                [] { return new BrokenScreen(Fault::LightList); });
const BrokenRegistrar nightGrey(QStringLiteral("broken_night_grey"),
                                [] { return new BrokenScreen(Fault::NightGrey); });
const BrokenRegistrar whiteBarButton(QStringLiteral("broken_white_bar_button"),
                                     [] { return new BrokenScreen(Fault::WhiteBarButton); });
const BrokenRegistrar elidedWithRoom(QStringLiteral("broken_elided_with_room"),
                                     [] { return new BrokenScreen(Fault::ElidedWithRoom); });
const BrokenRegistrar blankBody(QStringLiteral("broken_blank_body"),
                                [] { return new BrokenScreen(Fault::BlankBody); });
const BrokenRegistrar smallBold(QStringLiteral("broken_small_bold"),
                                [] { return new BrokenScreen(Fault::SmallBold); });
const BrokenRegistrar lightBar(QStringLiteral("broken_light_bar"),
                               [] { return new BrokenScreen(Fault::LightBar); });
const BrokenRegistrar cutAboveBand(QStringLiteral("broken_cut_above_band"),
                                   [] { return new BrokenScreen(Fault::CutAboveBand); });
const BrokenRegistrar paintedLabel(QStringLiteral("broken_painted_label"),
                                   [] { return new BrokenScreen(Fault::PaintedLabel); });
const BrokenRegistrar nightHint(QStringLiteral("broken_night_hint"),
                                [] { return new BrokenScreen(Fault::NightHint); });
const BrokenRegistrar lightArc(QStringLiteral("broken_light_arc"),
                               [] { return new BrokenScreen(Fault::LightArc); });
const BrokenRegistrar squareAvatar(QStringLiteral("broken_square_avatar"),
                                   [] { return new BrokenScreen(Fault::SquareAvatar); });
const BrokenRegistrar richLabel(QStringLiteral("broken_rich_label"),
                                [] { return new BrokenScreen(Fault::RichLabel); });
const BrokenRegistrar fadedPaintedText(QStringLiteral("broken_faded_painted_text"),
                                       [] { return new BrokenScreen(Fault::FadedPaintedText); });
const BrokenRegistrar unpaintedCorners(QStringLiteral("broken_unpainted_corners"),
                                       [] { return new BrokenScreen(Fault::UnpaintedCorners); });
const BrokenRegistrar staleAccepted(QStringLiteral("broken_stale_accepted_case"),
                                    [] { return new BrokenScreen(Fault::StaleAcceptedCase); });
// This sample and the next run the same branch of viewDidLoad, which tells them apart by m_fault.
const BrokenRegistrar stretchedPicture(QStringLiteral("broken_stretched_picture"),
                                       [] { return new BrokenScreen(Fault::StretchedPicture); });
const BrokenRegistrar upscaledPicture(QStringLiteral("broken_upscaled_picture"),
                                      [] { return new BrokenScreen(Fault::UpscaledPicture); });
const BrokenRegistrar squareButton(QStringLiteral("broken_square_button"),
                                   [] { return new BrokenScreen(Fault::SquareButton); });
const BrokenRegistrar squareCard(QStringLiteral("broken_square_card"),
                                 [] { return new BrokenScreen(Fault::SquareCard); });
const BrokenRegistrar touching(QStringLiteral("broken_touching"),
                               [] { return new BrokenScreen(Fault::Touching); });
const BrokenRegistrar longTitle(QStringLiteral("broken_long_button_title"),
                                [] { return new BrokenScreen(Fault::LongButtonTitle); });

// The title editor's sample with a white panel planted over it: no picture,
// so nothing of it is accepted at night.
const Screen *sampleNamed(const QString &name)
{
    // A plain search by name that gives null when there is no match. The pointer leads into the
    // catalog's own list, so it is good only while that list lives and stays unchanged.
    for (const Screen &s : catalog())
        if (s.name == name)
            return &s;
    return nullptr;
}

const BrokenRegistrar plantedPanel(
    QStringLiteral("publish_title_planted_panel"),
    [] {
        // Looked up when the sample is made and not when it is registered: screens register from
        // several source files, and C++ does not fix the order in which their static objects are
        // constructed.
        const Screen *title = sampleNamed(QStringLiteral("publish_title"));
        // Without publish_title in the catalog, a LightStrip screen stands in, so the caller still
        // gets a screen. Only the entry's make step is used here.
        return title ? title->make() : new BrokenScreen(Fault::LightStrip);
    },
    [](ViewController *root) {
        auto *navigation = qobject_cast<NavigationController *>(root);
        // The panel must go on the page that is seen, so a navigation controller is asked for its
        // top screen; any other root takes the panel itself.
        ViewController *top = navigation ? navigation->topViewController() : root;
        // The explicit show() is needed because a child added to a widget that is already visible
        // stays hidden in Qt until it is shown.
        Views::makeView(top, QRectF(20, 200, 280, 120), Qt::white)->show();
    });

} // namespace

#include "BrokenSamples.moc"
