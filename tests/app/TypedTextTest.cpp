// Every source of src/ that makes a text field has a row here, drawn from the
// sources as the input controls are: what becomes of text typed in it when
// Escape is pressed and its screen is left and opened again. A row whose
// text is kept or asked about names the test that drives it.
#include "AppWalkCase.h"

#include "SampleServer.h"

#include "album/CreateAlbumViewController.h"
#include "chat/conversation/ChatContentModel.h"
#include "chat/conversation/ChatContentViewController.h"
#include "chat/conversation/FaceToolBar.h"
#include "chat/group/ChatDiscussionNameViewController.h"
#include "chat/sessions/ChatListViewController.h"
#include "core/CommonSession.h"
#include "core/Globals.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "login/register/RegisterNameViewController.h"
#include "login/signin/LoginViewController.h"
#include "meeting/MeetingRecords.h"
#include "meeting/booking/MeetingBookingFormViewController.h"
#include "message/MessageModule.h"
#include "message/compose/MessageComposeViewController.h"
#include "message/compose/PublishScheduleViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/Views.h"
#include "publish/PublishModule.h"
#include "publish/share/EditShareBodyViewController.h"
#include "publish/share/EditTitleViewController.h"
#include "publish/share/PublishShareViewController.h"
#include "publish/share/PublishTextView.h"
#include "publish/vote/VoteOptionCell.h"
#include "publish/vote/VoteOptionViewController.h"
#include "support/DropEdits.h"
#include "support/SourceScan.h"
#include "ui/faces/ToolView.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/Routes.h"
#include "ui/views/GrowingTextView.h"
#include "users/edit/UserEditViewController.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <string>

using namespace kerav;
using namespace kerav::test;

namespace {

enum class Fate {
    Draft,     // kept for its place and back when it is opened again
    Asks,      // leaving with typed text asks "放弃编辑的内容？" first
    Panel,     // a panel over a screen: Escape closes it, its text kept, and
               // leaving its screen asks first
    Kept,      // a screen its owner keeps to show again, text and all
    Query,     // a search or a filter of a list: words to find, not work to lose
    Secret,    // a password or a one-time code: never kept, as a sign-in's
    Choice,    // an alert's field, whose 取消 is the user's own choice
    Unreached, // a view built whole that no screen of the app makes:
               // nobody types in it
};

struct Row
{
    // The source (its file's name) that makes the field.
    const char *source;
    Fate fate;
    // For a field whose text is kept or asked about: "tests/<file> <test>";
    // for one no screen makes, the class that holds the field.
    const char *drivenBy = "";
};

const Row kRows[] = {
    // The conversation's box: a draft per conversation and account.
    {"FaceToolBar", Fate::Draft,
     "tests/app/TypedTextTest.cpp AChatDraftSurvivesEscapeAndComesBackOnReopening"},
    {"MessageComposeViewController", Fate::Asks,
     "tests/message/ComposeScreensTest.cpp LeavingATypedReplyAsksFirst"},
    // The invitation's place and the vote's options: the message composer's.
    {"PublishScheduleViewController", Fate::Asks,
     "tests/message/ComposeScreensTest.cpp LeavingATypedReplyAsksFirst"},
    {"PublishVoteViewController", Fate::Asks,
     "tests/message/ComposeScreensTest.cpp LeavingATypedReplyAsksFirst"},
    {"PublishShareViewController", Fate::Asks,
     "tests/publish/PublishComposerScreensTest.cpp CancelAsksOnlyWhenSomethingWasWritten"},
    {"PublishQuestionViewController", Fate::Asks,
     "tests/publish/PublishComposerScreensTest.cpp CancelAsksOnlyWhenSomethingWasWritten"},
    // The share composer's body editor and the answer editor.
    {"EditShareBodyViewController", Fate::Asks,
     "tests/app/TypedTextTest.cpp FormsAskBeforeDroppingTypedText"},
    {"SimpleToolBar", Fate::Panel,
     "tests/app/InputControlsTest.cpp EscapeClosesTheFacePanelThenTheCommentBarThenLeaves"},
    {"ActivityListViewController", Fate::Query},
    {"ChatSearch", Fate::Query},
    {"MainMessageListViewController", Fate::Query},
    {"ChooseUserAndGroupViewController", Fate::Query},
    {"ChooseUserViewController", Fate::Query},
    {"ReplyUserViewController", Fate::Query},
    {"MainSearchViewController", Fate::Query},
    {"ChooseReviewerViewController", Fate::Query},
    {"LoginStepViewController", Fate::Secret},
    {"ChangePasswordViewController", Fate::Secret},
    {"EditPasswordViewController", Fate::Secret},
    {"RegisterCodeViewController", Fate::Secret},
    {"CommonAlerts", Fate::Choice},
    {"ActivityDetailOldViewController", Fate::Asks,
     "tests/activity/ActivityScreensTest.cpp LeavingAChangedSignupAsksFirst"},
    {"ActivityProjectOldViewController", Fate::Asks,
     "tests/activity/ActivityScreensTest.cpp LeavingAChangedSignupAsksFirst"},
    {"ActivityProjectViewController", Fate::Asks,
     "tests/activity/ActivityScreensTest.cpp LeavingAChangedSignupAsksFirst"},
    {"CreateAlbumViewController", Fate::Asks, "tests/app/TypedTextTest.cpp FormsAskBeforeDroppingTypedText"},
    {"VerifyJobViewController", Fate::Asks, "tests/brand/BrandScreensTest.cpp LeavingATypedBindingAsksFirst"},
    {"VerifyPhoneView", Fate::Unreached, "VerifyPhoneView"},
    {"ChatDiscussionNameViewController", Fate::Asks,
     "tests/app/TypedTextTest.cpp FormsAskBeforeDroppingTypedText"},
    {"MeetBookPopups", Fate::Unreached, "MeetBookRemarkView"},
    {"MeetingBookingFormViewController", Fate::Asks,
     "tests/app/TypedTextTest.cpp FormsAskBeforeDroppingTypedText"},
    {"EditTitleViewController", Fate::Asks, "tests/app/TypedTextTest.cpp FormsAskBeforeDroppingTypedText"},
    {"InPutView", Fate::Asks,
     "tests/publish/PublishEditorScreensTest.cpp EscapeOverAChangedLinkPanelAsksAndKeepsTheEditor"},
    {"VoteOptionCell", Fate::Asks, "tests/app/TypedTextTest.cpp FormsAskBeforeDroppingTypedText"},
    {"YFInputBar", Fate::Unreached, "YFInputBar"},
    {"SuggestionFormView", Fate::Asks,
     "tests/suggestion/SuggestionScreensTest.cpp LeavingAChangedReviewAsksFirst"},
    {"AddSuggestionViewController", Fate::Asks,
     "tests/suggestion/SuggestionScreensTest.cpp LeavingATypedSuggestionAsksFirst"},
    {"EditIntegralView", Fate::Unreached, "EditIntegralView"},
    {"UserEditViewController", Fate::Asks, "tests/app/TypedTextTest.cpp FormsAskBeforeDroppingTypedText"},
};

QString readTypedSource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? withoutComments(QString::fromUtf8(file.readAll())) : QString();
}

// The sources under root (by file name, without suffix) that make a text
// field: a Qt text input, or a class of src/ derived from one.
QStringList fieldSources(const QStringList &roots)
{
    static const QRegularExpression classLine(QStringLiteral(R"(\bclass\s+(\w+)\s*:([^{;]*)\{)"));
    QMap<QString, QString> code;
    for (const QString &root : roots) {
        QDirIterator files(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            code[path] = readTypedSource(path);
        }
    }
    QStringList inputs{QStringLiteral("QLineEdit"), QStringLiteral("QTextEdit"),
                       QStringLiteral("QPlainTextEdit")};
    for (bool grew = true; grew;) {
        grew = false;
        for (const QString &text : std::as_const(code))
            for (auto it = classLine.globalMatch(text); it.hasNext();) {
                const auto m = it.next();
                if (inputs.contains(m.captured(1)))
                    continue;
                for (const QString &input : std::as_const(inputs))
                    if (m.captured(2).contains(QRegularExpression(QStringLiteral(R"(\b%1\b)").arg(input)))) {
                        inputs << m.captured(1);
                        grew = true;
                        break;
                    }
            }
    }
    const QRegularExpression made(
        QStringLiteral(R"(\b(?:new\s+|make_unique<\s*)(?:%1)\b)").arg(inputs.join(u'|')));
    QStringList found;
    for (auto it = code.cbegin(); it != code.cend(); ++it)
        if (it.key().endsWith(QLatin1String(".cpp")) && it.value().contains(made))
            found << QFileInfo(it.key()).completeBaseName();
    found.removeDuplicates();
    found.sort();
    return found;
}

// A fault if a source of src/ other than the class's own names it: once a
// screen makes the view, its row must say what becomes of its text.
QString unreachedFaults(const QString &source, const QString &className)
{
    const QRegularExpression named(QStringLiteral(R"(\b%1\b)").arg(className));
    QDirIterator files(QStringLiteral(KERAV_SOURCE_DIR "/src"),
                       {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    QStringList users;
    while (files.hasNext()) {
        const QString path = files.next();
        if (QFileInfo(path).completeBaseName() != source && readTypedSource(path).contains(named))
            users << QFileInfo(path).fileName();
    }
    return users.isEmpty() ? QString()
                           : source + QStringLiteral(": made by ") + users.join(QStringLiteral(", ")) +
                                 QStringLiteral(", so a user can type in it");
}

// What is wrong between the table and the sources found.
QStringList typedRowFaults(const QStringList &sources)
{
    QStringList faults;
    QStringList rowed;
    for (const Row &row : kRows) {
        const QString name = QString::fromLatin1(row.source);
        rowed << name;
        if (!sources.contains(name)) {
            faults << name + QStringLiteral(": a row that makes no text field");
            continue;
        }
        if (row.fate == Fate::Unreached) {
            const QString named = unreachedFaults(name, QString::fromLatin1(row.drivenBy));
            if (!named.isEmpty())
                faults << named;
            continue;
        }
        const bool kept = row.fate == Fate::Draft || row.fate == Fate::Asks || row.fate == Fate::Panel;
        if (!kept)
            continue;
        const QStringList driver = QString::fromLatin1(row.drivenBy).split(u' ');
        const QString test = driver.size() == 2
                                 ? readTypedSource(QStringLiteral(KERAV_SOURCE_DIR "/") + driver.at(0))
                                 : QString();
        if (test.isEmpty() || !test.contains(QRegularExpression(QStringLiteral(R"(TEST(_F|_P)?\(\w+,\s*)") +
                                                                driver.value(1) + QStringLiteral(R"(\))"))))
            faults << name + QStringLiteral(": no test drives it (") + QString::fromLatin1(row.drivenBy) +
                          u')';
    }
    for (const QString &source : sources)
        if (!rowed.contains(source))
            faults << source + QStringLiteral(": makes a text field without a row");
    return faults;
}

} // namespace

TEST(TypedText, EverySourceThatMakesATextFieldHasARow)
{
    const QStringList sources = fieldSources({QStringLiteral(KERAV_SOURCE_DIR "/src")});
    ASSERT_GT(sources.size(), 30);
    EXPECT_EQ(typedRowFaults(sources), QStringList());
}

TEST(TypedText, APlantedFieldWithoutARowFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto plant = [&dir](const char *name, const char *text) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // A field of its own class, derived from one of src/.
    plant("NoteField.h", "class NoteField : public SearchField\n{\n};\n");
    plant("NoteViewController.cpp", "void NoteViewController::viewDidLoad()\n{\n"
                                    "    m_note = new NoteField(view());\n}\n");
    const QStringList sources = fieldSources({QStringLiteral(KERAV_SOURCE_DIR "/src"), dir.path()});
    ASSERT_TRUE(sources.contains(QStringLiteral("NoteViewController")));
    EXPECT_EQ(typedRowFaults(sources),
              QStringList{QStringLiteral("NoteViewController: makes a text field without a row")});
}

namespace {

// How a form's opener shows it.
enum class Shown {
    Pushed,    // onto the window's stack
    Presented, // presented without a bar, as the composers are
    Road,      // presented in a container with its bar, as the login road is
};

// A form on a window's stack, opened as its openers open it.
struct Form
{
    const char *name;
    std::function<ViewController *()> make;
    Shown shown;
    // The field typed into.
    std::function<QWidget *(ViewController *)> field;
    // The form opened from the screen made (the share body from its
    // composer); none when the screen made is the form.
    std::function<ViewController *(ViewController *)> openFrom = {};
};

QString fieldText(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (const auto *text = qobject_cast<const QTextEdit *>(field))
        return text->toPlainText();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->toPlainText();
    return QStringLiteral("<not a text field>");
}

// The test's hands: a click where the window shows it, keys to the widget
// with the keys.
struct Hands : AppWalk
{
    using AppWalk::click;
    using AppWalk::isShown;
};

// Keys as the keyboard gives them: to the widget with the focus.
void typeKeys(const char *keys)
{
    for (const char *k = keys; *k; ++k) {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "no widget has the keys";
        QTest::keyClick(focused, *k);
    }
    drainEvents();
}

} // namespace

// Each form left by Escape: as it opened, it goes at once; typed in through
// the window, it asks "放弃编辑的内容？", and "否" keeps the text as typed with
// the keys where they were (the next key adds to it), while "是" leaves.
TEST(TypedText, FormsAskBeforeDroppingTypedText)
{
    initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
    SkinManage::setCurrentSkin(0);
    ViewController::setTransitionDurationMs(0);
    MessageModule::registerScreens();
    PublishModule::registerScreens();
    auto me = std::make_shared<UserVo>();
    me->strUserID = QStringLiteral("1001");
    Common::setCurrentUserVo(me);
    const auto chat = [] {
        auto group = std::make_shared<ChatObjectVo>();
        group->nType = ChatSessionTypeGroup;
        group->strGroupName = QStringLiteral("周会");
        auto *screen = new ChatDiscussionNameViewController;
        screen->setM_chatObjectVo(group);
        return screen;
    };
    const auto bodyOf = [](ViewController *s) -> QWidget * {
        return qobject_cast<EditShareBodyViewController *>(s)->bodyView();
    };
    const QList<Form> forms{
        {"a chat group's name", chat, Shown::Pushed,
         [](ViewController *s) { return qobject_cast<ChatDiscussionNameViewController *>(s)->nameField(); }},
        {"a profile's signature",
         [] {
             auto row = std::make_shared<UserEditVo>();
             row->strTitle = QStringLiteral("签名");
             row->strKey = QStringLiteral("signature");
             row->strValue = QStringLiteral("早睡早起");
             row->nMaxLength = 30;
             auto *screen = new UserEditViewController;
             screen->setMenuVo(row);
             return screen;
         },
         Shown::Pushed, [](ViewController *s) { return s->findChild<QPlainTextEdit *>(); }},
        {"a share's title",
         [] {
             auto *screen = new EditTitleViewController;
             screen->setText(QStringLiteral("周末"));
             return screen;
         },
         Shown::Pushed,
         [](ViewController *s) { return qobject_cast<EditTitleViewController *>(s)->textView(); }},
        {"an album's name", [] { return new CreateAlbumViewController; }, Shown::Pushed,
         [](ViewController *s) { return qobject_cast<CreateAlbumViewController *>(s)->nameField(); }},
        {"a booking's topic",
         [] {
             auto *form = new MeetingBookingFormViewController;
             form->setBook(std::make_shared<MeetingBookVo>());
             return form;
         },
         Shown::Pushed,
         [](ViewController *s) { return qobject_cast<MeetingBookingFormViewController *>(s)->topicField(); }},
        {"a vote's options", [] { return new VoteOptionViewController; }, Shown::Pushed,
         [](ViewController *s) -> QWidget * {
             // The first option's, as the table shows it.
             QLineEdit *first = nullptr;
             for (VoteOptionCell *cell : s->findChildren<VoteOptionCell *>())
                 if (Hands::isShown(cell->textField()) &&
                     (!first || cell->textField()->mapTo(s, QPoint()).y() < first->mapTo(s, QPoint()).y()))
                     first = cell->textField();
             return first;
         }},
        {"a new message's body", [] { return Routes::publishMessage(0); }, Shown::Presented,
         [](ViewController *s) { return qobject_cast<MessageComposeViewController *>(s)->bodyField(); }},
        {"an invitation's place", [] { return Routes::publishSchedule(); }, Shown::Presented,
         [](ViewController *s) { return qobject_cast<PublishScheduleViewController *>(s)->placeField(); }},
        {"a vote's subject", [] { return Routes::publishVote(); }, Shown::Presented,
         [](ViewController *s) { return qobject_cast<MessageComposeViewController *>(s)->subjectField(); }},
        {"a share's body", [] { return Routes::publishShare(false); }, Shown::Presented, bodyOf,
         [](ViewController *composer) -> ViewController * {
             auto *share = qobject_cast<PublishShareViewController *>(composer);
             if (!share)
                 return nullptr;
             share->editBody();
             drainEvents();
             return ViewController::topScreen(composer->navigationController());
         }},
        {"an answer", [] { return Routes::editShareBody(1, QStringLiteral("88")); }, Shown::Pushed, bodyOf},
        {"the login's account", [] { return new LoginViewController; }, Shown::Road,
         [](ViewController *s) { return qobject_cast<LoginViewController *>(s)->phoneField(); }},
        {"registration's name", [] { return new RegisterNameViewController; }, Shown::Road,
         [](ViewController *s) { return s->findChild<QLineEdit *>("txtName"); }},
    };
    // A row's failure ends that row only.
    const auto drive = [](const Form &form, bool typed) {
        PhoneWindow window;
        auto *root = new ViewController;
        auto *stack = new CommonNavigationController(root);
        window.setRootViewController(stack);
        window.show();
        drainEvents();
        ViewController *made = form.make();
        ASSERT_NE(made, nullptr);
        if (form.shown == Shown::Presented)
            CommonNavigationController::presentWithoutBar(root, made);
        else if (form.shown == Shown::Road)
            root->presentViewController(new CommonNavigationController(made), false);
        else
            stack->pushViewController(made, false);
        drainEvents();
        ASSERT_EQ(ViewController::topScreen(stack), made);
        ViewController *screen = form.openFrom ? form.openFrom(made) : made;
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(ViewController::topScreen(stack), screen);
        ViewController *under = form.openFrom ? made : root;
        QWidget *field = form.field(screen);
        ASSERT_NE(field, nullptr);
        const QString opened = fieldText(field);
        if (typed) {
            ASSERT_NO_FATAL_FAILURE(Hands::click(field));
            ASSERT_EQ(QApplication::focusWidget(), field) << "the click gave the field the keys";
            QTest::keyClick(field, Qt::Key_End,
                            qobject_cast<QLineEdit *>(field) ? Qt::NoModifier : Qt::ControlModifier);
            ASSERT_NO_FATAL_FAILURE(typeKeys("abc"));
            ASSERT_EQ(fieldText(field), opened + "abc");
            ASSERT_EQ(escapeAnswering(&window, 1), QStringList{QStringLiteral("放弃编辑的内容？")}); // 否
            ASSERT_EQ(ViewController::topScreen(stack), screen) << "否 keeps the form";
            EXPECT_EQ(fieldText(field), opened + "abc") << "否 keeps the text";
            ASSERT_NO_FATAL_FAILURE(typeKeys("d"));
            EXPECT_EQ(fieldText(field), opened + "abcd") << "the next key adds to the text";
        }
        EXPECT_EQ(escapeAnswering(&window, 0), // 是, when asked
                  typed ? QStringList{QStringLiteral("放弃编辑的内容？")} : QStringList{});
        EXPECT_TRUE(waitUntil([&] { return ViewController::topScreen(stack) == under; })) << "left";
    };
    for (const Form &form : forms)
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(form.name) + (typed ? ", typed" : ", as opened"));
            drive(form, typed);
        }
    ViewController::setTransitionDurationMs(-1);
    resetGlobalValue();
}

namespace kerav::test {

namespace {

class TypedTextWalk : public AppWalkCase
{
protected:
    // Escape as the keyboard gives it: to the widget with the keys.
    void pressEscape()
    {
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == window->window() ? focused : window->window(),
                        Qt::Key_Escape);
        drainEvents();
    }

    // The first conversation of the chats list on top, opened by its row.
    ChatContentViewController *openFirstChat(ViewController *chats)
    {
        clickRow(shownTable(chats), {0, 0});
        if (!waitForNewTop(chats))
            return nullptr;
        auto *chat = qobject_cast<ChatContentViewController *>(topScreen());
        if (chat && !waitUntil([chat] { return rowCount(chat->messageTable()) > 0; }))
            return nullptr;
        drainEvents();
        return chat;
    }
};

} // namespace

// Typed with the keys and a face from the panel, the message survives
// Escape over the open panel (which closes, the conversation staying) and
// Escape out of the conversation: opened again, its box holds it.
TEST_F(TypedTextWalk, AChatDraftSurvivesEscapeAndComesBackOnReopening)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    // "聊天" is the fourth row.
    ASSERT_NO_FATAL_FAILURE(openMessagesRow(3));
    ViewController *chats = topScreen();
    ChatContentViewController *chat = openFirstChat(chats);
    ASSERT_NE(chat, nullptr);
    FaceToolBar *bar = chat->chatFaceToolBar();
    ASSERT_NE(bar, nullptr);
    click(bar->textView);
    WAIT_FOR(bar->textView->hasFocus());
    QTest::keyClicks(bar->textView, QStringLiteral("see you"));
    click(bar->btnFacial);
    QWidget *panel = bar->viewContainer;
    WAIT_FOR(Sheets::isOpen(panel) && isShown(bar->scrollViewFacial->scrollViewFacial()));
    Button *face = nullptr;
    for (Button *button : bar->scrollViewFacial->scrollViewFacial()->findChildren<Button *>())
        if (Views::tag(button) == 0)
            face = button;
    ASSERT_NE(face, nullptr);
    WAIT_FOR(isShown(face));
    click(face);
    const QString typed = ChatContentModel::plainTextWithFaceCodes(bar->textView->document());
    ASSERT_TRUE(typed.startsWith(QStringLiteral("see you")) && typed.size() > 7) << typed.toStdString();

    pressEscape();
    WAIT_FOR(!Sheets::isOpen(panel));
    ASSERT_EQ(topScreen(), chat) << "the first Escape closes the face panel";
    EXPECT_EQ(ChatContentModel::plainTextWithFaceCodes(bar->textView->document()), typed);

    pressEscape();
    WAIT_FOR(topScreen() == chats && chats->isAppeared());
    EXPECT_EQ(countOf("POST", "/api/smessage") + countOf("POST", "/api/gmessage"), 0) << "nothing sent";

    chat = openFirstChat(chats);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(ChatContentModel::plainTextWithFaceCodes(chat->chatFaceToolBar()->textView->document()), typed);
    EXPECT_TRUE(screenIsSound(QStringLiteral("conversation with its draft")));
}

// A search is a filter over its list: the first Escape clears the words
// typed and closes the search, the list staying; only the next one leaves.
TEST_F(TypedTextWalk, EscapeClearsAnActiveSearchBeforeLeavingItsList)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    struct Search
    {
        const char *list;
        int messagesRow;
        std::function<QLineEdit *(ViewController *)> field;
        // The search is shown over its list.
        std::function<bool(ViewController *)> searching;
    };
    const Search searches[] = {
        {"the chat list", 3,
         [](ViewController *s) {
             auto *chats = qobject_cast<ChatListViewController *>(s);
             return chats ? chats->searchField() : nullptr;
         },
         [](ViewController *s) { return qobject_cast<ChatListViewController *>(s)->isSearching(); }},
        {"the inbox", 4, [](ViewController *s) { return s->findChild<QLineEdit *>("MessageSearchBar"); },
         [](ViewController *s) { return isShown(s->findChild<QWidget *>("MessageSearchResults")); }},
    };
    // A row's failure ends that row only.
    const auto drive = [this](const Search &search) {
        ASSERT_NO_FATAL_FAILURE(openMessagesRow(search.messagesRow));
        ViewController *list = topScreen();
        QLineEdit *field = search.field(list);
        ASSERT_NE(field, nullptr);
        ASSERT_NO_FATAL_FAILURE(typeInto(field, QStringLiteral("zz")));
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_EQ(field->text(), "zz");
        WAIT_FOR(search.searching(list));

        pressEscape();
        ASSERT_EQ(topScreen(), list) << "the first Escape stays on the list";
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_FALSE(search.searching(list));

        pressEscape();
        WAIT_FOR(topScreen() != list);
        EXPECT_TRUE(screenIsSound(QStringLiteral("%1 left").arg(QString::fromUtf8(search.list))));
    };
    for (const Search &search : searches) {
        SCOPED_TRACE(search.list);
        drive(search);
    }
}

} // namespace kerav::test
