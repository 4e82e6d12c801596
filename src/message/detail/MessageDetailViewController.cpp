/*
 * Shows a thread of messages as a vertical stack and offers star, reply or forward, and delete for
 * the current one. The model does the loading and sending, and its signals come back here to
 * rebuild the stack, switch the star, enable the bar's buttons, show the draw's disk or leave the
 * screen. viewDidLoad builds the frame and then starts the load, so setMessage has to come before
 * it. A threadChanged rebuilds the stack in initMiddleView, while a mere change of height only
 * moves the views in updateMsgListFrame. Both use m_stack for the order, and currentView finds the
 * expanded view through m_views.
 */
#include "message/detail/MessageDetailViewController.h"

#include "core/Globals.h"
#include "core/model/AttachmentVo.h"
#include "core/model/FileVo.h"
#include "core/model/MessageVo.h"
#include "core/skin/SkinManage.h"
#include "message/MessageNotices.h"
#include "message/detail/DrawLotteryView.h"
#include "message/detail/MessageCurrentView.h"
#include "message/detail/MessageDetailModel.h"
#include "message/detail/MessageListView.h"
#include "message/detail/MessageViewKit.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/files/FileBrowserViewController.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/photo/WebPhotoDataSource.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/Routes.h"
#include "ui/views/DimmingLayer.h"
#include "ui/web/ContentWebView.h"
#include "ui/web/FullScreenWebViewController.h"

#include <QDir>

namespace kerav {

using namespace MessageViewKit;

namespace {

// Height of the button bar, and also what the scroll view gives up for it when the message is not
// a notice.
constexpr double kBottomHeight = 50;

} // namespace

MessageDetailViewController::MessageDetailViewController(QWidget *parent)
    : QNavigationViewController(parent), m_model(new MessageDetailModel(this))
{
    setHidesBottomBarWhenPushed(true);
    followModelCallsSmall(m_model, this);
    // These connections exist before viewDidLoad has built any view, so the slots they reach check
    // their widgets for null first.
    connect(m_model, &MessageDetailModel::threadChanged, this, &MessageDetailViewController::initMiddleView);
    connect(m_model, &MessageDetailModel::starChanged, this, &MessageDetailViewController::renderStar);
    connect(m_model, &MessageDetailModel::actionsEnabledChanged, this,
            &MessageDetailViewController::renderActions);
    connect(m_model, &MessageDetailModel::readMarked, this, &MessageDetailViewController::messageRead);
    // The draw's waiting is its turning disk (its one send, under no overlay).
    connect(m_model, &MessageDetailModel::sendingChanged, this, &MessageDetailViewController::showDisk);
    // The calendar here is a folder of files: the user is told where the
    // accepted invitation went.
    NotificationCenter::defaultCenter().addObserver(
        MessageNotices::kSaveCalendarEvent, this, [](const Notification &notice) {
            // The notice carries the path of the calendar file as its object. An empty path shows
            // no tip.
            if (const QString path = notice.object.toString(); !path.isEmpty())
                Common::tipAlert(calendarSavedText(path));
        });
    // The signal goes out before the pop, so a listener hears of the deletion before the screen
    // leaves the stack. Without a navigation controller only the signal is sent.
    connect(m_model, &MessageDetailModel::deleted, this, [this](const std::shared_ptr<MessageVo> &message) {
        emit messageDeleted(message);
        if (navigationController())
            navigationController()->popViewController(true);
    });
}

MessageDetailViewController::~MessageDetailViewController() = default;

QString MessageDetailViewController::calendarSavedText(const QString &path)
{
    return QStringLiteral("已加入日历，日历文件：%1").arg(QDir::toNativeSeparators(path));
}

void MessageDetailViewController::setMessage(const std::shared_ptr<MessageVo> &message)
{
    m_model->setMessage(message);
}

DrawLotteryView *MessageDetailViewController::drawLotteryView() const
{
    return m_disk;
}

// Answers null when there is no current message, when its id has no view, or when that view is
// still the folded one. The last case tells initMiddleView that an expanded view has to be made.
MessageCurrentView *MessageDetailViewController::currentView() const
{
    const auto current = m_model->current();
    return current ? qobject_cast<MessageCurrentView *>(m_views.value(current->strID).data()) : nullptr;
}

void MessageDetailViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    Views::setBackgroundColor(this, skin("Function_BK_Color", Qt::white));
    const double w = kScreenWidth;
    const double top = NAV_BAR_HEIGHT;
    const bool notice = m_model->isNotice();
    m_scrollView = new ScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("MessageThread"));
    Views::setBackgroundColor(m_scrollView, skin("Page_BK_Color", QColor(239, 239, 244)));
    // On a screen 800 high with a navigation bar of 64, the thread gets 800 - 64 - 50 = 686, or
    // 736 for a notice, which has no bar below.
    Views::setFrame(m_scrollView, QRectF(0, top, w, kScreenHeight - top - (notice ? 0 : kBottomHeight)));

    viewBottom = Views::makeView(this, QRectF(0, kScreenHeight - kBottomHeight, w, kBottomHeight),
                                 skin("Function_BK_Color", Qt::white));
    auto *tabLine = new ImageView(SkinManage::imageNamed(QStringLiteral("tab_line")), viewBottom);
    Views::setFrame(tabLine, QRectF(0, 0, w, 1.5));
    const double third = std::floor(w / 3);
    // Each row ties a member to its image, object name and slot. The loop stores the new button
    // through the pointer to the member, so renderStar and renderActions can reach it later.
    const struct
    {
        Button **button;
        const char *image;
        const char *name;
        void (MessageDetailViewController::*action)();
    } buttons[] = {{&btnStar, "tab_star", "MessageStar", &MessageDetailViewController::clickStar},
                   {&btnForward, "tab_reply_forward", "MessageReplyForward",
                    &MessageDetailViewController::clickReplyForward},
                   {&btnDelete, "tab_delete", "MessageDelete", &MessageDetailViewController::clickDelete}};
    for (int i = 0; i < 3; ++i) {
        auto *button = new Button(Button::Custom, viewBottom);
        button->setObjectName(QString::fromLatin1(buttons[i].name));
        button->setImage(SkinManage::imageNamed(QString::fromLatin1(buttons[i].image)));
        // The last button takes what rounding down left over: a width of 400 gives 133, 133 and
        // 134, so no gap stays at the right edge. The top 1.5 is left to the tab line.
        Views::setFrame(button, QRectF(third * i, 1.5, i == 2 ? w - 2 * third : third, kBottomHeight - 1.5));
        connect(button, &QAbstractButton::clicked, this, buttons[i].action);
        *buttons[i].button = button;
        if (i > 0)
            Views::setFrame(line(viewBottom), QRectF(third * i, 15, 0.5, 20));
    }
    btnStar->setImage(SkinManage::imageNamed(QStringLiteral("tab_star_h")), Button::Highlighted);
    // For a notice the bar is built but hidden, so the rest of the class need not care which kind
    // of message it shows.
    viewBottom->setVisible(!notice);
    setTopNavBarTitle(m_model->current() ? m_model->current()->strTitle : QString());
    // The load comes last because initMiddleView returns at once while there is no scroll view,
    // and a thread arriving earlier would not be drawn.
    m_model->load();
}

void MessageDetailViewController::viewDidAppear(bool animated)
{
    QNavigationViewController::viewDidAppear(animated);
    // A sent reply shows in its thread at once.
    if (m_reloadOnReturn) {
        // Cleared before the load, so one return reads the thread once. Coming back from a file or
        // a picture leaves the flag unset, and the thread keeps its place.
        m_reloadOnReturn = false;
        m_model->load();
    }
}

void MessageDetailViewController::initMiddleView()
{
    if (!m_scrollView)
        return;
    const auto current = m_model->current();
    setTopNavBarTitle(current ? current->strTitle : QString());
    // The message shown stays when its thread comes again (after a reply):
    // its body is neither loaded nor measured anew.
    QPointer<MessageCurrentView> kept = currentView();
    // The old views vanish at once but are deleted only from the event loop, which keeps a folded
    // view alive if the rebuild runs inside its own tap signal.
    for (const QPointer<QWidget> &view : std::as_const(m_stack)) {
        if (view && view != kept) {
            view->hide();
            view->deleteLater();
        }
    }
    // Emptied only after currentView has looked up the view to keep, since that lookup reads
    // m_views.
    m_stack.clear();
    m_views.clear();
    if (!m_content)
        m_content = new QWidget(m_scrollView->contentView());
    const double w = kScreenWidth;
    double y = 10;
    // Where the thread scrolls to if the current message is not found in it.
    double target = 10;
    for (const auto &message : m_model->thread()) {
        QWidget *view = nullptr;
        double height = 0;
        // Compared by id, not by pointer, so a thread read again with new message objects still
        // finds its current one.
        if (current && message->strID == current->strID) {
            MessageCurrentView *expanded = kept;
            if (!expanded) {
                // The signals are connected only when the view is made. A kept view already has
                // them, and connecting again would run each slot twice per signal.
                expanded = new MessageCurrentView(m_model, m_content);
                connect(expanded, &MessageCurrentView::heightChanged, this,
                        &MessageDetailViewController::updateMsgListFrame);
                connect(expanded, &MessageCurrentView::attachmentRequested, this,
                        &MessageDetailViewController::openAttachment);
                connect(expanded, &MessageCurrentView::linkRequested, this,
                        &MessageDetailViewController::openLink);
                connect(expanded, &MessageCurrentView::pictureRequested, this,
                        &MessageDetailViewController::openPicture);
            }
            // Marks the kept view as placed, or the check after the loop would remove it from the
            // screen.
            kept = nullptr;
            height = expanded->initWithMessageVo(message);
            // Stops 10 above the view so the gap stays visible. After one folded view 180 high, y
            // is 10 + 180 + 10 = 200 and the target 190.
            target = y - 10;
            view = expanded;
        } else {
            auto *folded = new MessageListView(m_content);
            // The tap goes straight to the model. Nothing is expanded here; the stack changes when
            // threadChanged arrives.
            connect(folded, &MessageListView::tapped, m_model, &MessageDetailModel::makeCurrent);
            height = folded->initWithMessageVo(message);
            view = folded;
        }
        // Only the position is cut to whole pixels. y keeps its fraction, so the rounding does not
        // add up down the stack.
        view->move(0, int(y));
        // A child added to a parent that is already visible stays hidden until it is shown.
        view->show();
        m_stack << view;
        m_views.insert(message->strID, view);
        y += height + 10;
    }
    // Kept but no longer in the thread.
    if (kept) {
        kept->hide();
        kept->deleteLater();
    }
    Views::setFrame(m_content, QRectF(0, 0, w, y));
    m_content->show();
    // The extra 260 below the stack lets the last messages scroll further up: a stack of 500 gives
    // a content height of 760.
    m_scrollView->setContentSize(QSizeF(w, y + 260));
    m_scrollView->setContentOffset(QPointF(0, target), true);
}

// Runs when the expanded view reports a new height. It uses the same gaps and the same extra 260
// as initMiddleView but leaves the scroll offset alone, so the reader is not moved.
void MessageDetailViewController::updateMsgListFrame()
{
    // The views keep their order; each goes below the one before it.
    double y = 10;
    for (const QPointer<QWidget> &view : std::as_const(m_stack)) {
        // A view that is already gone takes up neither height nor gap.
        if (!view)
            continue;
        view->move(0, int(y));
        // The widget's height is a whole number, while a folded view keeps its exact height as a
        // double. Asking the view gives the same sums as initMiddleView.
        double height = view->height();
        if (auto *expanded = qobject_cast<MessageCurrentView *>(view.data()))
            height = expanded->viewHeight();
        else if (auto *folded = qobject_cast<MessageListView *>(view.data()))
            height = folded->viewHeight();
        y += height + 10;
    }
    if (m_content)
        Views::setFrame(m_content, QRectF(0, 0, kScreenWidth, y));
    if (m_scrollView)
        m_scrollView->setContentSize(QSizeF(kScreenWidth, y + 260));
}

// The star shows both in the bar and in the expanded view, so both are brought up to date. Either
// may not exist yet.
void MessageDetailViewController::renderStar(bool starred)
{
    if (btnStar)
        btnStar->setImage(
            SkinManage::imageNamed(starred ? QStringLiteral("tab_star_h") : QStringLiteral("tab_star")));
    if (MessageCurrentView *view = currentView())
        view->updateStarFrame();
}

void MessageDetailViewController::renderActions(bool enabled)
{
    for (Button *button : {btnStar, btnForward, btnDelete})
        if (button)
            button->setEnabled(enabled);
}

void MessageDetailViewController::clickStar()
{
    // The image is not touched here; renderStar changes it once the model emits starChanged.
    m_model->toggleStar();
}

void MessageDetailViewController::clickReplyForward()
{
    // Asked again although renderActions disables the button, because the method is public and can
    // be called without it.
    if (!m_model->actionsEnabled())
        return;
    // The order of the titles matters: the index of the tapped one, 1 for reply and 2 for forward,
    // is handed unchanged to publishMessage. Any other index ends without an action.
    auto *sheet = new AlertView(QString(), QString(), nullptr, QStringLiteral("取消"),
                                {QStringLiteral("回复"), QStringLiteral("转发")});
    sheet->setObjectName(QStringLiteral("MessageReplySheet"));
    QPointer<MessageDetailViewController> self(this);
    connect(sheet, &AlertView::clickedButtonAtIndex, this, [self](int index) {
        if (!self || (index != 1 && index != 2))
            return;
        // The current message is read at the tap, not when the sheet opened.
        ViewController *compose = Routes::publishMessage(index, self->m_model->current());
        if (!compose)
            return;
        // Set only once there is a screen to present, so a failed route causes no reload later.
        self->m_reloadOnReturn = true;
        CommonNavigationController::presentWithoutBar(self, compose);
    });
    sheet->show(window());
}

void MessageDetailViewController::clickDelete()
{
    if (!m_model->actionsEnabled())
        return;
    // A yes only starts the deletion. The screen closes when the model emits deleted, so it stays
    // open until then.
    if (Common::ask(QStringLiteral("你确认要删除该消息？"), this))
        m_model->deleteCurrent();
}

void MessageDetailViewController::openLink(const QUrl &url)
{
    if (url.isEmpty())
        return;
    // The phone check comes first because a true answer ends the matter here; the web check sees
    // only the links that are left.
    if (Common::askToCall(url, this))
        return;
    // Only the web opens from a message body.
    if (!ContentWebView::isWebAddress(url) || !navigationController())
        return;
    auto *page = new FullScreenWebViewController;
    page->setUrlFile(url);
    navigationController()->pushViewController(page, true);
}

void MessageDetailViewController::openAttachment(const std::shared_ptr<AttachmentVo> &attachment)
{
    if (!attachment || !navigationController())
        return;
    // The file browser works on a FileVo, so the attachment's id, name, address and size are
    // carried over into a new one.
    auto file = std::make_shared<FileVo>();
    file->strID = attachment->strID;
    file->strName = attachment->strAttachmentName;
    file->strFileURL = attachment->strAttachmentURL;
    // A negative size becomes 0 before the conversion, as -1 turned into a quint64 would read as
    // 18446744073709551615 bytes.
    file->lFileSize = quint64(qMax<qint64>(0, attachment->lAttachmentSize));
    auto *browser = new FileBrowserViewController;
    browser->setM_fileVo(file);
    navigationController()->pushViewController(browser, true);
}

void MessageDetailViewController::openPicture(const QString &address)
{
    if (address.isEmpty() || !navigationController())
        return;
    // The pager gets a list of one picture, whose row holds the same address twice, and starts at
    // index 0.
    auto *viewer = new PhotoPagerViewController(
        std::make_shared<WebPhotoDataSource>(QList<QVariantList>{QVariantList{address, address}}), 0);
    viewer->setBShowToolBarBtn(false);
    navigationController()->pushViewController(viewer, true);
}

// Follows the model's sendingChanged. m_disk doubles as the mark that a disk is up, so a second
// true adds no second layer.
void MessageDetailViewController::showDisk(bool shown)
{
    if (!shown) {
        // The disk goes with the layer that dims the thread under it.
        if (QWidget *layer = m_disk ? m_disk->parentWidget() : nullptr) {
            layer->hide();
            layer->deleteLater();
        }
        // Cleared at once because the layer lives on until the event loop deletes it. Otherwise a
        // new send in between would find the old disk and show none.
        m_disk = nullptr;
        return;
    }
    if (m_disk)
        return;
    auto *layer = new DimmingLayer(this);
    // The layer has to be the disk's parent: hiding finds it through parentWidget, and deleting it
    // deletes the disk too.
    m_disk = new DrawLotteryView(QRectF(layer->centredOnWindow(QSize(int(kScreenWidth), 320))), layer);
    layer->show();
    layer->raise();
    m_disk->drawLotteryAction();
}

} // namespace kerav
