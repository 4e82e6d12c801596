/*
 * Builds the form for writing or correcting a suggestion from two tables of rows, and passes what
 * is typed to the model as a SuggestionDraft. fill() writes a draft into the widgets and draft()
 * reads one back; the company id and the category key have no widget and stay in members. The
 * model does the checks and the send and answers through signals: they switch the submit button,
 * reload the category picker and close the screen. One event filter on the page and its inputs
 * opens and hides the picker and scrolls to the field in use.
 */
#include "suggestion/edit/AddSuggestionViewController.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/Views.h"
#include "suggestion/SuggestionViews.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/views/CommonViews.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace kerav {

using namespace SuggestionViews;

namespace {

constexpr double kPickerHeight = 260;

struct FieldRow
{
    int tag;
    double y;
    const char *placeholder;
};

// Tags run without gaps from 501 here and from 505 in kTexts, in the order of m_fields and
// m_views, because field() and textView() turn a tag into an index by subtraction. The tops are 45
// apart: 44 for the field, the rest for its rule.
const FieldRow kLines[] = {
    {501, 10, "姓名"}, {502, 55, "公司"}, {503, 100, "建议名称"}, {504, 145, "建议类别"}};
const FieldRow kTexts[] = {{505, 190, "建议内容"}, {506, 265, "改进措施"}};

} // namespace

// The model is made here and not in viewDidLoad(), because the setters called before the screen
// loads write straight into it. The picker comes later, so the typesChanged handler checks for it.
AddSuggestionViewController::AddSuggestionViewController(QWidget *parent)
    : QNavigationViewController(parent), m_model(new AddSuggestionModel(this))
{
    followModelCallsSmall(m_model, this);
    connect(m_model, &AddSuggestionModel::sendingChanged, this,
            &AddSuggestionViewController::showSubmitState);
    connect(m_model, &AddSuggestionModel::typesChanged, this, [this] {
        if (m_picker)
            m_picker->pickerView->reloadAllComponents();
    });
    connect(m_model, &AddSuggestionModel::finished, this, [this] { dismissViewController(true); });
}

void AddSuggestionViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    Views::setBackgroundColor(this, skin("Function_BK_Color"));
    setTopNavBarTitle(QStringLiteral("写建议"));
    Button *cancelButton = Utils::buttonWithTitle(
        QStringLiteral("取消"), Utils::getNavLeftBtnFrame(QSizeF(100, 76)), this, [this] { cancel(); });
    cancelButton->setObjectName(QStringLiteral("AddSuggestionCancel"));
    setLeftBarButton(cancelButton);
    Button *submitButton = Utils::buttonWithTitle(
        QStringLiteral("提交"), Utils::getNavRightBtnFrame(QSizeF(100, 76)), this, [this] { submit(); });
    submitButton->setObjectName(QStringLiteral("AddSuggestionSubmit"));
    setRightBarButton(submitButton);
    showSubmitState();
    const double W = kScreenWidth;
    const double areaH = kScreenHeight - NAV_BAR_HEIGHT;
    m_scrollView = new ScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("AddSuggestionPage"));
    Views::setFrame(m_scrollView, QRectF(0, NAV_BAR_HEIGHT, W, areaH));
    Views::setBackgroundColor(m_scrollView, skin("Page_BK_Color"));
    QWidget *page = m_scrollView->contentView();
    Views::setBackgroundColor(page, skin("Page_BK_Color"));
    // The content is never lower than the area it scrolls in: an area of 700 gets 700.5, one of
    // 500 gets the minimum of 595.
    m_scrollView->setContentSize(QSizeF(W, areaH > 595 ? areaH + 0.5 : 595));
    page->installEventFilter(this);
    const QString lineStyle = QStringLiteral("QLineEdit { background: %1; border: none; }")
                                  .arg(FixedColors::css(FixedColors::kClear));
    for (const FieldRow &row : kLines) {
        auto *field = new QLineEdit(page);
        field->setObjectName(QStringLiteral("AddSuggestionField%1").arg(row.tag));
        field->setFont(systemFont(16));
        field->setStyleSheet(lineStyle);
        field->setPlaceholderText(QString::fromUtf8(row.placeholder));
        Common::setInputColors(field, skin("Menu_Title_Color"));
        Views::setFrame(field, QRectF(12, row.y, W - 24, 44));
        Views::setTag(field, row.tag);
        Views::makeView(page, QRectF(12, row.y + 44, W - 12, 0.5), skin("Wire_Frame_Color"));
        field->installEventFilter(this);
        connect(field, &QLineEdit::returnPressed, field, [field] { field->clearFocus(); });
        m_fields << field;
    }
    // The company is the user's own; the category comes from the picker.
    for (QLineEdit *fixed : {m_fields.at(1), m_fields.at(3)}) {
        fixed->setReadOnly(true);
        // Without focus a tap on the category raises no FocusIn, whose handler hides the picker;
        // eventFilter() opens the picker on the mouse release instead.
        fixed->setFocusPolicy(Qt::NoFocus);
    }
    auto *arrow = new ImageView(page);
    arrow->setImage(SkinManage::imageNamed(QStringLiteral("filter_arrow_down")));
    // The picture's triangle is 10 x 5 at this size.
    Views::setFrame(arrow, QRectF(W - 41, 151, 24, 24));
    // The arrow lies over the category field, so taps on it must fall through to the field.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QString textStyle =
        QStringLiteral(
            "QPlainTextEdit { background: %1; border: none; padding-top: 8px; padding-left: 12px; }")
            .arg(skin("Function_BK_Color").name());
    for (const FieldRow &row : kTexts) {
        auto *view = new QPlainTextEdit(page);
        view->setObjectName(QStringLiteral("AddSuggestionText%1").arg(row.tag));
        view->setFont(systemFont(16));
        view->setStyleSheet(textStyle);
        view->setPlaceholderText(QString::fromUtf8(row.placeholder));
        Common::setInputColors(view, skin("Menu_Title_Color"));
        // Under the fields: the box across the page, its text and hint on
        // the fields' text line, and clear of its top.
        view->document()->setDocumentMargin(2);
        Views::setFrame(view, QRectF(0, row.y, W, 72));
        Views::setTag(view, row.tag);
        Views::makeView(page, QRectF(12, row.y + 72, W - 12, 0.5), skin("Wire_Frame_Color"));
        view->installEventFilter(this);
        m_views << view;
    }
    // Parked just below the screen until showTypePicker() moves it up. It must exist before
    // load(), since a typesChanged that finds no picker is passed over.
    m_picker = new CustomPicker(QRectF(0, kScreenHeight, W, kPickerHeight), this, this);
    m_picker->setObjectName(QStringLiteral("SuggestionTypePicker"));
    m_picker->hide();
    // An edit shows its values at once.
    fill(m_model->initialDraft());
    m_model->load();
}

void AddSuggestionViewController::fill(const SuggestionDraft &draft)
{
    m_fields.at(0)->setText(draft.name);
    m_fields.at(1)->setText(draft.departmentName);
    m_fields.at(2)->setText(draft.suggestionName);
    m_fields.at(3)->setText(draft.typeValue);
    m_views.at(0)->setPlainText(draft.problem);
    m_views.at(1)->setPlainText(draft.improve);
    m_departmentID = draft.departmentID;
    m_typeKey = draft.typeKey;
    // Read back from the widgets, not copied from the argument, since a text box may return its
    // text changed: a carriage return with line feed comes back as a line feed alone. An untouched
    // form therefore equals m_filled when cancel() compares them.
    m_filled = this->draft();
}

// Before viewDidLoad() has made the widgets the draft is empty; the indexes below would run past
// the lists.
SuggestionDraft AddSuggestionViewController::draft() const
{
    SuggestionDraft d;
    if (m_fields.isEmpty())
        return d;
    d.name = m_fields.at(0)->text();
    d.departmentID = m_departmentID;
    d.departmentName = m_fields.at(1)->text();
    d.suggestionName = m_fields.at(2)->text();
    d.typeKey = m_typeKey;
    d.typeValue = m_fields.at(3)->text();
    d.problem = m_views.at(0)->toPlainText();
    d.improve = m_views.at(1)->toPlainText();
    return d;
}

// Tag 503 gives index 2. A tag outside the table, such as 505 with four fields, gives null.
QLineEdit *AddSuggestionViewController::field(int tag) const
{
    const int i = tag - 501;
    return i >= 0 && i < m_fields.size() ? m_fields.at(i) : nullptr;
}

QPlainTextEdit *AddSuggestionViewController::textView(int tag) const
{
    const int i = tag - 505;
    return i >= 0 && i < m_views.size() ? m_views.at(i) : nullptr;
}

void AddSuggestionViewController::scrollToField(int tag)
{
    // No keyboard covers the page: the field moves only into what shows.
    if (QWidget *field = Views::viewWithTag(m_scrollView->contentView(), tag))
        m_scrollView->scrollRectToVisible(QRectF(field->geometry()), true);
}

void AddSuggestionViewController::showTypePicker()
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    const double W = kScreenWidth;
    Views::setFrame(m_picker, QRectF(0, kScreenHeight - kPickerHeight, W, kPickerHeight));
    m_picker->raise();
    m_picker->show();
    m_pickerShown = true;
    Sheets::opened(m_picker, [this] { cancelPickerButtonClick(m_picker); });
    // The page shrinks before it scrolls, so that the category field is brought into the shortened
    // area. That area still reaches 44 below the picker's top edge.
    Views::setFrame(m_scrollView,
                    QRectF(0, NAV_BAR_HEIGHT, W, kScreenHeight - NAV_BAR_HEIGHT - kPickerHeight + 44));
    scrollToField(504);
    // Rows are reloaded before one is selected, so the selection meets the current list. A key
    // that matches no category gives -1 and selects nothing here.
    m_picker->pickerView->reloadAllComponents();
    const int row = m_model->typeRow(m_typeKey);
    if (row >= 0)
        m_picker->pickerView->selectRow(row, 0, true);
}

// Also runs when the picker is already down, on a focus-in or a tap on the page, so each step must
// bear repeating.
void AddSuggestionViewController::hideTypePicker()
{
    const double W = kScreenWidth;
    Views::setFrame(m_picker, QRectF(0, kScreenHeight, W, kPickerHeight));
    m_picker->hide();
    m_pickerShown = false;
    Sheets::closed(m_picker);
    Views::setFrame(m_scrollView, QRectF(0, NAV_BAR_HEIGHT, W, kScreenHeight - NAV_BAR_HEIGHT));
}

// Finds the button by its object name. A sendingChanged before the screen has loaded finds none
// and does nothing, so viewDidLoad() calls this again once the button is in place.
void AddSuggestionViewController::showSubmitState()
{
    // No second submission while one is in flight, from this form or one
    // left before.
    if (auto *submit = findChild<Button *>(QStringLiteral("AddSuggestionSubmit")))
        submit->setEnabled(!m_model->isSending());
}

void AddSuggestionViewController::submit()
{
    // Focus goes first, so the draft is read after the input has handled losing it. The result of
    // the model's submit() is not needed: the model tips a failed check, and finished() closes the
    // screen.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    m_model->submit(draft());
}

// The comparison covers every member of the draft, so text that was changed and then put back is
// no edit.
void AddSuggestionViewController::cancel()
{
    // A suggestion on its way is no draft: leaving lets it travel on.
    if (!Common::mayDropEdits(!m_model->isSending() && draft() != m_filled, this))
        return;
    dismissViewController(true);
}

int AddSuggestionViewController::numberOfComponentsInPickerView(PickerView *)
{
    return 1;
}

int AddSuggestionViewController::numberOfRowsInComponent(PickerView *, int)
{
    return int(m_model->types().size());
}

QString AddSuggestionViewController::titleForRow(PickerView *, int row, int)
{
    // value() gives a null pointer for a row outside the list, which becomes an empty title.
    const auto type = m_model->types().value(row);
    return type ? type->strValue : QString();
}

// The picker closes first, so it goes away even when there is no category to take. Key and shown
// text change together, because the draft carries both; an empty list or a row outside it leaves
// both as they were.
void AddSuggestionViewController::donePickerButtonClick(CustomPicker *picker)
{
    hideTypePicker();
    const auto types = m_model->types();
    if (types.isEmpty())
        return;
    const auto type = types.value(picker->getSelectedRowNum());
    if (!type)
        return;
    m_typeKey = type->strKey;
    m_fields.at(3)->setText(type->strValue);
    picker->pickerView->reloadComponent(0);
}

void AddSuggestionViewController::cancelPickerButtonClick(CustomPicker *)
{
    hideTypePicker();
}

// The release on the category field is consumed here. A tap on the bare page does one thing at a
// time: it takes the focus from an input if one has it, and otherwise hides the picker. value(3)
// gives null while the fields are still being made, which matches no widget, so early events on
// the page pass through.
bool AddSuggestionViewController::eventFilter(QObject *watched, QEvent *event)
{
    auto *view = qobject_cast<QWidget *>(watched);
    if (view && event->type() == QEvent::MouseButtonRelease) {
        if (view == m_fields.value(3)) {
            showTypePicker();
            return true;
        }
        if (view == m_scrollView->contentView()) {
            if (QWidget *focused = focusWidget(); focused && focused != this)
                focused->clearFocus();
            else
                hideTypePicker();
        }
    }
    if (view && event->type() == QEvent::FocusIn) {
        hideTypePicker();
        scrollToField(Views::tag(view));
    }
    return QNavigationViewController::eventFilter(watched, event);
}

} // namespace kerav
