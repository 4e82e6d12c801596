/*
 * Builds the input form for the stage the model says is due and returns what was entered to the
 * model. The constructor places everything by fixed offsets from the top and registers inputs,
 * options and the submit button by tag in m_tagged, through which the other methods find them.
 * Chosen option, reviewer and attention flag live in the model and are only mirrored here; typed
 * texts live in the widgets until doCommit reads them. The texts present at the end of the build
 * are kept, so that edited can compare against them.
 */
#include "suggestion/detail/SuggestionFormView.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "suggestion/SuggestionViews.h"
#include "ui/views/CommonViews.h"
#include "ui/views/InsetsTextField.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextDocument>

namespace kerav {

using namespace SuggestionViews;
using Form = SuggestionDetailModel::Form;

namespace {

// What lies under the submit button: 60 points, and room to scroll the
// lower inputs over a keyboard that takes room on the window (a desktop's
// takes none: the room would only be blank below the button).
double tail()
{
    return 60 + (KeyboardService::shared().followsFocus() ? 0 : 255);
}

// The type is a style sheet selector, which also matches subclasses, so "QLineEdit" covers
// InsetsTextField. QColor::name gives only red, green and blue, so a skin colour's transparency is
// not carried over.
QString inputStyle(const char *type)
{
    // No colour of the text here: Common::setInputColors gives text and hint.
    return QStringLiteral("%1 { background: %2; border: 0.5px solid %3; border-radius: 5px; }")
        .arg(QString::fromLatin1(type), skin("Function_BK_Color").name(), skin("Wire_Frame_Color").name());
}

} // namespace

// Builds one form and never changes its kind: m_form is read from the model once, and a new stage
// needs a new view.
SuggestionFormView::SuggestionFormView(SuggestionDetailModel *model, double width, QWidget *parent)
    : QWidget(parent), m_model(model), m_form(model->form()), m_width(width)
{
    setObjectName(QStringLiteral("SuggestionForm"));
    // Leaves m_height at 0, which is how the screen learns that there is nothing to place.
    if (m_form == Form::None) {
        hide();
        return;
    }
    // Called for each form that is really built, before its options and the chosen one are read
    // from the model.
    model->beginForm();
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    const double W = width;
    const bool headOffice = m_form == Form::HeadOfficeReward;
    Views::makeView(this, QRectF(0, 0, W, 0.5),
                    headOffice
                        ? SkinManage::dayColorOr(QColor(204, 204, 204), QStringLiteral("Wire_Frame_Color"))
                        : skin("Wire_Frame_Color"));
    Label *title = label(this, namedFont("Helvetica", 16), skin("Suggestion_Section_Title"));
    title->setAlignment(Qt::AlignCenter);
    title->setText(SuggestionDetailModel::formTitle(m_form));
    Views::setFrame(title, QRectF(0, 5, W, 30));
    Views::makeView(this, QRectF(10, 35, W - 20, 4), skin("Suggestion_Section_Title"));
    double submitTop = 0;
    // Tags from 2001 are numbered anew in each form, so 2001 is a remark in one and the
    // implementer in another. Only together with the form's submit tag do they tell the model what
    // a text is.
    switch (m_form) {
    case Form::FirstEvaluation: {
        // o is the y below the last option, and all that follows hangs on it. The remark ends at o
        // + 88, the reviewer field at o + 158 and the toggle at o + 213, which leaves 20 points
        // before the button. Changing one height means moving each offset after it.
        const double o = addOptions(45, false);
        addLabel(QStringLiteral("初评备注"), 15, o + 5);
        addTextView(2001, o + 40, 48, 16, false);
        addLabel(QStringLiteral("请选择审核人"), 15, o + 93);
        m_reviewer =
            static_cast<InsetsTextField *>(addTextField(SuggestionDetailModel::kReviewerTag, o + 123, false));
        m_reviewer->setPlaceholderText(QStringLiteral("审核人"));
        // The field only displays a name: it takes neither typing nor focus, and eventFilter turns
        // a release on it into reviewerFieldTapped.
        m_reviewer->setReadOnly(true);
        m_reviewer->setFocusPolicy(Qt::NoFocus);
        // addTextField has entered it among the inputs' tops; it is taken out because it never
        // begins editing.
        m_offsets.remove(SuggestionDetailModel::kReviewerTag);
        auto *arrow = new ImageView(m_reviewer);
        arrow->setImage(SkinManage::imageNamed(QStringLiteral("arrow_gray_right")));
        Views::setFrame(arrow, QRectF(W - 30 - 15, 11, 13, 13));
        // Lets a tap on the arrow fall through to the field, which is the widget eventFilter
        // watches.
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_attention = new Button(Button::Custom, this);
        m_attention->setObjectName(QStringLiteral("SuggestionAttentionToggle"));
        Views::setFrame(m_attention, QRectF(15, o + 163, W - 30, 50));
        m_attention->setImage(SkinManage::imageNamed(QStringLiteral("reward_unreport")));
        m_attention->setImage(SkinManage::imageNamed(QStringLiteral("reward_report")), Button::Selected);
        m_attention->setTitle(QStringLiteral("上报总公司关注"));
        m_attention->setFont(systemFont(15));
        m_attention->setTitleColor(skin("mySuggestion_title"));
        m_attention->setTitleEdgeInsets(QMargins(10, 0, 0, 0));
        connect(m_attention, &Button::clicked, this, &SuggestionFormView::reportToHeadAttention);
        submitTop = o + 163 + 50 + 20;
        break;
    }
    case Form::Review: {
        const double o = addOptions(45, false);
        addLabel(QStringLiteral("审核备注"), 15, o + 5);
        // The remark may be filled in right here, ahead of the snapshot at the end of the
        // constructor, so a text taken over from the earlier review does not count as typed.
        QWidget *remark = addTextView(2001, o + 40, 48, 16, false);
        // A suggestion put on hold is reviewed again from the earlier review.
        if (model->suggestion()->nStatus == 5)
            static_cast<QPlainTextEdit *>(remark)->setPlainText(model->suggestion()->strReviewRemark);
        submitTop = o + 40 + 48 + 20;
        break;
    }
    case Form::Implement:
        addLabel(QStringLiteral("实施人/团队"), 15, 45);
        addTextField(2001, 75, false);
        addLabel(QStringLiteral("实施情况描述"), 15, 120);
        addTextView(2002, 150, 72, 15, false);
        // The options play no part in this form, so its offsets are plain numbers: the description
        // ends at 150 + 72 = 222 and the button follows 25 lower.
        submitTop = 247;
        break;
    case Form::Verify:
        addLabel(QStringLiteral("验证情况描述"), 15, 45);
        addTextView(2001, 75, 72, 15, false);
        addLabel(QStringLiteral("推广或标准化情况描述"), 15, 157);
        addTextView(2002, 187, 72, 15, false);
        addLabel(QStringLiteral("实施成本（元）"), 15, 269);
        addTextField(2003, 299, true);
        addLabel(QStringLiteral("经济效益或节约金额（元）"), 15, 344);
        addTextField(2004, 374, true);
        // The last field ends at 374 + 35 = 409, again 25 points above the button.
        submitTop = 434;
        break;
    case Form::SubcompanyReward:
        submitTop = addOptions(45, false) + 10;
        break;
    case Form::HeadOfficeReward: {
        const double o = addOptions(45, true);
        addLabel(QStringLiteral("奖励情况"), 10, o + 10);
        addTextView(2001, o + 40, 72, 15, true);
        submitTop = o + 40 + 72 + 20;
        break;
    }
    case Form::None:
        break;
    }
    // addSubmit returns the button's top, so 40 of the tail's 60 points are the button itself. The
    // Implement form is thus 247 + 60 = 307 high where followsFocus() holds, and 562 elsewhere.
    m_height = addSubmit(submitTop) + tail();
    // A choice the model already holds is drawn again, since the buttons are new; a negative value
    // means that none is chosen.
    if (model->optionSelected() >= 0)
        showOption(model->optionSelected(), true);
    // Only the size matters here, as the screen moves the form to its place below the results.
    Views::setFrame(this, QRectF(0, 0, W, m_height));
    // Must stay last: inputs added or filled after this would make edited() true without any
    // typing.
    m_builtInputs = inputs();
}

// Stacks one button per option from y and returns the y below the last dotted line. Each takes its
// height plus 3.5, so two options 37 high starting at 45 end at 126. With no options y comes back
// unchanged.
double SuggestionFormView::addOptions(double y, bool headOffice)
{
    const double W = m_width;
    const QFont optionFont = systemFont(14);
    const auto list = m_model->options(m_form);
    for (int i = 0; i < list.size(); ++i) {
        // A null entry still gets an empty row, which keeps the tag in step with the index in the
        // model's list.
        const QString text = list.at(i) ? list.at(i)->strValue : QString();
        y += 1.25;
        // The text is measured at W - 80 but drawn at W - 58, so it does not need more lines than
        // were counted. The 20 points are the margins of 10 above and below the title.
        const double h = textHeight(text, optionFont, W - 80) + 20;
        auto *button = new Button(Button::Custom, this);
        button->setObjectName(QStringLiteral("SuggestionOption"));
        Views::setFrame(button, QRectF(15, y, W - 30, h));
        auto *check = new ImageView(button);
        check->setObjectName(QStringLiteral("check"));
        check->setImage(SkinManage::imageNamed(QStringLiteral("suggestion_uncheck")));
        Views::setFrame(check, QRectF(0, (h - 18) / 2, 18, 18));
        Label *title = label(button, optionFont, skin("mySuggestion_title"), 0);
        title->setText(text);
        Views::setFrame(title, QRectF(28, 10, W - 30 - 28, h - 20));
        // The mark and the title cover much of the button; without this they would be the widgets
        // hit instead of the button.
        for (QWidget *child : {static_cast<QWidget *>(check), static_cast<QWidget *>(title)})
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        const int tag = SuggestionDetailModel::kOptionTag + i;
        Views::setTag(button, tag);
        m_tagged.insert(tag, button);
        connect(button, &Button::clicked, this, [this, tag] { optionSelected(tag); });
        y += h + 1.25;
        QWidget *dots = Views::makeView(this, QRectF(10, y, W - 20, 1));
        dots->setObjectName(QStringLiteral("SuggestionDots"));
        dots->setAutoFillBackground(true);
        QPalette palette = dots->palette();
        palette.setBrush(QPalette::Window, QBrush(SkinManage::imageNamed(QStringLiteral("dote_line"))));
        dots->setPalette(palette);
        y += 1;
    }
    Q_UNUSED(headOffice);
    return y;
}

// x serves as the margin on both sides: 15 on a width of 320 gives a label 290 wide.
QWidget *SuggestionFormView::addLabel(const QString &text, double x, double y)
{
    Label *lbl = label(this, namedFont("Helvetica", 15), skin("mySuggestion_title"));
    lbl->setText(text);
    Views::setFrame(lbl, QRectF(x, y, m_width - 2 * x, 30));
    return lbl;
}

// Makes a multi-line input and registers it fully: under its tag for lookup, with its top for
// offsets(), and with the event filter that reports the start of editing. An input lacking one of
// these would be left out of that step.
QWidget *SuggestionFormView::addTextView(int tag, double y, double height, int fontSize, bool)
{
    auto *view = new QPlainTextEdit(this);
    view->setObjectName(QStringLiteral("SuggestionFormText%1").arg(tag));
    view->setFont(namedFont("Helvetica", fontSize));
    view->setStyleSheet(inputStyle("QPlainTextEdit"));
    // Its text as far inside the box as a field's (InsetsTextField).
    view->document()->setDocumentMargin(8);
    Common::setInputColors(view, skin("mySuggestion_title"));
    Views::setFrame(view, QRectF(10, y, m_width - 20, height));
    view->installEventFilter(this);
    // The tag is stored twice on purpose: m_tagged leads from tag to widget, while eventFilter has
    // the widget and needs the tag.
    Views::setTag(view, tag);
    m_tagged.insert(tag, view);
    m_offsets.insert(tag, y);
    return view;
}

QWidget *SuggestionFormView::addTextField(int tag, double y, bool numbers)
{
    auto *field = new InsetsTextField(this);
    field->setObjectName(QStringLiteral("SuggestionFormField%1").arg(tag));
    field->setFont(namedFont("Helvetica", 15));
    field->setStyleSheet(inputStyle("QLineEdit"));
    Common::setInputColors(field, skin("mySuggestion_title"));
    Views::setFrame(field, QRectF(10, y, m_width - 20, 35));
    // The validator matches the whole text, so "12.5" can be typed but a minus, a comma or a
    // second point cannot. Empty text is accepted too.
    if (numbers) {
        // Amounts: digits with at most one point; sent as typed.
        field->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), field));
        // Merely suggests a number pad to an on-screen keyboard; the validator is what restricts
        // the text.
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    // Return ends the editing of a field and does not submit the form.
    connect(field, &QLineEdit::returnPressed, field, [field] { field->clearFocus(); });
    field->installEventFilter(this);
    Views::setTag(field, tag);
    m_tagged.insert(tag, field);
    m_offsets.insert(tag, y);
    return field;
}

// Places the button and returns its top, not its bottom; the constructor's height is reckoned from
// that.
double SuggestionFormView::addSubmit(double y)
{
    auto *submit = new Button(Button::Custom, this);
    submit->setObjectName(QStringLiteral("SuggestionSubmit"));
    Views::setFrame(submit, QRectF(10, y, m_width - 20, 40));
    submit->setTitle(QStringLiteral("提交"));
    submit->setFont(namedFont("Helvetica", 16, true));
    Common::stylePrimaryButton(submit);
    submit->setTitleColor(Common::pressedTitleOnFill(), Button::Highlighted);
    // The first form's button gets kFirstSubmitTag itself and each later form the next number, so
    // the order of the Form values decides the tags. doCommit works out the same number and must
    // change along with this.
    const int tag = SuggestionDetailModel::kFirstSubmitTag + int(m_form) - int(Form::FirstEvaluation);
    Views::setTag(submit, tag);
    m_tagged.insert(tag, submit);
    connect(submit, &Button::clicked, this, &SuggestionFormView::doCommit);
    return y;
}

// Null for a tag this form does not have. The widgets are children of the form, so a pointer is
// good only until the screen rebuilds it.
QWidget *SuggestionFormView::viewWithTag(int tag) const
{
    return m_tagged.value(tag);
}

// Reads whichever of the four possible inputs this form has; a tag without a widget fails both
// casts and is left out. The reviewer field lies outside the range, so its name is not among the
// texts.
QHash<int, QString> SuggestionFormView::inputs() const
{
    QHash<int, QString> texts;
    for (int tag = 2001; tag <= 2004; ++tag) {
        QWidget *input = m_tagged.value(tag);
        if (auto *field = qobject_cast<QLineEdit *>(input))
            texts.insert(tag, field->text());
        else if (auto *view = qobject_cast<QPlainTextEdit *>(input))
            texts.insert(tag, view->toPlainText());
    }
    return texts;
}

// Redraws a single option and leaves the model alone. A tag that belongs to no button is ignored;
// the mark is found by the object name addOptions gave it.
void SuggestionFormView::showOption(int tag, bool chosen)
{
    auto *button = qobject_cast<Button *>(m_tagged.value(tag));
    if (!button)
        return;
    button->setSelected(chosen);
    if (auto *check = button->findChild<ImageView *>(QStringLiteral("check")))
        check->setImage(SkinManage::imageNamed(chosen ? QStringLiteral("suggestion_check")
                                                      : QStringLiteral("suggestion_uncheck")));
}

// The old mark has to be cleared before selectOption, because afterwards the model no longer tells
// which it was. With 1000 chosen, a tap on 1002 clears 1000, stores 1002 and marks it.
void SuggestionFormView::optionSelected(int tag)
{
    if (m_model->optionSelected() >= 0)
        showOption(m_model->optionSelected(), false);
    m_model->selectOption(tag);
    showOption(tag, true);
}

// The model holds the flag; the button shows what is read back instead of switching by itself.
void SuggestionFormView::reportToHeadAttention()
{
    m_model->toggleReportAttention();
    if (m_attention)
        m_attention->setSelected(m_model->reportAttention());
}

// Only the first evaluation has this field; in the other forms the call does nothing.
void SuggestionFormView::setReviewerName(const QString &name)
{
    if (m_reviewer)
        m_reviewer->setText(name);
}

// Passes on the texts alone, as the option, reviewer and attention flag have reached the model
// when they were chosen.
void SuggestionFormView::doCommit()
{
    const int tag = SuggestionDetailModel::kFirstSubmitTag + int(m_form) - int(Form::FirstEvaluation);
    m_model->commit(tag, inputs());
}

// Serves the inputs made in this form, which are all widgets, so the casts hold. The reviewer's
// release is consumed; a focus event is only reported and then runs its normal course, or the
// input could not start editing.
bool SuggestionFormView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_reviewer && watched == m_reviewer && event->type() == QEvent::MouseButtonRelease) {
        emit reviewerFieldTapped();
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        const int tag = Views::tag(static_cast<QWidget *>(watched));
        if (m_offsets.contains(tag))
            emit inputBeganEditing(static_cast<QWidget *>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kerav
