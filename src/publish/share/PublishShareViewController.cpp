/*
 * Shows a share or vote share being composed and leads to the editor for each part. A click on the
 * header or a table row opens an editor through push; the editor answers through a delegate
 * method, which stores the result in m_model. The model's changed signal then runs render, which
 * redraws title and body, sizes the header and reloads the rows. rowAt decides which row a section
 * stands for, and the table methods build on it. Leaving goes through backButtonClicked, both for
 * the user and after a successful publish.
 */
#include "publish/share/PublishShareViewController.h"

#include "core/Globals.h"
#include "core/model/VoteVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "publish/PublishFolder.h"
#include "publish/share/BodyDocument.h"
#include "publish/share/PublicATCell.h"
#include "publish/share/PublicTagVoteCell.h"
#include "publish/share/PublishTextView.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/faces/InlinePictureHandler.h"
#include "ui/screens/Routes.h"

#include <QMouseEvent>
#include <QTextDocument>

namespace kerav {

namespace {
constexpr double kTitleHeight = 50;
const QString kBodyPlaceholder = QStringLiteral("分享新鲜事...(必填)");
const QString kTitlePlaceholder = QStringLiteral("分享新鲜事...");

void setTextColor(QLabel *label, const QString &key)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(key));
    label->setPalette(palette);
}
} // namespace

PublishShareViewController::PublishShareViewController(QWidget *parent) : CommonViewController(parent)
{
    // The left item is set to "取消" in viewDidLoad, so the usual back item isn't wanted.
    setIsNeedBackItem(false);
    followModelCalls(&m_model, this);
    // "发布" stays off while a share is in flight (this one's, or one sent
    // by a composer left meanwhile).
    connect(&m_model, &ServerModel::sendingChanged, this, [this](bool publishing) {
        // The signal may come before viewDidLoad has created the item. viewDidLoad reads
        // isSending() itself to make up for a change missed that way.
        if (rightBtnItem())
            rightBtnItem()->setEnabled(!publishing);
    });
    // Leaves by the same path as the user; once isPublished() is true, backButtonClicked has
    // nothing to ask about.
    connect(&m_model, &ComposerModel::published, this, [this] { backButtonClicked(); });
}

PublishShareViewController::~PublishShareViewController()
{
    // The body editor is marked as kept by its owner, so it is deleted here. If it has already
    // gone, the pointer is null and the delete does nothing.
    delete m_bodyEditor.data();
}

void PublishShareViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(m_model.screenTitle());
    const QColor tint = SkinManage::colorNamed(QStringLiteral("Nav_Btn_label_Color"));
    navigationItem()->setLeftBarButtonItem(leftBtnItemWithTitle(QStringLiteral("取消")));
    leftBtnItem()->setTintColor(tint);
    navigationItem()->setRightBarButtonItem(rightBtnItemWithTitle(QStringLiteral("发布")));
    rightBtnItem()->setTintColor(tint);
    rightBtnItem()->setEnabled(!m_model.isSending());
    Views::setBackgroundColor(view(), SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));

    m_tableViewPublic = new TableView(TableView::Plain, view());
    m_tableViewPublic->setObjectName(QStringLiteral("tableViewPublic"));
    m_tableViewPublic->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    m_tableViewPublic->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    m_tableViewPublic->setDataSource(this);
    m_tableViewPublic->setDelegate(this);

    const QColor function = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
    const QColor wire = SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color"));
    m_tableHeaderView = Views::makeView(nullptr, QRectF(0, 0, kScreenWidth, kMinHeaderHeight), function);
    m_lblTitle = new Label(m_tableHeaderView);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont font = m_lblTitle->font();
    font.setPixelSize(16);
    font.setBold(true);
    m_lblTitle->setFont(font);
    // A plain label has no click signal, so eventFilter watches for the mouse release.
    m_lblTitle->installEventFilter(this);
    Views::setFrame(m_lblTitle, QRectF(12, 0, kScreenWidth - 24, kTitleHeight));
    m_sepLine1 = Views::makeView(m_tableHeaderView, QRectF(12, kTitleHeight, kScreenWidth - 24, 0.5), wire);
    m_txtViewContent = new PublishTextView(m_tableHeaderView);
    m_txtViewContent->setObjectName(QStringLiteral("txtViewContent"));
    m_txtViewContent->setReadOnly(true);
    m_txtViewContent->setColors(QStringLiteral("share_text_textColor"),
                                QStringLiteral("share_text_placeholderColor"),
                                QStringLiteral("Function_BK_Color"));
    // In a scrolling text widget the mouse events arrive at the viewport, not at the widget
    // itself, so the filter and the cursor are set there.
    m_txtViewContent->viewport()->installEventFilter(this);
    m_txtViewContent->viewport()->setCursor(Qt::PointingHandCursor);
    m_sepLine2 = Views::makeView(m_tableHeaderView, QRectF(), wire);
    m_tableViewPublic->setTableHeaderView(m_tableHeaderView);
    // Connected only once all header views exist. The direct render that follows shows whatever
    // the model was given before the screen loaded.
    connect(&m_model, &PublishShareModel::changed, this, &PublishShareViewController::render);
    render();
}

void PublishShareViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Presented from the publish panel the container hides its bar; the
    // title and the two items are on it.
    if (NavigationController *nav = navigationController(); nav && nav->isNavigationBarHidden())
        nav->setNavigationBarHidden(false);
}

void PublishShareViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has created the table.
    if (m_tableViewPublic)
        m_tableViewPublic->setGeometry(rect());
}

// Redraws everything from the model whichever part has changed, so a new field needs handling here
// or in the row methods and no signal of its own.
void PublishShareViewController::render()
{
    if (!m_lblTitle)
        return;
    const bool hasTitle = !m_model.title().isEmpty();
    m_lblTitle->setText(hasTitle ? m_model.title() : kTitlePlaceholder);
    setTextColor(m_lblTitle, hasTitle ? QStringLiteral("share_text_textColor")
                                      : QStringLiteral("share_text_placeholderColor"));
    if (const QTextDocument *body = m_model.body()) {
        // The view gets a copy because showing it sets a text width and installs a picture
        // handler, and the model's document must stay untouched. release() gives up the smart
        // pointer's ownership; the text view becomes the parent and deletes the copy at the latest
        // with itself.
        QTextDocument *shown = BodyDocument::copy(*body).release();
        shown->setParent(m_txtViewContent);
        InlinePictureHandler::install(shown);
        // The view drops its own first document itself; the copies shown
        // since are this screen's.
        QPointer<QTextDocument> previous = m_shownBody;
        m_shownBody = shown;
        m_txtViewContent->setDocument(shown);
        // The old copy goes only after the new one is in place, so the view never shows a deleted
        // document. If setDocument has already removed it, the QPointer is null and nothing
        // happens.
        delete previous.data();
        m_txtViewContent->setPlaceholderText(QString());
    } else {
        // Empties the document now shown without replacing it. A copy held in m_shownBody stays in
        // use and is deleted when the next body arrives.
        m_txtViewContent->clear();
        m_txtViewContent->setPlaceholderText(kBodyPlaceholder);
    }
    refreshHeaderView();
}

// Fits the header to the body text, within limits. A short text gives kMinHeaderHeight; a longer
// one grows the header until the first two rows below would no longer fit on the screen.
void PublishShareViewController::refreshHeaderView()
{
    const double width = kScreenWidth - 14;
    // The text has to be wrapped to its final width before it is measured, as the fitting height
    // depends on the line breaks.
    m_txtViewContent->document()->setTextWidth(width);
    const double text = m_txtViewContent->fittingHeight();
    const double title = kTitleHeight;
    double height = kMinHeaderHeight;
    if (text + title >= kMinHeaderHeight) {
        // Adds up two sections at most: tag and users for a share, vote and tag for a vote share,
        // whose users row may lie below the visible part.
        double rows = 0;
        for (int section = 0; section < numberOfSections(m_tableViewPublic) && section < 2; ++section)
            rows += heightForRow(m_tableViewPublic, IndexPath{section, 0});
        // Keeps 30 points free under the counted rows. With a screen of 667, a bar of 64 and rows
        // of 170, room is 667 - 64 - (170 + 50 + 30) = 353, so a text of 500 gives a header of 403
        // and the rest of the text doesn't fit in view.
        const double room = kScreenHeight - NAV_BAR_HEIGHT - (rows + title + 30);
        height = qMin(text, room) + title;
    }
    // Starts one point below the title and ends one point above the header's lower edge, which
    // leaves both separator lines uncovered.
    Views::setFrame(m_txtViewContent, QRectF(7, title + 1, width, height - title - 2));
    Views::setFrame(m_sepLine2, QRectF(0, height - 0.5, kScreenWidth, 0.5));
    m_tableHeaderView->resize(int(kScreenWidth), int(height));
    // Handed over again after the resize so that the table takes up the new header height; the
    // reload then brings the rows' texts and heights up to date.
    m_tableViewPublic->setTableHeaderView(m_tableHeaderView);
    m_tableViewPublic->reloadData();
}

bool PublishShareViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release of the left button only. Returning true ends the event here, so the
    // label or the read-only text view doesn't handle it as well.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_lblTitle) {
            editTitle();
            return true;
        }
        // The label gets its filter before the text view is created, so an event can come through
        // here while m_txtViewContent is still null.
        if (m_txtViewContent && watched == m_txtViewContent->viewport()) {
            editBody();
            return true;
        }
    }
    return CommonViewController::eventFilter(watched, event);
}

// The single place that maps sections to rows. A vote share puts its vote row first and moves the
// others down by one: section 1 is the users row in a share but the tag row in a vote share.
PublishShareViewController::Row PublishShareViewController::rowAt(int section) const
{
    if (m_model.publicType() == PublishShareModel::Vote) {
        if (section == 0)
            return Row::Vote;
        return section == 1 ? Row::Tag : Row::Users;
    }
    return section == 0 ? Row::Tag : Row::Users;
}

int PublishShareViewController::numberOfSections(TableView *)
{
    // Has to agree with rowAt, which treats every section after the known ones as the users row; a
    // higher count would repeat that row.
    return m_model.publicType() == PublishShareModel::Vote ? 3 : 2;
}

TableViewCell *PublishShareViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    const Row row = rowAt(indexPath.section);
    if (row == Row::Users) {
        // The cast is unchecked and relies on each reuse identifier belonging to one cell class.
        auto *cell =
            static_cast<PublicATCell *>(tableView->dequeueReusableCell(PublicATCell::kReuseIdentifier));
        if (!cell)
            cell = new PublicATCell;
        // Sized before setEntity, which derives the avatar area from the cell's width. The height
        // uses the same formula as heightForRow, so cell and row match.
        cell->resize(int(tableView->width()), int(PublicATCell::heightFor(m_model.users().size())));
        cell->setEntity(m_model.users());
        return cell;
    }
    auto *cell =
        static_cast<PublicTagVoteCell *>(tableView->dequeueReusableCell(PublicTagVoteCell::kReuseIdentifier));
    if (!cell)
        cell = new PublicTagVoteCell;
    if (row == Row::Vote)
        cell->setEntity(QStringLiteral("vote_icon"), QStringLiteral("投票选项"), m_model.voteRemark());
    else
        cell->setEntity(QStringLiteral("tag_icon"), m_model.tagRowName(), QString());
    return cell;
}

// refreshHeaderView also calls this to learn how much room the rows need, so a change here moves
// the header's limit too.
double PublishShareViewController::heightForRow(TableView *, const IndexPath &indexPath)
{
    if (rowAt(indexPath.section) == Row::Users)
        return PublicATCell::heightFor(m_model.users().size());
    return PublicTagVoteCell::kHeight;
}

void PublishShareViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    // The row opens an editor and isn't a lasting choice, so its highlight is removed at once.
    tableView->deselectRow(indexPath, true);
    switch (rowAt(indexPath.section)) {
    case Row::Vote:
        addVote();
        break;
    case Row::Tag:
        addTag();
        break;
    case Row::Users:
        addAttention();
        break;
    }
}

// Takes charge of the editor: without a navigation controller nobody else would hold it, so it is
// deleted. For the body editor this also clears m_bodyEditor, and the next editBody makes a new
// one.
void PublishShareViewController::push(ViewController *editor)
{
    if (NavigationController *nav = navigationController())
        nav->pushViewController(editor, true);
    else
        delete editor;
}

void PublishShareViewController::editTitle()
{
    auto *editor = new EditTitleViewController;
    editor->setDelegate(this);
    // Set before the push, because the editor also remembers this text as the one to compare with
    // when the user goes back.
    editor->setText(m_model.title());
    push(editor);
}

void PublishShareViewController::editBody()
{
    // One editor for the composer's life: its video and its "完成" stay
    // between openings; the body and the link are the composer's.
    if (!m_bodyEditor) {
        m_bodyEditor = new EditShareBodyViewController;
        m_bodyEditor->setKeptByOwner(true);
        m_bodyEditor->model()->setMode(EditShareBodyModel::ShareBody);
        m_bodyEditor->model()->setFolder(m_model.folder());
        // Passed only when the editor is created; later openings rely on the video the editor
        // itself holds.
        m_bodyEditor->model()->setComposerVideo(m_model.video());
        m_bodyEditor->setDelegate(this);
    }
    // Refreshed on every opening, unlike the settings above. The link is the share's own or, if
    // that is empty, the one the opener attached.
    m_bodyEditor->setText(m_model.body(), m_model.linkForEditor());
    push(m_bodyEditor);
}

void PublishShareViewController::addVote()
{
    auto *editor = new VoteOptionViewController;
    editor->setDelegate(this);
    editor->model()->setFolder(m_model.folder());
    // The first opening starts from the editor's first defaults.
    if (m_voteEditorOpened)
        editor->model()->refreshWithVoteVo(m_model.vote());
    // Set by opening the editor, not by finishing a vote. If the first visit ended without one,
    // the next passes a null vote to refreshWithVoteVo.
    m_voteEditorOpened = true;
    push(editor);
}

void PublishShareViewController::addTag()
{
    auto *chooser = new TagListViewController;
    chooser->setDelegate(this);
    // The chooser is new each time, so the tags chosen so far are handed to it to appear as
    // selected.
    chooser->model()->initBindChoosedData(m_model.tags());
    push(chooser);
}

void PublishShareViewController::addAttention()
{
    auto *picker = new ChooseUserViewController;
    picker->setDelegate(this);
    picker->setChooseUserType(ChooseUserTypeMention);
    picker->setAryUserPreChoosed(m_model.users());
    push(picker);
}

// Like the delegate methods that follow, this only stores the result; the model's changed signal
// brings the screen up to date.
void PublishShareViewController::completedEditShareTitle(const QString &title)
{
    m_model.setTitle(title);
}

void PublishShareViewController::completedEditShareBody(const QTextDocument *body, const QString &video,
                                                        const QString &link)
{
    m_model.setBody(body, video, link);
}

void PublishShareViewController::completeVoteAction(const std::shared_ptr<VoteVo> &vote)
{
    m_model.setVote(vote);
}

void PublishShareViewController::completeChooseTagAction(const QList<std::shared_ptr<TagVo>> &tags)
{
    m_model.setTags(tags);
}

// Only the users are kept from a choice; a chosen group is ignored.
void PublishShareViewController::completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &users,
                                                          const std::shared_ptr<GroupVo> &)
{
    m_model.setUsers(users);
}

void PublishShareViewController::publicAction()
{
    m_model.publish();
}

// Asks only about a draft with content that is neither published nor on its way, then leaves in
// the way that fits how the screen was opened.
void PublishShareViewController::backButtonClicked()
{
    // A share being published is no draft: leaving lets it travel on.
    if (!Common::mayDropEdits(!m_model.isPublished() && !m_model.isBusy() && m_model.hasContent(), this))
        return;
    // Pushed (the football screen's link) it goes back down the stack;
    // presented from the publish panel it ends the presentation.
    NavigationController *nav = navigationController();
    if (nav && nav->viewControllers().size() > 1 && nav->topViewController() == this) {
        // A composer opened with an attached link returns to the bottom of the stack, past the
        // screen that opened it; otherwise it goes back one screen.
        if (m_model.linkStr().isEmpty())
            nav->popViewController(true);
        else
            nav->popToRootViewController(true);
        return;
    }
    // Reached when the composer isn't a pushed screen on top of its stack, for example as the
    // first screen of a presented container. If nothing presented it, the call has no effect.
    if (presentingViewController())
        dismissViewController(true);
}

} // namespace kerav
