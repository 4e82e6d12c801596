// Samples made to fail --check (rendered with --broken), one fault each: one
// control drawn two ways, and framing. Beside each fault stands the same
// thing drawn right, which the check must pass.
#include "ScreenCatalog.h"

#include "SamplePictures.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Views.h"
#include "ui/views/ImagePageControl.h"
#include "ui/views/SearchField.h"

#include <QIcon>
#include <QLineEdit>

using namespace kerav;
using namespace kerav::screens;

namespace {

enum class Look {
    TallPicture,
    RoundBar,
    HiddenDots,
    QtClearIcon,
    DoubledIcon,
    SquareField,
    SquareFill,
    CutPicture,
    UnevenGaps,
    UnskinnedIcon,
    OffScreen
};

QColor skin(const char *key)
{
    return SkinManage::colorNamed(QString::fromLatin1(key));
}

QPixmap face(QSize pixels)
{
    return QPixmap::fromImage(QImage::fromData(sample::samplePicture(QStringLiteral("avatar-1001.png")))
                                  .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QLineEdit *field(QWidget *parent, const char *name, int y, bool onGround = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFrame(false);
    edit->setText(QStringLiteral("周会"));
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, onGround ? QColor(Qt::transparent) : skin("All_textField_bg_color"));
    pal.setColor(QPalette::Text, skin("Menu_Title_Color"));
    edit->setPalette(pal);
    edit->setGeometry(20, y, 280, 36);
    return edit;
}

class LookScreen : public ViewController
{
public:
    explicit LookScreen(Look look) : m_look(look) {}

protected:
    void viewDidLoad() override
    {
        Views::setBackgroundColor(this, skin("Page_BK_Color"));
        switch (m_look) {
        case Look::TallPicture: {
            // A square face squeezed into a tall frame; beside it, true.
            auto *wrong = new ImageView(face(QSize(160, 160)), this);
            wrong->setObjectName(QStringLiteral("tall"));
            wrong->setGeometry(40, 200, 28, 56);
            auto *right = new ImageView(face(QSize(160, 160)), this);
            right->setObjectName(QStringLiteral("right"));
            right->setGeometry(200, 200, 40, 40);
            break;
        }
        case Look::RoundBar: {
            // A send bar across the foot with a button's rounded corners;
            // above it, a rounded button inset from the sides.
            for (int i = 0; i < 2; ++i) {
                auto *button = new Button(this);
                button->setObjectName(i == 0 ? QStringLiteral("bar") : QStringLiteral("inset"));
                button->setTitle(i == 0 ? QStringLiteral("发送") : QStringLiteral("创建"));
                button->setTitleColor(Qt::white);
                button->setBackgroundColor(QColor(185, 64, 44));
                button->setCornerRadius(5);
                button->setGeometry(i == 0 ? QRect(0, 528, 320, 40) : QRect(20, 300, 280, 40));
            }
            break;
        }
        case Look::HiddenDots: {
            // Three pages of a paged view with their dots hidden.
            auto *panel = Views::makeView(this, QRectF(0, 300, 320, 216), skin("Function_BK_Color"));
            auto *pages = new ScrollView(panel);
            pages->setObjectName(QStringLiteral("pages"));
            Views::setFrame(pages, QRectF(0, 0, 320, 216));
            pages->setPagingEnabled(true);
            pages->setContentSize(QSizeF(3 * 320, 216));
            for (int i = 0; i < 3; ++i)
                Views::makeView(pages->contentView(), QRectF(i * 320 + 20, 20, 280, 100),
                                skin("Wire_Frame_Color"));
            auto *dots = new ImagePageControl(panel);
            dots->setObjectName(QStringLiteral("dots"));
            Views::setFrame(dots, QRectF(0, 145, 320, 6));
            dots->setDotImages(SkinManage::imageNamed(QStringLiteral("white_gray")),
                               SkinManage::imageNamed(QStringLiteral("page_gray")));
            dots->setNumberOfPages(3);
            dots->hide();
            break;
        }
        case Look::QtClearIcon: {
            // One field with Qt's clear picture, one with the app's.
            field(this, "qtClear", 120)->setClearButtonEnabled(true);
            SearchField::showClearButton(field(this, "appClear", 180));
            break;
        }
        case Look::DoubledIcon: {
            // A magnifier given as a plain icon: drawn from its points at the
            // window's ratio, doubled on the render. Below, drawn whole.
            const QPixmap magnifier = SkinManage::imageNamed(QStringLiteral("search_field_icon"));
            field(this, "doubled", 120)->addAction(QIcon(magnifier), QLineEdit::LeadingPosition);
            field(this, "whole", 180)->addAction(ImageRegistry::icon(magnifier), QLineEdit::LeadingPosition);
            // A picture of 40 pixels shown over 40 points: exactly doubled.
            auto *doubled = new ImageView(face(QSize(40, 40)), this);
            doubled->setObjectName(QStringLiteral("doubledPicture"));
            doubled->setGeometry(20, 260, 40, 40);
            break;
        }
        case Look::SquareField: {
            // A field on a square ground; below, one on a rounded ground.
            const QColor ground = skin("Function_BK_Color");
            auto *square = new ImageView(this);
            QPixmap plain(560, 72);
            plain.fill(ground);
            plain.setDevicePixelRatio(2);
            square->setImage(plain);
            square->setGeometry(20, 120, 280, 36);
            field(this, "squareGround", 120, true);
            auto *round = new ImageView(SkinManage::imageNamed(QStringLiteral("txt_album_bk")), this);
            round->setGeometry(20, 200, 280, 36);
            field(this, "roundGround", 200, true);
            break;
        }
        case Look::SquareFill: {
            // A rounded bordered card with a square band of its fill over its
            // top; below, one left round.
            for (const char *name : {"filledCard", "keptRound"}) {
                auto *card = new QWidget(this);
                card->setObjectName(QString::fromLatin1(name));
                const bool filled = card->objectName() == QLatin1String("filledCard");
                card->setStyleSheet(
                    QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 5px; }")
                        .arg(card->objectName(), skin("Function_BK_Color").name(),
                             skin("Wire_Frame_Color").name()));
                card->setGeometry(13, filled ? 120 : 280, 294, 120);
                if (filled)
                    Views::makeView(this, QRectF(14, 121, 292, 20), skin("Function_BK_Color"));
            }
            break;
        }
        case Look::CutPicture: {
            // A list scrolled so that a face shows two points under its top;
            // the next face shows whole.
            auto *page = new ScrollView(this);
            page->setObjectName(QStringLiteral("page"));
            Views::setFrame(page, QRectF(0, 64, 320, 504));
            page->setContentSize(QSizeF(320, 1000));
            for (int i = 0; i < 2; ++i) {
                auto *picture = new ImageView(face(QSize(120, 120)), page->contentView());
                picture->setObjectName(i == 0 ? QStringLiteral("sliver") : QStringLiteral("whole"));
                picture->setGeometry(20, 40 + i * 80, 60, 60);
            }
            page->setContentOffset(QPointF(0, 98));
            break;
        }
        case Look::UnevenGaps: {
            // Five tabs in equal cells: titles of three and four characters
            // stand unevenly apart. Below, three cells of equal titles.
            const QStringList uneven{QStringLiteral("热贴榜"), QStringLiteral("积分榜"),
                                     QStringLiteral("人物榜"), QStringLiteral("我的排名"),
                                     QStringLiteral("公司排名")};
            const QStringList even{QStringLiteral("分享"), QStringLiteral("赞"), QStringLiteral("收藏")};
            for (const QStringList *titles : {&uneven, &even}) {
                auto *bar = Views::makeView(this, QRectF(0, titles == &uneven ? 120 : 220, 320, 45),
                                            skin("Function_BK_Color"));
                bar->setObjectName(titles == &uneven ? QStringLiteral("tabs") : QStringLiteral("evenTabs"));
                const double cell = 304.0 / titles->size();
                for (int i = 0; i < titles->size(); ++i) {
                    auto *tab = new Button(Button::Custom, bar);
                    tab->setTitle(titles->at(i));
                    QFont font = tab->font();
                    font.setPixelSize(14);
                    tab->setFont(font);
                    tab->setTitleColor(skin("Menu_Title_Color"));
                    Views::setFrame(tab, QRectF(8 + i * cell, 0, cell, 45));
                }
            }
            break;
        }
        case Look::UnskinnedIcon: {
            // A tab's icon in its day grey on the tab bar; beside it, one in
            // the skin's tab colour.
            auto *bar = Views::makeView(this, QRectF(0, 519, 320, 49), skin("Function_BK_Color"));
            const struct
            {
                const char *name;
                const char *picture;
            } tabs[] = {{"dayIcon", "tab_public_album"}, {"skinnedIcon", "tab_public_album"}};
            for (int i = 0; i < 2; ++i) {
                auto *tab = new Button(Button::Custom, bar);
                tab->setObjectName(QString::fromLatin1(tabs[i].name));
                // The day picture at night: its grey (#5d5d5d) on the night bar.
                tab->setImage(i == 0 ? ImageRegistry::image(QString::fromLatin1(tabs[i].picture), false)
                                     : SkinManage::imageNamed(QString::fromLatin1(tabs[i].picture)));
                Views::setFrame(tab, QRectF(i * 160, 0, 160, 49));
            }
            break;
        }
        case Look::OffScreen: {
            // A small picture shown large, wholly below the window in a
            // page: not seen, so not judged. One cut by the window's foot is.
            auto *page = new ScrollView(this);
            Views::setFrame(page, QRectF(0, 64, 320, 504));
            page->setContentSize(QSizeF(320, 1600));
            auto *below = new ImageView(face(QSize(20, 20)), page->contentView());
            below->setObjectName(QStringLiteral("below"));
            below->setGeometry(40, 900, 60, 60);
            auto *cut = new ImageView(face(QSize(20, 20)), page->contentView());
            cut->setObjectName(QStringLiteral("atFoot"));
            cut->setGeometry(40, 480, 60, 60);
            break;
        }
        }
    }

private:
    Look m_look;
};

const BrokenRegistrar tallPicture(QStringLiteral("broken_tall_picture"),
                                  [] { return new LookScreen(Look::TallPicture); });
const BrokenRegistrar roundBar(QStringLiteral("broken_round_bar"),
                               [] { return new LookScreen(Look::RoundBar); });
const BrokenRegistrar hiddenDots(QStringLiteral("broken_hidden_dots"),
                                 [] { return new LookScreen(Look::HiddenDots); });
const BrokenRegistrar qtClearIcon(QStringLiteral("broken_qt_clear_icon"),
                                  [] { return new LookScreen(Look::QtClearIcon); });
const BrokenRegistrar doubledIcon(QStringLiteral("broken_doubled_icon"),
                                  [] { return new LookScreen(Look::DoubledIcon); });
const BrokenRegistrar squareField(QStringLiteral("broken_square_field"),
                                  [] { return new LookScreen(Look::SquareField); });
const BrokenRegistrar squareFill(QStringLiteral("broken_square_fill"),
                                 [] { return new LookScreen(Look::SquareFill); });
const BrokenRegistrar cutPicture(QStringLiteral("broken_cut_picture"),
                                 [] { return new LookScreen(Look::CutPicture); });
const BrokenRegistrar unevenGaps(QStringLiteral("broken_uneven_gaps"),
                                 [] { return new LookScreen(Look::UnevenGaps); });
const BrokenRegistrar unskinnedIcon(QStringLiteral("broken_unskinned_icon"),
                                    [] { return new LookScreen(Look::UnskinnedIcon); });
const BrokenRegistrar offScreen(QStringLiteral("broken_off_screen"),
                                [] { return new LookScreen(Look::OffScreen); });

} // namespace
