/*
 * Tests the settings screen and the editors it opens for the user's name, signature, phone number,
 * gender, birthday and picture. SetUp gives the current user known values; openSettings then
 * builds the rows from them and must run before rowOf or tapRow, which read the settings screen. A
 * tapped editor shares its row's record, and a saved change goes to the server, then into the
 * user, the row and the refresh notice. The tests hold back, refuse or accept the update and
 * compare these. The picture editor differs: its notice waits until it is left.
 */
#include "ProfileScreenTest.h"
#include "core/model/UserEditVo.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "support/LeftWritesTold.h"
#include "support/TestRoot.h"
#include "ui/pickers/CustomDatePicker.h"
#include "users/UsersNotices.h"
#include "users/edit/EditUserHeaderViewController.h"
#include "users/edit/UserEditViewController.h"
#include "users/edit/UserSettingCell.h"
#include "users/edit/UserSettingViewController.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QPlainTextEdit>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

using namespace kerav;
using namespace kerav::test;

namespace {

const QString kUpdate = QStringLiteral("/kvr/mobile/webUser/update");
const QString kUpload = QStringLiteral("/kvr/upload");

class ProfileEditorsTest : public ProfileScreenTest
{
protected:
    void SetUp() override
    {
        // The server and the signed-in user come from the base, so it runs first.
        ProfileScreenTest::SetUp();
        NotificationCenter::defaultCenter().addObserver(UsersNotices::kRefreshUserDetail, &m_observer,
                                                        [this](const auto &) { ++refreshes; });
        // The current user's own record is changed here, not a copy, so these values have to be in
        // place before a test opens the settings.
        auto me = Common::getCurrentUserVo();
        me->strUserName = "小禾";
        me->strPhoneNumber = "13800138000";
        // 0 is the code the gender editor shows as female, and 1 as male.
        me->gender = 0;
        me->strHeadImageURL = server->baseUrl(QStringLiteral("old/min.jpg"));
    }
    std::shared_ptr<UserEditVo> rowOf(const QString &key)
    {
        // Gives the record the screen itself holds, so a change made through it is seen by the
        // next editor; null when no row has the key.
        for (const auto &section : settings->sections())
            for (const auto &row : section)
                if (row->strKey == key)
                    return row;
        return nullptr;
    }
    void openSettings()
    {
        settings = new UserSettingViewController;
        show(settings);
    }
    // Opens the editor of a row as a tap on it does.
    template <class Editor> Editor *tapRow(const QString &key)
    {
        for (int s = 0; s < settings->sections().size(); ++s)
            for (int r = 0; r < settings->sections()[s].size(); ++r)
                if (settings->sections()[s][r]->strKey == key)
                    settings->didSelectRow(settings->userInfoTable(), IndexPath{s, r});
        drainEvents();
        // Whatever is on top is taken, so a tap that opened nothing, or another kind of editor,
        // gives null.
        return dynamic_cast<Editor *>(navigation()->topViewController());
    }
    static void type(QPlainTextEdit *edit, const QString &text) { QTest::keyClicks(edit, text); }

    UserSettingViewController *settings = nullptr;
    QObject m_observer;
    int refreshes = 0;
};

} // namespace

TEST_F(ProfileEditorsTest, EachRowOpensItsEditorOnTheSameRecord)
{
    openSettings();
    auto *header = tapRow<EditUserHeaderViewController>("headerImage");
    ASSERT_NE(header, nullptr);
    // The pointers are compared: the editor has to write into the row's record, or the row would
    // go on showing the old value.
    EXPECT_EQ(header->menuVo(), rowOf("headerImage"));
    navigation()->popViewController(false);
    drainEvents();
    for (const QString key : {"userName", "gender", "birthday", "departmentId", "email"}) {
        SCOPED_TRACE(key.toStdString());
        auto *editor = tapRow<UserEditViewController>(key);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->menuVo(), rowOf(key));
        EXPECT_EQ(editor->title(), rowOf(key)->strTitle);
        // Back to the settings first, since the next tap is judged by the screen on top.
        navigation()->popViewController(false);
        drainEvents();
    }
}

TEST_F(ProfileEditorsTest, TheTextEditorKeepsToItsLimitsAndChecks)
{
    // The answer is held back until released, which leaves time to look at the editor while its
    // change is out.
    server->on("POST", kUpdate, Reply::json(QJsonObject{}).untilReleased());
    openSettings();
    auto *editor = tapRow<UserEditViewController>("userName");
    ASSERT_NE(editor, nullptr);
    QPlainTextEdit *text = editor->findChild<QPlainTextEdit *>("textViewInput");
    BarButtonItem *done = editor->rightBtnItem();
    // The name from SetUp has two characters.
    EXPECT_EQ(editor->findChild<Label *>("lblTextNum")->text(), "2/20");
    EXPECT_FALSE(done->isEnabled()) << "the unchanged value";

    text->selectAll();
    // 25 characters go in and 20 stay; after that neither a letter nor Return may add to them.
    text->insertPlainText(QString(25, QChar('x')));
    EXPECT_EQ(text->toPlainText(), QString(20, QChar('x'))) << "a long paste is cut";
    type(text, "y");
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(text->toPlainText(), QString(20, QChar('x')));
    EXPECT_EQ(editor->findChild<Label *>("lblTextNum")->text(), "20/20");
    EXPECT_TRUE(done->isEnabled());

    text->clear();
    EXPECT_FALSE(done->isEnabled());
    // Called directly, because the button is off: the editor's own check has to catch the empty
    // text.
    editor->commitUserInfo();
    EXPECT_EQ(alertMessages(), QStringList{"昵称不能为空"});
    closeAlerts();
    EXPECT_EQ(server->countOf(kUpdate), 0);

    text->insertPlainText("新名字");
    done->trigger();
    // Off while the change travels; a second commit sends nothing.
    EXPECT_FALSE(done->isEnabled());
    editor->commitUserInfo();
    ASSERT_TRUE(server->releaseWhenWaiting());
    WAIT_FOR(refreshes == 1);
    // Only when nothing is on its way any more can the count show that the second commit sent
    // nothing.
    WAIT_FOR(nothingInFlight());
    ASSERT_EQ(server->countOf(kUpdate), 1);
    // The body carries the id and the changed field and nothing else.
    EXPECT_EQ(server->requestsTo(kUpdate)[0].json.toObject(),
              (QJsonObject{{"id", "1001"}, {"userName", "新名字"}}));
    EXPECT_EQ(Common::getCurrentUserVo()->strUserName, "新名字");
    EXPECT_EQ(rowOf("userName")->strValue, "新名字");
    WAIT_FOR(navigation()->topViewController() == settings);
}

// An editor left while its change travels: the field's editor opened again
// keeps its send off (the text's "完成", the gender's rows) and sends
// nothing until the answer, which is told once; then it is live again.
TEST_F(ProfileEditorsTest, AnEditorOpenedAgainWhileItsChangeTravelsKeepsItsSendOff)
{
    struct Case
    {
        const char *name;
        QString key;
        // Typed before each send; none for the gender, whose rows send.
        QString text;
        Reply reply;
        LeftWritesTold::Told told;
    };
    // A status of 201 with a msg counts as a refusal, although it is in the 2xx range.
    const Case cases[] = {
        {"the signature", "signature", "新签名", Reply::json(QJsonObject{}), {{true, "修改成功"}}},
        {"the name, refused",
         "userName",
         "新名字",
         Reply::json(QJsonObject{{"msg", "昵称已存在"}}, 201),
         {{false, "昵称已存在"}}},
        {"the gender", "gender", QString(), Reply::json(QJsonObject{}), {{true, "修改成功"}}},
    };
    const auto male = [](UserEditViewController *editor) {
        return editor->findChild<Button *>("btnGenderMale");
    };
    const auto sendOn = [male](UserEditViewController *editor, const Case &c) {
        return c.text.isEmpty() ? male(editor)->isEnabled() : editor->rightBtnItem()->isEnabled();
    };
    // Past the buttons: the editor itself sends nothing while the change is out.
    const auto send = [male](UserEditViewController *editor, const Case &c, const QString &text) {
        if (c.text.isEmpty()) {
            editor->selectGenderAction(male(editor));
            return;
        }
        editor->setText(text);
        editor->righBarClick();
    };
    openSettings();
    LeftWritesTold left;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        left.told.clear();
        server->on("POST", kUpdate, Reply(c.reply).untilReleased());
        // Requests add up over the cases, so each is counted from here.
        const int before = server->countOf(kUpdate);
        // Watched by a QPointer, which turns null when leaving destroys the editor; that proves
        // the answer comes when this editor is already gone.
        QPointer<UserEditViewController> first = tapRow<UserEditViewController>(c.key);
        ASSERT_FALSE(first.isNull());
        if (!c.text.isEmpty())
            first->setText(c.text);
        ASSERT_TRUE(sendOn(first, c));
        send(first, c, c.text);
        WAIT_FOR(server->countOf(kUpdate) == before + 1);
        navigation()->popViewController(false);
        drainEvents();
        ASSERT_TRUE(first.isNull());

        auto *again = tapRow<UserEditViewController>(c.key);
        ASSERT_NE(again, nullptr);
        // Another change, which the answer does not make the field's value.
        if (!c.text.isEmpty())
            again->setText(c.text + "2");
        EXPECT_FALSE(sendOn(again, c)) << "the first change is still out";
        // Dropped and not queued: the count below is still one more than before after the answer.
        send(again, c, c.text + "2");
        ASSERT_TRUE(server->releaseWhenWaiting());
        WAIT_FOR(sendOn(again, c));
        // The outcome of a left editor's change is seen through LeftWritesTold, refusal included,
        // and is compared as a whole list so that telling it twice would fail.
        EXPECT_EQ(left.told, c.told);
        EXPECT_EQ(alertMessages(), QStringList()) << "the editor opened again says nothing of it";
        WAIT_FOR(nothingInFlight());
        EXPECT_EQ(server->countOf(kUpdate), before + 1);
        navigation()->popViewController(false);
        drainEvents();
    }
}

TEST_F(ProfileEditorsTest, PhoneNumbersMustBeDigitsOfTheAllowedLength)
{
    server->on("POST", kUpdate,
               QList<Reply>{Reply::json(QJsonObject{{"msg", "x"}}, 500), Reply::json(QJsonObject{})});
    openSettings();
    auto *editor = tapRow<UserEditViewController>("phoneNumber");
    ASSERT_NE(editor, nullptr);
    // Seven and twelve digits lie on either side of the accepted eleven; the third number has
    // eleven characters but ends in a letter.
    for (const QString number : {"1380013", "138001380001", "1380013800a"}) {
        editor->setText(number);
        editor->commitUserInfo();
        EXPECT_EQ(alertMessages(), QStringList{"手机号码格式不正确"}) << number.toStdString();
        closeAlerts();
    }
    EXPECT_EQ(server->countOf(kUpdate), 0);

    // A failed update keeps the old value everywhere and the screen open.
    editor->setText("13900139000");
    editor->commitUserInfo();
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    closeAlerts();
    EXPECT_EQ(rowOf("phoneNumber")->strValue, "13800138000");
    EXPECT_EQ(Common::getCurrentUserVo()->strPhoneNumber, "13800138000");
    EXPECT_EQ(navigation()->topViewController(), editor);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(ProfileEditorsTest, GenderChoices)
{
    server->on("POST", kUpdate, Reply::json(QJsonObject{}));
    openSettings();
    auto *editor = tapRow<UserEditViewController>("gender");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->findChild<ImageView *>("imgViewGenderSelected")->isVisibleTo(editor));
    EXPECT_EQ(editor->findChild<ImageView *>("imgViewGenderSelected")->y(), 61 - 5)
        << "the female row is checked";
    // The gender already set closes without a request.
    editor->findChild<Button *>("btnGenderFemale")->click();
    drainEvents();
    EXPECT_EQ(navigation()->topViewController(), settings);
    EXPECT_EQ(server->countOf(kUpdate), 0);

    // Opened afresh, since the choice above closed the earlier editor.
    editor = tapRow<UserEditViewController>("gender");
    editor->findChild<Button *>("btnGenderMale")->click();
    WAIT_FOR(refreshes == 1);
    EXPECT_EQ(server->requestsTo(kUpdate)[0].json.toObject(), (QJsonObject{{"id", "1001"}, {"gender", "1"}}));
    EXPECT_EQ(Common::getCurrentUserVo()->gender, 1);
    EXPECT_EQ(rowOf("gender")->strValue, "男");
    EXPECT_EQ(rowOf("gender")->strValueID, "1");

    // A code that is neither shows no check mark.
    rowOf("gender")->strValueID = "2";
    editor = tapRow<UserEditViewController>("gender");
    EXPECT_FALSE(editor->findChild<ImageView *>("imgViewGenderSelected")->isVisibleTo(editor));
}

TEST_F(ProfileEditorsTest, TheAvatarEditorSendsA640SquareAndTellsOnceOnLeaving)
{
    const QString photo = QDir(TestRootListener::currentRoot()).filePath("face.png");
    // Neither square nor 640 wide, so the editor has to change both its shape and its size to pass
    // the check below.
    QImage face(1200, 1600, QImage::Format_RGB32);
    face.fill(Qt::darkMagenta);
    ASSERT_TRUE(face.save(photo));
    // Replaces the file dialog and answers at once with the photo, so no window waits for a user.
    ImagePicker::setFileChooser(
        [photo](const QString &, bool, QWidget *, ImagePicker::FilesChosen done) { done({photo}); });
    server->on("POST", kUpload, Reply::dataFile("net/upload_two_files.json"));
    server->on("POST", kUpdate,
               QList<Reply>{Reply::json(QJsonObject{}), Reply::json(QJsonObject{{"msg", "x"}}, 500),
                            Reply::json(QJsonObject{})});
    openSettings();
    auto *editor = tapRow<EditUserHeaderViewController>("headerImage");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->leftBtnItem()->title(), "取消");

    // Double taps zoom in and back, the picture growing to its scale.
    ImageView *picture = editor->findChild<ImageView *>("imgViewHeader");
    ASSERT_NE(picture, nullptr);
    const QSize full = editor->size();
    editor->tapDoubleHeaderImage();
    // zoomScale is the goal and is set at once; shownZoomScale and the picture's size follow with
    // the animation, so the size is waited for.
    EXPECT_EQ(editor->zoomScale(), 2);
    EXPECT_LT(editor->shownZoomScale(), 2) << "the zoom is animated";
    WAIT_FOR(picture->size() == full * 2);
    editor->tapDoubleHeaderImage();
    EXPECT_EQ(editor->zoomScale(), 1);
    WAIT_FOR(picture->size() == full);

    struct Step
    {
        bool succeeds;
    };
    // Two successes around a failure: leaving the editor afterwards must still tell of them only
    // once.
    for (const Step step : {Step{true}, Step{false}, Step{true}}) {
        // The previous step's tip fades first.
        WAIT_FOR(bubbleTips(editor).isEmpty());
        const int before = server->countOf(kUpdate);
        editor->actionSheetClickedButtonAtIndex(1);
        WAIT_FOR(server->countOf(kUpdate) > before);
        // A success shows a tip and a failure an alert, so either one ends the step.
        WAIT_FOR(!bubbleTips(editor).isEmpty() || !AlertView::visibleAlerts().isEmpty());
        EXPECT_EQ(AlertView::visibleAlerts().isEmpty(), step.succeeds);
        closeAlerts();
        drainEvents(10);
    }
    const auto uploads = server->requestsTo(kUpload);
    // The picture is uploaded before the update is sent, so the step whose update fails has
    // uploaded too.
    ASSERT_EQ(uploads.size(), 3);
    QBuffer bytes;
    bytes.setData(uploads[0].parts[0].data);
    QImageReader reader(&bytes);
    // The photo was a PNG; what travels is a JPEG.
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(640, 640));
    // The update names the uploaded picture by its id and does not carry the bytes.
    EXPECT_EQ(server->requestsTo(kUpdate)[0].json.toObject(),
              (QJsonObject{{"id", "1001"}, {"imageId", "101"}}));
    EXPECT_EQ(editor->leftBtnItem()->title(), "完成") << "the picture stays: the item says so";
    EXPECT_EQ(refreshes, 0) << "nothing is told before leaving";
    // The settings row has the new picture at once; the others hear of it as the editor leaves.
    EXPECT_NE(rowOf("headerImage")->strValue, server->baseUrl(QStringLiteral("old/min.jpg")));

    editor->backForePage();
    drainEvents();
    EXPECT_EQ(refreshes, 1);
    // The row takes the small picture and the user's strMaxHeadImageURL the full one, both as
    // whole addresses.
    EXPECT_EQ(rowOf("headerImage")->strValue, ServerURL::getWholeURL(QStringLiteral("img/a-min.png")));
    EXPECT_EQ(Common::getCurrentUserVo()->strMaxHeadImageURL,
              ServerURL::getWholeURL(QStringLiteral("img/a.png")));
}

TEST_F(ProfileEditorsTest, LeavingTheAvatarEditorUnchangedTellsNobody)
{
    server->on("POST", kUpload, Reply::dataFile("net/upload_two_files.json"));
    server->on("POST", kUpdate, Reply::json(QJsonObject{{"msg", "x"}}, 500));
    openSettings();
    auto *editor = tapRow<EditUserHeaderViewController>("headerImage");
    // No none.jpg is written in this test, and an update would be answered with 500, so the change
    // cannot succeed.
    editor->completeUpateHeaderImage(QDir(TestRootListener::currentRoot()).filePath("none.jpg"));
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    closeAlerts();
    editor->backForePage();
    drainEvents();
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(rowOf("headerImage")->strValue, server->baseUrl(QStringLiteral("old/min.jpg")));
}

TEST_F(ProfileEditorsTest, TheAvatarEditorZoomsByPinchAndCtrlWheelAndPansWhileZoomed)
{
    openSettings();
    auto *editor = tapRow<EditUserHeaderViewController>("headerImage");
    ASSERT_NE(editor, nullptr);
    ImageView *picture = editor->findChild<ImageView *>("imgViewHeader");
    // Touches land where the view is, whatever the picture's size.
    QWidget *view = editor->findChild<QWidget *>("scrollViewHeader");
    const QSize full = editor->size();
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice *touch = device.get();

    // Fingers 100 points apart, spread to 200: twice the size, kept on release.
    QTest::touchEvent(view, touch).press(0, {110, 200}).press(1, {210, 200});
    QTest::touchEvent(view, touch).move(0, {60, 200}).move(1, {260, 200});
    EXPECT_DOUBLE_EQ(editor->zoomScale(), 2);
    QTest::touchEvent(view, touch).release(0, {60, 200}).release(1, {260, 200});
    drainEvents();
    EXPECT_DOUBLE_EQ(editor->zoomScale(), 2);
    EXPECT_EQ(editor->findChild<ImageView *>("imgViewHeader")->size(), full * 2);

    // A pinch goes no further than the limits.
    QTest::touchEvent(view, touch).press(0, {150, 200}).press(1, {170, 200});
    QTest::touchEvent(view, touch).move(0, {10, 200}).move(1, {310, 200});
    QTest::touchEvent(view, touch).release(0, {10, 200}).release(1, {310, 200});
    EXPECT_DOUBLE_EQ(editor->zoomScale(), EditUserHeaderViewController::kMaximumZoomScale);

    struct Wheel
    {
        const char *name;
        int delta;
        Qt::KeyboardModifiers modifiers;
        double scale;
    };
    // The rows build on each other, starting from 3. A delta of 480 with Ctrl changes the scale by
    // a factor of 2, so 3 goes to 1.5 and back; -2400 is five such steps, 3 / 32, and stops at 1.
    // Without Ctrl the wheel leaves the scale alone.
    for (const Wheel &w :
         {Wheel{"plain wheel", -480, Qt::NoModifier, 3}, Wheel{"ctrl out", -480, Qt::ControlModifier, 1.5},
          Wheel{"ctrl in", 480, Qt::ControlModifier, 3},
          Wheel{"ctrl far out", -2400, Qt::ControlModifier, 1}}) {
        SCOPED_TRACE(w.name);
        const QPointF at(160, 200);
        QWheelEvent wheel(at, picture->mapToGlobal(at), {}, {0, w.delta}, Qt::NoButton, w.modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(picture, &wheel);
        EXPECT_DOUBLE_EQ(editor->zoomScale(), w.scale);
    }

    // Dragging moves a zoomed picture, never past its edge.
    editor->tapDoubleHeaderImage();
    ASSERT_DOUBLE_EQ(editor->zoomScale(), 2);
    ASSERT_TRUE(waitUntil([&] { return editor->shownZoomScale() == 2; })) << "the zoom's animation ends";
    auto drag = [&](QPointF from, QPointF to) {
        QMouseEvent press(QEvent::MouseButtonPress, from, picture->mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &press);
        // A move names no button of its own and gives the left one as held; that is how Qt reports
        // a drag.
        QMouseEvent move(QEvent::MouseMove, to, picture->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, picture->mapToGlobal(to), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &release);
    };
    drag({300, 300}, {330, 280});
    // The offset is the way dragged: 330 - 300 = 30 and 280 - 300 = -20.
    EXPECT_EQ(editor->zoomOffset(), QPointF(30, -20));
    drag({300, 300}, {2000, 2000});
    // At scale 2 the picture is wider than the view by one view width, half of it on each side, so
    // it can move by width / 2 before its left edge would come inside; the height works the same
    // way.
    EXPECT_EQ(editor->zoomOffset(), QPointF(full.width() / 2.0, full.height() / 2.0));
    EXPECT_EQ(picture->geometry().topLeft(), QPoint(0, 0));
    // Back at scale 1 the picture sits in the middle again.
    editor->tapDoubleHeaderImage();
    EXPECT_TRUE(waitUntil([&] { return picture->geometry() == QRect(QPoint(0, 0), full); }));
}

TEST_F(ProfileEditorsTest, TheBirthdayWheelIsReadableInBothSkins)
{
    for (int skin : {SkinManage::kDaySkin, SkinManage::kNightSkin}) {
        SCOPED_TRACE(skin);
        // Set before the settings are opened, so the whole screen is built under this skin.
        SkinManage::setCurrentSkin(skin);
        openSettings();
        auto *editor = tapRow<UserEditViewController>("birthday");
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->findChild<CustomDatePicker *>("pickerDate"), nullptr);
        PickerView *wheel = editor->findChild<CustomDatePicker *>("pickerDate")->pickerView;
        const QColor text = wheel->textColor();
        const QColor back = Views::backgroundColor(wheel);
        EXPECT_EQ(text, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
        // Light on dark or dark on light, never alike.
        EXPECT_GT(std::abs(text.lightness() - back.lightness()), 100);
        navigation()->setViewControllers({}, false);
        drainEvents();
    }
    // The skin is shared by the whole program, so later tests get the day skin back.
    SkinManage::setCurrentSkin(SkinManage::kDaySkin);
}
