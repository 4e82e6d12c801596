/*
 * Builds a screen that hides the container's navigation bar and draws its own: a coloured strip
 * with a left button, a title area and an optional right button, plus a waiting box over a dimmed
 * page. viewDidLoad creates these views, so the methods that change them call loadViewIfNeeded
 * first and can be used before the screen is shown. Both title setters go through layoutTitle,
 * which measures the text and places the label and arrow inside the scroll view.
 */
#include "ui/screens/QNavigationViewController.h"

#include "core/CommonImage.h"
#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/views/DimmingLayer.h"

#include <QLabel>

#include <cmath>
#include <limits>

namespace kerav {

QNavigationViewController::QNavigationViewController(QWidget *parent) : ViewController(parent)
{}

void QNavigationViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    const double W = kScreenWidth;
    const double S = kStatusBarHeight;
    const double N = NAV_BAR_HEIGHT;

    setPrefersNavigationBarHidden(true);

    viewTop = new QWidget(this);
    Views::setFrame(viewTop, QRectF(0, 0, W, N));

    imgViewTopBar = new ImageView(viewTop);
    Views::setFrame(imgViewTopBar, QRectF(0, 0, W, N));
    imgViewTopBar->setImage(
        QPixmap::fromImage(Common::getImageWithColor(SkinManage::colorNamed("Theme_Color"))));

    scrollViewTitle = new ScrollView(viewTop);
    // The 60 points kept free on each side leave room for the buttons and keep the title centred
    // on the screen: a width of 320 gives an area from 60 to 260.
    Views::setFrame(scrollViewTitle, QRectF(60, S, W - 120, N - S));
    scrollViewTitle->setPagingEnabled(false);
    scrollViewTitle->setScrollsToTop(false);
    scrollViewTitle->setContentSize(QSizeF(200, N - S));

    // A title too long for the bar ends in "…" from its first character.
    lblTitle = new Label(scrollViewTitle->contentView());
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont font = lblTitle->font();
    font.setPixelSize(17);
    font.setBold(true);
    lblTitle->setFont(font);
    QPalette pal = lblTitle->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    lblTitle->setPalette(pal);
    // Clicks pass through the label to the view beneath it.
    lblTitle->setAttribute(Qt::WA_TransparentForMouseEvents);

    arrowImageView = new ImageView(ImageRegistry::image(QStringLiteral("arrow_white_down")),
                                   scrollViewTitle->contentView());
    arrowImageView->hide();

    // The waiting box in the window's middle, over a layer that dims the page.
    m_waitingLayer = new DimmingLayer(this);
    m_waitingLayer->hide();
    imgViewWaiting = new ImageView(ImageRegistry::image(QStringLiteral("waiting_bk.png")), m_waitingLayer);
    Views::setFrame(imgViewWaiting, QRectF(0, 0, 77, 77));
    activity = new ActivityIndicatorView(ActivityIndicatorView::WhiteLarge, m_waitingLayer);

    setBackBarButton();
}

void QNavigationViewController::setBackBarButton()
{
    Button *back =
        Utils::backButton(Utils::getNavLeftBtnFrame(QSizeF(100, 76)), this, [this] { backButtonClicked(); });
    btnBack = back;
    setBackControl(back);
    Views::addSubview(viewTop, back);
}

void QNavigationViewController::setLeftBarButton(QAbstractButton *button)
{
    // Loading comes first because viewDidLoad installs the default back button. If it ran later,
    // it would overwrite the button set here.
    loadViewIfNeeded();
    // Passing the current button again must not delete it. Passing null removes the old button and
    // leaves the left side empty.
    if (btnBack && btnBack != button) {
        btnBack->hide();
        // Deletion is deferred, so a button may be replaced from within its own click handler.
        btnBack->deleteLater();
    }
    btnBack = button;
    // A screen's own left button is its way back, whatever it shows.
    setBackControl(button);
    if (button)
        Views::addSubview(viewTop, button);
}

void QNavigationViewController::setRightBarButton(QAbstractButton *button)
{
    // Works like the left side, except that the button is not registered as the back control.
    loadViewIfNeeded();
    if (btnRightNav && btnRightNav != button) {
        btnRightNav->hide();
        btnRightNav->deleteLater();
    }
    btnRightNav = button;
    if (button)
        Views::addSubview(viewTop, button);
}

void QNavigationViewController::layoutTitle(const QString &title, bool arrow)
{
    loadViewIfNeeded();
    const double barH = NAV_BAR_HEIGHT - kStatusBarHeight;
    // With unlimited width the text is measured as one line, however long it is.
    const QSizeF size =
        Common::getStringSize(title, lblTitle->font(), QSizeF(std::numeric_limits<double>::max(), barH),
                              LineBreakMode::ByCharWrapping);
    // Whole points, and at least what the label itself measures, so that a
    // title that fits is never cut to "…" by a fraction of a point.
    const double w =
        title.isEmpty()
            ? 0
            : std::ceil(qMax(size.width(), double(lblTitle->fontMetrics().horizontalAdvance(title))));
    const double h = title.isEmpty() ? 0 : size.height();
    // The 19 points are the arrow's width of 15 and the gap of 4 before it. In an area 200 wide, a
    // title of 250 is cut to 181 and the arrow takes 185 to 200.
    const double sw = Views::frame(scrollViewTitle).width();
    // With the arrow after it, the title leaves the arrow its room.
    const double room = arrow ? qMax(0.0, sw - 19) : sw;
    // A title narrower than its room is centred in the whole area: 80 in 200 starts at 60. A wider
    // one starts at 0 and fills the room, where the label shortens it.
    if (w < room)
        Views::setFrame(lblTitle, QRectF((sw - w) / 2, 0, w, barH));
    else
        Views::setFrame(lblTitle, QRectF(0, 0, room, barH));
    // The colour is read at each layout, so a title set after a skin change takes the new skin's
    // colour; an invalid one falls back to white.
    QPalette pal = lblTitle->palette();
    const QColor color = SkinManage::colorNamed(QStringLiteral("Nav_Bar_Title_Color"));
    pal.setColor(QPalette::WindowText, color.isValid() ? color : QColor(Qt::white));
    lblTitle->setPalette(pal);
    // Capped at the area's width, so that a long title does not make the bar scroll sideways.
    scrollViewTitle->setContentSize(QSizeF(qMin(w, sw), h));
    scrollViewTitle->setContentOffset(QPointF(0, 0));
    lblTitle->setText(title);
    lblTitle->show();
    if (arrow) {
        // The arrow is placed from the label's frame, so the label must have its final frame by
        // now.
        const QRectF lbl = Views::frame(lblTitle);
        Views::setFrame(arrowImageView, QRectF(lbl.x() + lbl.width() + 4, 18, 15, 8.5));
        arrowImageView->show();
    } else {
        arrowImageView->hide();
    }
}

void QNavigationViewController::setTopNavBarTitle(const QString &title)
{
    layoutTitle(title, false);
}

void QNavigationViewController::setTopNavBarTitleWithArrow(const QString &title)
{
    layoutTitle(title, true);
}

// Starts the title area 5 points after the back button and keeps the same margin on the right, so
// the title stays centred. A button at 10 that is 50 wide gives x = 65, and on a 320 wide screen
// an area of 190. The title is then laid out again without an arrow.
void QNavigationViewController::changeTitleFrameByBackBtn()
{
    loadViewIfNeeded();
    double x = 5;
    if (btnBack) {
        const QRectF f = Views::frame(btnBack);
        x = f.x() + f.width() + 5;
    }
    Views::setFrame(scrollViewTitle,
                    QRectF(x, kStatusBarHeight, kScreenWidth - 2 * x, NAV_BAR_HEIGHT - kStatusBarHeight));
    setTopNavBarTitle(lblTitle->text());
}

QString QNavigationViewController::topNavBarTitle() const
{
    // Does not load the view; before loading there is no label and the answer is empty.
    return lblTitle ? lblTitle->text() : QString();
}

QAbstractButton *QNavigationViewController::rightNavButton() const
{
    return btnRightNav;
}

bool QNavigationViewController::isActivityShown() const
{
    // isVisible is also false while the screen itself is not shown, even if the waiting layer has
    // been turned on.
    return m_waitingLayer && m_waitingLayer->isVisible();
}

void QNavigationViewController::isHideActivity(bool hide)
{
    loadViewIfNeeded();
    // Views added since loading would otherwise lie above the layer and stay undimmed.
    m_waitingLayer->raise();
    if (!hide) {
        // In the screen's upper middle, 100 points above its centre.
        const QRectF box((kScreenWidth - 77) / 2, (kScreenHeight - 77) / 2 - 100, 77, 77);
        // On a 320 x 568 screen the box starts at (121.5, 145.5), so its centre is at (160, 184),
        // 100 above the middle at 284.
        Views::setFrame(imgViewWaiting, box);
        // move sets the top left corner, so half the indicator's size is taken off to centre it on
        // the box.
        activity->move(box.center().toPoint() - activity->rect().center());
    }
    m_waitingLayer->setVisible(!hide);
    if (hide)
        activity->stopAnimating();
    else
        activity->startAnimating();
}

void QNavigationViewController::backButtonClicked()
{
    // Without a container the click does nothing. A screen that must leave another way overrides
    // this or sets its own left button.
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

bool QNavigationViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const
{
    return orientation == InterfaceOrientation::Portrait;
}

} // namespace kerav
