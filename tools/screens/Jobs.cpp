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
#include <QPainter>
#include <QPainterPath>

using namespace kerav;
using namespace kerav::screens;

namespace {

// Shared set-up of the job samples. The name given at sign-in is the one printed on the licence
// below, and the phone number is written to the user that signing in returns, before any screen is
// built.
void jobsStart()
{
    useSampleServer();
    auto me = signInSampleUser(QStringLiteral("林小禾"));
    me->strPhoneNumber = QStringLiteral("13800138000");
}

// Both list samples use the same controller and differ only in the page type: 0 for jobs_mine, 1
// for jobs_add.
ViewController *jobs(int pageType)
{
    jobsStart();
    return new CommonNavigationController(new MyJobListViewController(pageType));
}

// Either rows or the no-data state ends the wait, so an empty answer does not use up the full
// 3000.
void jobsLoaded(ViewController *root)
{
    if (auto *screen = topOf<MyJobListViewController>(root))
        waitFor([screen] { return !screen->model()->sections().isEmpty() || screen->model()->showsNoData(); },
                3000);
    waitIdle();
}

// A driving licence as the camera sees it: the card, slightly turned, on a
// dark desk, its printed fields, the holder's photo and the red seal.
QImage licencePhoto()
{
    // A new QImage holds undefined pixels. The desk gradient fills the whole rectangle first, so
    // nothing undefined stays in the picture.
    QImage photo(1200, 800, QImage::Format_RGB32);
    QPainter p(&photo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient desk(0, 0, 1200, 800);
    desk.setColorAt(0, QColor(58, 48, 40));
    desk.setColorAt(1, QColor(34, 28, 24));
    p.fillRect(photo.rect(), desk);
    p.setPen(QPen(QColor(70, 58, 48), 3));
    // Nine grain lines, from y = 40 to y = 760, each falling 30 pixels across the width.
    for (int y = 40; y < 800; y += 90)
        p.drawLine(QPointF(0, y), QPointF(1200, y + 30));

    // The card: 856 x 540, as an ID-1 card, turned by two degrees.
    p.translate(600, 400);
    // The origin sits at the photo's middle (600, 400) while turning, then moves back by half the
    // card, 428 and 270. The card thus turns about its own centre, and everything drawn after this
    // uses card coordinates with (0, 0) at its top left.
    p.rotate(-2);
    p.translate(-428, -270);
    const QRectF card(0, 0, 856, 540);
    p.setPen(Qt::NoPen);
    // The shadow goes down first, shifted by (10, 14), so the card drawn next leaves only its
    // right and lower rim showing.
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(card.translated(10, 14), 28, 28);
    QLinearGradient sheen(0, 0, 856, 540);
    sheen.setColorAt(0, QColor(214, 224, 230));
    sheen.setColorAt(1, QColor(190, 204, 212));
    p.setBrush(sheen);
    p.drawRoundedRect(card, 28, 28);
    // The guilloche of the card's ground.
    QPainterPath ground;
    // The rings need this clip: the last has r = 502, so it reaches about 703 to each side of x =
    // 300, well past the card's edges.
    ground.addRoundedRect(card, 28, 28);
    p.setClipPath(ground);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(160, 184, 200, 120), 2));
    for (int r = 60; r < 520; r += 26)
        p.drawEllipse(QPointF(300, 330), r * 1.4, r * 0.8);
    p.setClipping(false);

    QFont title = p.font();
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(28, 40, 56));
    p.drawText(QRectF(0, 26, 856, 52), Qt::AlignCenter, QStringLiteral("中华人民共和国机动车驾驶证"));
    // Each font is copied from the one before. Bold is switched off here, so the field and seal
    // fonts made from this one are regular too.
    QFont sub = title;
    sub.setPixelSize(20);
    sub.setBold(false);
    p.setFont(sub);
    p.drawText(QRectF(0, 80, 856, 28), Qt::AlignCenter,
               QStringLiteral("Driving License of the People's Republic of China"));

    QFont field = sub;
    field.setPixelSize(28);
    p.setFont(field);
    const QList<QPair<QString, QString>> fields = {
        {QStringLiteral("证号"), QStringLiteral("330106199203154321")},
        {QStringLiteral("姓名"), QStringLiteral("林小禾      性别  女")},
        {QStringLiteral("国籍"), QStringLiteral("中国")},
        {QStringLiteral("住址"), QStringLiteral("杭州市西湖区文三路 90 号")},
        {QStringLiteral("出生日期"), QStringLiteral("1992-03-15")},
        {QStringLiteral("初次领证日期"), QStringLiteral("2014-07-08")},
        {QStringLiteral("准驾车型"), QStringLiteral("C1")},
        {QStringLiteral("有效期限"), QStringLiteral("2020-07-08 至 2030-07-08")},
    };
    // Eight rows, 48 apart, start at 136. The last begins at 472 and its box ends at 512, inside
    // the card's height of 540. Another row would run over the edge.
    qreal y = 136;
    for (const auto &[name, value] : fields) {
        p.setPen(QColor(60, 76, 96));
        p.drawText(QRectF(40, y, 190, 40), Qt::AlignLeft | Qt::AlignVCenter, name);
        p.setPen(QColor(16, 24, 36));
        p.drawText(QRectF(230, y, 420, 40), Qt::AlignLeft | Qt::AlignVCenter, value);
        y += 48;
    }

    // The holder's photo: a face over its shoulders on blue.
    const QRectF portrait(640, 150, 176, 230);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(76, 128, 190));
    p.drawRect(portrait);
    p.setBrush(QColor(40, 44, 52));
    p.drawEllipse(QRectF(portrait.center().x() - 80, portrait.bottom() - 70, 160, 140));
    p.setBrush(QColor(232, 196, 170));
    p.drawEllipse(QRectF(portrait.center().x() - 46, portrait.top() + 40, 92, 110));
    p.setBrush(QColor(36, 30, 28));
    QPainterPath hair;
    // Two curves make a crescent. In the middle the outer one peaks near y = 181 and the inner one
    // near y = 216, so the hair covers the top of the face, which begins at 190. It is painted
    // after the face for that reason.
    hair.moveTo(portrait.center().x() - 50, portrait.top() + 96);
    hair.cubicTo(portrait.center().x() - 60, portrait.top() + 10, portrait.center().x() + 60,
                 portrait.top() + 10, portrait.center().x() + 50, portrait.top() + 96);
    hair.cubicTo(portrait.center().x() + 30, portrait.top() + 56, portrait.center().x() - 30,
                 portrait.top() + 56, portrait.center().x() - 50, portrait.top() + 96);
    p.drawPath(hair);

    // The issuing office's red seal under the photo.
    const QPointF sealCentre(portrait.center().x(), 458);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 40, 40, 200), 5));
    p.drawEllipse(sealCentre, 56, 56);
    QFont seal = field;
    seal.setPixelSize(22);
    p.setFont(seal);
    p.setPen(QColor(200, 40, 40, 210));
    p.drawText(QRectF(sealCentre.x() - 56, sealCentre.y() - 22, 112, 44), Qt::AlignCenter,
               QStringLiteral("车管所"));
    // The painter is closed before the image is handed out, so no painter is still active on it.
    p.end();
    return photo;
}

} // namespace

KERAV_SCREEN(
    "jobs_mine", [] { return jobs(0); }, jobsLoaded);
KERAV_SCREEN(
    "jobs_add", [] { return jobs(1); }, jobsLoaded);
KERAV_SCREEN(
    "jobs_binding",
    [] {
        jobsStart();
        // The binding screen takes its job directly, so no job list has to load first.
        auto job = std::make_shared<JobVo>();
        job->strID = QStringLiteral("12");
        job->strName = QStringLiteral("协同办公");
        return new CommonNavigationController(new VerifyJobViewController(job));
    },
    [](ViewController *root) {
        if (auto *screen = topOf<VerifyJobViewController>(root)) {
            // Both fields are only filled in. Nothing is submitted, so the form is drawn as typed.
            screen->numberField()->setText(QStringLiteral("10086"));
            screen->passwordField()->setText(QStringLiteral("123456"));
        }
        waitIdle();
    });
KERAV_SCREEN("jobs_brand", [] {
    jobsStart();
    auto *screen = new VelmoraJobViewController;
    // The job is set before the screen goes into its container.
    screen->setJob(QStringLiteral("11"), QStringLiteral("VM10086"), QString());
    return new CommonNavigationController(screen);
});
KERAV_SCREEN(
    "jobs_certificate", [] { return inNavigation<CertificateUploadViewController>(jobsStart); },
    [](ViewController *root) {
        if (auto *screen = topOf<CertificateUploadViewController>(root)) {
            // The choice comes before the picture, and the wait then lasts until the model has
            // finished preparing it.
            screen->model()->select(1);
            screen->model()->takePicture(licencePhoto());
            waitFor([screen] { return !screen->model()->isPreparing(); }, 3000);
        }
        waitIdle();
    });
KERAV_SCREEN(
    "jobs_phone_prompt", [] { return inNavigation<MyJobListViewController>(jobsStart); },
    [](ViewController *root) {
        // The list settles first, so the prompt is drawn over a finished page.
        jobsLoaded(root);
        // The prompt is a child of the root, which therefore owns it, and covers the root's whole
        // area, bar included. A child added to a parent already on show stays hidden until show(),
        // and raise() puts it above its siblings.
        auto *prompt = new VerifyPhoneView(QRectF(0, 0, root->width(), root->height()), {}, root);
        prompt->show();
        prompt->raise();
    });
