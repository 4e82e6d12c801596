#pragma once

#include "ui/models/ServerModel.h"

#include <QImage>
#include <QString>

#include <memory>

namespace kerav {

class UserEditVo;
class UserVo;

// One's own profile picture being replaced, without views: the picked
// photo made a 640 x 640 square, written and sent, and what leaving after a
// change tells the app.
class EditUserHeaderModel : public ServerModel
{
    Q_OBJECT
public:
    explicit EditUserHeaderModel(QObject *parent = nullptr);
    ~EditUserHeaderModel() override;

    // The settings row that opens the editor.
    std::shared_ptr<UserEditVo> row() const { return m_row; }
    void setRow(std::shared_ptr<UserEditVo> row) { m_row = std::move(row); }
    // The signed-in user as the editor opened.
    std::shared_ptr<UserVo> user() const { return m_user; }
    // Reads the signed-in user; nothing is changed yet.
    void start();

    // A picked photo: made square, written and sent. A photo that cannot be
    // written is told as a tip.
    void changePicture(const QImage &picked);
    // Sends a written picture as the user's.
    void upload(const QString &path);
    // Whether a new picture was taken since the editor opened.
    bool hasChanged() const { return m_changed; }
    // Leaving: after a change the row takes the new address and the app is
    // told once.
    void leave();

signals:
    // The picture at path is the user's now.
    void pictureChanged(const QString &path);

private:
    std::shared_ptr<UserEditVo> m_row;
    std::shared_ptr<UserVo> m_user;
    bool m_changed = false;
    bool m_left = false;
};

} // namespace kerav
