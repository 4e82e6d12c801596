#pragma once

// Leaving a write's screen while the write travels ends in what staying ends
// in. Each write site of src/ (a function whose write says what it tells once
// its screen has gone) is run from the same start with its screen staying,
// then with its screen left while the server holds the answer, for a success
// and for a refusal. After the answer what the app shows and keeps must be
// the same (the screens beneath and what they count, the navigation stack,
// the notices heard, the local records and files); only the screen that went
// and the text told may differ. What a success leaves must also differ from
// what a refusal leaves.
//
// The rows are kept by feature, a file each; every file's rows are compared
// by its own test, and the scan of the sites reads them all.
#include "platform/ui/ViewController.h"
#include "support/NetTest.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace kerav {
class BlogVo;
class NavigationController;
class ShareDetailModel;
} // namespace kerav

namespace kerav::test {

// What the screens beneath show, read after the write: lines to compare.
using State = std::function<QStringList()>;

class LeavingEqualsStayingTest : public NetTest
{
protected:
    using Reply = FakeServer::Reply;

    // Each run makes its own start.
    void SetUp() override {}
    void TearDown() override {}

    enum class Trace {
        // Records, counts or screens beneath.
        Local,
        // Only how its in-flight mark ended, which the screens of the same
        // write act on.
        EndNotice,
        // Nothing.
        ServerOnly,
    };
    struct Row
    {
        QString site;
        QString method;
        QString path;
        Reply reply;
        // Opens what lies beneath on root, makes the write's model on
        // screen and sends the write; gives back the reader of its state.
        std::function<State(ViewController *root, ViewController *screen)> start;
        // What its success leaves on this device beyond the text told.
        Trace trace = Trace::Local;
        // The write's own screen, where what it tells as it leaves counts; a
        // bare screen when none.
        std::function<ViewController *()> screen = nullptr;
        // Lines a success leaves and a refusal does not, one for each thing
        // its answer must leave where another would hide its loss.
        QStringList leaves = {};
    };

    // The rows of each feature.
    QList<Row> shareRows();
    QList<Row> messageRows();
    QList<Row> peopleRows();
    QList<Row> accountRows();

    // Runs each row staying and left, for a success and a refusal, and
    // compares what they leave.
    void compareLeavingWithStaying(const QList<Row> &rows);

    // What the app shows and keeps after the write's answer (the row's own,
    // or a refusal), the screen having stayed or gone.
    void runOnce(const Row &row, bool leave, bool refused, QStringList *after);

    // Leaves the screen as its back item does: what it tells as it leaves
    // is part of leaving.
    static void goBack(NavigationController *navigation, ViewController *screen);

    // The local records and files: each table's rows, each folder's files.
    static QStringList kept();

    // A share detail's model with post 88 loaded, opened from original.
    ShareDetailModel *openPost(QObject *parent, const std::shared_ptr<BlogVo> &original,
                               const char *type = "blog");
    // What a share detail of post 88 reads.
    void routePost(const char *type = "blog");
    static std::shared_ptr<BlogVo> post88();
    // The opening list's row of post 88.
    static State rowOf(const std::shared_ptr<BlogVo> &original);

    static QImage picture();
    // The upload's answer: the picture's addresses.
    static Reply uploaded();
};

} // namespace kerav::test
