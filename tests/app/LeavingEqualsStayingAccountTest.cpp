// The writes of settings, passwords, registration and sign-in, bets and brand jobs.
#include "LeavingEqualsStaying.h"

#include "brand/JobVo.h"
#include "brand/card/WeiXinCardModel.h"
#include "brand/certificate/CertificateUploadModel.h"
#include "brand/jobs/JobWebModel.h"
#include "brand/jobs/MyJobListModel.h"
#include "brand/jobs/VelmoraJobModel.h"
#include "brand/jobs/VerifyJobModel.h"
#include "brand/jobs/VerifyJobViewController.h"
#include "core/model/MenuVo.h"
#include "core/model/UserVo.h"
#include "login/LoginUserDao.h"
#include "login/password/ChangePasswordModel.h"
#include "login/register/CodeCountdown.h"
#include "login/register/RegisterCodeModel.h"
#include "login/signin/FirstStartModel.h"
#include "notify/NotifyVo.h"
#include "platform/AppConfig.h"
#include "platform/SecretStore.h"
#include "platform/ui/ViewController.h"
#include "points/football/LeagueVo.h"
#include "points/football/LotteryCommitModel.h"
#include "settings/menu/DiscoveryModel.h"
#include "settings/options/EditPasswordModel.h"
#include "settings/options/PrivacySettingModel.h"
#include "settings/options/PushSettingModel.h"
#include "settings/options/UserShieldListModel.h"

#include <QJsonArray>
#include <QPointer>

using namespace kerav;
using namespace kerav::test;

namespace kerav::test {

// Each row names its site, the request to wait for, the answer to a success and the start that
// sends the write. Models are made with screen as parent so that they go when it goes, while what
// must outlive it hangs on root or is held by the reader. Lambdas that add routes or count
// requests capture this to reach the run's server.
QList<LeavingEqualsStayingTest::Row> LeavingEqualsStayingTest::accountRows()
{
    // A factory, not a shared object: the model that sends and the one that checks each get their
    // own fixture, so whatever the second finds out was kept outside both the first model and its
    // bet.
    const auto bet = [] {
        auto fixture = std::make_shared<LeagueVo>();
        fixture->strID = QStringLiteral("3");
        fixture->fWinOdds = 2;
        fixture->nCommitGuess = 1;
        auto selected = std::make_shared<LeagueSelectVo>();
        selected->aryLeague = {fixture};
        selected->nLeagueNum = 1;
        return selected;
    };
    return {
        {"points/football/LotteryCommitModel.cpp LotteryCommitModel::send", "POST",
         "/kvr/mobile/3.0/football/quiz", Reply::json(QJsonObject{}),
         [bet](ViewController *, ViewController *screen) {
             (new LotteryCommitModel(bet(), {10}, screen))->send();
             // The factory is copied into the reader, since the local one is gone once accountRows
             // has returned.
             return [bet] {
                 // A confirmation of the fixture opened now.
                 const LotteryCommitModel again(bet(), {10});
                 // The model is built when the reader runs, after the answer, with the same
                 // fixture ID "3" and the same stake list as the bet that was sent.
                 return QStringList{QStringLiteral("bet out: %1, placed: %2")
                                        .arg(again.isBetOut())
                                        .arg(again.isBetPlaced())};
             };
         }},
        {"settings/options/PrivacySettingModel.cpp PrivacySettingModel::change", "POST",
         "/kvr/mobile/webUser/update", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             // The record starts as true and the write asks for false, so a change that took
             // effect can be told from one that did not.
             Common::getCurrentUserVo()->bViewPhone = true;
             auto *model = new PrivacySettingModel(screen);
             model->load();
             auto menu = std::make_shared<MenuVo>();
             menu->strID = QStringLiteral("viewPhone");
             model->change(menu, false);
             // Two places are read: the user's record and a freshly loaded model. A success that
             // updated one and forgot the other in just one of the runs would show as a
             // difference.
             return [] {
                 // The screen opened now.
                 PrivacySettingModel again;
                 again.load();
                 return QStringList{QStringLiteral("record: %1").arg(Common::getCurrentUserVo()->bViewPhone),
                                    QStringLiteral("shown: %1").arg(again.viewPhone())};
             };
         }},
        {"settings/options/EditPasswordModel.cpp EditPasswordModel::change", "POST",
         "/kvr/mobile/account/user/updateSelfPasswd", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             (new EditPasswordModel(screen))
                 ->change(QStringLiteral("pw"), QStringLiteral("new-pw"), QStringLiteral("new-pw"));
             // runOnce logs in with "pw", so this line tells whether the session's password
             // followed the change to "new-pw". Table counts would not show it.
             return [] { return QStringList{QStringLiteral("password: ") + Common::getUserPwd()}; };
         }},
        {"brand/jobs/VelmoraJobModel.cpp VelmoraJobModel::remove", "GET",
         "/kvr/mobile/webUser/velmora/logout", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             // The row waits for the logout request, and the job's removal is a second request
             // that needs its own route. It is set before the write so that it is there whenever
             // the removal is sent.
             server->on("GET", "/kvr/mobile/3.0/user/work/remove/9", Reply::json(QJsonObject{}));
             (new VelmoraJobModel("acc", "http://sample-server/bench", "9", screen))->remove();
             // The second request is the effect to compare: if leaving the screen kept it from
             // being sent, the count would be lower than in the run that stayed.
             return [this] {
                 return QStringList{QStringLiteral("job removals: %1")
                                        .arg(server->countOf("/kvr/mobile/3.0/user/work/remove/9"))};
             };
         }},
        {"brand/jobs/MyJobListModel.cpp MyJobListModel::add", "GET", "/kvr/mobile/3.0/user/work/add/4",
         Reply::json(QJsonObject{}),
         [this](ViewController *root, ViewController *screen) {
             // The lists begin with job 4 on offer and none owned. One model beneath on root shows
             // the owned jobs, another on screen is the one that adds.
             const QJsonObject crm{{"id", 4}, {"sysDesc", "CRM"}};
             server->on("GET", "/kvr/mobile/3.0/user/work/list", Reply::json(QJsonArray{crm}));
             server->on("GET", "/kvr/mobile/3.0/user/work/self", Reply::json(QJsonArray{}));
             QPointer<MyJobListModel> ownJobs = new MyJobListModel(0, root);
             ownJobs->load();
             auto *open = new MyJobListModel(1, screen);
             open->load();
             // add(0) works by position, so the offered list has to be loaded before there is a
             // job at 0.
             EXPECT_TRUE(waitUntil([open] { return open->jobAt(0, 0) != nullptr; }));
             // The load of ownJobs must also be over before the route changes. If it were still
             // travelling, it could receive the new list and show job 4 without the add having
             // done anything.
             EXPECT_TRUE(waitUntil([] { return nothingInFlight(); }));
             // From here the server lists job 4 as owned, but ownJobs holds the empty list until
             // it loads again. A reload gives "own first: 4"; without one the line ends after the
             // colon.
             server->on("GET", "/kvr/mobile/3.0/user/work/self", Reply::json(QJsonArray{crm}));
             open->add(0);
             return [ownJobs] {
                 // An empty list gives no job, which is written as empty text instead of being
                 // read through a null pointer.
                 const auto first = ownJobs->jobAt(0, 0);
                 return QStringList{QStringLiteral("own first: ") + (first ? first->strID : QString())};
             };
         }},
        {"brand/jobs/JobWebModel.cpp JobWebModel::remove", "GET", "/kvr/mobile/3.0/user/work/remove/7",
         Reply::json(QJsonObject{}),
         [this](ViewController *root, ViewController *screen) {
             // The reverse of the add above: the owned list starts with job 7, and the route is
             // emptied once it has been loaded.
             server->on("GET", "/kvr/mobile/3.0/user/work/self",
                        Reply::json(QJsonArray{QJsonObject{{"id", 7}, {"sysDesc", "OA"}}}));
             QPointer<MyJobListModel> ownJobs = new MyJobListModel(0, root);
             ownJobs->load();
             EXPECT_TRUE(waitUntil([ownJobs] { return ownJobs->jobAt(0, 0) != nullptr; }));
             // As with the add, a load still in flight could pick up the emptied list and look
             // like the removal's effect.
             EXPECT_TRUE(waitUntil([] { return nothingInFlight(); }));
             server->on("GET", "/kvr/mobile/3.0/user/work/self", Reply::json(QJsonArray{}));
             auto job = std::make_shared<JobVo>();
             job->strID = QStringLiteral("7");
             (new JobWebModel(job, 0, screen))->remove();
             return [ownJobs] {
                 QStringList ids;
                 // The loop ends at the first position that has no job. A list that was not
                 // reloaded gives "own: 7", a reloaded one "own: " with nothing after it.
                 for (int row = 0; const auto job = ownJobs->jobAt(0, row); ++row)
                     ids << job->strID;
                 return QStringList{QStringLiteral("own: ") + ids.join(u',')};
             };
         }},
        {"brand/jobs/VerifyJobModel.cpp VerifyJobModel::submit", "POST", "/kvr/mobile/webUser/velmora/login",
         Reply::json(QJsonObject{{"velmoraAccount", "acc"}, {"redirectUrl", "http://bench"}}),
         [](ViewController *root, ViewController *screen) {
             // The list of owned jobs sits on root, so it is still there to announce the opened
             // job when the form's screen has gone.
             auto *ownJobs = new MyJobListModel(0, root);
             // The slot and the reader share this list, which outlives the start function because
             // both hold the pointer.
             auto opened = std::make_shared<QStringList>();
             QObject::connect(ownJobs, &MyJobListModel::openBrandJob, ownJobs,
                              [opened](const MyJobListModel::BrandJob &job) { *opened << job.jobID; });
             auto job = std::make_shared<JobVo>();
             job->strID = QStringLiteral("6");
             auto *form = new VerifyJobViewController(job, screen);
             // The write goes through the model the form made for itself, found among its
             // children, so the form's own connections take part as they would for a user.
             form->findChild<VerifyJobModel *>()->submit(QStringLiteral("A12"), QStringLiteral("pw"));
             return [opened] { return QStringList{QStringLiteral("opened: ") + opened->join(u',')}; };
         }},
        {"settings/options/UserShieldListModel.cpp UserShieldListModel::restore", "GET",
         "/kvr/mobile/3.0/user/shield/release/1009", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto user = std::make_shared<UserVo>();
             user->strUserID = QStringLiteral("1009");
             (new UserShieldListModel(screen))->restore(user);
             // There is nothing beneath to read, so the comparison rests on the stack, the notices
             // and what is kept. ServerOnly lifts the demand that a success differ from a refusal.
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"settings/options/PushSettingModel.cpp PushSettingModel::save", "POST",
         "/kvr/mobile/3.0/remind/conf/save", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto row = std::make_shared<NotifyVo>();
             row->nPush = 1;
             (new PushSettingModel(screen))->save(row);
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"login/password/ChangePasswordModel.cpp ChangePasswordModel::sendCode", "GET",
         "/kvr/register/validateCode", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             (new ChangePasswordModel(screen))->sendCode(QStringLiteral("13800138000"));
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"settings/menu/DiscoveryModel.cpp DiscoveryModel::signInWithCode", "GET", "/kvr/mobile/checkin/7",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             // The prefix is configured to match the scanned text "mobile/checkin/7", whose path
             // is the one the row waits for under /kvr/.
             AppConfig::setOverride(QStringLiteral("net/qr_signin_prefixes"),
                                    QStringLiteral("mobile/checkin/"));
             (new DiscoveryModel(screen))->signInWithCode(QStringLiteral("mobile/checkin/7"));
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"login/signin/FirstStartModel.cpp FirstStartModel::logout", "GET", "/kvr/mobilelogout",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             (new FirstStartModel(screen))->logout();
             // Although the row is ServerOnly, this line still has to be equal for staying and
             // leaving, so a session that ended in just one of them would be caught.
             return [] {
                 return QStringList{
                     QStringLiteral("signed in: %1").arg(Common::getCurrentUserVo() != nullptr)};
             };
         },
         Trace::ServerOnly},
        {"brand/card/WeiXinCardModel.cpp WeiXinCardModel::photoPicked", "POST", "/kvr/upload-card",
         Reply::json(QJsonObject{{"data", "img/card.png"}}),
         [](ViewController *, ViewController *screen) {
             (new WeiXinCardModel(1, QStringLiteral("1234"), screen))->photoPicked(picture());
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"login/register/RegisterStepModel.cpp RegisterStepModel::writeCall", "GET",
         "/kvr/register/validateCode", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             // The record is made by hand with a phone number other than the logged-in one, and
             // that number is what the reader looks the countdown up by.
             const auto registration = [] {
                 auto record = std::make_shared<UserVo>();
                 record->strPhoneNumber = QStringLiteral("13900139000");
                 return record;
             };
             // The row is named for RegisterStepModel::writeCall, and sendCode on this model is
             // the call that sets the write going.
             auto *step = new RegisterCodeModel(screen);
             step->setRegisterVo(registration());
             step->sendCode();
             return [] {
                 // The countdown is found by phone number and not through the step, so it can be
                 // asked after the step has been destroyed.
                 return QStringList{QStringLiteral("counting: %1")
                                        .arg(CodeCountdown::of(QStringLiteral("13900139000"))->isCounting())};
             };
         }},
        {"brand/certificate/CertificateUploadModel.cpp CertificateUploadModel::upload", "POST",
         "/recon/imgReconRest/doReconVehicleLicense",
         Reply::json(QJsonObject{{"status", "success"}, {"message", "号牌：京A12345"}}),
         [this](ViewController *, ViewController *screen) {
             // Recognition has a host setting of its own. Pointing it at the fake server under
             // "recon/" gives the /recon/ path the row waits for, where the other rows use /kvr/.
             AppConfig::setOverride(QStringLiteral("net/recognition_host"),
                                    server->baseUrl(QStringLiteral("recon/")));
             AppConfig::setOverride(QStringLiteral("brand/salt"), QStringLiteral("test-salt"));
             auto *model = new CertificateUploadModel(screen);
             model->select(0);
             model->takePicture(picture());
             // The picture is attached some time after takePicture returns, and upload needs it,
             // so the write waits until the current certificate has one.
             EXPECT_TRUE(waitUntil([model] { return model->currCertificate().attach != nullptr; }));
             model->upload();
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"login/password/ChangePasswordModel.cpp ChangePasswordModel::reset", "POST", "/kvr/register/resetpw",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             // The login remembered for this number, with its old password.
             LoginUserVo remembered;
             // The account equals the number whose password is reset, which ties this login to the
             // write. The user ID "77" is what the stored password is looked up by afterwards.
             remembered.strUserID = QStringLiteral("77");
             remembered.strUserAccount = QStringLiteral("13900139000");
             remembered.strPwd = QStringLiteral("old");
             remembered.nIsRemember = 1;
             bool saved = false;
             LoginUserDao().insertUser(remembered, [&saved](bool) { saved = true; });
             // Saving reports back through a callback, and the reset must find the login already
             // there. The flag says that saving is over, not how it went.
             EXPECT_TRUE(waitUntil([&saved] { return saved; }));
             (new ChangePasswordModel(screen))
                 ->reset(QStringLiteral("13900139000"), QStringLiteral("1234"), QStringLiteral("new-pw"),
                         QStringLiteral("new-pw"));
             // The secret is read from the store itself, as the number of rows and files need not
             // change when a password is replaced. Reading is asynchronous, so the reader waits
             // for it.
             return [] {
                 bool read = false;
                 std::optional<QString> secret;
                 SecretStore::readSecret(LoginUserDao::passwordKey(QStringLiteral("77")),
                                         [&](const std::optional<QString> &stored) {
                                             read = true;
                                             secret = stored;
                                         });
                 // A separate flag is needed because an absent secret is a valid result: it leaves
                 // the optional empty, and the line then says "-".
                 EXPECT_TRUE(waitUntil([&read] { return read; }));
                 return QStringList{QStringLiteral("remembered: ") + secret.value_or(QStringLiteral("-"))};
             };
         }},
    };
}

} // namespace kerav::test

// All the rows run in this one test. Each comparison traces its site, so a failure names the write
// it belongs to.
TEST_F(LeavingEqualsStayingTest, LeavingASettingsAccountPointsOrJobWriteEndsInWhatStayingEndsIn)
{
    compareLeavingWithStaying(accountRows());
}
