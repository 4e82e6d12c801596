#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kerav {

class UserEditVo;
class UserVo;

// The decisions of the profile field editor: what an edit leaves in the
// text, when "完成" may be pressed, what is refused, what is sent and how the
// current user takes the committed value.
class UserEditInput
{
public:
    static constexpr int kPhoneMin = 8;
    static constexpr int kPhoneMax = 11;

    // The text after replacing [start, start + length) with the replacement;
    // nothing when the edit is refused ("\n"). A text past a positive limit
    // is cut to it, so a long paste keeps its first characters.
    static std::optional<QString> edited(const QString &text, int start, int length,
                                         const QString &replacement, qint64 maxLength);
    // The same limit for text set at once.
    static QString limited(const QString &text, qint64 maxLength);
    // What a field of that key keeps of the text: a QQ number its digits only.
    static QString keptCharacters(const QString &key, const QString &text);
    // "12/20", or nothing without a limit.
    static QString counter(const QString &text, qint64 maxLength);
    static bool isDoneEnabled(const QString &text, const QString &original);
    // The message that refuses the text, or a null text when it may be sent.
    static QString refusal(const UserEditVo &row, const QString &text);
    // {"id": user id, key: the code for "gender" and "departmentId", else the text}.
    static QJsonObject parameters(const QString &userID, const UserEditVo &row, const QString &text,
                                  const QString &chosenValueID);
    // Writes the committed row into the user record by its key.
    static void updateCurrentUserVo(UserVo &user, const UserEditVo &row);
};

} // namespace kerav
