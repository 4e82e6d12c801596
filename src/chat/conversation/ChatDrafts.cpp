#include "chat/conversation/ChatDrafts.h"

#include "core/CommonSession.h"
#include "platform/ResetRegistry.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QVariant>

namespace kerav {

namespace {

struct Draft
{
    QTextDocumentFragment text;
    // The pictures the text shows (faces), by the name their format gives.
    QHash<QString, QVariant> pictures;
};

QHash<QString, Draft> &drafts()
{
    static QHash<QString, Draft> kept;
    return kept;
}

const ResetRegistry::Entry draftsReset("ChatDrafts", [] { drafts().clear(); });

} // namespace

void ChatDrafts::keep(const QString &conversation, const QTextDocument &text)
{
    if (text.isEmpty()) {
        forget(conversation);
        return;
    }
    Draft draft{QTextDocumentFragment(&text), {}};
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            draft.pictures.insert(name, text.resource(QTextDocument::ImageResource, QUrl(name)));
        }
    drafts().insert(Common::forAccount(conversation), draft);
}

void ChatDrafts::forget(const QString &conversation)
{
    drafts().remove(Common::forAccount(conversation));
}

bool ChatDrafts::restore(const QString &conversation, QTextDocument *into)
{
    const auto found = drafts().constFind(Common::forAccount(conversation));
    if (!into || found == drafts().cend())
        return false;
    for (auto it = found->pictures.cbegin(); it != found->pictures.cend(); ++it)
        into->addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
    QTextCursor cursor(into);
    cursor.movePosition(QTextCursor::End);
    cursor.insertFragment(found->text);
    return true;
}

} // namespace kerav
