/*
 * Signs a user in and puts a message thread on screen for tests. SetUp() registers the message
 * screens; a test then passes a message, such as one built by received(), to thread(), which
 * serves it from the fake server and waits for the model and the current view. A question blocks
 * the code that raises it, so answerNextQuestion() must be called before the action that asks.
 */
#pragma once

// The mailbox and thread screens against the fake server, a user signed in.

#include "support/TabRootScreenTest.h"

#include "core/model/MessageVo.h"
#include "message/MessageJson.h"
#include "message/MessageModule.h"
#include "message/detail/MessageDetailModel.h"
#include "message/detail/MessageDetailViewController.h"
#include "platform/ui/AlertView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>

namespace kerav::test {

// Answers the next blocking question with the button at index (0 "是").
inline void answerNextQuestion(int index)
{
    // The zero timer fires in the event loop that the question itself runs; waitUntil allows for
    // an alert that comes up a little later.
    QTimer::singleShot(0, [index] {
        if (waitUntil([] { return !AlertView::visibleAlerts().isEmpty(); }))
            AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(index, false);
    });
}

inline QJsonObject received(int id)
{
    QJsonObject message = messageJson(id);
    message.insert(
        "streamReadShipList",
        QJsonArray{
            QJsonObject{{"receiverId", 1234}, {"receiverName", "甲"}, {"receiverType", "U"}, {"ccType", "T"}},
            QJsonObject{{"receiverId", 5}, {"receiverName", "乙"}, {"receiverType", "U"}, {"ccType", "T"}},
            QJsonObject{{"receiverId", 6}, {"receiverName", "丙"}, {"receiverType", "U"}, {"ccType", "B"}}});
    // 1048576 bytes is exactly 1024 * 1024 and the second file is one byte larger, so the pair
    // straddles the change of unit.
    message.insert(
        "attaList",
        QJsonArray{
            QJsonObject{{"id", 1}, {"resourceName", "a.pdf"}, {"resourceUri", "a.pdf"}, {"size", 1048576}},
            QJsonObject{{"id", 2}, {"resourceName", "b.pdf"}, {"resourceUri", "b.pdf"}, {"size", 1048577}}});
    message.insert("streamContent",
                   "<p id=\"p\">原文</p><script>document.getElementById('p').textContent='改了';"
                   "location.href='http://127.0.0.1:1/away';</script>"
                   "<a id=\"tel\" href=\"tel:12345\">12345</a>");
    return message;
}

class MessageScreensTest : public TabRootScreenTest
{
protected:
    void SetUp() override
    {
        TabRootScreenTest::SetUp();
        logIn("zhang", "pw");
        MessageModule::registerScreens();
    }

    // The thread of message 2 (thread 100) shown, its body loaded.
    MessageDetailViewController *thread(const QJsonObject &message)
    {
        // Stubbed before the screen exists, because showing it leads to the load. The path is
        // fixed, so the message passed in should have id 2.
        server->on("GET", rest("mobile/stream/returnList/100/2"),
                   FakeServer::Reply::json(QJsonArray{messageJson(1), message}));
        auto opened = std::make_shared<MessageVo>();
        opened->strID = "2";
        opened->strTitleID = "100";
        opened->strMsgType = "M";
        auto *screen = new MessageDetailViewController;
        screen->setMessage(opened);
        show(screen);
        EXPECT_TRUE(waitUntil([&] { return screen->model()->isLoaded() && screen->currentView(); }));
        return screen;
    }
    static QLabel *label(QWidget *view, const char *name)
    {
        return view->findChild<QLabel *>(QLatin1String(name));
    }
};

} // namespace kerav::test
