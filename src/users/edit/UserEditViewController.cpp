/*
 * Builds the editor for one profile field and adapts it to the row's key: typed text, two gender
 * rows, a date picker or a department picker. Typed text runs through textViewDidChange(), which
 * cleans it, updates the counter and sets the state of the sending buttons. The ways of sending
 * meet in commitUserInfo(), which hands the text and any chosen label and code to the model; its
 * committed signal then closes the screen. The row has to be set before viewDidLoad(), which reads
 * the title, the limit and the key from it.
 */
#include "users/edit/UserEditViewController.h"

#include "core/CommonDate.h"
#include "core/CommonImage.h"
#include "core/CommonSession.h"
#include "core/Globals.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "users/edit/UserEditInput.h"
#include "users/edit/UserEditModel.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>

namespace kerav {

namespace {

// A null row matches no key.
bool isKey(const std::shared_ptr<UserEditVo> &row, const char *key)
{
    return row && row->strKey == QLatin1String(key);
}

} // namespace

UserEditViewController::UserEditViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new UserEditModel(this))
{
    setIsNeedBackItem(false);
    followModelCalls(m_model, this);
    // setRow() makes the model emit this before the views exist, so updateDoneButton() has to cope
    // with null widgets.
    connect(m_model, &ServerModel::sendingChanged, this, [this] { updateDoneButton(); });
    // Pops the screen directly and not through backForePage(), so a change just saved brings up no
    // question about dropped edits.
    connect(m_model, &UserEditModel::committed, this, [this] {
        if (navigationController())
            navigationController()->popViewController(true);
    });
}

UserEditViewController::~UserEditViewController() = default;

std::shared_ptr<UserEditVo> UserEditViewController::menuVo() const
{
    return m_model->row();
}

void UserEditViewController::setMenuVo(std::shared_ptr<UserEditVo> row)
{
    m_model->setRow(std::move(row));
}

void UserEditViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // Set before the build functions run, as they read the title, the key and the code from it.
    m_menuVo = m_model->row();
    m_model->start();
    nMaxLength = m_menuVo->nMaxLength;
    // Without a user the department list stays empty: the picker then has no rows and its button
    // sends nothing.
    if (const auto user = m_model->user())
        aryDepartment = user->aryDepartmentList;
    setTitle(m_menuVo->strTitle);
    navigationItem()->setLeftBarButtonItem(leftBtnItemWithTitle(QStringLiteral("取消")));
    navigationItem()->setRightBarButtonItem(rightBtnItemWithTitle(QStringLiteral("完成")));
    rightBtnItem()->setEnabled(false);

    // Both areas are built for every kind of field and one is hidden afterwards. resizeEvent() and
    // commitUserInfo() use the text view without a null check, so it must exist for the gender
    // too.
    buildTextArea();
    buildGenderArea();
    const double w = kScreenWidth;
    // The view may have no height yet, and 504 stands in for it; resizeEvent() later moves the
    // pickers to the real bottom edge.
    const double h = height() > 0 ? height() : 504;
    if (isKey(m_menuVo, "gender")) {
        Views::setBackgroundColor(this, skin("Page_BK_Color"));
        textViewInput->parentWidget()->hide();
        viewGenderContainer->show();
        // No button is needed here, since a tap on a gender row sends at once.
        navigationItem()->setRightBarButtonItem(nullptr);
    } else {
        Views::setBackgroundColor(this, skin("All_textField_bg_color"));
        viewGenderContainer->hide();
        lblTextNum->setVisible(nMaxLength > 0);
        if (isKey(m_menuVo, "birthday")) {
            // The date comes from the picker only. Read-only also tells backForePage() that there
            // is no typed draft to ask about.
            textViewInput->setReadOnly(true);
            navigationItem()->setRightBarButtonItem(nullptr);
            pickerDate = new CustomDatePicker(QRectF(0, h - 260, w, 260), this, this);
            pickerDate->setObjectName(QStringLiteral("pickerDate"));
            pickerDate->hideCancelButton();
            Views::setBackgroundColor(pickerDate, skin("Function_BK_Color"));
            // An empty value or one that gives no valid date leaves the picker at the date it
            // starts with.
            const QDateTime date = Common::getDateFromDateStr(m_menuVo->strValue);
            if (!m_menuVo->strValue.isEmpty() && date.isValid())
                pickerDate->pickerView->setDate(date.date(), true);
            pickerDate->show();
        } else if (isKey(m_menuVo, "departmentId")) {
            textViewInput->setReadOnly(true);
            navigationItem()->setRightBarButtonItem(nullptr);
            pickerDepartment = new CustomPicker(QRectF(0, h - 260, w, 260), this, this);
            pickerDepartment->hideCancelButton();
            // The rows are asked for again now that pickerDepartment is set; until then
            // numberOfRowsInComponent() answers 0 for this picker.
            pickerDepartment->pickerView->reloadAllComponents();
            // Puts the picker on the user's present department. With no code, or one that is not
            // in the list, the selection is left alone.
            for (int i = 0; i < aryDepartment.size() && !m_menuVo->strValueID.isEmpty(); ++i) {
                if (aryDepartment[i]->strDepartmentID == m_menuVo->strValueID) {
                    pickerDepartment->pickerView->selectRow(i, 0, true);
                    break;
                }
            }
            pickerDepartment->show();
        } else {
            textViewInput->setFocus();
        }
    }
    setText(m_menuVo->strValue);
    // Taken from the view and not from the row, because cleaning may have shortened the stored
    // value; that difference must not count as the user's edit.
    m_openedText = textViewInput->toPlainText();
}

// Stays on the screen when mayDropEdits() gives false. Only typed text that differs from the
// opening text counts as a draft, and before the views are built there is none.
void UserEditViewController::backForePage()
{
    // A change on its way is no draft: leaving lets it travel on. A picked
    // value is sent as it is picked.
    if (!Common::mayDropEdits(textViewInput && !textViewInput->isReadOnly() && !m_model->isSending() &&
                                  textViewInput->toPlainText() != m_openedText,
                              this))
        return;
    CommonViewController::backForePage();
}

void UserEditViewController::buildTextArea()
{
    const double w = kScreenWidth;
    auto *container = Views::makeView(this, QRectF(0, 15, w, 90), skin("All_textField_bg_color"));
    textViewInput = new QPlainTextEdit(container);
    textViewInput->setObjectName(QStringLiteral("textViewInput"));
    textViewInput->setGeometry(10, 5, int(w) - 20, 60);
    textViewInput->setFrameStyle(0);
    textViewInput->setPlaceholderText(QStringLiteral("请输入") + m_menuVo->strTitle);
    textViewInput->installEventFilter(this);
    // Colours by palette: a style sheet's colour would also tint the hint.
    QPalette palette = textViewInput->palette();
    palette.setColor(QPalette::Text, skin("metting_Tite_color"));
    palette.setColor(QPalette::Base, skin("All_textField_bg_color"));
    palette.setColor(QPalette::PlaceholderText, skin("Tab_Item_Color"));
    textViewInput->setPalette(palette);
    // This only suggests a keyboard to the input method; letters that still arrive are taken out
    // in textViewDidChange().
    if (isKey(m_menuVo, "qq"))
        textViewInput->setInputMethodHints(Qt::ImhDigitsOnly);
    // textViewDidChange() writes to lblTextNum, which is made just below, so no text may be set
    // before this function ends.
    connect(textViewInput, &QPlainTextEdit::textChanged, this, &UserEditViewController::textViewDidChange);
    lblTextNum = new Label(container);
    lblTextNum->setObjectName(QStringLiteral("lblTextNum"));
    lblTextNum->setAlignment(Qt::AlignRight);
    lblTextNum->setGeometry(int(w) - 90, 68, 80, 18);
    lblTextNum->setStyleSheet(QStringLiteral("color: %1").arg(skin("date_title").name()));
    Views::makeView(container, QRectF(0, 89.5, w, 0.5), skin("Wire_Frame_Color"));
}

// Lays out two rows of 44, male above female, with the check mark over them. The widths start from
// kScreenWidth and are corrected in resizeEvent().
void UserEditViewController::buildGenderArea()
{
    const double w = kScreenWidth;
    viewGenderContainer = Views::makeView(this, QRectF(0, 15, w, 88), skin("Function_BK_Color"));
    viewGenderContainer->setObjectName(QStringLiteral("viewGenderContainer"));
    viewGenderContainer->setAttribute(Qt::WA_StyledBackground);
    viewGenderContainer->setStyleSheet(
        QStringLiteral("#viewGenderContainer { background: %1; border: 1px solid %2; }")
            .arg(skin("Function_BK_Color").name(), skin("Wire_Frame_Color").name()));
    const QStringList titles{QStringLiteral("男"), QStringLiteral("女")};
    for (int i = 0; i < 2; ++i) {
        auto *button = new Button(viewGenderContainer);
        button->setGeometry(0, i * 44, int(w), 44);
        button->setBackgroundImage(QPixmap::fromImage(Common::getImageWithColor(
                                       SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")))),
                                   Button::Highlighted);
        auto *label = new Label(titles[i], button);
        label->setGeometry(15, 0, 100, 44);
        label->setStyleSheet(QStringLiteral("color: %1").arg(skin("Menu_Title_Color").name()));
        // The label covers part of the button, so it lets clicks through to it; the check mark
        // below does the same.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        (i == 0 ? btnGenderMale : btnGenderFemale) = button;
        connect(button, &QAbstractButton::clicked, this, [this, button] { selectGenderAction(button); });
    }
    btnGenderMale->setObjectName(QStringLiteral("btnGenderMale"));
    btnGenderFemale->setObjectName(QStringLiteral("btnGenderFemale"));
    Views::makeView(viewGenderContainer, QRectF(15, 43.5, w - 15, 0.5), skin("Wire_Frame_Color"));
    imgViewGenderSelected =
        new ImageView(SkinManage::imageNamed(QStringLiteral("checkmark")), viewGenderContainer);
    imgViewGenderSelected->setObjectName(QStringLiteral("imgViewGenderSelected"));
    imgViewGenderSelected->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgViewGenderSelected->raise();
    const QString code = m_menuVo->strValueID;
    // The mark is 20 high in a row of 44, which leaves 12 above it: y is 12 in the first row and
    // 44 + 12 = 56 in the second. Code "1" is the male row and "0" the female one; with another
    // code the mark is hidden.
    imgViewGenderSelected->setGeometry(int(w) - 35, code == QLatin1String("1") ? 17 - 5 : 61 - 5, 20, 20);
    imgViewGenderSelected->setVisible(code == QLatin1String("1") || code == QLatin1String("0"));
}

void UserEditViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // Built before the screen had its size: every row spans the width.
    if (!viewGenderContainer)
        return;
    // The gender area is built after the text area, so once it exists the text views used here do
    // too. The pickers exist for their own fields only and are checked one by one.
    const int w = width();
    textViewInput->parentWidget()->resize(w, textViewInput->parentWidget()->height());
    textViewInput->resize(w - 20, textViewInput->height());
    lblTextNum->move(w - 90, lblTextNum->y());
    viewGenderContainer->resize(w, viewGenderContainer->height());
    for (Button *button : {btnGenderMale, btnGenderFemale})
        button->resize(w, button->height());
    imgViewGenderSelected->move(w - 35, imgViewGenderSelected->y());
    for (QWidget *picker : {static_cast<QWidget *>(pickerDate), static_cast<QWidget *>(pickerDepartment)})
        if (picker)
            picker->setGeometry(0, height() - 260, w, 260);
}

bool UserEditViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The return key inserts nothing and triggers nothing.
    if (watched == textViewInput && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return CommonViewController::eventFilter(watched, event);
}

// Calls textViewDidChange() itself, so the counter and the buttons are set even if the text view
// reports no change. A second pass over the same text gives the same result.
void UserEditViewController::setText(const QString &text)
{
    textViewInput->setPlainText(text);
    textViewDidChange();
}

// Brings the text into its allowed form after a change: with a limit of 5, "ab", a line break and
// "cdefg" become "abcde".
void UserEditViewController::textViewDidChange()
{
    if (m_changing)
        return;
    // The setPlainText() below fires textChanged again; this flag stops that inner call from
    // running the whole cleaning once more.
    m_changing = true;
    // A paste past the limit keeps its first characters; pasted line breaks go.
    QString text = textViewInput->toPlainText();
    // Line breaks and unwanted characters go before the cut, so they use up none of the limit:
    // "1-2-3-4-5" in the QQ field with a limit of 5 gives "12345", while cutting first would leave
    // "123". The removal works on a copy because the old text is compared below.
    QString cleaned = UserEditInput::limited(
        UserEditInput::keptCharacters(m_menuVo->strKey, QString(text).remove(QLatin1Char('\n'))), nMaxLength);
    // Written back only when something was removed, since setPlainText() resets the cursor and the
    // undo history, which would disturb ordinary typing. The cursor then goes to the end.
    if (cleaned != text) {
        textViewInput->setPlainText(cleaned);
        QTextCursor cursor = textViewInput->textCursor();
        cursor.movePosition(QTextCursor::End);
        textViewInput->setTextCursor(cursor);
    }
    lblTextNum->setText(UserEditInput::counter(cleaned, nMaxLength));
    updateDoneButton();
    m_changing = false;
}

void UserEditViewController::updateDoneButton()
{
    // Off while a change of the field travels, sent from here or from its
    // editor left before, and while the text is not a change.
    const bool idle = !m_model->isSending();
    // Before viewDidLoad() the text view is null, and the test ends before m_menuVo is touched.
    // The text is compared with the row's stored value, so typing the old value again turns the
    // button off.
    if (rightBtnItem() && textViewInput)
        rightBtnItem()->setEnabled(
            idle && UserEditInput::isDoneEnabled(textViewInput->toPlainText(), m_menuVo->strValue));
    // The gender rows and the pickers' "完成" send the other fields.
    for (Button *send : {btnGenderMale, btnGenderFemale, pickerDate ? pickerDate->btnDone : nullptr,
                         pickerDepartment ? pickerDepartment->btnDone : nullptr})
        if (send)
            send->setEnabled(idle);
}

void UserEditViewController::righBarClick()
{
    commitUserInfo();
}

// The text is passed along for a coded field as well, but the model then sends and stores the
// chosen label and code. For the other fields both choices stay empty.
void UserEditViewController::commitUserInfo(const QString &chosenValue, const QString &chosenValueID)
{
    m_model->commit(textViewInput->toPlainText(), chosenValue, chosenValueID);
}

void UserEditViewController::selectGenderAction(Button *sender)
{
    const bool male = sender == btnGenderMale;
    const QString code = male ? QStringLiteral("1") : QStringLiteral("0");
    // The gender is already the chosen one: the screen closes as after a success, but nothing is
    // sent.
    if (code == m_menuVo->strValueID) {
        if (navigationController())
            navigationController()->popViewController(true);
        return;
    }
    commitUserInfo(male ? QStringLiteral("男") : QStringLiteral("女"), code);
}

void UserEditViewController::doneDatePickerButtonClick(CustomDatePicker *picker)
{
    if (picker != pickerDate)
        return;
    // The date goes into the text view first because commitUserInfo() reads it from there, for
    // example "1990-05-03". Read-only stops the user's typing but not this call.
    textViewInput->setPlainText(picker->pickerView->date().toString(QStringLiteral("yyyy-MM-dd")));
    commitUserInfo();
}

void UserEditViewController::donePickerButtonClick(CustomPicker *picker)
{
    if (picker != pickerDepartment || aryDepartment.isEmpty())
        return;
    // The row is checked against the list before use, so a picker without a valid selection sends
    // nothing.
    const int row = picker->getSelectedRowNum();
    if (row < 0 || row >= aryDepartment.size())
        return;
    const auto department = aryDepartment[row];
    commitUserInfo(department->strDepartmentName, department->strDepartmentID);
}

// A picker other than the department's gets no rows, and so does a call made before
// pickerDepartment is set.
int UserEditViewController::numberOfRowsInComponent(PickerView *pickerView, int)
{
    return pickerDepartment && pickerView == pickerDepartment->pickerView ? int(aryDepartment.size()) : 0;
}

// A row past the end of the list gives an empty title instead of reading outside it.
QString UserEditViewController::titleForRow(PickerView *pickerView, int row, int)
{
    if (!pickerDepartment || pickerView != pickerDepartment->pickerView || row >= aryDepartment.size())
        return QString(QLatin1String(""));
    return aryDepartment[row]->strDepartmentName;
}

} // namespace kerav
