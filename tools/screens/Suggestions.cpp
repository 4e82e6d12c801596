// The suggestion box on the in-process sample server: the two lists, the
// filter panel open, the detail at several statuses with each stage form,
// writing and editing, and the reviewer search.
#include "ScreenCatalog.h"

#include "SampleNavigation.h"
#include "SampleSession.h"

#include "core/model/DepartmentVo.h"
#include "core/model/SuggestionRoleVo.h"
#include "core/model/UserVo.h"
#include "platform/ui/ScrollView.h"
#include "suggestion/detail/SuggestionDetailModel.h"
#include "suggestion/detail/SuggestionDetailViewController.h"
#include "suggestion/detail/SuggestionFormView.h"
#include "suggestion/edit/AddSuggestionViewController.h"
#include "suggestion/list/SuggestionFilterView.h"
#include "suggestion/list/SuggestionListModel.h"
#include "suggestion/list/SuggestionListViewController.h"
#include "suggestion/reviewer/ChooseReviewerModel.h"
#include "suggestion/reviewer/ChooseReviewerViewController.h"
#include "ui/lists/PagedList.h"
#include "ui/screens/CommonNavigationController.h"

#include <QLabel>
#include <QLineEdit>

using namespace kerav;
using namespace kerav::screens;

namespace {

// The sample account with every role in its company.
void suggestionsStart()
{
    // The account and its roles are put in place before a caller constructs its controller, so the
    // screen starts with the user already signed in.
    useSampleServer();
    auto me = signInSampleUser(QStringLiteral("小禾"));
    me->strRealName = QStringLiteral("林小禾");
    me->strDepartmentId = QStringLiteral("11");
    me->strDepartmentName = QStringLiteral("青禾科技有限公司");
    auto department = std::make_shared<DepartmentVo>();
    // The id "11" ties three things together: the user's own department, this list entry and each
    // role below. Change it in all of them, or the roles belong to a department the user is not
    // in.
    department->strDepartmentID = QStringLiteral("11");
    department->strDepartmentName = me->strDepartmentName;
    me->aryDepartmentList = {department};
    // Each code becomes a separate role object in department "11", appended to the roles the user
    // already has.
    for (const char *code : {"DB", "CB", "DD", "CD"}) {
        auto role = std::make_shared<SuggestionRoleVo>();
        role->strRoleCode = QString::fromLatin1(code);
        role->strDepartmentID = QStringLiteral("11");
        me->arySuggestionRole << role;
    }
}

// The type is set before the controller goes into its navigation container. The catalog passes 0
// for "suggestion_list" and 1 for "suggestion_mine".
ViewController *list(qint64 type)
{
    suggestionsStart();
    auto *screen = new SuggestionListViewController;
    screen->setSuggestionListType(type);
    return new CommonNavigationController(screen);
}

// Waits until the list model counts a first page, then for the app to be idle. The wait's outcome
// is not looked at, so a list that never loads still goes on to be drawn after the limit.
void listLoaded(ViewController *root)
{
    if (auto *screen = topOf<SuggestionListViewController>(root))
        waitFor([screen] { return screen->model()->list()->pageNumber() > 0; }, 3000);
    waitIdle();
}

// The sample suggestion of the status (ids 101 to 113 stand at 1 to 13).
ViewController *detail(int status)
{
    suggestionsStart();
    auto suggestion = std::make_shared<SuggestionVo>();
    // Status 3 gives the id "103". Only the id is filled in here, so the content shown has to come
    // from the load that detailLoaded waits for.
    suggestion->strID = QString::number(100 + status);
    auto *screen = new SuggestionDetailViewController;
    screen->setSuggestion(suggestion, nullptr);
    return new CommonNavigationController(screen);
}

void detailLoaded(ViewController *root)
{
    // Both conditions are needed, because the callers go on to measure labels and the form, which
    // depend on the loaded data.
    if (auto *screen = topOf<SuggestionDetailViewController>(root))
        waitFor([screen] { return screen->model()->isLoaded() && screen->model()->baseData(); }, 3000);
    waitIdle();
}

// Scrolled down to the award at the page's end, from the row before the
// amounts: no line cut under the bar.
void awardShown(ViewController *root)
{
    detailLoaded(root);
    if (auto *screen = topOf<SuggestionDetailViewController>(root)) {
        ScrollView *page = screen->scrollView();
        // A page shorter than its view would give a negative end. The floor of 0 keeps the range
        // for qBound below valid.
        const double last = qMax(0.0, page->contentSize().height() - page->height());
        // The end of the page is the fallback when no label carries the text searched for. The
        // loop does not stop at a match, so the last one visited counts.
        double offset = last;
        for (QLabel *label : page->contentView()->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("推广或标准化情况描述"))
                offset = label->mapTo(page->contentView(), QPoint(0, 0)).y() - 14;
        // With a content height of 1500 and a view of 600, last is 900. A label at 500 scrolls to
        // 486, one at 1000 is held at 900, and one at 10 would give -4 and is held at 0.
        page->setContentOffset(QPointF(0, qBound(0.0, offset, last)));
    }
    waitIdle();
}

// The page scrolled to the form's top.
void formShown(ViewController *root)
{
    detailLoaded(root);
    if (auto *screen = topOf<SuggestionDetailViewController>(root)) {
        // Without a form for this status the page keeps its position and the sample is still
        // drawn.
        if (SuggestionFormView *form = screen->formView())
            screen->scrollView()->setContentOffset(QPointF(0, form->y()));
    }
    waitIdle();
}

// Type 0 opens the screen with no suggestion set, and type 1 hands it one to edit.
ViewController *writing(qint64 type)
{
    suggestionsStart();
    auto *screen = new AddSuggestionViewController;
    screen->setSuggestionViewType(type);
    if (type == 1) {
        // The fields are filled in locally rather than loaded, so this sample has text to show
        // without waiting for a detail reply. The id is the one detail(3) opens.
        auto suggestion = std::make_shared<SuggestionVo>();
        suggestion->strID = QStringLiteral("103");
        suggestion->nDBVersion = 1;
        suggestion->strName = QStringLiteral("林小禾");
        suggestion->strDepartmentID = QStringLiteral("11");
        suggestion->strDepartmentName = QStringLiteral("青禾科技有限公司");
        suggestion->strSuggestionName = QStringLiteral("报销单据线上流转");
        suggestion->strTypeKey = QStringLiteral("4");
        suggestion->strTypeValue = QStringLiteral("管理流程");
        suggestion->strProblemDes = QStringLiteral("纸质报销单需逐级签字，周期长。");
        suggestion->strImproveDes = QStringLiteral("在办公系统中增加电子审批流程。");
        screen->setSuggestion(suggestion);
    }
    return new CommonNavigationController(screen);
}

} // namespace

KERAV_SCREEN(
    "suggestion_list", [] { return list(0); }, listLoaded);
KERAV_SCREEN(
    "suggestion_mine", [] { return list(1); }, listLoaded);
KERAV_SCREEN(
    "suggestion_filter", [] { return list(0); },
    [](ViewController *root) {
        // The list is loaded before the panel opens. The button comes first, then the expanding,
        // then the choice of a condition, so the capture shows all three applied.
        listLoaded(root);
        if (auto *screen = topOf<SuggestionListViewController>(root)) {
            screen->filterButtonClicked();
            screen->filterView()->expandViewAction(true);
            screen->filterView()->chooseCondition(1004);
        }
        waitIdle();
    });
KERAV_SCREEN(
    "suggestion_relation", [] { return list(0); },
    [](ViewController *root) {
        listLoaded(root);
        if (auto *screen = topOf<SuggestionListViewController>(root))
            screen->relationButtonClicked();
        // Lets whatever the click started finish before the capture.
        waitIdle();
    });
KERAV_SCREEN(
    "suggestion_detail_returned", [] { return detail(3); }, detailLoaded);
// Status 7 opens the sample "107", and awardShown replaces detailLoaded as the ready step because
// it already calls it.
KERAV_SCREEN(
    "suggestion_detail_subsidiary_award", [] { return detail(7); }, awardShown);
KERAV_SCREEN(
    "suggestion_detail_head_award", [] { return detail(11); }, awardShown);
// The form samples differ only in status, and the statuses do not follow the order of the entries:
// 1, 2, 5, 4, 8, 9, 10.
KERAV_SCREEN(
    "suggestion_form_first", [] { return detail(1); }, formShown);
KERAV_SCREEN(
    "suggestion_form_review", [] { return detail(2); }, formShown);
KERAV_SCREEN(
    "suggestion_form_rereview", [] { return detail(5); }, formShown);
KERAV_SCREEN(
    "suggestion_form_implement", [] { return detail(4); }, formShown);
KERAV_SCREEN(
    "suggestion_form_verify", [] { return detail(8); }, formShown);
KERAV_SCREEN(
    "suggestion_form_subsidiary", [] { return detail(9); }, formShown);
KERAV_SCREEN(
    "suggestion_form_head", [] { return detail(10); }, formShown);
// No ready step is given, so the renderer's own idle wait is the only one before the capture.
KERAV_SCREEN("suggestion_write", [] { return writing(0); });
KERAV_SCREEN("suggestion_edit", [] { return writing(1); });
// suggestionsStart is passed as a function, not called here, so registering the sample does not
// start the server.
KERAV_SCREEN(
    "suggestion_reviewer", [] { return inNavigation<ChooseReviewerViewController>(suggestionsStart); },
    [](ViewController *root) {
        if (auto *screen = topOf<ChooseReviewerViewController>(root)) {
            screen->searchBar()->setText(QStringLiteral("林"));
            // The search text must match someone in the sample data. With no results the wait runs
            // to its limit and the empty list is drawn.
            waitFor([screen] { return !screen->model()->results().isEmpty(); }, 3000);
        }
        waitIdle();
    });
