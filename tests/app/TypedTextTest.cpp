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
#include "core/CommonSession.h"
#include "core/Globals.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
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
#include "publish/share/EditTitleViewController.h"
#include "publish/share/PublishTextView.h"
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
    Measures,  // a field never shown, made on the stack to measure a text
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
    // The share composer's one body editor: its text outlives a back.
    {"EditShareBodyViewController", Fate::Kept},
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
    // The height a text takes, measured in a text view never shown.
    {"CommonViews", Fate::Measures},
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
// field, a Qt text input or a class of src/ derived from one: by new or
// make_unique in a source, or held by value in a source or header.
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
    const QRegularExpression held(
        QStringLiteral(R"(\b(?:%1)\s+[A-Za-z_]\w*\s*[;({=])").arg(inputs.join(u'|')));
    QStringList found;
    for (auto it = code.cbegin(); it != code.cend(); ++it)
        if ((it.key().endsWith(QLatin1String(".cpp")) && it.value().contains(made)) ||
            it.value().contains(held))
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
    // A Qt field held by value, in a header; pointers, references and its
    // enums are no field made.
    plant("TagBar.h",
          "class TagBar : public QWidget\n{\n    QLineEdit m_tag;\n    QTextEdit *m_shown = nullptr;\n"
          "    void show(const QPlainTextEdit &other, QLineEdit::EchoMode mode);\n};\n");
    plant("TagList.h", "class TagList : public QWidget\n{\n    QTextEdit *m_shown = nullptr;\n"
                       "    void show(const QPlainTextEdit &other, QLineEdit::EchoMode mode);\n};\n");
    const QStringList sources = fieldSources({QStringLiteral(KERAV_SOURCE_DIR "/src"), dir.path()});
    ASSERT_TRUE(sources.contains(QStringLiteral("NoteViewController")));
    EXPECT_FALSE(sources.contains(QStringLiteral("TagList")));
    EXPECT_EQ(typedRowFaults(sources),
              (QStringList{QStringLiteral("NoteViewController: makes a text field without a row"),
                           QStringLiteral("TagBar: makes a text field without a row")}));
}

namespace {

// A form on a window's stack, pushed or presented as its openers do.
struct Form
{
    const char *name;
    std::function<ViewController *()> make;
    bool presented;
    // Types into the form; nothing for the form as it opened.
    std::function<void(ViewController *)> type;
};

} // namespace

// Each form left by Escape: as it opened, it goes at once; typed in, it
// asks "放弃编辑的内容？", and "否" keeps it as typed while "是" leaves.
TEST(TypedText, FormsAskBeforeDroppingTypedText)
{
    initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
    SkinManage::setCurrentSkin(0);
    ViewController::setTransitionDurationMs(0);
    MessageModule::registerScreens();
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
    const QList<Form> forms{
        {"a chat group's name", chat, false,
         [](ViewController *s) {
             qobject_cast<ChatDiscussionNameViewController *>(s)->nameField()->setText(
                 QStringLiteral("周会二"));
         }},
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
         false,
         [](ViewController *s) {
             qobject_cast<UserEditViewController *>(s)->setText(QStringLiteral("早起"));
         }},
        {"a share's title",
         [] {
             auto *screen = new EditTitleViewController;
             screen->setText(QStringLiteral("周末"));
             return screen;
         },
         false,
         [](ViewController *s) {
             qobject_cast<EditTitleViewController *>(s)->textView()->setPlainText(
                 QStringLiteral("周末去爬山"));
         }},
        {"an album's name", [] { return new CreateAlbumViewController; }, false,
         [](ViewController *s) {
             qobject_cast<CreateAlbumViewController *>(s)->nameField()->setText(QStringLiteral("旅行"));
         }},
        {"a booking's topic",
         [] {
             auto *form = new MeetingBookingFormViewController;
             form->setBook(std::make_shared<MeetingBookVo>());
             return form;
         },
         false,
         [](ViewController *s) {
             qobject_cast<MeetingBookingFormViewController *>(s)->topicField()->setText(
                 QStringLiteral("周会"));
         }},
        {"a vote's options", [] { return new VoteOptionViewController; }, false,
         [](ViewController *s) {
             qobject_cast<VoteOptionViewController *>(s)->model()->setOptionText(0, QStringLiteral("爬山"));
         }},
        {"a new message's body", [] { return Routes::publishMessage(0); }, true,
         [](ViewController *s) {
             qobject_cast<MessageComposeViewController *>(s)->bodyField()->setPlainText(
                 QStringLiteral("你好"));
         }},
        {"an invitation's place", [] { return Routes::publishSchedule(); }, true,
         [](ViewController *s) {
             qobject_cast<PublishScheduleViewController *>(s)->placeField()->setText(QStringLiteral("三楼"));
         }},
        {"a vote's subject", [] { return Routes::publishVote(); }, true,
         [](ViewController *s) {
             qobject_cast<MessageComposeViewController *>(s)->subjectField()->setText(QStringLiteral("午饭"));
         }},
    };
    for (const Form &form : forms) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(form.name) + (typed ? ", typed" : ", as opened"));
            PhoneWindow window;
            auto *root = new ViewController;
            auto *stack = new CommonNavigationController(root);
            window.setRootViewController(stack);
            window.show();
            drainEvents();
            ViewController *screen = form.make();
            ASSERT_NE(screen, nullptr);
            if (form.presented)
                CommonNavigationController::presentWithoutBar(root, screen);
            else
                stack->pushViewController(screen, false);
            drainEvents();
            ASSERT_EQ(ViewController::topScreen(stack), screen);
            if (typed)
                form.type(screen);
            if (typed) {
                ASSERT_EQ(escapeAnswering(&window, 1), QStringList{QStringLiteral("放弃编辑的内容？")}); // 否
                ASSERT_EQ(ViewController::topScreen(stack), screen) << "否 keeps the form";
            }
            EXPECT_EQ(escapeAnswering(&window, 0), // 是, when asked
                      typed ? QStringList{QStringLiteral("放弃编辑的内容？")} : QStringList{});
            EXPECT_TRUE(waitUntil([&] { return ViewController::topScreen(stack) == root; })) << "left";
        }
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

} // namespace kerav::test
