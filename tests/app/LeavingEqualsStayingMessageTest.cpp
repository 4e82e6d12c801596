// The writes of messages, notices, surveys, suggestions, meetings and sign-ups.
#include "LeavingEqualsStaying.h"

#include "activity/ActivityNotices.h"
#include "activity/card/EditCardModel.h"
#include "activity/signup/ActivityDetailOldModel.h"
#include "activity/signup/ActivityProjectModel.h"
#include "activity/signup/ActivityProjectOldModel.h"
#include "core/model/ActivityProjectVo.h"
#include "core/model/BlogVo.h"
#include "core/model/LotteryVo.h"
#include "core/model/MessageVo.h"
#include "core/model/ScheduleJoinStateVo.h"
#include "core/model/ScheduleVo.h"
#include "core/model/UserVo.h"
#include "core/model/VoteOptionVo.h"
#include "core/model/VoteVo.h"
#include "meeting/MeetingRecords.h"
#include "meeting/booking/MeetingBookDetailModel.h"
#include "meeting/records/BookingRecordModel.h"
#include "message/calendar/CalendarStore.h"
#include "message/compose/MessageComposeModel.h"
#include "message/detail/MessageDetailModel.h"
#include "message/list/MainMessageListModel.h"
#include "message/survey/SurveyModel.h"
#include "notify/NotifyListModel.h"
#include "notify/NotifyVo.h"
#include "platform/AppFolders.h"
#include "platform/ui/ViewController.h"
#include "suggestion/detail/SuggestionDetailModel.h"
#include "suggestion/edit/AddSuggestionModel.h"
#include "support/MeetingWithSurvey.h"
#include "support/SuggestionReview.h"

#include <QJsonArray>
#include <QPointer>

using namespace kerav;
using namespace kerav::test;

namespace kerav::test {

// Builds the table that the test at the end hands to compareLeavingWithStaying. Each row gives a
// name, the HTTP method and path of a write, a canned reply and a function that starts the write
// on the screen it is handed. That function returns a second one, run later, which reports the
// resulting state as lines of text. The writing model belongs to the screen, so the report must
// not touch it: it reads shared value objects, static stores, models on the root controller or
// freshly built models instead.
QList<LeavingEqualsStayingTest::Row> LeavingEqualsStayingTest::messageRows()
{
    // Used twice by the send row: once for the model that sends and once in the report. Both calls
    // fill in the same receiver, subject and body, so the second model describes the very message
    // the first one sent.
    const auto composeMessage = [](QObject *parent) {
        auto *model = new MessageComposeModel(parent);
        auto receiver = std::make_shared<UserVo>();
        receiver->strUserID = QStringLiteral("1002");
        receiver->strUserName = QStringLiteral("李雷");
        model->setChosen(MessageComposeModel::To, {}, {receiver});
        model->setSubject(QStringLiteral("周报"));
        model->setBody(QStringLiteral("本周进展"));
        return model;
    };
    // The entries of a row are positional. Trace, the function that makes the screen and the
    // expected lines come last and may be left off, but a row that gives a later one must fill
    // those before it, as the ActivityProjectOldModel row does with nullptr.
    return {
        {"message/detail/MessageDetailActions.cpp MessageDetailModel::replySchedule", "POST",
         "/kvr/mobile/schedule/reply", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto message = std::make_shared<MessageVo>();
             message->strID = QStringLiteral("5");
             message->strTitle = QStringLiteral("周会");
             message->scheduleVo = std::make_shared<ScheduleVo>();
             message->scheduleVo->strId = QStringLiteral("12");
             message->scheduleVo->strStartTime = QStringLiteral("2026-05-14 09:00:00");
             // The reply needs a join state to land in. This one carries 1234, the id that the
             // ActivityProjectOldModel row expects to find among the members after signing up. The
             // report reads it with first(), so the list must not be empty.
             auto mine = std::make_shared<ScheduleJoinStateVo>();
             mine->strUserID = QStringLiteral("1234");
             message->scheduleVo->aryUserJoinState = {mine};
             auto *model = new MessageDetailModel(screen);
             model->setMessage(message);
             model->replySchedule(message->scheduleVo, 1, true);
             // Capturing the shared pointer keeps the message and its schedule alive after the
             // screen and its model are gone.
             return [message] {
                 QStringList lines{
                     QStringLiteral("reply: %1").arg(message->scheduleVo->aryUserJoinState.first()->nReply)};
                 // The calendar is read through a static call, so it needs no model. Each entry
                 // gives its own line, so an entry added twice shows up as two lines.
                 for (const CalendarEntry &entry : CalendarStore::events())
                     lines << QStringLiteral("calendar: ") + entry.title;
                 return lines;
             };
         }},
        {"message/survey/SurveyModel.cpp SurveyModel::submit", "POST", "/kvr/mobile/survey/values/submit/21",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto *model = new SurveyModel(screen);
             // The id must be set before submit, as it is the last segment of the path this row
             // names.
             model->setSurveyID(QStringLiteral("21"));
             model->submit();
             return [] {
                 // A second model for the same survey is asked, not the one that sent. It would
                 // print 1 only if the submission of survey 21 were still recorded somewhere
                 // outside the first model, and 0 otherwise.
                 SurveyModel again;
                 again.setSurveyID(QStringLiteral("21"));
                 return QStringList{QStringLiteral("submitting: %1").arg(again.isSending())};
             };
         }},
        {"suggestion/edit/AddSuggestionModel.cpp AddSuggestionModel::submit", "POST",
         "/kvr/mobile/suggestion/create", Reply::json(QJsonObject{{"id", 8}}),
         [](ViewController *, ViewController *screen) {
             (new AddSuggestionModel(screen))
                 ->submit({"张三", "11", "研发部", "节能", "k1", "节能类", "空调常开", "定时关闭"});
             // The question goes to a temporary model with no fields filled in, so the answer does
             // not depend on the suggestion's text or on the model that submitted it.
             return [] {
                 return QStringList{QStringLiteral("submitting: %1").arg(AddSuggestionModel().isSending())};
             };
         }},
        {"message/compose/MessageComposeModel.cpp MessageComposeModel::send", "POST",
         "/kvr/mobile/stream/new", Reply::json(QJsonObject{}),
         [composeMessage](ViewController *, ViewController *screen) {
             composeMessage(screen)->send();
             // composeMessage is copied into both functions because they run after messageRows has
             // returned, when the local variable no longer exists.
             return [composeMessage] {
                 // The rebuilt model is allocated with new, so it needs an owner. This parent
                 // deletes it when the report returns.
                 QObject parent;
                 return QStringList{QStringLiteral("sending: %1").arg(composeMessage(&parent)->isSendOut())};
             };
         },
         Trace::EndNotice},
        {"message/detail/MessageDetailModel.cpp MessageDetailModel::toggleStar", "GET",
         "/kvr/mobile/tag/add/2/1", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             // The star flag is left at its default and the row names the add path, so the toggle
             // has to start from an unstarred message. The report reads the flag from this shared
             // object after the model is gone.
             auto message = std::make_shared<MessageVo>();
             message->strID = QStringLiteral("2");
             auto *model = new MessageDetailModel(screen);
             model->setMessage(message);
             model->toggleStar();
             return
                 [message] { return QStringList{QStringLiteral("starred: %1").arg(message->bHasStarTag)}; };
         }},
        {"message/detail/MessageDetailModel.cpp MessageDetailModel::deleteCurrent", "GET",
         "/kvr/mobile/stream/delete/5", Reply::json(QJsonObject{}),
         [this](ViewController *root, ViewController *screen) {
             // The two listed messages share a title and a titleId and differ only in id, so the
             // id alone tells which of them is left after the delete.
             const auto row = [](int id) {
                 return QJsonObject{{"id", id}, {"titleName", "周报"}, {"titleId", 100}, {"streamType", "M"}};
             };
             // The list's reply is registered before load asks for it. It comes on top of the
             // row's own reply, which answers the delete request.
             server->on(
                 "POST", "/kvr/mobile/search/stream/toMe",
                 Reply::json(QJsonObject{{"content", QJsonArray{row(5), row(6)}}, {"totalElements", 2}}));
             // The list model hangs on the root controller, like a list page beneath the thread,
             // so it outlives the screen that deletes. The QPointer does not keep it alive, so the
             // report relies on the root still being there.
             QPointer<MainMessageListModel> messages = new MainMessageListModel(1, root);
             messages->load(true);
             // load gets its answer asynchronously, and messageAt(0) below needs the rows to be
             // in.
             EXPECT_TRUE(waitUntil([messages] { return messages->messages().size() == 2; }));
             auto *thread = new MessageDetailModel(screen);
             // The thread takes the list's own first message. That has to be row(5), because the
             // row's path ends in 5.
             thread->setMessage(messages->messageAt(0));
             thread->deleteCurrent();
             // Prints the ids still listed, joined by commas: "messages: 6" once message 5 has
             // been taken out, "messages: 5,6" if the list was not told.
             return [messages] {
                 QStringList ids;
                 for (const auto &message : messages->messages())
                     ids << message->strID;
                 return QStringList{QStringLiteral("messages: ") + ids.join(u',')};
             };
         }},
        {"message/detail/MessageDetailActions.cpp MessageDetailModel::draw", "GET", "/kvr/mobile/lottery/4",
         Reply::json(QJsonObject{{"id", 2}, {"content", "茶杯"}}),
         [](ViewController *, ViewController *screen) {
             // The lottery's id is 4 and the reply's id is 2, so the two cannot be confused in the
             // reported lines.
             auto lottery = std::make_shared<LotteryVo>();
             lottery->strLotteryID = QStringLiteral("4");
             (new MessageDetailModel(screen))->draw(lottery);
             return [lottery] {
                 // The lottery as a thread read again shows it.
                 LotteryVo again;
                 again.strLotteryID = QStringLiteral("4");
                 // markKnownDraw is static and is given a lottery that holds nothing but its id.
                 // Whatever the second line shows beyond that must come from what was remembered
                 // about lottery 4 apart from the object that was drawn.
                 MessageDetailModel::markKnownDraw(again);
                 return QStringList{
                     QStringLiteral("drawn: %1 %2").arg(lottery->bDrawLottery).arg(lottery->strWinOptionID),
                     QStringLiteral("read again: %1 %2").arg(again.bDrawLottery).arg(again.strWinOptionID)};
             };
         }},
        {"message/detail/MessageDetailActions.cpp MessageDetailModel::commitVote", "POST",
         "/kvr/mobile/vote/reply", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto vote = std::make_shared<VoteVo>();
             vote->strID = QStringLiteral("7");
             auto option = std::make_shared<VoteOptionVo>();
             option->nOptionId = 2;
             // The choice is marked on the option itself before the call, as commitVote is passed
             // only the vote and a flag.
             option->nSelected = 1;
             vote->aryVoteOption = {option};
             (new MessageDetailModel(screen))->commitVote(vote, false);
             // Vote and option are the same objects the commit worked on, so the line shows both
             // the flag on the whole vote and the one on the chosen option.
             return [vote, option] {
                 return QStringList{
                     QStringLiteral("voted: %1 %2").arg(vote->bAlreadVote).arg(option->bAlreadyVote)};
             };
         }},
        {"activity/signup/ActivityProjectModel.cpp ActivityProjectModel::signup", "POST",
         "/kvr/mobile/3.0/project/signup", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto project = std::make_shared<ActivityProjectVo>();
             project->strID = QStringLiteral("201");
             project->nStatus = 3;
             auto *model = new ActivityProjectModel(project, std::make_shared<BlogVo>(), screen);
             model->signup({"王芳", "13800000000", "研发部"});
             return [project] {
                 // The form opened again.
                 const ActivityProjectModel again(project, std::make_shared<BlogVo>());
                 // This model never sent anything itself. A 1 here would mean that the sign-up is
                 // still recorded outside the model that started it.
                 return QStringList{QStringLiteral("signing up: %1").arg(again.isSending())};
             };
         }},
        {"activity/signup/ActivityDetailOldModel.cpp ActivityDetailOldModel::signup", "POST",
         "/kvr/mobile/meeting/signup", Reply::json(QJsonObject{}),
         [this](ViewController *root, ViewController *screen) {
             // The replies are registered before either model is given its post, so that what they
             // ask for finds an answer.
             serveMeetingWithSurvey(*server);
             // Two models show the same meeting: this one on the root stands for the page beneath,
             // and the form on the screen signs up. The report reads only this one, so it shows
             // whether the result reached a model other than the sender.
             QPointer<ActivityDetailOldModel> activity = new ActivityDetailOldModel(root);
             activity->setPost(meetingPost());
             auto *form = new ActivityDetailOldModel(screen);
             form->setPost(meetingPost());
             form->signup({"王芳", "女", "13800000000", "wf@example.com", "11"});
             return [activity] {
                 return QStringList{QStringLiteral("page: %1").arg(int(activity->meetingState()))};
             };
         }},
        {"suggestion/detail/SuggestionDetailModel.cpp SuggestionDetailModel::commit", "POST",
         "/kvr/mobile/suggestion/update", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             serveSuggestionUnderReview(*server);
             SuggestionDetailModel *model = openSuggestionReview(screen);
             // commit hands back a pointer, and a null one must fail here because the empty report
             // below could not show it.
             EXPECT_NE(model->commit(3002, {{2001, QString()}}), nullptr);
             // An empty report leaves the row to what the comparison records by itself. That it
             // does so can be seen in the ActivityProjectOldModel row, which expects a notice line
             // that its report does not produce.
             return [] { return QStringList(); };
         }},
        {"notify/NotifyListModel.cpp NotifyListModel::setReadState", "GET",
         "/kvr/mobile/remind/setOneRemindHasReaded/31", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto notify = std::make_shared<NotifyVo>();
             notify->strID = QStringLiteral("31");
             // Starts at 1 so that setting it to 0 is a real change.
             notify->nReadState = 1;
             (new NotifyListModel(2, screen))->setReadState(notify, 0);
             return [] { return QStringList(); };
         }},
        {"notify/NotifyListModel.cpp NotifyListModel::remove", "GET", "/kvr/mobile/remind/delete/31",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto notify = std::make_shared<NotifyVo>();
             notify->strID = QStringLiteral("31");
             (new NotifyListModel(2, screen))->remove(notify);
             // The path ends in the id of the single notice, 31. The two bulk rows below end in 2,
             // the number their model is constructed with.
             return [] { return QStringList(); };
         }},
        {"notify/NotifyListModel.cpp NotifyListModel::markAllRead", "GET",
         "/kvr/mobile/remind/setOneMessageWasRead/2", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             (new NotifyListModel(2, screen))->markAllRead();
             return [] { return QStringList(); };
         }},
        {"notify/NotifyListModel.cpp NotifyListModel::removeAll", "GET", "/kvr/mobile/remind/delete/type/2",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             (new NotifyListModel(2, screen))->removeAll();
             return [] { return QStringList(); };
         }},
        {"meeting/records/BookingRecordModel.cpp BookingRecordModel::cancel", "POST",
         "/kvr/mobile/meetingRoom/cancel/booklist", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto record = std::make_shared<MeetingBookVo>();
             // The record carries nothing but its list of bookings, here the single entry 7. The
             // path itself names no booking.
             record->bookList = QJsonArray{7};
             (new BookingRecordModel(screen))->cancel(record);
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"activity/signup/ActivityProjectOldModel.cpp ActivityProjectOldModel::signup",
         "POST",
         "/kvr/mobile/3.0/project/signup",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto project = std::make_shared<ActivityProjectVo>();
             // Differs from the 201 of the ActivityProjectModel row, which posts to the same path,
             // so that state kept by project id could not pass from one row to the other.
             project->strID = QStringLiteral("202");
             (new ActivityProjectOldModel(project, std::make_shared<BlogVo>(), screen))
                 ->signup({"王芳", "13800000000", "研发部", "工程师"});
             // Only the project is captured, and a new page model is built on it. The row also
             // spells out the lines it expects: member 1234, a count of 1 and one notice to
             // refresh the activity lists.
             return [project] {
                 // The page opened again on the project.
                 const ActivityProjectOldModel again(project, std::make_shared<BlogVo>());
                 QStringList members;
                 // A member added twice would read "1234,1234" and miss the expected line.
                 for (const auto &member : again.members())
                     members << member->strUserID;
                 return QStringList{QStringLiteral("members: ") + members.join(u','),
                                    QStringLiteral("signed up: %1").arg(project->nSignupCount)};
             };
         },
         // The member joins the pages, and the activity lists read again.
         Trace::Local,
         nullptr,
         {QStringLiteral("members: 1234"), QStringLiteral("signed up: 1"),
          QStringLiteral("notice %1 x1").arg(ActivityNotices::kRefreshActivityList)}},
        {"activity/card/EditCardModel.cpp EditCardModel::upload", "POST", "/kvr/upload-card",
         Reply::json(QJsonObject{{"data", "img/card.png"}}),
         [](ViewController *, ViewController *screen) {
             const QString path = AppFolders::root() + QStringLiteral("/card.png");
             // upload takes a path and not a picture, so the file must exist on disk before the
             // call.
             picture().save(path);
             (new EditCardModel(screen))->upload(path);
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"meeting/booking/MeetingBookDetailModel.cpp MeetingBookDetailModel::reserve", "POST",
         "/kvr/mobile/meetingRoom/book", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto book = std::make_shared<MeetingBookVo>();
             // The room object has to be made first, since the next line writes its id through
             // this pointer.
             book->roomVo = std::make_shared<MeetingRoomVo>();
             book->roomVo->strID = QStringLiteral("12");
             book->strBookDate = QStringLiteral("2026-05-14");
             book->aryTimeSegment = {900};
             book->strTitle = QStringLiteral("周会");
             auto *model = new MeetingBookDetailModel(screen);
             model->setBook(book);
             model->reserve();
             // isReserving is static and takes a raw pointer, so it can be asked once the model is
             // gone. Capturing the shared pointer keeps that very booking object alive for the
             // question.
             return [book] {
                 return QStringList{
                     QStringLiteral("reserving: %1").arg(MeetingBookDetailModel::isReserving(book.get()))};
             };
         },
         Trace::EndNotice},
    };
}

} // namespace kerav::test

TEST_F(LeavingEqualsStayingTest, LeavingAMessageMeetingOrSignupWriteEndsInWhatStayingEndsIn)
{
    // The table is built inside the test body because some rows capture the fixture and use its
    // server when they run. A row added to messageRows is covered without a change here.
    compareLeavingWithStaying(messageRows());
}
