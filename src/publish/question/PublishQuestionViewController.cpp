/*
 * Shows the question form and keeps it in step with the model. Each edit goes from a text field
 * into the model, whose changed() signal sets the publish button anew, and the fields are then
 * laid out again by their fitted heights. Once the model reports the question as published, the
 * screen leaves through backForePage(), the same way that guards unsaved text. The widgets exist
 * only after viewDidLoad, so the methods that can run earlier test for them.
 */
#include "publish/question/PublishQuestionViewController.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Views.h"
#include "publish/share/PublishTextView.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"

#include <QScrollArea>
#include <QTextDocument>

namespace kerav {

PublishQuestionViewController::PublishQuestionViewController(QWidget *parent) : CommonViewController(parent)
{
    setIsNeedBackItem(false);
    followModelCalls(&m_model, this);
    connect(&m_model, &PublishQuestionModel::changed, this,
            &PublishQuestionViewController::updatePublishButton);
    connect(&m_model, &ServerModel::sendingChanged, this,
            &PublishQuestionViewController::updatePublishButton);
    connect(&m_model, &ComposerModel::published, this, [this] { backForePage(); });
}

// Runs on both changed() and sendingChanged. The model can signal before viewDidLoad has made the
// button, hence the null check.
void PublishQuestionViewController::updatePublishButton()
{
    // Off until both are written, and while a question is in flight (this
    // one's, or one sent by a composer left meanwhile).
    if (rightBtnItem())
        rightBtnItem()->setEnabled(m_model.canPublish() && !m_model.isSending());
}

void PublishQuestionViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("发问题"));
    const QColor tint = SkinManage::colorNamed(QStringLiteral("Nav_Btn_label_Color"));
    navigationItem()->setLeftBarButtonItem(leftBtnItemWithTitle(QStringLiteral("取消")));
    leftBtnItem()->setTintColor(tint);
    navigationItem()->setRightBarButtonItem(rightBtnItemWithTitle(QStringLiteral("发布")));
    rightBtnItem()->setTintColor(tint);
    // A fresh model has sent no signal yet, so the button's first state is set by hand.
    updatePublishButton();
    const QColor page = SkinManage::colorNamed(QStringLiteral("Page_BK_Color"));
    Views::setBackgroundColor(view(), page);

    m_scrollViewPublish = new QScrollArea(view());
    m_scrollViewPublish->setFrameShape(QFrame::NoFrame);
    m_scrollViewPublish->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollViewPublish->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget() takes ownership. The height of 400 is provisional:
    // layoutFields() sets the real one.
    m_viewContainer = Views::makeView(nullptr, QRectF(0, 0, kScreenWidth, 400), page);
    m_scrollViewPublish->setWidget(m_viewContainer);

    const auto makeField = [this](const QString &name, const QString &placeholder) {
        auto *field = new PublishTextView(m_viewContainer);
        field->setObjectName(name);
        // Pasted text loses its formatting, in keeping with the plain text the model receives.
        field->setAcceptRichText(false);
        field->setPlaceholderText(placeholder);
        // The text starts 12 points in, at the separator's ends, as the
        // share composer's title does.
        field->setSideInset(kFieldInset);
        field->setColors(QStringLiteral("share_text_textColor"),
                         QStringLiteral("share_text_placeholderColor"), QStringLiteral("Function_BK_Color"));
        return field;
    };
    m_txtTitle = makeField(QStringLiteral("txtTitle"), QStringLiteral("请写下你的问题并用问号结尾"));
    m_txtTitle->setRefusesReturn(true);
    m_sepLine = Views::makeView(m_viewContainer, QRectF(),
                                SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    m_txtContent = makeField(QStringLiteral("txtContent"), QStringLiteral("请填写问题相关描述信息"));
    // Connected only now that both fields and the separator exist, since layoutFields() moves all
    // three and checks just the title field for null.
    connect(m_txtTitle, &QTextEdit::textChanged, this, [this] {
        m_model.setTitle(m_txtTitle->toPlainText());
        layoutFields();
    });
    connect(m_txtContent, &QTextEdit::textChanged, this, [this] {
        m_model.setDescription(m_txtContent->toPlainText());
        layoutFields();
    });
    layoutFields();
    m_txtTitle->setFocus();
}

void PublishQuestionViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // The screen before may have hidden the bar, and the cancel and publish buttons sit in it.
    if (NavigationController *nav = navigationController(); nav && nav->isNavigationBarHidden())
        nav->setNavigationBarHidden(false);
}

// Can arrive before viewDidLoad; the scroll area is tested here and the fields in layoutFields().
void PublishQuestionViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (m_scrollViewPublish)
        m_scrollViewPublish->setGeometry(rect());
    layoutFields();
}

void PublishQuestionViewController::layoutFields()
{
    if (!m_txtTitle)
        return;
    const double w = kScreenWidth;
    // Each tuple carries a pointer to the height member, so a new height is kept and serves as the
    // current one in the next pass.
    for (auto [field, height, minimum] : {std::tuple{m_txtTitle, &m_titleHeight, kTitleMinHeight},
                                          std::tuple{m_txtContent, &m_contentHeight, kContentMinHeight}}) {
        // The wrap width comes first, because the number of lines decides the fitted height.
        field->document()->setTextWidth(w - 2 * kFieldInset - 8);
        const double grown = PublishQuestionModel::grownHeight(field->fittingHeight(), *height, minimum);
        if (grown > 0)
            *height = grown;
    }
    // Each part starts from the end of the one above. With a title height of 36 the title spans 10
    // to 54, the line lies at 54 and the description starts at 55. At 200 the description ends at
    // 263, inside a container of 40 + 36 + 200 = 276.
    Views::setFrame(m_txtTitle, QRectF(0, 10, w, m_titleHeight + 8));
    Views::setFrame(m_sepLine, QRectF(12, 18 + m_titleHeight, w - 24, 0.5));
    Views::setFrame(m_txtContent, QRectF(0, 19 + m_titleHeight, w, m_contentHeight + 8));
    m_viewContainer->resize(int(w), int(40 + m_titleHeight + m_contentHeight));
}

// Text counts as edits to lose only while it is neither published nor being sent. If
// mayDropEdits() answers false, the screen stays.
void PublishQuestionViewController::backForePage()
{
    // A question being published is no draft: leaving lets it travel on.
    if (!Common::mayDropEdits(!m_model.isPublished() && !m_model.isBusy() && m_model.hasContent(), this))
        return;
    // A presented screen has to be dismissed; one pushed on a navigation stack is popped instead.
    if (presentingViewController())
        dismissViewController(true);
    else if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

} // namespace kerav
