// Unsent text kept by conversation and account, faces and all, across runs.
#include "chat/conversation/ChatDrafts.h"
#include "chat/conversation/ChatContentModel.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "core/text/SYTextAttachment.h"
#include "platform/ResetRegistry.h"
#include "platform/UserDefaults.h"
#include "ui/faces/FaceTable.h"

#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

#include <utility>

namespace kerav {
namespace {

void signIn(const char *id)
{
    auto me = std::make_shared<UserVo>();
    me->strUserID = QString::fromLatin1(id);
    Common::setCurrentUserVo(me);
}

// "好" and the table's first face, as the face panel puts it in a box.
QString typeWithFace(QTextDocument *box)
{
    const QVariantMap entry = FaceTable::aryFace().value(0).toMap();
    QTextCursor cursor(box);
    cursor.insertText(QStringLiteral("好"));
    SYTextAttachment face;
    face.strFaceCHS = entry.value(QStringLiteral("chs")).toString();
    face.bounds = QRectF(0, -5, 25, 25);
    const QString name = QStringLiteral("kerav-face:") + entry.value(QStringLiteral("image")).toString();
    box->addResource(QTextDocument::ImageResource, QUrl(name),
                     FaceTable::faceImage(entry.value(QStringLiteral("image")).toString()).toImage());
    cursor.insertImage(face.toFormat(name));
    return QStringLiteral("好") + face.strFaceCHS;
}

bool showsItsFaces(const QTextDocument &box)
{
    for (QTextBlock block = box.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat() &&
                box.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())).isNull())
                return false;
        }
    return true;
}

TEST(ChatDraftsTest, KeptByConversationAndAccountWithTheirFaces)
{
    signIn("1001");
    QTextDocument typed;
    const QString text = typeWithFace(&typed);
    ASSERT_GT(text.size(), 1) << "the face table is loaded";
    ChatDrafts::keep(QStringLiteral("vest_77"), typed);

    struct Case
    {
        const char *name;
        const char *account;
        const char *conversation;
        QString found;
    };
    const Case cases[] = {
        {"its conversation", "1001", "vest_77", text},
        {"another conversation", "1001", "vest_78", QString()},
        {"another account", "1002", "vest_77", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(c.account);
        QTextDocument box;
        EXPECT_EQ(ChatDrafts::restore(QString::fromLatin1(c.conversation), &box), !c.found.isEmpty());
        EXPECT_EQ(ChatContentModel::plainTextWithFaceCodes(&box), c.found);
        EXPECT_TRUE(showsItsFaces(box)) << "the face's picture comes with it";
    }

    // Kept empty (sent, or cleared), it is forgotten.
    signIn("1001");
    ChatDrafts::keep(QStringLiteral("vest_77"), QTextDocument());
    QTextDocument box;
    EXPECT_FALSE(ChatDrafts::restore(QStringLiteral("vest_77"), &box));
}

// A draft outlives the run (the app quit and started again, its account
// logged in again), in a file only its user reads; the account's logout
// drops it, and the other accounts' stay.
TEST(ChatDraftsTest, ADraftOutlivesTheRunAndGoesWithItsAccountsLogout)
{
    QTextDocument typed;
    const QString text = typeWithFace(&typed);
    for (const char *account : {"1001", "1002"}) {
        signIn(account);
        ChatDrafts::keep(QStringLiteral("vest_77"), typed);
    }

    ResetRegistry::resetAll();
    signIn("1001");
    QTextDocument box;
    ASSERT_TRUE(ChatDrafts::restore(QStringLiteral("vest_77"), &box));
    EXPECT_EQ(ChatContentModel::plainTextWithFaceCodes(&box), text);
    EXPECT_TRUE(showsItsFaces(box));
    EXPECT_FALSE(QFile::permissions(UserDefaults::filePath()) &
                 (QFileDevice::ReadGroup | QFileDevice::ReadOther))
        << "others may read it";

    ChatDrafts::forgetAccount();
    for (const auto &[account, kept] : {std::pair{"1001", false}, std::pair{"1002", true}}) {
        SCOPED_TRACE(account);
        signIn(account);
        QTextDocument again;
        EXPECT_EQ(ChatDrafts::restore(QStringLiteral("vest_77"), &again), kept);
    }
}

// Kept from a position on: what stands before it (a text on its way) is no
// part of the draft, faces and lines after it are.
TEST(ChatDraftsTest, KeptFromAPositionOn)
{
    signIn("1001");
    QTextDocument typed;
    const QString face = typeWithFace(&typed).mid(1);
    QTextCursor cursor(&typed);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\nnext"));
    const struct
    {
        int from;
        QString kept;
    } cases[] = {
        {0, QStringLiteral("好") + face + QStringLiteral("\nnext")},
        {1, face + QStringLiteral("\nnext")},
        {2, QStringLiteral("\nnext")},
        {3, QStringLiteral("next")},
        {typed.characterCount() - 1, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        ChatDrafts::keep(QStringLiteral("vest_77"), typed, c.from);
        QTextDocument box;
        EXPECT_EQ(ChatDrafts::restore(QStringLiteral("vest_77"), &box), !c.kept.isEmpty());
        EXPECT_EQ(ChatContentModel::plainTextWithFaceCodes(&box), c.kept);
    }
}

} // namespace
} // namespace kerav
