/*
 * Sends the requests for user records, follow relations and profile pictures, and turns the
 * replies into UserVo records or picture addresses. Each function builds an address or body and,
 * where there is data to give back, passes a fill step that writes it to ServerReturnInfo; the
 * paged lists share fillUserPage. Calls that carry a picture go through uploadThen, which uploads
 * the file first and then lets a second request name it. The upload and the update share one
 * WritingCall, so either of them can answer the caller.
 */
#include "net/provider/ServerProviderUser.h"

#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/model/UploadFileVo.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"
#include "net/provider/UserConverter.h"

#include <QJsonArray>

namespace kerav::ServerProvider {

namespace {

const QLatin1String kHeaderImagePath("HeaderImagePath");

// Takes JSON values rather than integers because one caller sends the page number as text and the
// others as a number.
QJsonObject pageInfo(const QJsonValue &number, const QJsonValue &size)
{
    return QJsonObject{{QStringLiteral("pageNumber"), number}, {QStringLiteral("pageSize"), size}};
}

// data: the users of "content" when it has any.
void fillUsers(ServerReturnInfo &info, const QJsonObject &reply)
{
    const QJsonArray content = reply.value(QLatin1String("content")).toArray();
    // An empty or missing "content" leaves data unset instead of storing an empty list, so a
    // receiver has to check data before reading users from it.
    if (!content.isEmpty())
        info.data = QVariant::fromValue(getUserListByJSONArray(content));
}

// Has the form of a fill step, so the paged calls pass it by name. The page flag is set even when
// the page holds no users.
void fillUserPage(ServerReturnInfo &info, const QJsonValue &reply)
{
    fillUsers(info, reply.toObject());
    info.data2 = ReplyValue::pageFlag(reply.toObject());
}

// Uploads one file, then runs next with the first file the server kept. A
// failed upload answers result with its error and ends the call.
void uploadThen(const QString &path, const WritingCall &result,
                std::function<void(const std::shared_ptr<UploadFileVo> &file)> next)
{
    // A call cancelled before the upload starts sends nothing, and no answer is given from here.
    if (result.isCancelled())
        return;
    newRequest(ServerURL::getFormUploadFileURL(), result)
        ->uploadBatchFileToServer(
            {path}, [result, next = std::move(next)](const QList<std::shared_ptr<UploadFileVo>> &files,
                                                     const OptionalNetworkError &error) {
                // The error goes to the caller with a null reply. Returning here keeps next from
                // running, so no update is sent that would name a file the server did not keep.
                if (error) {
                    answer(result, QJsonValue(), error);
                    return;
                }
                next(files.first());
            });
}

} // namespace

void getUserDetail(const QString &userID, ServerResultBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getUserDetailURL(), userID), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      // A reply can arrive and still hold no user. The null record is then turned
                      // into a failed call with a message, and data stays unset, so a successful
                      // call carries a record.
                      std::shared_ptr<UserVo> user = getUserDetailByJSON(reply.toObject());
                      if (!user) {
                          info.bSuccess = false;
                          info.strErrorMsg = Common::localStr(QStringLiteral("ERROR_TO_DATA"),
                                                              QStringLiteral("数据异常,请稍后再试"));
                          return;
                      }
                      info.data = QVariant::fromValue(user);
                  });
}

void getUserHeaderImage(const QString &userID, ServerResultBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getUserHeaderImageURL(), userID), reading(result),
                  [userID](ServerReturnInfo &info, const QJsonValue &reply) {
                      // The id comes from the request, since only the picture's address is read
                      // from the reply.
                      auto user = std::make_shared<UserVo>();
                      user->strUserID = userID;
                      user->strHeadImageURL =
                          ServerURL::getWholeURL(reply.toObject().value(QLatin1String("userImgUrl")));
                      info.data = QVariant::fromValue(user);
                  });
}

// The dictionary is taken by value, so the changes made after the upload touch this call's copy
// and not the caller's.
void updateUserInfoByDictionary(QJsonObject dictionary, WriteBlock result)
{
    // One WritingCall serves both requests, so a failed upload and a finished update answer the
    // same result.
    const WritingCall call = writing(std::move(result));
    const QString path = dictionary.value(kHeaderImagePath).toString();
    // Without a path there is nothing to upload; the dictionary goes out as it came, and data and
    // data2 are not filled.
    if (path.isEmpty()) {
        postToServer(ServerURL::getEditUserInfoURL(), dictionary, call);
        return;
    }
    uploadThen(path, call, [dictionary, call](const std::shared_ptr<UploadFileVo> &file) mutable {
        // The lambda is mutable because it edits its captured copy. The device's file path is
        // taken out before sending, since the server needs only the id of the uploaded file.
        dictionary.insert(QStringLiteral("imageId"), file->strID);
        dictionary.remove(kHeaderImagePath);
        // Both addresses come from the upload's record, held by the capture; the update's own
        // reply is ignored.
        postToServer(ServerURL::getEditUserInfoURL(), dictionary, call,
                     [file](ServerReturnInfo &info, const QJsonValue &) {
                         info.data = ServerURL::getWholeURL(file->strMinURL);
                         info.data2 = ServerURL::getWholeURL(file->strURL);
                     });
    });
}

void editUserInfo(const std::shared_ptr<UserVo> &user, WriteBlock result)
{
    const WritingCall call = writing(std::move(result));
    // Filled before any upload starts, so edits made to the record while the picture is on its way
    // are not sent. The phone's visibility goes as the text "1" or "0", not as a JSON boolean.
    QJsonObject body{
        {QStringLiteral("id"), user->strUserID},
        {QStringLiteral("signature"), user->strSignature},
        {QStringLiteral("qq"), user->strQQ},
        {QStringLiteral("phoneNumber"), user->strPhoneNumber},
        {QStringLiteral("viewPhone"), user->bViewPhone ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("gender"), user->gender},
        {QStringLiteral("birthday"), user->strBirthday},
        {QStringLiteral("userName"), user->strUserName},
        {QStringLiteral("trueName"), user->strRealName},
        {QStringLiteral("departmentId"), user->strDepartmentId},
        {QStringLiteral("title"), user->strPosition},
        {QStringLiteral("email"), user->strEmail},
        {QStringLiteral("address"), user->strAddress},
        {QStringLiteral("receiveMessage"), user->strReceiveMessage},
    };
    // The flag decides, not the path: a path left in strHeadImgPath is ignored while bHasHeadImg
    // is false.
    if (!user->bHasHeadImg) {
        postToServer(ServerURL::getEditUserInfoURL(), body, call);
        return;
    }
    uploadThen(user->strHeadImgPath, call, [body, call](const std::shared_ptr<UploadFileVo> &file) mutable {
        body.insert(QStringLiteral("imageId"), file->strID);
        postToServer(ServerURL::getEditUserInfoURL(), body, call);
    });
}

void getAllMyAttentionUserList(ServerResultBlock result)
{
    // One page of 1000000 rows takes the place of paging. The fill step is fillUsers and not
    // fillUserPage, so data2 stays unset.
    const QJsonObject body{{QStringLiteral("pageInfo"), pageInfo(QStringLiteral("1"), 1000000)}};
    postToServer(ServerURL::getMyAttentionUserListURL(), body, reading(result),
                 [](ServerReturnInfo &info, const QJsonValue &reply) { fillUsers(info, reply.toObject()); });
}

void getAllUserListByPage(qint64 page, const QString &searchText, qint64 pageSize, ServerResultBlock result)
{
    // The same text goes under both keys, and both are sent even when it is empty, unlike in
    // getAttentionOrFansList.
    const QJsonObject body{
        {QStringLiteral("pageInfo"), pageInfo(page, pageSize)},
        {QStringLiteral("userName"), searchText},
        {QStringLiteral("firstLetter"), searchText},
    };
    postToServer(ServerURL::getAllUserListByPageURL(), body, reading(result), fillUserPage);
}

void getRecommendAttentionUserList(qint64 page, ServerResultBlock result)
{
    // This request has its paging members at the top level, not inside a "pageInfo" object.
    const QJsonObject body{{QStringLiteral("pageNumber"), page}, {QStringLiteral("pageSize"), 5}};
    postToServer(ServerURL::getRecommendAttentionUserListURL(), body, reading(result), fillUserPage);
}

void attentionUserAction(bool follow, const QString &otherUserID, WriteBlock result)
{
    // Following changes data although it is sent as a GET, so the address is a WriteURL and the
    // call a writing one.
    const WriteURL url = follow ? ServerURL::getAddAttentionURL() : ServerURL::getCancelAttentionURL();
    getFromServer(ServerURL::appendPath(url, otherUserID), writing(result));
}

void getAttentionOrFansList(const QString &userID, const QString &search, qint64 type, qint64 page,
                            qint64 size, ServerResultBlock result)
{
    QJsonObject body{
        {QStringLiteral("pageInfo"), pageInfo(page, size)},
        {QStringLiteral("id"), userID},
    };
    if (!search.isEmpty())
        body.insert(QStringLiteral("userName"), search);
    // Type 0 uses the same address as getAllMyAttentionUserList, but names the user and asks for a
    // single page.
    const ReadURL url = type == 0 ? ServerURL::getMyAttentionUserListURL() : ServerURL::getFansListURL();
    postToServer(url, body, reading(result), fillUserPage);
}

void updateUserCoverImage(const QString &imagePath, WriteBlock result)
{
    const WritingCall call = writing(std::move(result));
    uploadThen(imagePath, call, [call](const std::shared_ptr<UploadFileVo> &file) {
        // Looked up when the upload has finished, not when the call began, so the id is that of
        // the user who is current at that moment.
        const std::shared_ptr<UserVo> current = Common::getCurrentUserVo();
        const QJsonObject body{
            {QStringLiteral("id"), current ? current->strUserID : QString(QLatin1String(""))},
            {QStringLiteral("backPicUrl"), file->strURL},
        };
        postToServer(ServerURL::getEditUserInfoURL(), body, call,
                     [file](ServerReturnInfo &info, const QJsonValue &) {
                         info.data = ServerURL::getWholeURL(file->strURL);
                     });
    });
}

} // namespace kerav::ServerProvider
