// Every text field of src/ has a row here, drawn from the sources as the
// input controls are: a field is a place that makes a text input (named by
// its source and the variable it goes to), or a call of a maker of fields
// (named by the variable the call fills). A row says what becomes of the
// text typed in it when Escape is pressed and its screen left and opened
// again; a row whose text is kept or asked about is driven by a form of
// this file, which types in it through the window, or names the test that
// does.
#include "AppWalkCase.h"

#include "SampleServer.h"

#include "activity/list/ActivityListViewController.h"
#include "album/CreateAlbumViewController.h"
#include "chat/conversation/ChatContentModel.h"
#include "chat/conversation/ChatContentViewController.h"
#include "chat/conversation/FaceToolBar.h"
#include "chat/group/ChatDiscussionNameViewController.h"
#include "chat/group/MemberListViewController.h"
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
#include "message/list/MainMessageListViewController.h"
#include "people/chooser/ChooseUserAndGroupViewController.h"
#include "people/chooser/ChooseUserViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/Views.h"
#include "publish/PublishModule.h"
#include "publish/question/PublishQuestionViewController.h"
#include "publish/share/EditShareBodyViewController.h"
#include "publish/share/EditTitleViewController.h"
#include "publish/share/PublishShareViewController.h"
#include "publish/share/PublishTextView.h"
#include "publish/vote/VoteOptionCell.h"
#include "publish/vote/VoteOptionViewController.h"
#include "share/detail/ReplyUserViewController.h"
#include "share/search/MainSearchViewController.h"
#include "share/search/SearchContentView.h"
#include "suggestion/reviewer/ChooseReviewerViewController.h"
#include "support/DropEdits.h"
#include "support/SourceScan.h"
#include "ui/faces/ToolView.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/Routes.h"
#include "ui/views/GrowingTextView.h"
#include "ui/views/InsetsTextField.h"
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
#include <span>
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
    Query,     // a search or a filter of a list: words to find, not work to lose;
               // Escape clears them and closes the search first
    Secret,    // a password or a one-time code: never kept, as a sign-in's
    Choice,    // an alert's field, whose 取消 is the user's own choice
    ReadOnly,  // it shows what the screen holds, nothing is typed
    Maker,     // makes the fields of its calls, each a row of its own
    Unreached, // a view built whole that no screen of the app makes:
               // nobody types in it
    Measures,  // a field never shown, made on the stack to measure a text
};

struct Row
{
    // The source (its file's name) that makes the field.
    const char *source;
    // The variable the field goes to ("-" for none).
    const char *field;
    Fate fate;
    // For a search, or a field kept or asked about and not driven by a form
    // of this file: "tests/<file> <test>", and the screen that holds the field
    // when the source is a view of it; for a maker, the function whose calls
    // make fields; for one no screen makes, the class that holds the field.
    const char *drivenBy = "";
    // For a maker whose calls hand the field back through an argument: its
    // index; -1 for the variable the call's result goes to.
    int fieldArg = -1;
};

const Row kRows[] = {
    // The conversation's box: a draft per conversation and account.
    {"FaceToolBar", "textView", Fate::Draft,
     "tests/app/TypedTextTest.cpp AChatDraftSurvivesEscapeAndComesBackOnReopening"},
    {"MessageComposeViewController", "txtConTitle", Fate::Asks},
    {"MessageComposeViewController", "txtViewContent", Fate::Asks},
    // The invitation's time (picked, not typed) and place.
    {"PublishScheduleViewController", "field", Fate::Maker, "makeRow", 1},
    {"PublishScheduleViewController", "txtDateTime", Fate::ReadOnly},
    {"PublishScheduleViewController", "txtPlace", Fate::Asks},
    // The vote's options in the message composer.
    {"PublishVoteViewController", "field", Fate::Asks},
    // The share composer's body, shown as its editor handed it back.
    {"PublishShareViewController", "m_txtViewContent", Fate::ReadOnly},
    {"PublishQuestionViewController", "field", Fate::Maker, "makeField"},
    {"PublishQuestionViewController", "m_txtTitle", Fate::Asks},
    {"PublishQuestionViewController", "m_txtContent", Fate::Asks},
    // The share composer's body editor and the answer editor.
    {"EditShareBodyViewController", "m_txtViewBody", Fate::Asks},
    {"SimpleToolBar", "textView", Fate::Panel,
     "tests/app/InputControlsTest.cpp EscapeClosesTheFacePanelThenTheCommentBarThenLeaves"},
    {"ActivityListViewController", "m_searchBar", Fate::Query,
     "tests/app/TypedTextTest.cpp EscapeClearsAnActiveSearchBeforeLeavingItsList"},
    {"ChatSearch", "field", Fate::Maker, "ChatSearch::makeField"},
    {"ChatListViewController", "m_searchBar", Fate::Query,
     "tests/app/TypedTextTest.cpp EscapeClearsAnActiveSearchBeforeLeavingItsList"},
    {"MemberListViewController", "searchBarMember", Fate::Query,
     "tests/app/TypedTextTest.cpp EscapeClearsAnActiveSearchBeforeLeavingItsList"},
    {"MainMessageListViewController", "m_searchBar", Fate::Query,
     "tests/app/TypedTextTest.cpp EscapeClearsAnActiveSearchBeforeLeavingItsList"},
    {"ChooseUserAndGroupViewController", "txtSearch", Fate::Query,
     "tests/app/TypedTextTest.cpp EscapeClearsAnActiveSearchBeforeLeavingItsList"},
    {"ChooseUserViewController", "txtSearch", Fate::Query,
     "tests/app/TypedTextTest.cpp EscapeClearsAnActiveSearchBeforeLeavingItsList"},
    {"ReplyUserViewController", "txtSearch", Fate::Query,
     "tests/app/TypedTextTest.cpp EscapeClearsAnActiveSearchBeforeLeavingItsList"},
    {"MainSearchViewController", "txtSearch", Fate::Query,
     "tests/app/TypedTextTest.cpp EscapeClearsAnActiveSearchBeforeLeavingItsList"},
    {"ChooseReviewerViewController", "m_searchBar", Fate::Query,
     "tests/app/TypedTextTest.cpp EscapeClearsAnActiveSearchBeforeLeavingItsList"},
    // The login road's rows.
    {"LoginStepViewController", "field", Fate::Maker, "addFormRow"},
    {"LoginViewController", "txtPhone", Fate::Asks},
    {"LoginViewController", "txtPwd", Fate::Secret},
    {"RegisterNameViewController", "txtName", Fate::Asks},
    // Picked from a wheel; the name step keeps the step, as the company
    // step and the login screen keep the phone steps they lead to.
    {"RegisterCompanyViewController", "txtCompany", Fate::Kept,
     "tests/login/RegistrationTest.cpp AStepBackAndForwardKeepsTheCompanyAndThePhone"},
    {"RegisterPhoneViewController", "txtPhone", Fate::Kept,
     "tests/login/RegistrationTest.cpp AStepBackAndForwardKeepsTheCompanyAndThePhone"},
    {"RegisterPwdViewController", "txtPwd", Fate::Secret},
    {"ResetPwdViewController", "txtNewPwd", Fate::Secret},
    {"ResetPwdViewController", "txtAgainPwd", Fate::Secret},
    {"RegisterCodeViewController", "txtCode", Fate::Secret},
    {"ChangePasswordViewController", "txt", Fate::Maker, "makeRow", 6},
    {"ChangePasswordViewController", "txtPhoneNum", Fate::Unreached, "ChangePasswordViewController"},
    {"ChangePasswordViewController", "txtIdentifyingCode", Fate::Unreached, "ChangePasswordViewController"},
    {"ChangePasswordViewController", "txtPwd", Fate::Unreached, "ChangePasswordViewController"},
    {"ChangePasswordViewController", "txtRepeatPwd", Fate::Unreached, "ChangePasswordViewController"},
    {"EditPasswordViewController", "txt", Fate::Maker, "makeRow", 4},
    {"EditPasswordViewController", "txtCurrentPwd", Fate::Secret},
    {"EditPasswordViewController", "txtNewPwd", Fate::Secret},
    {"EditPasswordViewController", "txtConfirmNewPwd", Fate::Secret},
    {"CommonAlerts", "field", Fate::Choice},
    // The height a text takes, measured in a text view never shown.
    {"CommonViews", "textView", Fate::Measures},
    // The sign-ups' fields, as many as the activity lists.
    {"ActivityDetailOldViewController", "txt", Fate::Maker, "field"},
    {"ActivityDetailOldViewController", "txt", Fate::Asks,
     "tests/activity/ActivityScreensTest.cpp LeavingAChangedSignupAsksFirst"},
    {"ActivityProjectOldViewController", "txt", Fate::Asks,
     "tests/activity/ActivityScreensTest.cpp LeavingAChangedSignupAsksFirst"},
    {"ActivityProjectViewController", "txt", Fate::Asks,
     "tests/activity/ActivityScreensTest.cpp LeavingAChangedSignupAsksFirst"},
    {"CreateAlbumViewController", "txtAlbumName", Fate::Asks},
    {"VerifyJobViewController", "edit", Fate::Maker, "field"},
    {"VerifyJobViewController", "txtNumber", Fate::Asks,
     "tests/brand/BrandScreensTest.cpp LeavingATypedBindingAsksFirst"},
    {"VerifyJobViewController", "txtPassword", Fate::Asks,
     "tests/brand/BrandScreensTest.cpp LeavingATypedBindingAsksFirst"},
    {"VerifyPhoneView", "txtPhone", Fate::Unreached, "VerifyPhoneView"},
    {"ChatDiscussionNameViewController", "txtName", Fate::Asks},
    {"MeetBookPopups", "m_topic", Fate::Unreached, "MeetBookRemarkView"},
    {"MeetBookPopups", "m_name", Fate::Unreached, "MeetBookRemarkView"},
    {"MeetBookPopups", "m_contact", Fate::Unreached, "MeetBookRemarkView"},
    {"MeetBookPopups", "m_remark", Fate::Unreached, "MeetBookRemarkView"},
    {"MeetingBookingFormViewController", "edit", Fate::Maker, "field"},
    {"MeetingBookingFormViewController", "m_topic", Fate::Asks},
    {"MeetingBookingFormViewController", "m_name", Fate::Asks},
    {"MeetingBookingFormViewController", "m_phone", Fate::Asks},
    {"MeetingBookingFormViewController", "m_remark", Fate::Asks},
    {"EditTitleViewController", "m_txtViewTitle", Fate::Asks},
    {"InPutView", "m_inputTextView", Fate::Asks,
     "tests/publish/PublishEditorScreensTest.cpp EscapeOverAChangedLinkPanelAsksAndKeepsTheEditor"},
    {"VoteOptionCell", "m_txtFieldContent", Fate::Asks},
    {"YFInputBar", "m_textField", Fate::Unreached, "YFInputBar"},
    // A review's remark and the form's own fields, as the server lists them.
    {"SuggestionFormView", "view", Fate::Asks,
     "tests/suggestion/SuggestionScreensTest.cpp LeavingAChangedReviewAsksFirst "
     "SuggestionDetailViewController"},
    {"SuggestionFormView", "field", Fate::Asks,
     "tests/suggestion/SuggestionScreensTest.cpp LeavingAChangedReviewAsksFirst "
     "SuggestionDetailViewController"},
    {"AddSuggestionViewController", "field", Fate::Asks,
     "tests/suggestion/SuggestionScreensTest.cpp LeavingATypedSuggestionAsksFirst"},
    {"AddSuggestionViewController", "view", Fate::Asks,
     "tests/suggestion/SuggestionScreensTest.cpp LeavingATypedSuggestionAsksFirst"},
    {"EditIntegralView", "txtIntegral", Fate::Unreached, "EditIntegralView"},
    {"EditIntegralView", "txtViewRemark", Fate::Unreached, "EditIntegralView"},
    {"UserEditViewController", "textViewInput", Fate::Asks},
};

QString rowKey(const QString &source, const QString &field)
{
    return source + u' ' + field;
}

// How a form's opener shows it.
enum class Shown {
    Pushed,    // onto the window's stack
    Presented, // presented without a bar, as the composers are
    Road,      // presented in a container with its bar, as the login road is
};

// A field of a form, opened as its openers open it.
struct Form
{
    // The row it drives: "<source> <field>".
    const char *row;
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

// The test's hands: a click where the window shows it.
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

// The topmost shown line field of the screen that is not one of `others`.
QLineEdit *firstLineField(ViewController *screen, const QList<QWidget *> &others = {})
{
    QLineEdit *first = nullptr;
    for (QLineEdit *field : screen->findChildren<QLineEdit *>())
        if (Hands::isShown(field) && !others.contains(field) &&
            (!first || field->mapTo(screen, QPoint()).y() < first->mapTo(screen, QPoint()).y()))
            first = field;
    return first;
}

const QList<Form> &forms()
{
    static const QList<Form> table = [] {
        const auto chat = [] {
            auto group = std::make_shared<ChatObjectVo>();
            group->nType = ChatSessionTypeGroup;
            group->strGroupName = QStringLiteral("周会");
            auto *screen = new ChatDiscussionNameViewController;
            screen->setM_chatObjectVo(group);
            return screen;
        };
        const auto booking = [] {
            auto *form = new MeetingBookingFormViewController;
            form->setBook(std::make_shared<MeetingBookVo>());
            return form;
        };
        const auto bookingForm = [](ViewController *s) {
            return qobject_cast<MeetingBookingFormViewController *>(s);
        };
        const auto bodyOf = [](ViewController *s) -> QWidget * {
            return qobject_cast<EditShareBodyViewController *>(s)->bodyView();
        };
        const auto question = [](ViewController *s) {
            return qobject_cast<PublishQuestionViewController *>(s);
        };
        return QList<Form>{
            {"ChatDiscussionNameViewController txtName", "a chat group's name", chat, Shown::Pushed,
             [](ViewController *s) {
                 return qobject_cast<ChatDiscussionNameViewController *>(s)->nameField();
             }},
            {"UserEditViewController textViewInput", "a profile's signature",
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
            {"EditTitleViewController m_txtViewTitle", "a share's title",
             [] {
                 auto *screen = new EditTitleViewController;
                 screen->setText(QStringLiteral("周末"));
                 return screen;
             },
             Shown::Pushed,
             [](ViewController *s) { return qobject_cast<EditTitleViewController *>(s)->textView(); }},
            {"CreateAlbumViewController txtAlbumName", "an album's name",
             [] { return new CreateAlbumViewController; }, Shown::Pushed,
             [](ViewController *s) { return qobject_cast<CreateAlbumViewController *>(s)->nameField(); }},
            {"MeetingBookingFormViewController m_topic", "a booking's topic", booking, Shown::Pushed,
             [bookingForm](ViewController *s) { return bookingForm(s)->topicField(); }},
            {"MeetingBookingFormViewController m_name", "a booking's name", booking, Shown::Pushed,
             [bookingForm](ViewController *s) { return bookingForm(s)->nameField(); }},
            {"MeetingBookingFormViewController m_phone", "a booking's phone", booking, Shown::Pushed,
             [bookingForm](ViewController *s) { return bookingForm(s)->phoneField(); }},
            {"MeetingBookingFormViewController m_remark", "a booking's remark", booking, Shown::Pushed,
             [](ViewController *s) { return s->findChild<QPlainTextEdit *>(); }},
            {"VoteOptionCell m_txtFieldContent", "a share vote's first option",
             [] { return new VoteOptionViewController; }, Shown::Pushed,
             [](ViewController *s) -> QWidget * { return firstLineField(s); }},
            {"MessageComposeViewController txtViewContent", "a new message's body",
             [] { return Routes::publishMessage(0); }, Shown::Presented,
             [](ViewController *s) { return qobject_cast<MessageComposeViewController *>(s)->bodyField(); }},
            {"MessageComposeViewController txtConTitle", "a new message's subject",
             [] { return Routes::publishMessage(0); }, Shown::Presented,
             [](ViewController *s) {
                 return qobject_cast<MessageComposeViewController *>(s)->subjectField();
             }},
            {"PublishScheduleViewController txtPlace", "an invitation's place",
             [] { return Routes::publishSchedule(); }, Shown::Presented,
             [](ViewController *s) {
                 return qobject_cast<PublishScheduleViewController *>(s)->placeField();
             }},
            {"PublishVoteViewController field", "a message vote's first option",
             [] { return Routes::publishVote(); }, Shown::Presented,
             [](ViewController *s) -> QWidget * {
                 return firstLineField(s, {qobject_cast<MessageComposeViewController *>(s)->subjectField()});
             }},
            {"PublishQuestionViewController m_txtTitle", "a question's title",
             [] { return Routes::publishQuestion(); }, Shown::Presented,
             [question](ViewController *s) { return question(s)->titleView(); }},
            {"PublishQuestionViewController m_txtContent", "a question's text",
             [] { return Routes::publishQuestion(); }, Shown::Presented,
             [question](ViewController *s) { return question(s)->contentView(); }},
            {"EditShareBodyViewController m_txtViewBody", "a share's body",
             [] { return Routes::publishShare(false); }, Shown::Presented, bodyOf,
             [](ViewController *composer) -> ViewController * {
                 auto *share = qobject_cast<PublishShareViewController *>(composer);
                 if (!share)
                     return nullptr;
                 share->editBody();
                 drainEvents();
                 return ViewController::topScreen(composer->navigationController());
             }},
            {"EditShareBodyViewController m_txtViewBody", "an answer",
             [] { return Routes::editShareBody(1, QStringLiteral("88")); }, Shown::Pushed, bodyOf},
            {"LoginViewController txtPhone", "the login's account", [] { return new LoginViewController; },
             Shown::Road,
             [](ViewController *s) { return qobject_cast<LoginViewController *>(s)->phoneField(); }},
            {"RegisterNameViewController txtName", "registration's name",
             [] { return new RegisterNameViewController; }, Shown::Road,
             [](ViewController *s) { return s->findChild<QLineEdit *>("txtName"); }},
        };
    }();
    return table;
}

QString readTypedSource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? withoutComments(QString::fromUtf8(file.readAll())) : QString();
}

// The arguments of the call whose "(" is at open, split at its own commas.
QStringList callArguments(const QString &text, qsizetype open)
{
    QStringList arguments;
    QString current;
    int depth = 0;
    QChar quote;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote && text.at(i - 1) != u'\\')
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(' || c == u'{' || c == u'[') {
            ++depth;
        } else if (c == u')' || c == u'}' || c == u']') {
            if (depth-- == 0) {
                arguments << current.trimmed();
                return arguments;
            }
        } else if (c == u',' && depth == 0) {
            arguments << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    return {};
}

// The fields of the sources under roots, "<source> <variable>": each place
// of a .cpp that makes a Qt text input or a class of src/ derived from one,
// and each call of a maker of the table.
QStringList fieldKeys(const QStringList &roots)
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
        QStringLiteral(R"((?:\b(\w+)\s*=\s*)?(?:\bnew\s+|\bmake_unique<\s*)(?:%1)\b)")
            .arg(inputs.join(u'|')));
    // A field held by value, in a source or its header (pointers,
    // references and the input's own enums are none).
    const QRegularExpression held(
        QStringLiteral(R"(\b(?:%1)\s+([A-Za-z_]\w*)\s*[;({=])").arg(inputs.join(u'|')));
    static const QRegularExpression assigned(QStringLiteral(R"(\b(\w+)\s*=\s*$)"));
    static const QRegularExpression identifier(QStringLiteral(R"(^&?\s*(\w+)$)"));
    QStringList found;
    for (auto it = code.cbegin(); it != code.cend(); ++it) {
        if (!it.key().endsWith(QLatin1String(".cpp")))
            continue;
        const QFileInfo file(it.key());
        const QString source = file.completeBaseName();
        for (const QString &text :
             {it.value(), code.value(file.path() + u'/' + source + QStringLiteral(".h"))})
            for (auto m = held.globalMatch(text); m.hasNext();)
                found << rowKey(source, m.next().captured(1));
        for (auto m = made.globalMatch(it.value()); m.hasNext();) {
            const QString variable = m.next().captured(1);
            found << rowKey(source, variable.isEmpty() ? QStringLiteral("-") : variable);
        }
        const QString header = code.value(file.path() + u'/' + source + QStringLiteral(".h"));
        for (const Row &row : kRows) {
            if (row.fate != Fate::Maker)
                continue;
            const QString maker = QString::fromLatin1(row.drivenBy);
            const QString makerSource = QString::fromLatin1(row.source);
            // A maker without its class's name is called in its own source,
            // or one that names its class (a subclass).
            const bool qualified = maker.contains(QLatin1String("::"));
            const QRegularExpression sourceNamed(QStringLiteral(R"(\b%1\b)").arg(makerSource));
            if (!qualified && source != makerSource && !it.value().contains(sourceNamed) &&
                !header.contains(sourceNamed))
                continue;
            const QRegularExpression call(
                (qualified ? QStringLiteral(R"(\b)") : QStringLiteral(R"((?<![\w:.>]))")) +
                QRegularExpression::escape(maker) + QStringLiteral(R"(\s*\()"));
            for (auto m = call.globalMatch(it.value()); m.hasNext();) {
                const auto match = m.next();
                QString variable;
                if (row.fieldArg < 0) {
                    const auto lhs = assigned.match(it.value().left(match.capturedStart()));
                    variable = lhs.hasMatch() ? lhs.captured(1) : QString();
                } else {
                    const auto id = identifier.match(
                        callArguments(it.value(), match.capturedEnd() - 1).value(row.fieldArg));
                    variable = id.hasMatch() ? id.captured(1) : QString();
                }
                // A definition or a declaration fills nothing.
                if (!variable.isEmpty())
                    found << rowKey(source, variable);
            }
        }
    }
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

// What is wrong between the table and the fields found.
QStringList typedRowFaults(const QStringList &fields, std::span<const Row> rows = kRows)
{
    QStringList faults;
    QStringList rowed;
    QStringList formRows;
    for (const Form &form : forms())
        formRows << QString::fromUtf8(form.row);
    for (const Row &row : rows) {
        const QString name = rowKey(QString::fromLatin1(row.source), QString::fromLatin1(row.field));
        rowed << name;
        if (!fields.contains(name)) {
            faults << name + QStringLiteral(": a row that makes no text field");
            continue;
        }
        if (row.fate == Fate::Unreached) {
            const QString named =
                unreachedFaults(QString::fromLatin1(row.source), QString::fromLatin1(row.drivenBy));
            if (!named.isEmpty())
                faults << named;
            continue;
        }
        const bool kept = row.fate == Fate::Draft || row.fate == Fate::Asks || row.fate == Fate::Panel ||
                          row.fate == Fate::Kept;
        const QString drivenBy = QString::fromLatin1(row.drivenBy);
        // A search is driven by the walk that clears it with Escape.
        if (!kept && row.fate != Fate::Query)
            continue;
        if (drivenBy.isEmpty()) {
            if (!formRows.contains(name))
                faults << name + QStringLiteral(": no form of this test drives it");
            continue;
        }
        // The test names the row's source, or the screen that holds the
        // row's view when the row names one: it opens that screen.
        const QStringList driver = drivenBy.split(u' ');
        const QString tests = driver.size() >= 2
                                  ? readTypedSource(QStringLiteral(KERAV_SOURCE_DIR "/") + driver.at(0))
                                  : QString();
        const auto start = QRegularExpression(QStringLiteral(R"(TEST(_F|_P)?\(\w+,\s*)") + driver.value(1) +
                                              QStringLiteral(R"(\))"))
                               .match(tests);
        const QString body = start.hasMatch()
                                 ? tests.mid(start.capturedStart(),
                                             tests.indexOf(QLatin1String("\n}\n"), start.capturedEnd()) -
                                                 start.capturedStart())
                                 : QString();
        const QString screen = driver.size() == 3 ? driver.at(2) : QString::fromLatin1(row.source);
        if (!body.contains(QRegularExpression(QStringLiteral(R"(\b%1\b)").arg(screen))))
            faults << name + QStringLiteral(": no test drives it (") + drivenBy + u')';
    }
    for (const QString &form : formRows)
        if (!rowed.contains(form))
            faults << form + QStringLiteral(": a form of no row");
    for (const QString &field : fields)
        if (!rowed.contains(field))
            faults << field + QStringLiteral(": a text field without a row");
    return faults;
}

} // namespace

TEST(TypedText, EveryTextFieldHasARow)
{
    const QStringList fields = fieldKeys({QStringLiteral(KERAV_SOURCE_DIR "/src")});
    ASSERT_GT(fields.size(), 60);
    EXPECT_EQ(typedRowFaults(fields), QStringList());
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
    // A field of its own class, derived from one of src/, and a second
    // field from a maker of the table on a screen that has a row already.
    plant("NoteField.h", "class NoteField : public SearchField\n{\n};\n");
    plant("NoteViewController.cpp", "void NoteViewController::viewDidLoad()\n{\n"
                                    "    m_note = new NoteField(view());\n}\n");
    plant("LoginViewController.h", "class LoginViewController : public LoginStepViewController\n{\n};\n");
    plant("LoginViewController.cpp", "void LoginViewController::viewDidLoad()\n{\n"
                                     "    txtPhone = addFormRow(0, label, hint);\n"
                                     "    txtNote = addFormRow(0, label, hint);\n}\n");
    // A Qt field held by value, in a header; pointers, references and its
    // enums are no field made.
    plant("TagBar.h",
          "class TagBar : public QWidget\n{\n    QLineEdit m_tag;\n    QTextEdit *m_shown = nullptr;\n"
          "    void show(const QPlainTextEdit &other, QLineEdit::EchoMode mode);\n};\n");
    plant("TagBar.cpp", "void TagBar::show(const QPlainTextEdit &other, QLineEdit::EchoMode mode)\n{\n}\n");
    const QStringList fields = fieldKeys({QStringLiteral(KERAV_SOURCE_DIR "/src"), dir.path()});
    ASSERT_TRUE(fields.contains(QStringLiteral("NoteViewController m_note")));
    EXPECT_EQ(typedRowFaults(fields),
              (QStringList{QStringLiteral("LoginViewController txtNote: a text field without a row"),
                           QStringLiteral("NoteViewController m_note: a text field without a row"),
                           QStringLiteral("TagBar m_tag: a text field without a row")}));
}

// A search of the table not driven by the walk, or said driven by a test
// that never opens its screen, is a fault.
TEST(TypedText, ASearchNotDrivenFails)
{
    const QStringList fields = fieldKeys({QStringLiteral(KERAV_SOURCE_DIR "/src")});
    const struct
    {
        const char *drivenBy;
        const char *fault;
    } cases[] = {
        {"", "ActivityListViewController m_searchBar: no form of this test drives it"},
        {"tests/app/TypedTextTest.cpp AChatDraftSurvivesEscapeAndComesBackOnReopening",
         "ActivityListViewController m_searchBar: no test drives it (tests/app/TypedTextTest.cpp "
         "AChatDraftSurvivesEscapeAndComesBackOnReopening)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<Row> rows(std::begin(kRows), std::end(kRows));
        auto search = std::find_if(rows.begin(), rows.end(), [](const Row &row) {
            return std::string_view(row.source) == "ActivityListViewController";
        });
        ASSERT_NE(search, rows.end());
        ASSERT_EQ(search->fate, Fate::Query);
        search->drivenBy = c.drivenBy;
        EXPECT_EQ(typedRowFaults(fields, rows), QStringList{QString::fromUtf8(c.fault)});
    }
}

// Each form's field left by Escape: as it opened, the form goes at once;
// typed in through the window, it asks "放弃编辑的内容？", and "否" keeps the
// text as typed with the keys where they were (the next key adds to it),
// while "是" leaves.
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
        // The field is the row's: an object of its source's class holds it.
        const QString source = QString::fromUtf8(form.row).section(u' ', 0, 0);
        bool held = false;
        for (const QObject *o = field; o && !held; o = o->parent())
            for (const QMetaObject *c = o->metaObject(); c && !held; c = c->superClass())
                held = QString::fromLatin1(c->className()).section(QStringLiteral("::"), -1) == source;
        ASSERT_TRUE(held) << "no " << source.toStdString() << " holds the field";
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
    for (const Form &form : forms())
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

// A search is a filter over its screen: the first Escape clears the words
// typed and closes the search, the screen staying; only the next one leaves.
// Every search field of the table is driven here, by the screen it is in.
TEST_F(TypedTextWalk, EscapeClearsAnActiveSearchBeforeLeavingItsList)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    struct Search
    {
        const char *screen;
        // Brings the screen up over the tab on top; null when it did not come.
        std::function<ViewController *()> open;
        std::function<QLineEdit *(ViewController *)> field;
        // The search is on: words in the field, the field in use, or what
        // the screen shows while it searches.
        std::function<bool(ViewController *)> searching;
    };
    const auto byRow = [this](int messagesRow) {
        return [this, messagesRow]() -> ViewController * {
            openMessagesRow(messagesRow);
            return HasFatalFailure() ? nullptr : topScreen();
        };
    };
    // Pushed, or presented as its opener shows it, over the screen on top.
    const auto over = [this](std::function<ViewController *()> make, bool presented) {
        return [this, make, presented]() -> ViewController * {
            ViewController *under = topScreen();
            ViewController *made = make();
            if (presented)
                under->presentViewController(made, true);
            else
                under->navigationController()->pushViewController(made, true);
            return waitForNewTop(under) && waitUntil([made] { return made->isAppeared(); }) ? made : nullptr;
        };
    };
    const auto typedIn = [](QLineEdit *field) { return !field->text().isEmpty() || field->hasFocus(); };
    const auto shownChild = [](ViewController *s, const char *name) {
        return isShown(s->findChild<QWidget *>(QString::fromLatin1(name)));
    };
    const auto shownCancel = [](ViewController *s) {
        QAbstractButton *cancel = shownButton(s, QStringLiteral("取消"));
        return cancel != nullptr;
    };
    const Search searches[] = {
        {"the chat list", byRow(3),
         [](ViewController *s) {
             auto *chats = qobject_cast<ChatListViewController *>(s);
             return chats ? chats->searchField() : nullptr;
         },
         [](ViewController *s) { return qobject_cast<ChatListViewController *>(s)->isSearching(); }},
        {"the inbox", byRow(4),
         [](ViewController *s) {
             auto *inbox = qobject_cast<MainMessageListViewController *>(s);
             return inbox ? inbox->findChild<QLineEdit *>("MessageSearchBar") : nullptr;
         },
         [shownChild](ViewController *s) { return shownChild(s, "MessageSearchResults"); }},
        {"the activity reviews",
         over(
             [] {
                 auto *list = new ActivityListViewController;
                 list->setActivityListType(0);
                 return list;
             },
             false),
         [](ViewController *s) {
             auto *list = qobject_cast<ActivityListViewController *>(s);
             return list ? list->searchBar() : nullptr;
         },
         [shownChild](ViewController *s) { return shownChild(s, "ActivitySearchResults"); }},
        {"a group's members",
         over(
             [] {
                 auto chat = std::make_shared<ChatObjectVo>();
                 chat->nType = ChatSessionTypeGroup;
                 chat->strGroupID = QStringLiteral("5");
                 chat->strGroupNodeID = QStringLiteral("team-5");
                 chat->bDiscussion = true;
                 auto *members = new MemberListViewController;
                 members->setM_chatObjectVo(chat);
                 return members;
             },
             false),
         [](ViewController *s) {
             auto *members = qobject_cast<MemberListViewController *>(s);
             return members ? members->findChild<QLineEdit *>("ChatSearchField") : nullptr;
         },
         shownCancel},
        {"the receivers' chooser", over([] { return new ChooseUserAndGroupViewController; }, false),
         [](ViewController *s) {
             auto *chooser = qobject_cast<ChooseUserAndGroupViewController *>(s);
             return chooser ? chooser->searchField() : nullptr;
         },
         [](ViewController *) { return false; }},
        {"the new chat's chooser",
         over(
             [] {
                 auto *picker = new ChooseUserViewController;
                 picker->setChooseUserType(ChooseUserTypeNewChat);
                 return picker;
             },
             false),
         [](ViewController *s) {
             auto *picker = qobject_cast<ChooseUserViewController *>(s);
             return picker ? picker->searchField() : nullptr;
         },
         [](ViewController *) { return false; }},
        {"the mention picker", over([] { return new ReplyUserViewController; }, true),
         [](ViewController *s) {
             auto *picker = qobject_cast<ReplyUserViewController *>(s);
             return picker ? picker->findChild<QLineEdit *>() : nullptr;
         },
         [](ViewController *) { return false; }},
        {"the search", over([] { return new MainSearchViewController; }, false),
         [](ViewController *s) {
             auto *search = qobject_cast<MainSearchViewController *>(s);
             return search ? search->searchField() : nullptr;
         },
         [](ViewController *s) { return isShown(s->findChild<SearchContentView *>()); }},
        {"the reviewer's chooser", over([] { return new ChooseReviewerViewController; }, false),
         [](ViewController *s) {
             auto *chooser = qobject_cast<ChooseReviewerViewController *>(s);
             return chooser ? chooser->searchBar() : nullptr;
         },
         [](ViewController *) { return false; }},
    };
    QStringList driven;
    // A row's failure ends that row only.
    const auto drive = [&](const Search &search) {
        ViewController *screen = search.open();
        ASSERT_NE(screen, nullptr);
        QLineEdit *field = search.field(screen);
        ASSERT_NE(field, nullptr);
        driven << QString::fromLatin1(screen->metaObject()->className()).section(QStringLiteral("::"), -1);
        ASSERT_NO_FATAL_FAILURE(typeInto(field, QStringLiteral("zz")));
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_EQ(field->text(), "zz");

        pressEscape();
        ASSERT_EQ(topScreen(), screen) << "the first Escape stays on the screen";
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_FALSE(typedIn(field) || search.searching(screen)) << "the search is closed";

        pressEscape();
        WAIT_FOR(topScreen() != screen);
        EXPECT_TRUE(screenIsSound(QStringLiteral("%1 left").arg(QString::fromUtf8(search.screen))));
    };
    for (const Search &search : searches) {
        SCOPED_TRACE(search.screen);
        drive(search);
    }
    for (const Row &row : kRows)
        if (row.fate == Fate::Query)
            EXPECT_TRUE(driven.contains(QString::fromLatin1(row.source)))
                << row.source << "'s search is not driven here";
}

} // namespace kerav::test
