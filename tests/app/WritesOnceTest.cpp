// A write the same as one on its way (its endpoint and body) is not sent
// again: a double click, or the form opened again and sent meanwhile. Once
// the first is answered the same write goes again.
#include "support/NetTest.h"
#include "support/SuggestionReview.h"

#include "brand/certificate/CertificateUploadModel.h"
#include "core/model/SuggestionVo.h"
#include "core/model/VoteOptionVo.h"
#include "core/model/VoteVo.h"
#include "message/detail/MessageDetailModel.h"
#include "platform/AppConfig.h"
#include "suggestion/detail/SuggestionDetailModel.h"

#include <QImage>
#include <QJsonArray>
#include <QSignalSpy>

#include <functional>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

class WritesOnceTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        logIn(QStringLiteral("13800138000"), QStringLiteral("pw"));
    }
};

// A form's send as the user clicks it, and whether its model waits.
struct Form
{
    std::function<void()> click;
    std::function<bool()> waiting;
};

} // namespace

TEST_F(WritesOnceTest, TwoClicksInOneTurnAndAFormOpenedAgainSendOneWrite)
{
    struct Case
    {
        const char *name;
        QString method;
        QString path;
        // Opens the form on parent, ready to send.
        std::function<Form(QObject *parent)> open;
        // Whether the form opened again sends the same write (a picture
        // taken again is another).
        bool sameAgain = true;
        // The server's answer (a certificate read keeps its picture for
        // another try only when it fails).
        QJsonObject answer{{"status", "success"}};
    };
    const auto vote = std::make_shared<VoteVo>();
    vote->strID = QStringLiteral("7");
    auto option = std::make_shared<VoteOptionVo>();
    option->nOptionId = 2;
    option->nSelected = 1;
    vote->aryVoteOption = {option};
    const QList<Case> cases{
        {"vote", "POST", "/kvr/mobile/vote/reply",
         [vote](QObject *parent) {
             auto *model = new MessageDetailModel(parent);
             // The thread shows the vote not yet taken, whatever the one before learned.
             return Form{[model, vote] {
                             vote->bAlreadVote = false;
                             model->commitVote(vote, false);
                         },
                         [model] { return model->isBusy(); }};
         }},
        {"certificate",
         "POST",
         "/recon/imgReconRest/doReconDriveLicense",
         [](QObject *parent) {
             auto *model = new CertificateUploadModel(parent);
             model->select(1);
             QSignalSpy changed(model, &CertificateUploadModel::previewChanged);
             QImage picture(300, 200, QImage::Format_RGB32);
             picture.fill(Qt::darkCyan);
             model->takePicture(picture);
             EXPECT_TRUE(waitUntil([&changed] { return changed.count() == 1; }));
             return Form{[model] { model->upload(); }, [model] { return model->isBusy(); }};
         },
         false,
         {{"status", "fail"}, {"message", "无法识别"}}},
        {"suggestion review", "POST", "/kvr/mobile/suggestion/update",
         [](QObject *parent) {
             SuggestionDetailModel *model = openSuggestionReview(parent);
             return Form{[model] {
                             model->commit(3002, {{2001, QStringLiteral("")}});
                         },
                         [model] { return model->isBusy(); }};
         }},
    };
    AppConfig::setOverride(QStringLiteral("net/recognition_host"), server->baseUrl(QStringLiteral("recon/")));
    AppConfig::setOverride(QStringLiteral("brand/salt"), QStringLiteral("test-salt"));
    serveSuggestionUnderReview(*server);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->on(c.method, c.path, Reply(Reply::json(c.answer)).untilReleased());
        QObject screen;
        QObject reopened;
        const Form form = c.open(&screen);
        const Form again = c.sameAgain ? c.open(&reopened) : form;
        form.click();
        form.click();
        again.click();
        WAIT_FOR(server->countOf(c.path, c.method) == 1);
        if (c.sameAgain)
            EXPECT_FALSE(again.waiting()) << "the form opened again waits for nothing of its own";
        ASSERT_TRUE(server->releaseWhenWaiting());
        WAIT_FOR(!form.waiting());
        WAIT_FOR(nothingInFlight());
        EXPECT_EQ(server->countOf(c.path, c.method), 1);

        // Answered, the same write goes again.
        server->on(c.method, c.path, Reply::json(c.answer));
        again.click();
        WAIT_FOR(server->countOf(c.path, c.method) == 2);
        WAIT_FOR(!again.waiting());
    }
}
