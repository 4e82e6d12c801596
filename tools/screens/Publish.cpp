// The publishing screens with content: the share and vote composers, the
// body editor with pictures and a link, its link panel, the title editor,
// the vote option editor, the tag chooser and the question composer.
#include "ScreenCatalog.h"

#include "SamplePictures.h"

#include "SampleSession.h"

#include "core/model/TagVo.h"
#include "core/model/UserVo.h"
#include "core/model/VoteOptionVo.h"
#include "core/model/VoteVo.h"
#include "net/ServerURL.h"
#include "platform/ui/NavigationController.h"
#include "publish/PublishFolder.h"
#include "publish/question/PublishQuestionViewController.h"
#include "publish/share/EditShareBodyViewController.h"
#include "publish/share/EditTitleViewController.h"
#include "publish/share/InPutView.h"
#include "publish/share/PublishShareViewController.h"
#include "publish/share/PublishTextView.h"
#include "publish/tags/TagListViewController.h"
#include "publish/vote/VoteOptionViewController.h"
#include "ui/screens/CommonNavigationController.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

using namespace kerav;
using namespace kerav::screens;

namespace {

// A landscape-ish picture of two colours.
// A photo as the sample company's, drawn by the sample server's painter (one
// of its own for each pair of colours), at the size asked.
QImage samplePicture(const QColor &from, const QColor &to, int w = 900, int h = 600)
{
    // The colour names form the file name: QColor(60, 140, 200) and QColor(250, 200, 90) ask for
    // photo-#3c8cc8-#fac85a.jpg. The same pair thus asks for the same photo each time.
    const QImage photo = QImage::fromData(
        sample::samplePicture(QStringLiteral("photo-%1-%2.jpg").arg(from.name(), to.name())));
    // Scales until the photo covers the asked size, then cuts off what sticks out at the right or
    // bottom. A 1200 by 900 photo asked for at 300 by 300 becomes 400 by 300 and keeps its left
    // 300 columns.
    return photo.scaled(w, h, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation).copy(0, 0, w, h);
}

// A body of two lines and two pictures, written by an editor's model.
void writeBody(EditShareBodyModel &model)
{
    QTextCursor(model.document())
        .insertText(QStringLiteral("周六的环湖骑行，一共二十公里，大家都坚持下来了。\n"));
    // The pictures are stored first, because insertPictures takes the paths that storePictures
    // returns and not the images.
    const QStringList paths = model.storePictures({samplePicture(QColor(60, 140, 200), QColor(250, 200, 90)),
                                                   samplePicture(QColor(90, 170, 90), QColor(30, 60, 120))});
    // characterCount includes the closing paragraph separator, so the last valid cursor position
    // is one less: a document holding "abc" counts 4 and ends at 3. After the line break above,
    // that is the start of the empty last paragraph.
    model.insertPictures(model.document()->characterCount() - 1, paths, 296);
    // A new cursor starts at position 0, so it is moved behind the pictures before the closing
    // line is written.
    QTextCursor end(model.document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("下次见！"));
}

// A body of two lines and one picture: the composer's preview shows it whole.
void writeShortBody(EditShareBodyModel &model)
{
    // The trailing line break opens a second paragraph, so the picture lands below the text and
    // not at the end of its line.
    QTextCursor(model.document())
        .insertText(QStringLiteral("周六的环湖骑行，一共二十公里，大家都坚持下来了。\n"));
    const QStringList paths =
        model.storePictures({samplePicture(QColor(60, 140, 200), QColor(250, 200, 90))});
    model.insertPictures(model.document()->characterCount() - 1, paths, 296);
}

// A user of the sample company, with their picture.
std::shared_ptr<UserVo> user(const char *id, const char *name)
{
    auto u = std::make_shared<UserVo>();
    u->strUserID = QString::fromLatin1(id);
    u->strUserName = QString::fromUtf8(name);
    // The link is built from the server's base address, so useSampleServer has to have run before
    // this is called, as it has in composer.
    u->strHeadImageURL =
        ServerURL::getWholeURL(QStringLiteral("/upload/img/avatar-%1.png").arg(u->strUserID));
    return u;
}

std::shared_ptr<TagVo> tag(const char *id, const char *name)
{
    auto t = std::make_shared<TagVo>();
    t->strID = QString::fromLatin1(id);
    // Names are Chinese and need decoding as UTF-8; the ids are plain digits, for which Latin-1 is
    // enough.
    t->strTagName = QString::fromUtf8(name);
    return t;
}

// Builds one vote for two uses: without pictures for the composer, with pictures for the option
// editor. The folder is written to only when pictures are wanted.
std::shared_ptr<VoteVo> sampleVote(bool pictures, PublishFolder &folder)
{
    auto vote = std::make_shared<VoteVo>();
    vote->nContentType = pictures ? 1 : 2;
    vote->nVoteType = 1;
    // The seven days and the maximum of two choices agree with the text that composer writes into
    // the vote's body, so change them together.
    vote->nVoteDeadline = 7;
    vote->nMinOption = 1;
    vote->nMaxOption = 2;
    const char *names[] = {"相声", "合唱", "魔术"};
    const QColor colours[] = {QColor(200, 80, 80), QColor(80, 160, 200), QColor(150, 110, 200)};
    for (int i = 0; i < 3; ++i) {
        auto option = std::make_shared<VoteOptionVo>();
        option->nOptionId = 1;
        option->strOptionName = QString::fromUtf8(names[i]);
        // The option keeps what storePicture returns and not the image itself, so the folder has
        // to outlast the vote.
        if (pictures)
            option->strImage = folder.storePicture(samplePicture(colours[i], Qt::white, 300, 300), 80);
        vote->aryVoteOption << option;
    }
    return vote;
}

ViewController *inNavigation(ViewController *screen)
{
    return new CommonNavigationController(screen);
}

// Fills a share or vote composer through its model alone, without opening the editors a user would
// go through. The server and sign-in come first because the users' picture links depend on them.
ViewController *composer(bool vote)
{
    useSampleServer();
    signInSampleUser();
    auto *screen = new PublishShareViewController;
    screen->model()->setPublicType(vote ? PublishShareModel::Vote : PublishShareModel::Share);
    screen->model()->setTitle(vote ? QStringLiteral("年会节目投票") : QStringLiteral("周末团建：环湖骑行"));
    // A body model of its own stands in for the body editor: the text is written into its
    // document, which is then handed to the composer with setBody.
    EditShareBodyModel body;
    if (vote)
        QTextCursor(body.document())
            .insertText(QStringLiteral("年会的节目由大家来选：每人最多选两个，七天后截止。"));
    else
        writeShortBody(body);
    screen->model()->setBody(body.document(), QString(), QStringLiteral("https://kerav.example/a"));
    if (vote)
        screen->model()->setTags({tag("3", "年会")});
    else
        screen->model()->setTags({tag("1", "团建"), tag("2", "骑行")});
    screen->model()->setUsers({user("1002", "李娜"), user("1003", "王强"), user("1004", "陈晓"),
                               user("1005", "赵敏"), user("1006", "刘洋"), user("1007", "孙丽")});
    if (vote) {
        // Static, so the folder is still there when this function has returned and the vote is on
        // screen. No picture is stored in it here, as the vote is made without them.
        static PublishFolder folder;
        screen->model()->setVote(sampleVote(false, folder));
    }
    return new CommonNavigationController(screen);
}

} // namespace

KERAV_SCREEN("publish_share", [] { return composer(false); });
KERAV_SCREEN("publish_vote", [] { return composer(true); });

KERAV_SCREEN("publish_body", [] {
    auto *editor = new EditShareBodyViewController;
    writeBody(*editor->model());
    editor->model()->sendLink(QStringLiteral("https://kerav.example/articles/3"));
    // The text was put in through cursors and not typed, so the model is told of the edit
    // explicitly.
    editor->model()->userEdited();
    return inNavigation(editor);
});

KERAV_SCREEN(
    "publish_body_link_panel",
    [] {
        auto *editor = new EditShareBodyViewController;
        writeBody(*editor->model());
        return inNavigation(editor);
    },
    [](ViewController *root) {
        auto *navigation = qobject_cast<NavigationController *>(root);
        auto *editor = navigation
                           ? qobject_cast<EditShareBodyViewController *>(navigation->topViewController())
                           : nullptr;
        if (!editor)
            return;
        // The panel is asked for only after the tool button's action has run, and it is tested for
        // null before the address is filled in.
        editor->toolButtonAction(2);
        if (InPutView *panel = editor->inputPanel())
            panel->setText(QStringLiteral("https://kerav.example/articles/3"));
        waitIdle();
    });

KERAV_SCREEN("publish_answer", [] {
    auto *editor = new EditShareBodyViewController;
    // The mode is set before any text goes in, so the model is already in answer mode when it is
    // told of the edit.
    editor->model()->setMode(EditShareBodyModel::Answer);
    editor->model()->refID = QStringLiteral("5");
    QTextCursor(editor->model()->document()).insertText(QStringLiteral("晚上七点半结束，周五到七点。"));
    editor->model()->userEdited();
    return inNavigation(editor);
});

KERAV_SCREEN("publish_title", [] {
    auto *editor = new EditTitleViewController;
    // The emoji at the end takes two UTF-16 units, so the string's size() is one more than the
    // characters one sees.
    editor->setText(QStringLiteral("周末团建：环湖骑行二十公里，从东门出发到湿地公园😀"));
    return inNavigation(editor);
});

KERAV_SCREEN("publish_vote_options", [] {
    auto *editor = new VoteOptionViewController;
    // Has to outlive this function, because the three options refer to pictures stored in it while
    // the editor is shown.
    static PublishFolder folder;
    editor->model()->refreshWithVoteVo(sampleVote(true, folder));
    return inNavigation(editor);
});

KERAV_SCREEN(
    "publish_tags",
    [] {
        useSampleServer();
        signInSampleUser();
        auto *chooser = new TagListViewController;
        // The chosen tags are set before the chooser is put in its container; the second function
        // then waits for what it loads.
        chooser->model()->initBindChoosedData({tag("1", "团建"), tag("4", "精益生产")});
        return new CommonNavigationController(chooser);
    },
    [](ViewController *) { waitIdle(); });

KERAV_SCREEN("publish_question", [] {
    auto *screen = new PublishQuestionViewController;
    ViewController *root = inNavigation(screen);
    // Loads the view ahead of its being shown, so that the two text views can be filled here; each
    // is still tested for null.
    screen->loadViewIfNeeded();
    if (PublishTextView *title = screen->titleView())
        title->setPlainText(QStringLiteral("食堂晚餐几点结束？"));
    if (PublishTextView *content = screen->contentView())
        content->setPlainText(QStringLiteral("加班到七点以后还能吃上饭吗？二楼的面馆开到几点？"));
    return root;
});
