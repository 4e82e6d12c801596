/*
 * Turns a text box's document into a list of runs that the user defaults can hold, and builds the
 * text back from that list. A run is either a plain string or a map with a face's code and its
 * picture's name. One account's drafts share a single dictionary keyed by conversation, so a
 * change reads the dictionary, alters one entry and writes it back. With nobody logged in the key
 * is empty, and the calls end without touching the store.
 */
#include "chat/conversation/ChatDrafts.h"

#include "core/CommonSession.h"
#include "core/text/SYTextAttachment.h"
#include "platform/UserDefaults.h"
#include "ui/faces/FaceTable.h"
#include "ui/faces/ToolView.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <utility>

namespace kerav {

namespace {

const QString kFace = QStringLiteral("face");
const QString kImage = QStringLiteral("image");

// The account's drafts, by conversation; empty with nobody logged in.
QString accountKey()
{
    return Common::getCurrentUserVo() ? Common::forAccount(QStringLiteral("ChatDrafts")) : QString();
}

// The text from `from` on as runs: a text, or a face as its code and the
// name of its picture.
QVariantList runsOf(const QTextDocument &text, int from)
{
    QVariantList runs;
    QString pending;
    const auto addText = [&](const QString &piece) { pending += piece; };
    // Text gathers in pending and becomes a run only when a face or the end is reached, so
    // neighbouring fragments and line breaks share one string.
    const auto flush = [&] {
        if (!pending.isEmpty())
            runs.append(std::exchange(pending, {}));
    };
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        // The break before a block sits one position ahead of it. In "ab", break, "cd" the second
        // block starts at 3 and its break is at 2: from 2 keeps the break, from 3 drops it.
        if (block != text.begin() && block.position() - 1 >= from)
            addText(QStringLiteral("\n"));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Characters of this fragment that lie before `from`: a fragment at 4 with from 6
            // skips 2, and one lying wholly before it is passed over.
            const int start = std::max(0, from - fragment.position());
            if (start >= fragment.length())
                continue;
            const auto face = SYTextAttachment::fromFormat(fragment.charFormat());
            const QString image = ToolView::faceImageName(fragment.charFormat());
            if (face && !image.isEmpty()) {
                flush();
                // Equal pictures side by side share one fragment with one character each, so every
                // character gives its own run.
                for (int i = start; i < fragment.length(); ++i)
                    runs.append(QVariantMap{{kFace, face->strFaceCHS}, {kImage, image}});
            } else if (fragment.charFormat().isImageFormat()) {
                // Another picture is kept as its code, as it would be sent.
                for (int i = start; face && i < fragment.length(); ++i)
                    addText(face->strFaceCHS);
            } else {
                addText(fragment.text().mid(start));
            }
        }
    }
    flush();
    return runs;
}

} // namespace

void ChatDrafts::keep(const QString &conversation, const QTextDocument &text, int from)
{
    const QString key = accountKey();
    if (key.isEmpty())
        return;
    const QVariantList runs = runsOf(text, from);
    QVariantMap drafts = UserDefaults::dictionaryForKey(key);
    // Nothing typed and nothing kept, or a draft equal to the kept one, needs no write.
    if (runs.isEmpty() && !drafts.contains(conversation))
        return;
    if (runs.isEmpty())
        drafts.remove(conversation);
    else if (drafts.value(conversation).toList() == runs)
        return;
    else
        drafts.insert(conversation, runs);
    UserDefaults::setObject(drafts.isEmpty() ? QVariant() : QVariant(drafts), key);
}

void ChatDrafts::forget(const QString &conversation)
{
    // A new document has one empty block, which gives no runs, so keep removes the entry.
    keep(conversation, QTextDocument());
}

bool ChatDrafts::restore(const QString &conversation, QTextDocument *into)
{
    const QString key = accountKey();
    if (!into || key.isEmpty())
        return false;
    const QVariantList runs = UserDefaults::dictionaryForKey(key).value(conversation).toList();
    if (runs.isEmpty())
        return false;
    QTextCursor cursor(into);
    cursor.movePosition(QTextCursor::End);
    for (const QVariant &run : runs) {
        if (run.typeId() == QMetaType::QString) {
            cursor.insertText(run.toString());
            continue;
        }
        // A face the table no longer has comes back as its code.
        const QVariantMap face = run.toMap();
        const QString image = face.value(kImage).toString();
        if (FaceTable::faceImage(image).isNull())
            cursor.insertText(face.value(kFace).toString());
        else
            ToolView::insertFace(cursor, face.value(kFace).toString(), image);
    }
    return true;
}

void ChatDrafts::putBack(const QString &conversation, const QString &text)
{
    const QString key = accountKey();
    if (key.isEmpty() || text.isEmpty())
        return;
    QVariantMap drafts = UserDefaults::dictionaryForKey(key);
    QVariantList runs = drafts.value(conversation).toList();
    // Goes in as a run of its own ahead of the others; with no draft kept it becomes the whole
    // draft.
    runs.prepend(text);
    drafts.insert(conversation, runs);
    UserDefaults::setObject(drafts, key);
}

void ChatDrafts::forgetAccount()
{
    // The key comes from the current user, so this has to run while that user is still set.
    if (const QString key = accountKey(); !key.isEmpty())
        UserDefaults::removeObjectForKey(key);
}

} // namespace kerav
