/*
 * Shows one suggestion as a single scrolling column and passes the user's actions on to its model.
 * viewDidLoad builds the fixed labels hidden and then starts the load; the model's changed signal
 * runs refreshView, which fills the labels and stacks them downwards with a running y. That y goes
 * on to initResultContainerView and initFormView, which rebuild their parts and return the height
 * they took, so the scroll size is the sum of all three. The chosen reviewer comes back through
 * finishedChooseReviewer, and a successful edit comes back as a notification that makes the model
 * refresh.
 */
#include "suggestion/detail/SuggestionDetailViewController.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "suggestion/SuggestionNotices.h"
#include "suggestion/SuggestionViews.h"
#include "suggestion/detail/SuggestionDetailModel.h"
#include "suggestion/detail/SuggestionFormView.h"
#include "suggestion/edit/AddSuggestionViewController.h"
#include "suggestion/reviewer/ChooseReviewerViewController.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/screens/CommonNavigationController.h"

#include <QEvent>

#include <algorithm>

namespace kerav {

using namespace SuggestionViews;

namespace {

// A separator starts with an empty frame because its place depends on the text heights above it;
// refreshView gives it a strip 0.5 high.
QWidget *line(QWidget *parent)
{
    return Views::makeView(parent, QRectF(), skin("mySuggestion_title_line"));
}

// The dotted line is an image used as the window brush, which Qt repeats over the view's area.
// Without autoFillBackground the palette's brush would not be painted.
QWidget *dots(QWidget *parent, const QRectF &frame)
{
    QWidget *view = Views::makeView(parent, frame);
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setBrush(QPalette::Window, QBrush(SkinManage::imageNamed(QStringLiteral("dote_line"))));
    view->setPalette(palette);
    return view;
}

} // namespace

SuggestionDetailViewController::SuggestionDetailViewController(QWidget *parent)
    : QNavigationViewController(parent), m_model(new SuggestionDetailModel(this))
{
    followModelCallsSmall(m_model, this);
    // The only trigger for drawing: refreshView runs again on each change, so it must be able to
    // run any number of times over the same labels.
    connect(m_model, &SuggestionDetailModel::changed, this, &SuggestionDetailViewController::refreshView);
}

SuggestionDetailViewController::~SuggestionDetailViewController() = default;

// Only hands the records to the model. Nothing is drawn until viewDidLoad asks the model to load,
// so this has to come first.
void SuggestionDetailViewController::setSuggestion(std::shared_ptr<SuggestionVo> suggestion,
                                                   std::shared_ptr<SuggestionBaseVo> base)
{
    m_model->setSuggestion(std::move(suggestion));
    m_model->setBaseData(std::move(base));
}

void SuggestionDetailViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    setTopNavBarTitle(QStringLiteral("合理化建议"));
    // The button is kept as a hidden child of the screen until refreshView finds that editing is
    // allowed and puts it into the bar. m_btnEdit is a QPointer, so it turns null if the button is
    // destroyed elsewhere, and refreshView tests for that.
    m_btnEdit = Utils::buttonWithTitle(QStringLiteral("编辑"), Utils::getNavRightBtnFrame(QSizeF(100, 76)),
                                       this, [this] { doEdit(); });
    m_btnEdit->setObjectName(QStringLiteral("SuggestionEditButton"));
    m_btnEdit->setParent(this);
    m_btnEdit->hide();
    // AddSuggestionModel posts this notice once an edit has been accepted, which is how the page
    // opened by doEdit reports back without knowing this screen.
    NotificationCenter::defaultCenter().addObserver(
        SuggestionNotices::kRefreshSuggestionDetail, this,
        [this](const Notification &) { m_model->refreshDataAfterEdit(); });
    m_scrollView = new ScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("SuggestionDetailPage"));
    Views::setFrame(m_scrollView, QRectF(0, NAV_BAR_HEIGHT, kScreenWidth, kScreenHeight - NAV_BAR_HEIGHT));
    Views::setBackgroundColor(m_scrollView, skin("Page_BK_Color"));
    QWidget *page = m_scrollView->contentView();
    Views::setBackgroundColor(page, skin("Page_BK_Color"));
    // The labels created with a last argument of 0 are the ones whose height refreshView measures
    // with textHeight; the others get a fixed row of 30.
    lblSuggestionTitle = label(page, namedFont("Helvetica", 16), skin("mySuggestion_title"), 0);
    viewLine1 = line(page);
    lblName = label(page, namedFont("Helvetica", 15), skin("mySuggestion_context"));
    lblDepartment = label(page, namedFont("Helvetica", 15), skin("mySuggestion_context"), 0);
    lblDepartment->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSuggestionNo = label(page, namedFont("Helvetica", 15), skin("mySuggestion_context"));
    lblDate = label(page, namedFont("Helvetica", 15), skin("mySuggestion_context"));
    lblDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    viewLine2 = line(page);
    lblProblemTitle = label(page, namedFont("Helvetica", 15), skin("Suggestion_Problem_Title"));
    lblProblemTitle->setText(QStringLiteral("目前存在的问题"));
    lblProblem = label(page, namedFont("Helvetica", 14), skin("mySuggestion_Problem"), 0);
    viewLine3 = line(page);
    lblImproveTitle = label(page, namedFont("Helvetica", 15), skin("Suggestion_Section_Title"));
    lblImproveTitle->setText(QStringLiteral("建议改进的措施"));
    lblImprove = label(page, namedFont("Helvetica", 14), skin("mySuggestion_Problem"), 0);
    viewLine4 = line(page);
    // Nothing shows until the record has come.
    for (QWidget *view : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        view->hide();
    // Both the page and the screen itself are watched, so that a click beside the inputs, on
    // either of them, takes the focus away in eventFilter.
    page->installEventFilter(this);
    installEventFilter(this);
    // The load comes last: refreshView uses the labels without testing them, so they must exist
    // before a changed signal can arrive.
    m_model->load();
}

// Lays out the whole page from the top. Each block sets its text, measures it, places its frame at
// y and moves y on, so a block added in between shifts everything after it. It does nothing before
// the page is built or while the record is not loaded, as the suggestion is dereferenced right
// after the test.
void SuggestionDetailViewController::refreshView()
{
    if (!m_scrollView || !m_model->isLoaded())
        return;
    const SuggestionVo &s = *m_model->suggestion();
    // The one right button is kept and shown only while editing is allowed.
    if (m_model->canEdit() && m_btnEdit && btnRightNav != m_btnEdit)
        setRightBarButton(m_btnEdit);
    if (m_btnEdit)
        m_btnEdit->setVisible(m_model->canEdit());
    QWidget *page = m_scrollView->contentView();
    // Undoes the hiding in viewDidLoad. The results and form of an earlier run are children too
    // and are shown for a moment, but both are replaced further down.
    for (QWidget *view : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        view->show();
    const double W = kScreenWidth;
    lblSuggestionTitle->setText(s.strSuggestionName);
    // An empty or very short title still takes 20 points, so the first line never lies higher than
    // 7.5 + 20 + 7.5 = 35.
    const double titleH = std::max(20.0, textHeight(s.strSuggestionName, lblSuggestionTitle->font(), W - 20));
    Views::setFrame(lblSuggestionTitle, QRectF(10, 7.5, W - 20, titleH));
    double y = 7.5 + titleH + 7.5;
    Views::setFrame(viewLine1, QRectF(0, y, W, 0.5));
    y += 0.5;
    lblName->setText(s.strName);
    lblDepartment->setText(s.strDepartmentName);
    const double departmentText = textHeight(s.strDepartmentName, lblDepartment->font(), W / 2 - 10);
    // A department name under 20 points high gets the usual row of 30; a taller one gets 5 points
    // above and below, so 36 becomes 46. The applicant's name stays 30 high, and the next row
    // starts under the taller of the two.
    const double rowH = departmentText < 20 ? 30 : departmentText + 10;
    Views::setFrame(lblName, QRectF(10, y, W / 2 - 10, 30));
    Views::setFrame(lblDepartment, QRectF(W / 2, y, W / 2 - 10, rowH));
    y += rowH;
    lblSuggestionNo->setText(s.strSuggestionNo);
    lblDate->setText(s.strDate);
    // The date takes the room the number leaves, so its time shows whole.
    const double noW = std::min(W / 2 - 10, Label::lineWidth(lblSuggestionNo));
    // The number's text has to be set before its width is measured. On a width of 320, a number
    // 100 wide leaves the date from 120 to 310: a gap of 10 between them and the margin of 10 at
    // the right. The number is cut off at 150 in that case.
    Views::setFrame(lblSuggestionNo, QRectF(10, y, noW, 30));
    Views::setFrame(lblDate, QRectF(noW + 20, y, W - noW - 30, 30));
    y += 30;
    Views::setFrame(viewLine2, QRectF(0, y, W, 0.5));
    y += 0.5;
    Views::setFrame(lblProblemTitle, QRectF(10, y, W - 20, 30));
    y += 30;
    lblProblem->setText(s.strProblemDes);
    const double problemH = textHeight(s.strProblemDes, lblProblem->font(), W - 20);
    Views::setFrame(lblProblem, QRectF(10, y, W - 20, problemH));
    y += problemH + 10;
    Views::setFrame(viewLine3, QRectF(0, y, W, 0.5));
    y += 0.5;
    Views::setFrame(lblImproveTitle, QRectF(10, y, W - 20, 30));
    y += 30;
    lblImprove->setText(s.strImproveDes);
    const double improveH = textHeight(s.strImproveDes, lblImprove->font(), W - 20);
    Views::setFrame(lblImprove, QRectF(10, y, W - 20, improveH));
    y += improveH + 15;
    Views::setFrame(viewLine4, QRectF(0, y, W, 0.5));
    const double R = initResultContainerView(y);
    const double F = initFormView(y + R);
    // The 100 points beyond the last part let the end of the page scroll clear of the screen's
    // lower edge.
    m_scrollView->setContentSize(QSizeF(W, y + R + F + 100));
}

// Builds the results of the stages below y and returns their height, or 0 with m_results null when
// there are none. Each section costs 11 points for its two lines and the gap after it. An entry
// adds 40 with a heading alone, 65 with a one-line value, and 50 plus the text height otherwise.
double SuggestionDetailViewController::initResultContainerView(double y)
{
    // Deleting the container takes all its children with it, so no label of an earlier record
    // stays behind.
    delete m_results;
    m_results = nullptr;
    const auto sections = m_model->resultSections();
    if (sections.isEmpty())
        return 0;
    const double W = kScreenWidth;
    m_results = Views::makeView(m_scrollView->contentView(), QRectF(), skin("Page_BK_Color"));
    m_results->setObjectName(QStringLiteral("SuggestionResults"));
    const QPixmap bullet = SkinManage::imageNamed(QStringLiteral("text_head"));
    double h = 0;
    for (const auto &section : sections) {
        Views::makeView(m_results, QRectF(0, h, W, 0.5), skin("Wire_Frame_Color"));
        h += 0.5;
        for (int i = 0; i < section.size(); ++i) {
            const SuggestionResultEntry &entry = section.at(i);
            // The dotted line only parts entries from each other; the first one already has the
            // section's solid line above it.
            if (i > 0) {
                dots(m_results, QRectF(10, h, W - 20, 1));
                h += 1;
            }
            h += 5;
            Label *heading = label(m_results, systemFont(16, true), skin("mySuggestion_title"));
            heading->setText(entry.heading);
            Views::setFrame(heading, QRectF(30, h, W - 40, 30));
            auto *mark = new ImageView(m_results);
            mark->setImage(bullet);
            // 12.5 centres the 5-point mark on the heading's row of 30.
            Views::setFrame(mark, QRectF(15, h + 12.5, 5, 5));
            h += 30;
            if (!entry.hasValue) {
                h += 5;
                continue;
            }
            Label *value = nullptr;
            double valueH = 0;
            if (entry.oneLine) {
                value = label(m_results, namedFont("Helvetica", 15), skin("Suggestion_Section_Title"));
                valueH = 20;
                value->setText(entry.value);
                Views::setFrame(value, QRectF(30, h, W - 40, valueH));
                h += valueH + 10;
            } else {
                value = label(m_results, namedFont("Helvetica", 15), skin("mySuggestion_Problem"), 0);
                value->setText(entry.value);
                valueH = textHeight(entry.value, value->font(), W - 40);
                Views::setFrame(value, QRectF(30, h, W - 40, valueH));
                h += valueH + 15;
            }
        }
        Views::makeView(m_results, QRectF(0, h, W, 0.5), skin("Wire_Frame_Color"));
        h += 0.5;
        Views::makeView(m_results, QRectF(0, h, W, 10), skin("Page_BK_Color"));
        h += 10;
    }
    // The container was made with an empty frame, since its height is known only once all sections
    // are stacked.
    Views::setFrame(m_results, QRectF(0, y, W, h));
    // Qt keeps a child added to a visible parent hidden until it is shown, and the loop in
    // refreshView ran before this one existed.
    m_results->show();
    return h;
}

// Replaces the form and returns its height. With no form due the new view stays hidden and
// unconnected, but m_form still points to it, and its empty inputs never count as edited.
double SuggestionDetailViewController::initFormView(double y)
{
    delete m_form;
    m_form = new SuggestionFormView(m_model, kScreenWidth, m_scrollView->contentView());
    if (m_form->formHeight() <= 0)
        return 0;
    Views::setFrame(m_form, QRectF(0, y, kScreenWidth, m_form->formHeight()));
    m_form->show();
    // Deleting the old form ended its connections, so each new form has to be connected here and a
    // tap is answered once.
    connect(m_form, &SuggestionFormView::reviewerFieldTapped, this,
            &SuggestionDetailViewController::chooseReviewer);
    connect(m_form, &SuggestionFormView::inputBeganEditing, this,
            &SuggestionDetailViewController::scrollToInput);
    return m_form->formHeight();
}

void SuggestionDetailViewController::scrollToInput(QWidget *input)
{
    // No keyboard covers the page: the input moves only into what shows.
    QWidget *page = m_scrollView->contentView();
    // mapTo is only valid towards an ancestor, hence the test. The input's own coordinates are
    // turned into the page's, which is what the scroll view works in.
    if (input && page->isAncestorOf(input))
        m_scrollView->scrollRectToVisible(QRectF(QRect(input->mapTo(page, QPoint()), input->size())), true);
}

// Gives up the focus first, so no input is left in editing under the pushed screen. The chooser is
// given this screen, whose finishedChooseReviewer takes the user picked.
void SuggestionDetailViewController::chooseReviewer()
{
    hideKeyBoard();
    auto *chooser = new ChooseReviewerViewController;
    chooser->setSuggestionDetailViewController(this);
    navigationController()->pushViewController(chooser, true);
}

// A null user changes nothing, so an earlier choice stays. The model keeps the user for the
// commit, while the form only displays the name.
void SuggestionDetailViewController::finishedChooseReviewer(const std::shared_ptr<UserVo> &user)
{
    if (!user)
        return;
    m_model->setReviewer(user);
    if (m_form)
        m_form->setReviewerName(user->strRealName);
}

// The edit screen starts from the records already loaded here, so it need not fetch the base data
// again when this page has it.
void SuggestionDetailViewController::doEdit()
{
    auto *edit = new AddSuggestionViewController;
    edit->setSuggestionViewType(1);
    edit->setSuggestion(m_model->suggestion());
    edit->setBaseData(m_model->baseData());
    CommonNavigationController::presentWithoutBar(this, edit);
}

void SuggestionDetailViewController::hideKeyBoard()
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
}

// Watches releases without consuming them: after dropping the focus, the event still goes on to
// the base class and its receiver.
bool SuggestionDetailViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == this || (m_scrollView && watched == m_scrollView->contentView())))
        hideKeyBoard();
    return QNavigationViewController::eventFilter(watched, event);
}

// The question comes first, because a refusal must leave everything as it was. There is nothing to
// ask about when no form exists, its texts are unchanged or the review is already on its way.
void SuggestionDetailViewController::backButtonClicked()
{
    // A review typed and not sent is asked about before it goes.
    if (!Common::mayDropEdits(m_form && m_form->edited() && !m_model->isSending(), this))
        return;
    // The list is told before the base class handles the step back, while this screen and its
    // model are still there to ask.
    if (m_model->refreshesList())
        NotificationCenter::defaultCenter().postNotification(SuggestionNotices::kRefreshSuggestionList);
    QNavigationViewController::backButtonClicked();
}

} // namespace kerav
