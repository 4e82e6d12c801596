/*
 * Lists, creates, deletes and fills photo albums, which are records of the store's "albumFolders"
 * with their pictures inside, in "imageList". The lists go out through folders, which gives each
 * album a cover. Deleting an album or adding pictures first finds the record and asks isMine
 * whether the user may change it. addImages takes in no picture data: it links files the store
 * already holds, so the upload has to come before it. The handlers are reached by name through
 * albumActions.
 */
#include "SampleAlbum.h"

#include "SampleKit.h"

#include <QDateTime>

namespace kerav::sample {

using http::HttpReply;

namespace {

const QString kFolders = QStringLiteral("albumFolders");

// An album of type 1 is nobody's own, not even its creator's, so it is missing from the personal
// list and cannot be deleted or filled. A folder without a type reads as 0 and goes by its
// creator.
bool isMine(const QJsonObject &folder, const QString &user)
{
    return folder.value(QStringLiteral("folderType")).toInt() != 1 &&
           SampleStore::idText(folder.value(QStringLiteral("createBy"))) == user;
}

// A folder as the lists give it: its cover is its first picture.
QJsonObject listed(const QJsonObject &folder)
{
    QJsonObject out = folder;
    const QJsonArray images = folder.value(QStringLiteral("imageList")).toArray();
    // The cover is set on a copy and worked out anew for each list, so it follows the pictures
    // without being stored. An album without pictures gets null.
    out.insert(QStringLiteral("imageFolderCover"),
               images.isEmpty() ? QJsonValue(QJsonValue::Null)
                                : images.first().toObject().value(QStringLiteral("minUri")));
    return out;
}

HttpReply folders(const QList<QJsonObject> &records)
{
    QJsonArray out;
    for (const QJsonObject &folder : records)
        out.append(listed(folder));
    return HttpReply::json(QJsonObject{{QStringLiteral("folders"), out}});
}

HttpReply myFolders(ActionContext &c)
{
    // "myfolder/<user id>" lists that user's albums.
    const QString last = lastSegment(c.request);
    // Without an id the last segment is the word "myfolder" itself, and the signed-in user is
    // meant.
    const QString user = last == QLatin1String("myfolder") ? c.user : last;
    QList<QJsonObject> mine;
    for (const QJsonObject &folder : c.store.records(kFolders))
        if (isMine(folder, user))
            mine.append(folder);
    return folders(mine);
}

HttpReply queryFolders(ActionContext &c)
{
    // Text that is not a number gives 0, and a record without a type also reads as 0, so the two
    // match.
    const int type = bodyText(c, "folderType").toInt();
    QList<QJsonObject> found;
    for (const QJsonObject &folder : c.store.records(kFolders))
        if (folder.value(QStringLiteral("folderType")).toInt() == type)
            found.append(folder);
    return folders(found);
}

// The trimmed name serves only the check: a name of spaces is refused, while " Trip " is stored
// with its spaces. The creator is stored as a number, which isMine can still match because it
// compares through idText.
HttpReply addFolder(ActionContext &c)
{
    const QString name = bodyText(c, "folderName");
    if (name.trimmed().isEmpty())
        return refusal(QStringLiteral("相册名不能为空"));
    QJsonObject folder{{QStringLiteral("id"), c.store.nextId(kFolders)},
                       {QStringLiteral("folderName"), name},
                       {QStringLiteral("folderType"), bodyText(c, "folderType").toInt()},
                       {QStringLiteral("remark"), bodyText(c, "remark")},
                       {QStringLiteral("isDefault"), false},
                       {QStringLiteral("createBy"), c.user.toLongLong()},
                       {QStringLiteral("createDate"), now()},
                       {QStringLiteral("imageList"), QJsonArray{}}};
    c.store.records(kFolders).append(folder);
    return HttpReply::json(QJsonObject{});
}

// An unknown album and one that is not the user's get the same refusal. The default album stays
// even for its owner.
HttpReply deleteFolder(ActionContext &c)
{
    const QString id = lastSegment(c.request);
    const QJsonObject *folder = c.store.find(kFolders, id);
    if (!folder || !isMine(*folder, c.user))
        return refusal(QStringLiteral("相册不存在"));
    if (folder->value(QStringLiteral("isDefault")).toBool())
        return refusal(QStringLiteral("默认相册不能删除"));
    // The pointer found above leads into this list, so it must not be used once the removal has
    // run. The id is a copy of its own and stays good throughout.
    c.store.records(kFolders).removeIf(
        [&id](const QJsonObject &f) { return SampleStore::idText(f.value(QStringLiteral("id"))) == id; });
    return HttpReply::json(QJsonObject{});
}

// Here "userId" is the user who asks, not the album's creator. The record goes out as stored, so
// no cover is worked out for it as in the lists.
HttpReply folderDetail(ActionContext &c)
{
    const QJsonObject *folder = c.store.find(kFolders, lastSegment(c.request));
    if (!folder)
        return missing(QStringLiteral("album ") + lastSegment(c.request));
    return HttpReply::json(QJsonObject{{QStringLiteral("userId"), c.user.toLongLong()},
                                       {QStringLiteral("imageFolder"), *folder}});
}

// Takes all the pictures or none: they gather in a copy of the list, which is put back only after
// the loop. If "12,13" is sent and 13 has no file, the request is refused and 12 is not added
// either. Empty parts are skipped, so "12,,13" names two pictures.
HttpReply addImages(ActionContext &c)
{
    QJsonObject *folder = c.store.find(kFolders, bodyText(c, "folderId"));
    if (!folder || !isMine(*folder, c.user))
        return refusal(QStringLiteral("相册不存在"));
    QJsonArray images = folder->value(QStringLiteral("imageList")).toArray();
    // Read once, so the pictures of one request share the same time. The local name hides the
    // function, hence the "sample::" in front.
    const QString now = sample::now();
    for (const QString &id : bodyText(c, "imageIds").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The upload keeps its files as "upload/sample/<id>.<suffix>" beside "/kvr/upload".
        QString path;
        // The first suffix with a file wins, and the empty one comes last, for files kept without
        // a suffix.
        for (const char *suffix : {".jpg", ".jpeg", ".png", ".gif", ""}) {
            const QString candidate = QStringLiteral("upload/sample/") + id + QLatin1String(suffix);
            if (c.store.file(QStringLiteral("/kvr/") + candidate)) {
                path = candidate;
                break;
            }
        }
        if (path.isEmpty())
            return refusal(QStringLiteral("图片不存在"));
        // No smaller versions are made: all three sizes name the same file.
        images.append(QJsonObject{{QStringLiteral("id"), id.toLongLong()},
                                  {QStringLiteral("name"), QStringLiteral("%1.jpg").arg(id)},
                                  {QStringLiteral("type"), QStringLiteral("image")},
                                  {QStringLiteral("commentCount"), 0},
                                  {QStringLiteral("praiseCount"), 0},
                                  {QStringLiteral("createId"), c.user.toLongLong()},
                                  {QStringLiteral("createDate"), now},
                                  {QStringLiteral("minUri"), path},
                                  {QStringLiteral("midUri"), path},
                                  {QStringLiteral("maxUri"), path}});
    }
    folder->insert(QStringLiteral("imageList"), images);
    return HttpReply::json(QJsonObject{});
}

} // namespace

const QHash<QString, SampleAction> &albumActions()
{
    static const QHash<QString, SampleAction> actions{
        {QStringLiteral("albumMine"), myFolders},      {QStringLiteral("albumQuery"), queryFolders},
        {QStringLiteral("albumCreate"), addFolder},    {QStringLiteral("albumDelete"), deleteFolder},
        {QStringLiteral("albumDetail"), folderDetail}, {QStringLiteral("albumAddImages"), addImages},
    };
    return actions;
}

} // namespace kerav::sample
