#pragma once

#include "platform/ui/Button.h"
#include "ui/screens/QNavigationViewController.h"

#include <QPointer>

#include <memory>

namespace kerav {

class Label;
class ScrollView;
class SuggestionBaseVo;
class SuggestionDetailModel;
class SuggestionFormView;
class SuggestionVo;
class UserVo;

// One suggestion on a scrolling page: the applicant's part, the results of
// the stages it has passed and the one stage form the user may fill. The
// applicant edits a returned suggestion from here.
class SuggestionDetailViewController : public QNavigationViewController
{
    Q_OBJECT
public:
    explicit SuggestionDetailViewController(QWidget *parent = nullptr);
    ~SuggestionDetailViewController() override;

    // Set before the screen loads; only the id is needed, base may be null.
    void setSuggestion(std::shared_ptr<SuggestionVo> suggestion, std::shared_ptr<SuggestionBaseVo> base);
    SuggestionDetailModel *model() const { return m_model; }
    ScrollView *scrollView() const { return m_scrollView; }
    SuggestionFormView *formView() const { return m_form; }
    QWidget *resultView() const { return m_results; }
    Button *editButton() const { return m_btnEdit; }

    void doEdit();
    void chooseReviewer();
    void finishedChooseReviewer(const std::shared_ptr<UserVo> &user);
    void hideKeyBoard();
    // Asks before dropping a review typed and not sent.
    void backButtonClicked() override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshView();
    double initResultContainerView(double y);
    double initFormView(double y);
    void scrollToInput(QWidget *input);

    SuggestionDetailModel *m_model = nullptr;
    ScrollView *m_scrollView = nullptr;
    Label *lblSuggestionTitle = nullptr;
    QWidget *viewLine1 = nullptr;
    Label *lblName = nullptr;
    Label *lblDepartment = nullptr;
    Label *lblSuggestionNo = nullptr;
    Label *lblDate = nullptr;
    QWidget *viewLine2 = nullptr;
    Label *lblProblemTitle = nullptr;
    Label *lblProblem = nullptr;
    QWidget *viewLine3 = nullptr;
    Label *lblImproveTitle = nullptr;
    Label *lblImprove = nullptr;
    QWidget *viewLine4 = nullptr;
    QWidget *m_results = nullptr;
    SuggestionFormView *m_form = nullptr;
    QPointer<Button> m_btnEdit;
};

} // namespace kerav
