#pragma once

#include "core/image/ImageCSExtensions.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class QObject;
class QTextEdit;
class QWidget;

namespace kerav {

class UserVo;
class SuggestionBaseVo;
class Button;
class TableView;
class TableViewCell;

// How a measured text breaks its lines.
enum class LineBreakMode {
    ByWordWrapping,
    ByCharWrapping,
    ByClipping,
    ByTruncatingHead,
    ByTruncatingTail,
    ByTruncatingMiddle,
};

// The session of the logged-in user and the small pure helpers every screen
// and converter shares. Static members only; the session slots live in memory
// for the run and are used from the main thread.
class Common
{
public:
    Common() = delete;

    // ---- Session ------------------------------------------------------------
    // Records are shared, not copied: a later change to the record is seen by
    // every reader.
    static void setCurrentUserVo(std::shared_ptr<UserVo> userVo);
    static std::shared_ptr<UserVo> getCurrentUserVo();
    static void setUserPwd(const QString &pwd);
    static QString getUserPwd();
    static void setServerAppVersion(const QString &version);
    static QString getServerAppVersion();
    static void setSessionID(const QString &sessionID);
    static QString getSessionID();
    static void setChatSessionID(const QString &chatSessionID);
    static QString getChatSessionID();
    static void setInfoCompleteState(bool complete);
    static bool getInfoCompleteState();
    static void setFirstEnterAppState(bool firstEnter);
    static bool getFirstEnterAppState();
    static void setSuggestionBaseVo(std::shared_ptr<SuggestionBaseVo> baseVo);
    static std::shared_ptr<SuggestionBaseVo> getSuggestionBaseVo();
    // True when the id is the current user's; false when nobody is logged in.
    static bool checkIsSelf(const QString &userID);
    // Forgets what belongs to the logged-out user: the user, the password
    // (becomes ""), the first-enter flag, the chat session id and the server's
    // app version. The info-complete flag and the suggestion base data stay
    // until the next login overwrites them.
    static void resetSessionForLogout();
    // Back to the state of a fresh run (tests).
    static void resetSession();

    // Strings kept in the user defaults, written through at once.
    static QString getStringByKey(const QString &key);
    static void saveString(const QString &value, const QString &key);
    static void removeStringByKey(const QString &key);

    // ---- Text ---------------------------------------------------------------
    // The value itself, or "" for nothing and for the JSON null; other values
    // (numbers, objects) pass unchanged.
    static QVariant checkStrValue(const QVariant &value);
    static QJsonValue checkStrValue(const QJsonValue &value);
    static QString checkStrValue(const QString &value);
    // The text when it is not empty, else a null text.
    static QString replaceLineBreak(const QString &text);
    // Answers the default text; the key only documents the message.
    static QString localStr(const QString &key, const QString &value);
    static QString doSimpleHtmlText(const QString &html);
    static QString htmlTextToPlainText(const QString &html);
    // True when the text begins with the candidate, case ignored.
    static bool IsSubString(const QString &text, const QString &subString);
    static QString getKey(int index);
    // MD5 of the UTF-8 bytes, 32 upper-case hex digits.
    static QString getMD5Value(const QString &text);
    static QString dataToHexString(const QByteArray &data);
    static QString getAppVersion();
    // "<model>,<system name>:<system version>", sent as the login's "model".
    static QString getDevicePlatform();
    // Display name of a phone hardware model code.
    static QString getDeviceModelName(const QString &code);
    // The machine's model from the DMI folder ("" when unreadable).
    static QString readMachineModel(const QString &dmiDir = QStringLiteral("/sys/class/dmi/id"));

    // ---- Dates (device time zone) -------------------------------------------
    // Patterns are date-format patterns of the kind "yyyy-MM-dd HH:mm:ss"
    // (y M d H h m s S a E and quoted literals).
    static QString getCurrentDateTime();
    static QString getDateStrFromDateTimeStr(const QString &dateTime);
    static QDateTime getDateFromDateStr(const QString &date);
    static QString getChatTimeStr(const QString &dateTime);
    static QString getChatTimeStr2(const QString &dateTime);
    static QString getChatDateTime(const QDateTime &date);
    static QString getDateTimeStrByDate(const QDateTime &date);
    static QString getDateTimeAndNoSecond(const QString &dateTime);
    static QString getDateTimeStrStyle1(const QString &dateTime);
    static QString getDateTimeStrStyle2(const QString &dateTime, const QString &format);
    static QString getDateTimeStringFromString(const QString &dateTime, const QString &format);
    static QDateTime getDateFromString(const QString &text, const QString &format);
    static QString getDateTimeStrFromDate(const QDateTime &date, const QString &format);
    static QString getDateWeekStrFromDate(const QDateTime &date);
    static QString minAndSec(qint64 seconds);

    // ---- Generated file names -----------------------------------------------
    static QString createImageNameByDateTime();
    static QString createVideoNameByDateTime();
    static QString createImageNameByDateTimeAndPara(qint64 n);
    static QString createFileNameByDateTime(const QString &extension);

    // ---- Files --------------------------------------------------------------
    static QString getFileNameFromPath(const QString &path);
    static QString getFilePathFromName(const QString &name);
    static QString getFileSizeFormatString(quint64 size);
    static QString getFileIconImageByName(const QString &fileName);
    static bool checkIsImageOrNot(const QString &fileName);
    static bool checkDoSupportByWebView(const QString &fileName);
    static bool saveImage(const QImage &image, const QString &name);
    static QVariantMap getFileInfo(const QString &name);

    // ---- JSON ---------------------------------------------------------------
    // The JSON value of the text (a bare number or string is a value), parsed
    // once more after a repair of control characters and backslashes when
    // the first parse fails. Undefined when both fail.
    static QJsonValue getObjectFromJSONString(const QString &text);
    static QJsonValue getObjectFromJSONData(const QByteArray &data);
    // One strict parse of the bytes (raw control characters and unknown
    // escapes inside strings fail, and so do numbers such as "1." and ".5");
    // a bare value at the top counts. Undefined when it fails.
    static QJsonValue parseJSONValue(const QByteArray &bytes, QJsonParseError *error = nullptr);
    // The repair applied before the second parse.
    static QString repairJSONText(QString text);

    // ---- Validation ---------------------------------------------------------
    static bool validateMobile(const QString &text);
    static bool validateEmail(const QString &text);
    static bool validateIdentityCard(const QString &text);
    static bool validateURL(const QString &text);

    // ---- Measuring and fonts ------------------------------------------------
    static QSizeF getStringSize(const QString &text, const QFont &font, const QSizeF &bound);
    static QSizeF getStringSize(const QString &text, const QFont &font, const QSizeF &bound,
                                LineBreakMode mode);
    static QFont fontWithName(const QString &name, double size);

    // ---- Images -------------------------------------------------------------
    static QImage getImageWithColor(const QColor &color);
    static bool isImageValid(const QImage &image);
    // An upright copy, at most 1024 pixels on its longer side.
    static QImage rotateImage(const QImage &bitmap, ImageOrientation orientation);
    static QImage grayImage(const QImage &image);

    // Alerts, tips and waiting overlays (defined in the ui library)
    // A short alert with one button "确定"; returns at once.
    static void tipAlert(const QString &message);
    static void tipAlert(const QString &message, const QString &title);
    static void warningAlert(const QString &message);
    // Blocking questions: they run the event loop until a button is pressed.
    // With a cancel title the cancel button is index 0 and the buttons follow
    // from 1; without one the buttons count from 0. When the context (the
    // asking screen) is destroyed while the question is open, the alert closes
    // and the answer is the negative one (-1, NO, a null text): the caller
    // must do nothing then.
    static int ask(const QString &question, const QString &cancelTitle, const QStringList &buttons,
                   QObject *context = nullptr);
    // "是" / "否": true for "是".
    static bool ask(const QString &question, QObject *context = nullptr);
    // One button "好"; true once pressed.
    static bool alert(const QString &message, QObject *context = nullptr);
    // "Cancel" / "OK": true for "OK".
    static bool confirm(const QString &message, QObject *context = nullptr);
    // One button "Okay".
    static void say(const QString &message, QObject *context = nullptr);
    // A copy of the typed text when the second button was pressed; a null
    // text for the first.
    static QString textQueryWith(const QString &title, const QString &prompt, const QString &button1,
                                 const QString &button2, QObject *context = nullptr);
    // textQueryWith with "Cancel" and "OK".
    static QString ask(const QString &title, const QString &prompt, QObject *context = nullptr);
    // A text panel on the view that fades after one second.
    static void bubbleTip(const QString &text, QWidget *view);
    // A spinner (with the label when given) over the view, 30 points above
    // its centre. modal true lets touches pass through to the view beneath.
    // Showing it again on the same view updates the one overlay.
    static void showProgressView(const QString &label, QWidget *view, bool modal);
    static void hideProgressView(QWidget *view);

    // Views and buttons (defined in the ui library)
    // Edge insets of a button that has its image and title: image above the
    // title, image left of the title, title left of the image, s points apart.
    static void setButtonImageTitlePosition(Button *button, double spacing);
    static void setButtonImageLeftTitleRight(Button *button, double spacing);
    static void setButtonImageRightTitleLeft(Button *button, double spacing);
    // Moves the title within the width, offset points from its left.
    static void setButtonTitleHPosition(Button *button, double width, double leftOffset);
    // The height a text view needs for its whole text.
    static double measureHeight(QTextEdit *textView);
    // The height of the text in a 15-point text view of that width; 0 for "".
    static double getTextViewHeight(double width, const QString &text, QWidget *screen);
    // A picture of the view at its size.
    static QImage getImageFromView(QWidget *view);
    // The table a cell lies in: its parent, else its parent's parent.
    static TableView *getTableViewByCell(TableViewCell *cell);
};

} // namespace kerav
