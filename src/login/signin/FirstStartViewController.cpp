/*
 * Opens with the logo and a spinner, has the model look for a remembered login once the window has
 * painted, and then either logs in or brings the register and login buttons in. Both ways end in
 * showLoginAndRegisterView(): straight from checkAutoLogin() when there is nothing to log in with,
 * otherwise when the automatic login has ended. The moving parts are placed from three numbers,
 * which the animation changes and layoutViews() turns into frames. The kExitApp notice leads to
 * clearData(), which ends the session through the model.
 */
#include "login/signin/FirstStartViewController.h"

#include "core/CommonImage.h"
#include "core/Globals.h"
#include "core/Notices.h"
#include "core/skin/SkinManage.h"
#include "login/signin/FirstStartModel.h"
#include "login/signin/LoginViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/RepeatingTimer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AfterWindowPaint.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/Routes.h"
#include "ui/views/CommonViews.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

namespace kerav {

namespace {

constexpr double kLogoSize = 90;
constexpr double kButtonHeight = 40;
constexpr double kButtonAreaHeight = 40;
// The logo's place once the buttons are in: 60 plus 35 below the top.
constexpr double kLogoTopOffset = 95;
constexpr double kLogoSmallHeight = 35;
constexpr double kButtonsBottom = 30;

// By day the deeper accent, on which the white titles read; at night the
// skin's own page.
QColor backgroundColor()
{
    return SkinManage::dayColorOr(SkinManage::colorNamed(QStringLiteral("Accent_Deep_Color")),
                                  QStringLiteral("Theme_Color"));
}

} // namespace

FirstStartViewController::FirstStartViewController(QWidget *parent)
    : ViewController(parent), m_model(new FirstStartModel(this))
{
    // The screen's own spinner turns until the buttons come in; an automatic
    // login says nothing.
    connect(m_model, &FirstStartModel::loaded, this, &FirstStartViewController::checkAutoLogin);
    // The buttons are brought in after a success too, because this screen stays beneath the home
    // screen and is what a logout returns to. The call only schedules them, so the home screen is
    // entered without waiting for the animation.
    connect(m_model, &FirstStartModel::autoLoginEnded, this, [this](bool success) {
        showLoginAndRegisterView();
        if (success)
            LoginViewController::enterHomeViewController(this);
    });
}

FirstStartViewController::~FirstStartViewController()
{
    // The observer's lambda holds this, so it must not outlive the screen.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void FirstStartViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setPrefersNavigationBarHidden(true);
    setInteractivePopDisabled(true);
    Views::setBackgroundColor(this, backgroundColor());

    m_logo = new ImageView(ImageRegistry::image(QStringLiteral("first_start_logo")), this);
    m_logo->setContentMode(ImageView::ScaleAspectFit);
    viewLoading = new ActivityIndicatorView(ActivityIndicatorView::WhiteLarge, this);
    // A stopped spinner is not hidden; it goes out of sight because the animation takes its
    // opacity down to 0.
    viewLoading->setHidesWhenStopped(false);
    // showLoginAndRegisterView() casts this effect back without checking its type, so it has to
    // remain an opacity effect.
    viewLoading->setGraphicsEffect(new QGraphicsOpacityEffect(viewLoading));
    viewLoading->startAnimating();

    m_buttonArea = new QWidget(this);
    const auto makeButton = [this](const QString &title, int tag, bool filled) {
        auto *button = new Button(Button::Custom, m_buttonArea);
        button->setTitle(title);
        QFont font = button->font();
        font.setPixelSize(16);
        button->setFont(font);
        if (filled) {
            // The app's one primary button.
            Common::stylePrimaryButton(button);
        } else {
            button->setTitleColor(FixedColors::kOnFill);
            button->setBackgroundColor(FixedColors::kClear);
            button->setBorder(1, SkinManage::dayColorOr(Qt::white, QStringLiteral("Menu_Title_Color")));
        }
        button->setCornerRadius(5);
        // buttonAction() goes by this tag alone: kRegisterTag opens the registration, any other
        // tag the login.
        Views::setTag(button, tag);
        connect(button, &Button::clicked, this, [this, button] { buttonAction(button); });
        return button;
    };
    btnRegister = makeButton(QStringLiteral("注册"), kRegisterTag, false);
    btnLogin = makeButton(QStringLiteral("登录"), kLoginTag, true);

    // Measured from the bottom up: on a screen 800 high the logo's centre starts 421.6 above the
    // bottom, which is 378.4 below the top.
    constraintLogo = 0.527 * kScreenHeight;
    constraintLogoH = kLogoSize;
    // Starts at -60, which layoutViews() turns into a top edge of height + 60 - 40, so the area
    // waits 20 below the bottom edge.
    constraintBottom = -(kButtonAreaHeight + 20);
    layoutViews();

    Utils::clearTempPath();
    NotificationCenter::defaultCenter().addObserver(Notices::kExitApp, this,
                                                    [this](const Notification &) { clearData(); });
    // Whatever "FIRST_LAUNCH_APP_FLAG" says, no introduction pages follow:
    // the automatic login check is next, once the screen is on show (it
    // reads the database, which the first frame does not wait for).
    afterWindowPaints(this, [this] { m_model->load(); });
}

bool FirstStartViewController::triedAutoLogin() const
{
    return m_model->triedAutoLogin();
}

void FirstStartViewController::checkAutoLogin()
{
    // With the login sent, its end brings the buttons in; with the buttons scheduled, nothing is
    // left to decide. A further loaded signal therefore changes nothing.
    if (m_model->triedAutoLogin() || m_showScheduled)
        return;
    if (m_model->canAutoLogin()) {
        m_model->autoLogin();
        return;
    }
    showLoginAndRegisterView();
}

void FirstStartViewController::showLoginAndRegisterView()
{
    // The flag is set before the delay begins, so a second call in the 800 ms wait, or at any time
    // later, starts no second animation.
    if (m_showScheduled)
        return;
    m_showScheduled = true;
    // Copies of the starting values, since the animation overwrites the members at each step and
    // has to reckon from fixed ones.
    const double logoFrom = constraintLogo, logoHFrom = constraintLogoH, bottomFrom = constraintBottom;
    const double logoTo = kScreenHeight - kLogoTopOffset;
    RepeatingTimer::once(kShowDelayMs, this, [=, this] {
        auto *animation = new QVariantAnimation(this);
        animation->setDuration(kShowDurationMs);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        connect(animation, &QVariantAnimation::valueChanged, this, [=, this](const QVariant &value) {
            const double t = value.toDouble();
            if (viewLoading)
                static_cast<QGraphicsOpacityEffect *>(viewLoading->graphicsEffect())->setOpacity(1 - t);
            // The three values move in step with t. Halfway, at t = 0.5, the logo is 90 - 55 * 0.5
            // = 62.5 high and the button area stands at -60 + 90 * 0.5 = -15, still partly below
            // the edge.
            constraintLogo = logoFrom + (logoTo - logoFrom) * t;
            constraintLogoH = logoHFrom + (kLogoSmallHeight - logoHFrom) * t;
            constraintBottom = bottomFrom + (kButtonsBottom - bottomFrom) * t;
            layoutViews();
        });
        connect(animation, &QVariantAnimation::finished, this, [this] {
            if (viewLoading)
                viewLoading->stopAnimating();
            // Set only here, so isShowingButtons() stays false through the delay and the whole
            // slide.
            m_buttonsShown = true;
        });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void FirstStartViewController::layoutViews()
{
    // A width or height of 0 falls back to the screen's own measure, so the frames never come out
    // with a negative width.
    const double width = this->width() > 0 ? this->width() : kScreenWidth;
    const double height = this->height() > 0 ? this->height() : kScreenHeight;
    const double logoCentre = height - constraintLogo;
    Views::setFrame(m_logo, QRectF((width - constraintLogoH) / 2, logoCentre - constraintLogoH / 2,
                                   constraintLogoH, constraintLogoH));
    if (viewLoading) {
        // Placed from the logo's full size and not its current one: the top is 45 + 30 = 75 below
        // the logo's centre, so the shrinking logo does not draw the spinner closer.
        const QSize size = viewLoading->sizeHint();
        Views::setFrame(viewLoading, QRectF((width - size.width()) / 2, logoCentre + kLogoSize / 2 + 30,
                                            size.width(), size.height()));
    }
    const double areaTop = height - constraintBottom - kButtonAreaHeight;
    Views::setFrame(m_buttonArea, QRectF(0, areaTop, width, kButtonAreaHeight));
    // Three gaps of 20, at both sides and in the middle. At a width of 375 each button is 157.5
    // wide, and the login button runs from 197.5 to 355.
    const double buttonWidth = (width - 3 * 20) / 2;
    Views::setFrame(btnRegister, QRectF(20, 0, buttonWidth, kButtonHeight));
    Views::setFrame(btnLogin, QRectF(40 + buttonWidth, 0, buttonWidth, kButtonHeight));
}

void FirstStartViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // A resize can come before viewDidLoad() has made the logo and the buttons, which
    // layoutViews() uses without checking them.
    if (isViewLoaded())
        layoutViews();
}

void FirstStartViewController::buttonAction(Button *button)
{
    ViewController *screen = Views::tag(button) == kRegisterTag ? Routes::registerName() : Routes::login();
    // A route that gives no screen makes the press do nothing, as there would be no root to build
    // the container around.
    if (!screen)
        return;
    presentViewController(roadContainer(screen), true);
}

CommonNavigationController *FirstStartViewController::roadContainer(ViewController *root)
{
    auto *navigation = new CommonNavigationController(root);
    navigation->setStatusBarStyle(0);
    // White by day; at night the bars' own colour, as every night bar.
    QColor bar = SkinManage::dayColorOr(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")),
                                        QStringLiteral("Theme_Color"));
    if (!bar.isValid())
        bar = Qt::white;
    navigation->setBarBackgroundImage(QPixmap::fromImage(Common::getImageWithColor(bar)));
    return navigation;
}

void FirstStartViewController::clearData()
{
    FirstStartModel::logout();
}

} // namespace kerav
