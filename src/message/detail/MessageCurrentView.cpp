/*
 * Lays out one expanded message as a column: header, title, receivers, body, then the attachment,
 * lottery, vote and schedule blocks, each placed where the one above ends. The body's height comes
 * late, from the web page itself, so a first pass shows its plain text and a later one repeats the
 * layout with the measured height. The fixed labels are made once and reused, while the blocks are
 * dropped and rebuilt on each pass. Model changes and taps inside a block queue such a pass, and
 * heightChanged tells the outside when the total differs. The layout helpers read m_currMessageVo
 * unchecked, so it must be set before they run.
 */
#include "message/detail/MessageCurrentView.h"

#include "core/BusinessCommon.h"
#include "core/CommonDate.h"
#include "core/CommonFile.h"
#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/model/MessageVo.h"
#include "core/skin/SkinManage.h"
#include "message/MessageTexts.h"
#include "message/detail/MessageDetailModel.h"
#include "message/detail/MessageViewKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/views/AvatarLook.h"
#include "ui/web/ContentWebView.h"

#include <QLabel>
#include <QTimer>

namespace kerav {

using namespace MessageViewKit;

namespace {

// The page's height, asked in the app's own script world.
constexpr const char *kMeasureScript =
    "(function(){var b=document.body;return b?Math.max(b.scrollHeight,b.offsetHeight):0;})()";

// A body without a style of its own reads in the app's sans-serif face; at
// night in the skin's title colour (the web page's thin strokes make the
// content grey too faint), its links in the skin's highlight.
QString bodyHtml(const QString &content)
{
    // A rule (the one above an invitation's time and place) in the skin's
    // line colour: the engine's own is an inset with a white edge.
    const QString face = QStringLiteral("<style>body{font-family:sans-serif;}"
                                        "hr{border:0;border-top:1px solid %1;}</style>")
                             .arg(skin("Wire_Frame_Color", QColor(220, 220, 220)).name());
    // The styles stand before the content, so that a rule the body brings itself comes later and
    // wins over them at equal weight.
    if (SkinManage::getCurrentSkin() == SkinManage::kDaySkin)
        return face + content;
    return face +
           QStringLiteral("<style>body{color:%1;}a{color:%2;}</style>")
               .arg(skin("Menu_Title_Color", Qt::lightGray).name(),
                    skin("Tab_Item_Color_H", Qt::cyan).name()) +
           content;
}

QColor grey()
{
    return skin("myjob_Button_title_color", QColor::fromRgbF(0.6, 0.6, 0.6));
}

} // namespace

// Makes the lasting widgets and connects them; positions and the message's texts come with
// initWithMessageVo. Fonts and skin colours are read here once, so a later layout pass does not
// renew them for these widgets.
MessageCurrentView::MessageCurrentView(MessageDetailModel *model, QWidget *parent)
    : QWidget(parent), m_model(model)
{
    setAutoFillBackground(true);
    Views::setBackgroundColor(this, skin("Function_BK_Color", Qt::white));
    viewSingleLine0 = line(this);
    imgViewStar = new ImageView(SkinManage::imageNamed(QStringLiteral("icon_star")), this);
    imgViewHead = new ImageView(this);
    AvatarLook::apply(imgViewHead);
    lblSender = label(this, systemFont(TextH(15)), skin("metting_Tite_color", Qt::black));
    imgViewAttachmentIcon = new ImageView(SkinManage::imageNamed(QStringLiteral("attachment_icon")), this);
    imgViewAttachmentIcon->setContentMode(ImageView::ScaleAspectFit);
    lblAttachmentNum = label(this, systemFont(13), grey());
    lblDateTime = label(this, systemFont(TextH(13)), grey());
    lblDateTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    viewSingleLine1 = line(this);
    lblTitle =
        label(this, systemFont(TextH(14)), skin("message_color", QColor::fromRgbF(0.2, 0.2, 0.2)), true);
    viewSingleLine2 = line(this);
    btnShowDetail = new Button(Button::Custom, this);
    btnShowDetail->setObjectName(QStringLiteral("MessageShowDetail"));
    btnShowDetail->setFont(helvetica(14, true));
    btnShowDetail->setTitleColor(skin("Tab_Item_Color", QColor(60, 140, 220)));
    connect(btnShowDetail, &QAbstractButton::clicked, this, &MessageCurrentView::showDetailReceiverList);
    lblReceiver = label(this, systemFont(14), skin("message_color", QColor::fromRgbF(0.2, 0.2, 0.2)));
    lblReceiver->setObjectName(QStringLiteral("MessageReceiverLine"));
    // The loop goes over the addresses of the members, because it fills in the pointers
    // themselves.
    for (QLabel **detail : {&lblSenderDetail, &lblReceiverDetail, &lblCCDetail, &lblBCCDetail,
                            &lblDateTimeDetail, &lblAttachmentDetail})
        *detail = label(this, systemFont(14), grey(), true);
    lblBCCDetail->setObjectName(QStringLiteral("MessageBCCLine"));
    lblReceiverDetail->setObjectName(QStringLiteral("MessageToLines"));
    viewSingleLine3 = line(this);

    webViewContent = new ContentWebView(this);
    webViewContent->setObjectName(QStringLiteral("MessageBody"));
    webViewContent->setScrollBarsShown(false);
    webViewContent->setPageBackgroundColor(skin("Function_BK_Color", Qt::white));
    // One point is also what MessageBodyHeight reports before a measure, so the page can load
    // while it takes up almost no room.
    Views::setFrame(webViewContent, QRectF(0, 0, 1, 1));
    connect(webViewContent, &ContentWebView::loadFinished, this, &MessageCurrentView::bodyLoaded);
    // The engine takes a while to draw a page: its text shows meanwhile.
    lblBodyText = label(this, systemFont(16), skin("Menu_Title_Color", Qt::black), true);
    lblBodyText->setObjectName(QStringLiteral("MessageBodyText"));
    lblBodyText->hide();
    // A picture that comes after the load changes the body's height.
    connect(webViewContent, &ContentWebView::contentsSizeChanged, this, [this](const QSizeF &size) {
        // Sizes reported before the body has settled are noted but start nothing. Once it has
        // settled, a change from 400 to 650 starts a new measure, while 400 again does not.
        if (m_body.contentsResized(size.height()) == MessageBodyHeight::Step::Measure)
            measureBody();
    });
    connect(webViewContent, &ContentWebView::tapped, this, &MessageCurrentView::handleWebViewImage);
    connect(webViewContent, &ContentWebView::linkClicked, this, &MessageCurrentView::linkRequested);
    // Without a model the view still shows a message; it just gets no layout requests from
    // outside.
    if (model)
        connect(model, &MessageDetailModel::layoutChanged, this, &MessageCurrentView::scheduleRelayout);
}

MessageCurrentView::~MessageCurrentView() = default;

// Returns the full height, or 0 for a null message, before any widget is touched. It serves both
// for a new message and for laying out the current one again, and only a changed body is loaded
// anew. A message altered in place is compared with itself and looks unchanged, so a new body has
// to come in a new MessageVo.
double MessageCurrentView::initWithMessageVo(const std::shared_ptr<MessageVo> &message)
{
    // The same message read again keeps its loaded body unless that changed.
    const bool first = !m_currMessageVo || !message || m_currMessageVo->strID != message->strID ||
                       m_currMessageVo->strHtmlContent != message->strHtmlContent ||
                       m_currMessageVo->nComeFromType != message->nComeFromType;
    // Must stay below the comparison, which needs the message shown so far.
    m_currMessageVo = message;
    if (!message)
        return 0;
    const double s = kScreenWidth;
    Views::setFrame(viewSingleLine0, QRectF(0, 0, s, 0.5));
    layoutHeader();

    Views::setFrame(viewSingleLine1, QRectF(0, 62, s, 0.5));
    lblTitle->setText(message->strTitle);
    const double titleHeight = qMax(textHeight(message->strTitle, lblTitle->font(), s - 20), 17.0);
    Views::setFrame(lblTitle, QRectF(10, 69, s - 20, titleHeight));
    // A title of one line, 17 high, puts the next line at 69 + 17 + 7 = 93.
    double y = 69 + titleHeight + 7;
    Views::setFrame(viewSingleLine2, QRectF(0, y, s, 0.5));
    y = layoutReceivers(y);

    // Comes before the body's height is read, because loading resets that height to 1.
    if (first || !m_bodyLoaded)
        loadBody();
    Views::setFrame(webViewContent, QRectF(0, y + 9, s, m_body.height()));
    double bodyHeight = m_body.height();
    // The plain text stands in until the page is measured. For type 15 the content is an address,
    // which would be no use as text.
    const QString text = message->nComeFromType == 15 || m_body.isMeasured()
                             ? QString()
                             : Common::htmlTextToPlainText(message->strHtmlContent).trimmed();
    lblBodyText->setVisible(!text.isEmpty());
    if (!text.isEmpty()) {
        lblBodyText->setText(text);
        const double textH = textHeight(text, lblBodyText->font(), s - 20);
        Views::setFrame(lblBodyText, QRectF(10, y + 9, s - 20, textH));
        lblBodyText->raise();
        // The larger of the two counts, so the blocks below do not run over the text: a page still
        // at 1 with a text 240 high takes 240.
        bodyHeight = qMax(bodyHeight, textH);
    }
    y += 9 + bodyHeight;

    // Each call needs the y that the one before has moved on, so the order here is the order on
    // screen. A block the message lacks adds 0.
    y += initAttachmentView(y);
    y += initLotteryView(y);
    y += initVoteView(y);
    y += initScheduleView(y);
    for (QWidget *block : {viewAttachmentContainer.data(), viewLotteryContainer.data(),
                           viewVoteContainer.data(), viewScheduleContainer.data()})
        if (block)
            block->show();
    m_height = y + 20;
    // Only the size changes; where the view stands is left to its owner.
    Views::setFrame(this, QRectF(Views::frame(this).topLeft(), QSizeF(s, m_height)));
    return m_height;
}

// Runs the whole layout for the same message, which leaves a loaded body alone. The signal is sent
// only when the total height changed, so a pass that just redraws a row does not disturb the
// surroundings.
void MessageCurrentView::relayout()
{
    const double before = m_height;
    initWithMessageVo(m_currMessageVo);
    if (m_height != before)
        emit heightChanged();
}

// The header has a fixed height: the line below it is at 62 whatever it holds. A missing star or
// attachment mark gets an empty frame instead of being hidden.
void MessageCurrentView::layoutHeader()
{
    const MessageVo &message = *m_currMessageVo;
    const double s = kScreenWidth;
    double headX = 10;
    if (message.bHasStarTag) {
        Views::setFrame(imgViewStar, QRectF(10, 27, 15, 15));
        headX = 30;
    } else {
        Views::setFrame(imgViewStar, QRectF());
    }
    Views::setFrame(imgViewHead, QRectF(headX, 15, 40, 40));
    ImageLoader::shared().loadInto(imgViewHead, QUrl(message.strAuthorHeadImg),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    const QRectF sender(headX + 45, 26, s - 175, 18 * TextH(1));
    lblSender->setText(message.strAuthorName);
    Views::setFrame(lblSender, sender);
    if (message.aryAttachmentList.isEmpty()) {
        Views::setFrame(imgViewAttachmentIcon, QRectF());
        Views::setFrame(lblAttachmentNum, QRectF());
    } else {
        lblAttachmentNum->setText(QString::number(message.aryAttachmentList.size()));
        const double width = textWidth(message.strAuthorName, lblSender->font());
        // The mark follows the name at a gap of 4, or stays at s - 110 when the name is wider than
        // 145. With the name at 55 and 100 wide it stands at 159; at a screen width of 320 a name
        // 150 wide puts it at 210.
        const double x = width > 145 ? s - 110 : sender.left() + width + 4;
        Views::setFrame(imgViewAttachmentIcon, QRectF(x, 28, 15, 13.5));
        Views::setFrame(lblAttachmentNum, QRectF(x + 16.5, 28, 15, 13.5));
    }
    lblDateTime->setText(
        message.strCreateDate.isEmpty()
            ? QString()
            : Common::getDateTimeStrStyle2(message.strCreateDate, QStringLiteral("yyyy-MM-dd HH:mm")));
    Views::setFrame(lblDateTime, QRectF(s - 130, 19, 120, 20));
}

// The star moves things sideways within the header and never changes its height, so the rest of
// the column need not be laid out again.
void MessageCurrentView::updateStarFrame()
{
    if (m_currMessageVo)
        layoutHeader();
}

// Takes the y of the line above and returns the y the body is placed from. Notices, type N, have
// no receiver section and get their y back unchanged. Otherwise bShow chooses between one
// shortened line and the full details.
double MessageCurrentView::layoutReceivers(double y)
{
    const MessageVo &message = *m_currMessageVo;
    const double s = kScreenWidth;
    // The same order as the texts below, which are matched to these labels by index.
    QLabel *details[] = {lblSenderDetail, lblReceiverDetail, lblCCDetail,
                         lblBCCDetail,    lblDateTimeDetail, lblAttachmentDetail};
    const bool notice = message.strMsgType == QLatin1String("N");
    btnShowDetail->setVisible(!notice);
    viewSingleLine3->setVisible(!notice);
    lblReceiver->setVisible(!notice && !bShow);
    for (QLabel *detail : details)
        detail->setVisible(!notice && bShow);
    if (notice)
        return y;
    Views::setFrame(btnShowDetail, QRectF(s - 80, y + 4, 80, 27));
    btnShowDetail->setTitle(bShow ? QStringLiteral("隐藏详情") : QStringLiteral("显示详情"));
    if (!bShow) {
        const QString text = MessageTexts::receiverLine(message);
        lblReceiver->setText(lblReceiver->fontMetrics().elidedText(text, Qt::ElideRight, int(s - 80)));
        Views::setFrame(lblReceiver, QRectF(10, y + 10, s - 80, 16));
        y += 27;
    } else {
        const bool sender = MessageDetailModel::isSender(message);
        const QString texts[] = {
            QStringLiteral("发件人：%1").arg(message.strAuthorName),
            BusinessCommon::getReceiverListString(message.aryReceiverList, QStringLiteral("T")),
            BusinessCommon::getReceiverListString(message.aryCCList, QStringLiteral("C")),
            // Blind copies are for the sender's eyes only.
            sender ? BusinessCommon::getReceiverListString(message.aryBCCList, QStringLiteral("B"))
                   : QString(),
            QStringLiteral("时　间：%1").arg(Common::getDateTimeAndNoSecond(message.strCreateDate)),
            BusinessCommon::getAttachmentListString(message.aryAttachmentList),
        };
        double top = y + 10;
        for (int i = 0; i < 6; ++i) {
            QLabel *detail = details[i];
            detail->setText(texts[i]);
            if (texts[i].isEmpty()) {
                // The loop above has made all six labels visible, so an empty one is hidden again
                // here. It takes no height either, and the next line moves up into its place.
                detail->hide();
                Views::setFrame(detail, QRectF());
                continue;
            }
            // The first line stops short of the button beside it.
            const double w = top < y + 31 ? s - 90 : s - 20;
            const double h = qMax(16.0, textHeight(texts[i], detail->font(), w));
            Views::setFrame(detail, QRectF(10, top, w, h));
            top += h + 5;
        }
        y = top + 5;
    }
    Views::setFrame(viewSingleLine3, QRectF(0, y + 4, s, 0.5));
    return y;
}

// The layout can run at once here: this button is one of the lasting widgets and is not deleted by
// it.
void MessageCurrentView::showDetailReceiverList()
{
    bShow = !bShow;
    relayout();
}

void MessageCurrentView::loadBody()
{
    // Set when the load starts, not when it ends, so layout passes in between do not start it
    // again.
    m_bodyLoaded = true;
    // Forgets the last body's height and tries before the new content goes in, so the page is
    // measured from the start.
    m_body.reset();
    const MessageVo &message = *m_currMessageVo;
    // A work order's body is its page's address, a page of its own; any
    // other body is the app's content only.
    webViewContent->setContentOnly(message.nComeFromType != 15);
    if (message.nComeFromType == 15) {
        const QUrl url(message.strHtmlContent.text().trimmed());
        // Content that is no web address gives an empty page, which also clears the body of the
        // message shown before.
        if (ContentWebView::isWebAddress(url))
            webViewContent->load(url);
        else
            webViewContent->setHtml(QString());
        return;
    }
    webViewContent->setHtml(bodyHtml(message.strHtmlContent));
}

// Runs at the end of a load, failed ones included. A body whose height has already settled is not
// measured again from here.
void MessageCurrentView::bodyLoaded(bool ok)
{
    // A work order's page is the order's own: at night it takes the card's
    // colours as every other page the app shows.
    if (ok && m_currMessageVo && m_currMessageVo->nComeFromType == 15)
        webViewContent->followNightSkin(QStringLiteral("Function_BK_Color"));
    // A page that failed still shows (the engine's error page): it takes
    // its height like any other, so the body never stays a strip.
    if (m_body.loadFinished() == MessageBodyHeight::Step::Measure)
        measureBody();
}

// Asks the page for its height and acts on the answer, which arrives later through the callback.
// The view may be gone by then, hence the guarded pointer here and again in the timer.
void MessageCurrentView::measureBody()
{
    QPointer<MessageCurrentView> self(this);
    webViewContent->runJavaScript(QString::fromLatin1(kMeasureScript), ContentWebView::World::App,
                                  [self](const QVariant &value) {
                                      if (!self)
                                          return;
                                      // An answer that is no number turns into 0 and counts as a
                                      // failed try. With 0 each time it asks again after 100 ms,
                                      // twice, and gives up at the third answer. A height of 2 or
                                      // more ends the tries and lays the view out with it.
                                      switch (self->m_body.measured(value.toDouble())) {
                                      case MessageBodyHeight::Step::Relayout:
                                          self->relayout();
                                          break;
                                      case MessageBodyHeight::Step::Measure:
                                          // Not rendered yet: ask again a little later.
                                          QTimer::singleShot(100, self, [self] {
                                              if (self)
                                                  self->measureBody();
                                          });
                                          break;
                                      case MessageBodyHeight::Step::Settled:
                                          break;
                                      }
                                  });
}

// Looks up the element under the tap. Its img-max attribute goes first and is passed on as
// written; without one the element's src is used. Plain text has neither, gives an empty string
// and sends no request.
void MessageCurrentView::handleWebViewImage(const QPointF &position)
{
    // A drag over the body is the thread's and never reaches here (the drag
    // arbiter takes it).
    const QString script =
        QStringLiteral("(function(){var e=document.elementFromPoint(%1,%2);if(!e)return '';"
                       "var m=e.getAttribute('img-max');if(m)return String(m);"
                       "return e.src?String(e.src):'';})()")
            .arg(position.x())
            .arg(position.y());
    QPointer<MessageCurrentView> self(this);
    webViewContent->runJavaScript(script, ContentWebView::World::App, [self](const QVariant &value) {
        const QString address = value.toString();
        if (self && !address.isEmpty())
            emit self->pictureRequested(address);
    });
}

void MessageCurrentView::dropContainer(QPointer<QWidget> &slot)
{
    // A block may be rebuilt from a tap on one of its own buttons.
    if (slot) {
        // Deletion waits for the event loop, so without the hide the old block would still show
        // beside its successor for a moment.
        slot->hide();
        slot->deleteLater();
    }
    // Cleared at once, although the widget still exists, so that container can put the new block
    // in the slot.
    slot = nullptr;
}

// Queues the pass instead of running it, so that the click handler that asked for it has returned
// before its block is dropped. A queued call is discarded if the view is deleted first.
void MessageCurrentView::scheduleRelayout()
{
    QMetaObject::invokeMethod(this, &MessageCurrentView::relayout, Qt::QueuedConnection);
}

// Replaces the block in the slot with an empty one at y. Its height stays 0 until the caller has
// filled it and sets the final frame.
QWidget *MessageCurrentView::container(QPointer<QWidget> &slot, double y)
{
    dropContainer(slot);
    slot = new QWidget(this);
    // Shown once filled (see initWithMessageVo): children made after their
    // parent is shown would stay hidden.
    Views::setFrame(slot, QRectF(0, y, kScreenWidth, 0));
    return slot;
}

// Builds one card per attachment and returns the height, or drops the block and returns 0 when
// there are none.
double MessageCurrentView::initAttachmentView(double y)
{
    const MessageVo &message = *m_currMessageVo;
    if (message.aryAttachmentList.isEmpty()) {
        dropContainer(viewAttachmentContainer);
        return 0;
    }
    QWidget *box = container(viewAttachmentContainer, y);
    box->setObjectName(QStringLiteral("MessageAttachments"));
    const double s = kScreenWidth;
    double top = 0;
    for (int i = 0; i < message.aryAttachmentList.size(); ++i) {
        const auto attachment = message.aryAttachmentList.at(i);
        // A gap of 10 goes before each card of 47. Two attachments bring top to 114, and with the
        // 15 below them the block is 129 high.
        top += 10;
        Views::makeView(box, QRectF(10, top, s - 20, 47), skin("Page_BK_Color", QColor(239, 239, 244)));
        auto *icon = new ImageView(
            SkinManage::imageNamed(Common::getFileIconImageByName(attachment->strAttachmentName)), box);
        icon->setContentMode(ImageView::ScaleAspectFit);
        Views::setFrame(icon, QRectF(20, top + 7.5, 32, 32));
        QLabel *name = label(box, helvetica(14), skin("message_color", QColor(50, 50, 50)));
        // Cut in the middle, so that a long name keeps its ending and with it the file type.
        name->setText(
            name->fontMetrics().elidedText(attachment->strAttachmentName, Qt::ElideMiddle, int(s - 110)));
        Views::setFrame(name, QRectF(60, top + 6, s - 110, 18));
        QLabel *size = label(box, helvetica(12), grey());
        size->setObjectName(QStringLiteral("MessageAttachmentSize"));
        size->setText(MessageTexts::attachmentSize(attachment->lAttachmentSize));
        Views::setFrame(size, QRectF(60, top + 26, s - 110, 15));
        auto *arrow = new ImageView(SkinManage::imageNamed(QStringLiteral("cell_right_arrow")), box);
        arrow->setContentMode(ImageView::ScaleAspectFit);
        Views::setFrame(arrow, QRectF(s - 35, top + 16, 15, 15));
        // Made last, so it lies over the whole card and takes the taps. The view just reports the
        // attachment and leaves opening it to the receiver of the signal.
        Button *open = Utils::getTransparentButton(
            QRectF(10, top, s - 20, 47), this, [this, attachment] { emit attachmentRequested(attachment); });
        open->setParent(box);
        // Qt hides a widget when it moves to another parent, so it has to be shown again.
        open->show();
        top += 47;
    }
    const double height = top + 15;
    Views::setFrame(box, QRectF(0, y, s, height));
    return height;
}

} // namespace kerav
