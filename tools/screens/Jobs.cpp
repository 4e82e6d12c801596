// The brand's jobs: the user's jobs and those still open, the binding
// screen, the brand's own job, the certificate tool and the phone prompt,
// on an in-process sample server.
#include "ScreenCatalog.h"

#include "SampleNavigation.h"
#include "SampleSession.h"

#include "brand/JobVo.h"
#include "brand/certificate/CertificateUploadModel.h"
#include "brand/certificate/CertificateUploadViewController.h"
#include "brand/jobs/MyJobListViewController.h"
#include "brand/jobs/VelmoraJobViewController.h"
#include "brand/jobs/VerifyJobViewController.h"
#include "brand/jobs/VerifyPhoneView.h"
#include "core/model/UserVo.h"
#include "ui/screens/CommonNavigationController.h"

#include <QLineEdit>

using namespace kerav;
using namespace kerav::screens;

namespace {

void start()
{
    useSampleServer();
    auto me = signInSampleUser(QStringLiteral("林小禾"));
    me->strPhoneNumber = QStringLiteral("13800138000");
}

ViewController *jobs(int pageType)
{
    start();
    return new CommonNavigationController(new MyJobListViewController(pageType));
}

void jobsLoaded(ViewController *root)
{
    if (auto *screen = topOf<MyJobListViewController>(root))
        waitFor([screen] { return !screen->model()->sections().isEmpty() || screen->model()->showsNoData(); },
                3000);
    waitIdle();
}

} // namespace

KERAV_SCREEN(
    "jobs_mine", [] { return jobs(0); }, jobsLoaded);
KERAV_SCREEN(
    "jobs_add", [] { return jobs(1); }, jobsLoaded);
KERAV_SCREEN(
    "jobs_binding",
    [] {
        start();
        auto job = std::make_shared<JobVo>();
        job->strID = QStringLiteral("12");
        job->strName = QStringLiteral("协同办公");
        return new CommonNavigationController(new VerifyJobViewController(job));
    },
    [](ViewController *root) {
        if (auto *screen = topOf<VerifyJobViewController>(root)) {
            screen->numberField()->setText(QStringLiteral("10086"));
            screen->passwordField()->setText(QStringLiteral("123456"));
        }
        waitIdle();
    });
KERAV_SCREEN("jobs_brand", [] {
    start();
    auto *screen = new VelmoraJobViewController;
    screen->setJob(QStringLiteral("11"), QStringLiteral("VM10086"), QString());
    return new CommonNavigationController(screen);
});
KERAV_SCREEN(
    "jobs_certificate", [] { return inNavigation<CertificateUploadViewController>(start); },
    [](ViewController *root) {
        if (auto *screen = topOf<CertificateUploadViewController>(root)) {
            QImage photo(1200, 800, QImage::Format_RGB32);
            photo.fill(QColor(90, 120, 160));
            screen->model()->select(1);
            screen->model()->takePicture(photo);
            waitFor([screen] { return !screen->model()->isPreparing(); }, 3000);
        }
        waitIdle();
    });
KERAV_SCREEN(
    "jobs_phone_prompt", [] { return inNavigation<MyJobListViewController>(start); },
    [](ViewController *root) {
        jobsLoaded(root);
        auto *prompt = new VerifyPhoneView(QRectF(0, 0, root->width(), root->height()), {}, root);
        prompt->show();
        prompt->raise();
    });
