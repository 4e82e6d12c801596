/*
 * Lets the user edit a share title and hands it to the delegate when it is taken. Typing goes from
 * the text view through textEdited into m_model, and the model's changed signal leads to render,
 * which writes text, counter and button state back to the views. The model is the one source of
 * the text, so setText works before the views exist and viewDidLoad catches up by calling render.
 * Leaving by backForePage compares the model with m_openedText, while righBarClick delivers the
 * title first and leaves without that question.
 */
#include "publish/share/EditTitleViewController.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Views.h"
#include "publish/share/PublishTextView.h"
#include "ui/alerts/CommonAlerts.h"

#include <QSignalBlocker>
#include <QTextCursor>
#include <QTimer>

namespace kerav {

EditTitleViewController::EditTitleViewController(QWidget *parent) : CommonViewController(parent)
{
    connect(&m_model, &EditTitleModel::changed, this, &EditTitleViewController::render);
}

void EditTitleViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("编辑标题"));
    navigationItem()->setRightBarButtonItem(rightBtnItemWithTitle(QStringLiteral("完成")));
    rightBtnItem()->setEnabled(false);
    Views::setBackgroundColor(view(), SkinManage::colorNamed(QStringLiteral("All_textField_bg_color")));

    m_txtViewTitle = new PublishTextView(view());
    m_txtViewTitle->setObjectName(QStringLiteral("txtViewTitle"));
    m_txtViewTitle->setRefusesReturn(true);
    m_txtViewTitle->setAcceptRichText(false);
    m_txtViewTitle->setPlaceholderText(QStringLiteral("标题（必填）"));
    m_txtViewTitle->setColors(QStringLiteral("share_text_textColor"),
                              QStringLiteral("share_text_placeholderColor"),
                              QStringLiteral("All_textField_bg_color"));
    Views::setFrame(m_txtViewTitle, QRectF(8, 8, kScreenWidth - 16, kMinFieldHeight));
    connect(m_txtViewTitle, &QTextEdit::textChanged, this, &EditTitleViewController::textEdited);

    m_lblTitleCount = new Label(view());
    m_lblTitleCount->setObjectName(QStringLiteral("lblTitleCount"));
    m_lblTitleCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = m_lblTitleCount->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("share_text_textColor")));
    m_lblTitleCount->setPalette(palette);
    render();
}

void EditTitleViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // The keys go to the title from the start of the slide in (once the
    // screen is shown, in this turn): what is typed at once is not lost to
    // the screen below.
    QTimer::singleShot(0, m_txtViewTitle, [title = m_txtViewTitle] { title->setFocus(); });
}

void EditTitleViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    m_txtViewTitle->setFocus();
}

void EditTitleViewController::viewDidDisappear(bool animated)
{
    CommonViewController::viewDidDisappear(animated);
    m_txtViewTitle->clearFocus();
}

void EditTitleViewController::setText(const QString &text)
{
    m_model.setText(text);
    // The baseline is read back from the model, not taken from the argument, so it is compared
    // later with text that went through the same setter.
    m_openedText = m_model.text();
}

void EditTitleViewController::backForePage()
{
    // A title changed and not taken by "完成" is asked about before it goes.
    if (!Common::mayDropEdits(m_model.text() != m_openedText, this))
        return;
    CommonViewController::backForePage();
}

void EditTitleViewController::textEdited()
{
    m_model.setText(m_txtViewTitle->toPlainText());
}

void EditTitleViewController::render()
{
    // setText may change the model before viewDidLoad has built the views; there is nothing to
    // draw then.
    if (!m_txtViewTitle)
        return;
    // While the user types, field and model usually agree and the field is left alone, since
    // setPlainText would reset the cursor and the undo history. When they differ, the blocker
    // keeps this write from coming back through textEdited.
    if (m_txtViewTitle->toPlainText() != m_model.text()) {
        const QSignalBlocker blocker(m_txtViewTitle);
        m_txtViewTitle->setPlainText(m_model.text());
        m_txtViewTitle->moveCursor(QTextCursor::End);
    }
    m_lblTitleCount->setText(m_model.counterText());
    rightBtnItem()->setEnabled(m_model.canFinish());
    adjustHeight();
}

void EditTitleViewController::adjustHeight()
{
    const double fitted = m_txtViewTitle->fittingHeight();
    QRectF frame = Views::frame(m_txtViewTitle);
    // The field grows with its text but never drops below kMinFieldHeight: a fitted height of 70
    // gives 70, one of 40 gives 52. Differences up to 0.01 count as rounding and keep the present
    // height.
    if (fitted > kMinFieldHeight && qAbs(fitted - frame.height()) > 0.01)
        frame.setHeight(fitted);
    else if (fitted <= kMinFieldHeight)
        frame.setHeight(kMinFieldHeight);
    Views::setFrame(m_txtViewTitle, frame);
    Views::setFrame(m_lblTitleCount, QRectF(12, frame.bottom() + 4, kScreenWidth - 24, 20));
}

void EditTitleViewController::righBarClick()
{
    if (!m_model.canFinish())
        return;
    const QString title = m_model.text();
    if (delegate)
        delegate->completedEditShareTitle(title);
    // Calls the base version directly, because this class's own backForePage would ask about
    // dropping a title that has just been handed over.
    CommonViewController::backForePage();
}

} // namespace kerav
