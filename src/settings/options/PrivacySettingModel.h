#pragma once

#include "ui/models/ServerModel.h"

#include <memory>

namespace kerav {

class MenuVo;
class UserVo;

// Whether anybody may see the user's phone number and favourites, without
// views; each change is saved in the user's profile at once.
class PrivacySettingModel : public ServerModel
{
    Q_OBJECT
public:
    explicit PrivacySettingModel(QObject *parent = nullptr);
    ~PrivacySettingModel() override;

    // Reads the current user's own record.
    void load();
    // What the switches show: the record's value, or the one a change on
    // its way is making (sent from this screen, or one left before).
    bool viewPhone() const;
    bool viewFavorite() const;

    // Saves the switch of the row (its id is the profile's key: "viewPhone",
    // "viewStore"), busy until answered. A success keeps the value in the
    // user's record and the row; a failure is tipped and reverted.
    void change(const std::shared_ptr<MenuVo> &menu, bool state);

signals:
    // A change failed: the switches go back to what is stored.
    void reverted();
    // A change was answered, from this screen or one left before: the
    // switches show viewPhone() and viewFavorite() again.
    void switchesChanged();

private:
    std::shared_ptr<UserVo> m_user;
};

} // namespace kerav
