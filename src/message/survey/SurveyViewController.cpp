/*
 * Shows a questionnaire as a scrolling page of hand-placed widgets and leaves its state to
 * SurveyModel. Button clicks and option taps go to the model; its changed signal leads back to
 * refreshView, which lays out either the intro or the current question. On the last question the
 * model asks for a confirmation, submit runs from that dialog, and completed closes the screen.
 * The widgets are built once, hidden, and must exist before the model loads, because refreshView
 * uses them without a null check.
 */
#include "message/survey/SurveyViewController.h"

#include "core/CommonImage.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "message/survey/SurveyCell.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/views/CommonViews.h"

#include <QFontMetrics>
#include <QPointer>
#include <QPushButton>

namespace kerav {

namespace {

// Falls back to 320 while the global width is not positive, so the W - 30 and W / 2 sums below
// never start from zero.
double screenWidth()
{
    return kScreenWidth > 0 ? kScreenWidth : 320;
}

double screenHeight()
{
    return kScreenHeight > 0 ? kScreenHeight : 568;
}

QFont systemFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// Measures wrapped text so the caller can place what comes below it. The 100000 is only a height
// limit large enough not to matter, and the width is cut to whole pixels. Empty text gives 0,
// which lets the next view move up.
double textHeight(const QString &text, const QFont &font, double width)
{
    if (text.isEmpty())
        return 0;
    return QFontMetrics(font).boundingRect(QRect(0, 0, int(width), 100000), Qt::TextWordWrap, text).height();
}

// Word wrap has to stay on: textHeight measures with Qt::TextWordWrap, and a label that did not
// wrap would not fit the frame computed for it.
Label *makeLabel(QWidget *parent, int pixels, const QColor &color)
{
    auto *label = new Label(parent);
    label->setFont(systemFont(pixels));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// Asks with "取消" and "确认"; `confirmed` runs on "确认" while the screen lives.
void confirm(QWidget *screen, const QString &question, std::function<void()> confirmed)
{
    auto *alert =
        new AlertView(QString(), question, nullptr, QStringLiteral("取消"), {QStringLiteral("确认")});
    alert->setObjectName(QStringLiteral("SurveyConfirm"));
    // The screen is also the connection's context object, so Qt drops the connection when the
    // screen is destroyed; the pointer checks the same thing again before `confirmed` touches it.
    // Any index but 1 does nothing.
    QPointer<QWidget> guard(screen);
    QObject::connect(alert, &AlertView::clickedButtonAtIndex, screen, [guard, confirmed](int index) {
        if (guard && index == 1)
            confirmed();
    });
    alert->show(screen->window());
}

} // namespace

// The connections are made before any widget exists. That works as long as the model is not loaded
// until initView has run.
SurveyViewController::SurveyViewController(QWidget *parent)
    : QNavigationViewController(parent), m_model(new SurveyModel(this))
{
    connect(m_model, &SurveyModel::changed, this, [this] { refreshView(); });
    followModelCallsSmall(m_model, this);
    connect(m_model, &SurveyModel::submitConfirmationRequested, this, [this] { confirmSubmit(); });
    // 提交问卷 is off while the survey's submit is out.
    connect(m_model, &SurveyModel::sendingChanged, this, [this] {
        // The button is null until initView. Only its enabled state is touched here, so a change
        // in sending does not rebuild the option cells.
        if (btnNext)
            btnNext->setEnabled(m_model->canGoOn());
    });
    // Calls the base class's version on purpose: this class's own override would ask whether to
    // quit a survey that has just been completed.
    connect(m_model, &SurveyModel::completed, this,
            [this] { QNavigationViewController::backButtonClicked(); });
}

// The order matters: the widgets come first because a changed signal from the load ends in
// refreshView, and the ID goes in before load so that the model knows which survey it is loading.
void SurveyViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    initView();
    m_model->setSurveyID(m_strSurveyID);
    m_model->load();
}

// All three buttons share one click handler. It compares the button with the members at click
// time, when they have been assigned, not while the button is being made. Whatever is neither
// btnStart nor btnPrevious acts as next, so a further button made here would need its own branch.
QPushButton *SurveyViewController::makeButton(const QString &title, const char *name)
{
    auto *button = new QPushButton(title, scrollViewSurvey->contentView());
    button->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(15);
    font.setBold(true);
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    // The primary button's colours (Common::stylePrimaryButton).
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: %1; border: 1px solid transparent; "
                       "border-radius: 4px; } QPushButton:pressed { color: rgb(136,136,136); } "
                       "QPushButton:disabled { background: %2; color: %3; }")
            .arg(Common::primaryButtonColor().name(),
                 SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")).name(),
                 SkinManage::colorNamed(QStringLiteral("Tab_Item_Color")).name()));
    connect(button, &QPushButton::clicked, this, [this, button] {
        if (button == btnStart)
            m_model->start();
        else if (button == btnPrevious)
            m_model->previous();
        else
            m_model->next();
    });
    // Hidden until refreshView decides which page the button belongs to.
    button->hide();
    return button;
}

void SurveyViewController::initView()
{
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    setTopNavBarTitle(QStringLiteral("问卷调查"));
    const double W = screenWidth();
    scrollViewSurvey = new ScrollView(this);
    scrollViewSurvey->setObjectName(QStringLiteral("scrollViewSurvey"));
    Views::setFrame(scrollViewSurvey, QRectF(0, NAV_BAR_HEIGHT, W, screenHeight() - NAV_BAR_HEIGHT));
    Views::addSubview(this, scrollViewSurvey);
    QWidget *content = scrollViewSurvey->contentView();

    const QColor title = SkinManage::colorNamed(QStringLiteral("Menu_Title_Color"));
    const QColor detail = SkinManage::colorNamed(QStringLiteral("Content_Color"));
    lblSurveyTitle = makeLabel(content, 17, title);
    lblSurveyTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblSurveyDesc = makeLabel(content, 15, detail);
    btnStart = makeButton(QStringLiteral("开始答题"), "btnStart");
    lblQNum = makeLabel(content, 16, detail);
    lblQDesc = makeLabel(content, 16, detail);
    lblQName = makeLabel(content, 16, title);
    // A plain container for the option cells; refreshView fills it and gives it its height, so it
    // has no frame yet.
    tableViewOption = new QWidget(content);
    tableViewOption->setObjectName(QStringLiteral("tableViewOption"));
    btnPrevious = makeButton(QStringLiteral("上一题"), "btnPrevious");
    btnNext = makeButton(QStringLiteral("下一题"), "btnNext");
    // The buttons are missing from this list because makeButton hides them itself. The page stays
    // blank until the survey's header is in.
    for (QWidget *view : std::initializer_list<QWidget *>{lblSurveyTitle, lblSurveyDesc, lblQNum, lblQDesc,
                                                          lblQName, tableViewOption})
        view->hide();
}

// Rebuilds the whole page from the model each time, for a page change as well as a changed answer.
// Each position is derived from the heights measured above it, so a new view has to be added to
// the running sums, down to `bottom`.
void SurveyViewController::refreshView()
{
    const double W = screenWidth();
    const double visible = screenHeight() - NAV_BAR_HEIGHT;
    const auto survey = m_model->survey();
    const auto question = m_model->currentQuestion();
    // No current question means the intro page. If the header is not in yet either, everything is
    // hidden and the method returns before setting a content size.
    const bool intro = !question;
    for (QWidget *view : std::initializer_list<QWidget *>{lblSurveyTitle, lblSurveyDesc, btnStart})
        view->setVisible(intro && survey);
    for (QWidget *view :
         std::initializer_list<QWidget *>{lblQNum, lblQDesc, lblQName, tableViewOption, btnPrevious, btnNext})
        view->setVisible(!intro);
    double bottom = 0;
    if (intro) {
        if (!survey)
            return;
        // Text keeps a margin of 15 on both sides, so it is measured at the width its frame gets:
        // 290 on a 320 wide screen.
        const double h1 = textHeight(survey->strName, lblSurveyTitle->font(), W - 30);
        const double h2 = textHeight(survey->strDesc, lblSurveyDesc->font(), W - 30);
        lblSurveyTitle->setText(survey->strName);
        Views::setFrame(lblSurveyTitle, QRectF(15, 25, W - 30, h1));
        lblSurveyDesc->setText(survey->strDesc);
        Views::setFrame(lblSurveyDesc, QRectF(15, h1 + 45, W - 30, h2));
        Views::setFrame(btnStart, QRectF(60, h1 + h2 + 75, W - 120, 40));
        // With h1 = 20 and h2 = 40 the description starts at 65, the button at 135, and the
        // content ends at 195: the button's height of 40 plus a margin of 20.
        bottom = h1 + h2 + 75 + 40 + 20;
    } else {
        lblQNum->setText(QStringLiteral("【第%1题】").arg(m_model->currentIndex() + 1));
        Views::setFrame(lblQNum, QRectF(8, 15, W - 30, 20));
        const double d = textHeight(question->strDesc, lblQDesc->font(), W - 30);
        lblQDesc->setText(question->strDesc);
        Views::setFrame(lblQDesc, QRectF(15, 40, W - 30, d));
        // A description starts at 40 and leaves a gap of 10 below: with d = 38 it ends at 78 and
        // the question starts at 88. Without one the question takes its place at 40.
        const double y = d > 5 ? d + 50 : 40;
        const double q = textHeight(question->strName, lblQName->font(), W - 30);
        lblQName->setText(question->strName);
        Views::setFrame(lblQName, QRectF(15, y, W - 30, q));

        // The cells go later: a tapped cell is what asked for this.
        for (SurveyCell *cell : std::as_const(m_cells)) {
            // Hidden and detached at once, so that old cells neither cover the new ones nor share
            // the container with cells of the same object names. A detached cell has no parent to
            // delete it, so deleteLater is what frees it.
            cell->hide();
            cell->setParent(nullptr);
            cell->deleteLater();
        }
        m_cells.clear();
        // Running top of the next cell: heights of 44 and 60 put the second cell at 44 and leave t
        // at 104, the container's height.
        double t = 0;
        for (int i = 0; i < question->aryOption.size(); ++i) {
            const auto &option = question->aryOption.at(i);
            const double h = SurveyCell::calculateCellHeight(option->strName, W);
            auto *cell = new SurveyCell(tableViewOption);
            cell->setObjectName(QStringLiteral("surveyOption%1").arg(i));
            Views::setFrame(cell, QRectF(0, t, W, h));
            cell->initWithData(option, m_model->isLocked(i), question->nMultiple);
            // The index is captured by value and refers to the question now shown; it stays right
            // because the cells are replaced at every refresh.
            connect(cell, &SurveyCell::tapped, this, [this, i] { m_model->tapOption(i); });
            cell->show();
            m_cells.append(cell);
            t += h;
        }
        Views::setFrame(tableViewOption, QRectF(0, y + q + 10, W, t));
        const double y2 = y + q + 10 + t + 20;
        btnPrevious->setText(m_model->leftTitle());
        btnNext->setText(m_model->rightTitle());
        btnNext->setEnabled(m_model->canGoOn());
        // Two buttons of 120 with a gap of 20, centred: at W = 320 they span 30 to 150 and 170 to
        // 290.
        Views::setFrame(btnPrevious, QRectF(W / 2 - 130, y2, 120, 40));
        Views::setFrame(btnNext, QRectF(W / 2 + 10, y2, 120, 40));
        bottom = y2 + 60;
    }
    // Half a unit more than the visible height is the minimum, so even a short page has something
    // to scroll.
    scrollViewSurvey->setContentSize(QSizeF(W, qMax(bottom, visible + 0.5)));
}

// Runs when the model's next() asks for it on the last question; the submit itself waits for "确认".
void SurveyViewController::confirmSubmit()
{
    confirm(this, QStringLiteral("你确认要提交问卷？"), [this] { m_model->submit(); });
}

// Leaves only after "确认", through the base class; calling this override again from the callback
// would ask once more.
void SurveyViewController::backButtonClicked()
{
    confirm(this, QStringLiteral("你确认要退出问卷测试？"),
            [this] { QNavigationViewController::backButtonClicked(); });
}

} // namespace kerav
