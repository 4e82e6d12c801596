#pragma once

#include "ui/models/ServerModel.h"

#include <QString>

#include <memory>

namespace kerav {

class UserEditVo;
class UserVo;

// One field of one's own profile being changed, without views: what is
// refused, what is sent, and what follows a success (the row, the current
// user and every observer of "RefreshUserDetail"), whether or not the
// editor is still open.
class UserEditModel : public ServerModel
{
    Q_OBJECT
public:
    explicit UserEditModel(QObject *parent = nullptr);
    ~UserEditModel() override;

    // The settings row to edit; an empty row until one is set.
    std::shared_ptr<UserEditVo> row() const { return m_row; }
    void setRow(std::shared_ptr<UserEditVo> row);
    // The signed-in user as the editor opened.
    std::shared_ptr<UserVo> user() const { return m_user; }
    // Reads the signed-in user.
    void start();

    // The gender and the company send a code and are never refused.
    bool isCoded() const;
    // Sends the text, or for a coded field the chosen label and its code.
    // A refused text is told as a tip and nothing is sent; nothing either
    // while a change of the field is out (isSending(), from here or from its
    // editor left before).
    void commit(const QString &text, const QString &chosenValue = QString(),
                const QString &chosenValueID = QString());

signals:
    // The change is on the server and applied: the editor closes.
    void committed();

private:
    std::shared_ptr<UserEditVo> m_row;
    std::shared_ptr<UserVo> m_user;
};

} // namespace kerav
