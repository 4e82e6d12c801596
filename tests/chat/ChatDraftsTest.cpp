// Unsent text kept by conversation and account, faces and all.
#include "chat/conversation/ChatDrafts.h"
#include "chat/conversation/ChatContentModel.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "core/text/SYTextAttachment.h"

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace kerav {
namespace {

void signIn(const char *id)
{
    auto me = std::make_shared<UserVo>();
    me->strUserID = QString::fromLatin1(id);
    Common::setCurrentUserVo(me);
}

// "好" and a face, as the face panel puts it in a box.
void typeWithFace(QTextDocument *box)
{
    QTextCursor cursor(box);
    cursor.insertText(QStringLiteral("好"));
    SYTextAttachment face;
    face.strFaceCHS = QStringLiteral("[微笑]");
    face.bounds = QRectF(0, -5, 25, 25);
    QImage picture(25, 25, QImage::Format_ARGB32);
    picture.fill(0);
    box->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("kerav-face:smile")), picture);
    cursor.insertImage(face.toFormat(QStringLiteral("kerav-face:smile")));
}

TEST(ChatDraftsTest, KeptByConversationAndAccountWithTheirFaces)
{
    signIn("1001");
    QTextDocument typed;
    typeWithFace(&typed);
    ChatDrafts::keep(QStringLiteral("vest_77"), typed);

    struct Case
    {
        const char *name;
        const char *account;
        const char *conversation;
        QString found;
    };
    const Case cases[] = {
        {"its conversation", "1001", "vest_77", QStringLiteral("好[微笑]")},
        {"another conversation", "1001", "vest_78", QString()},
        {"another account", "1002", "vest_77", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(c.account);
        QTextDocument box;
        EXPECT_EQ(ChatDrafts::restore(QString::fromLatin1(c.conversation), &box), !c.found.isEmpty());
        EXPECT_EQ(ChatContentModel::plainTextWithFaceCodes(&box), c.found);
        if (!c.found.isEmpty())
            EXPECT_FALSE(
                box.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("kerav-face:smile"))).isNull())
                << "the face's picture comes with it";
    }

    // Kept empty (sent, or cleared), it is forgotten.
    signIn("1001");
    ChatDrafts::keep(QStringLiteral("vest_77"), QTextDocument());
    QTextDocument box;
    EXPECT_FALSE(ChatDrafts::restore(QStringLiteral("vest_77"), &box));
}

} // namespace
} // namespace kerav
