#pragma once

#include "settings/menu/MenuRootViewController.h"

class QPushButton;

namespace kerav {

class Button;
class ImageView;
class Label;
class UserVo;

// The "我" tab: the current user's header (opens the own profile) over a
// menu of the user's own things, the night-mode switch and the settings.
class PersonalViewController : public MenuRootViewController
{
    Q_OBJECT
public:
    static constexpr double kHeaderHeight = 80;

    explicit PersonalViewController(QWidget *parent = nullptr);

    // The header's tap: the current user's own profile.
    void buttonAction();
    // On "RefreshUserDetail": the header shows the current user again.
    void refreshUserInfo();
    void refreshSkin() override;
    // The name of the level picture shown.
    QString strLevelImage() const { return m_strLevelImage; }

protected:
    void viewDidLoad() override;
    QList<Section> initData() override;
    void menuSelected(const MenuVo &menu) override;
    void layoutMenu() override;

private:
    std::shared_ptr<UserVo> userVo;
    QString m_strLevelImage;
    QWidget *viewHeader = nullptr;
    ImageView *imgViewHeader = nullptr;
    Label *lblName = nullptr;
    ImageView *imgViewLevel = nullptr;
    ImageView *imgViewIndicator = nullptr;
    QWidget *viewTopLine = nullptr;
    QWidget *viewBottomLine = nullptr;
    Button *btnTapBK = nullptr;

    void initHeader();
    void showUser();
    void applyHeaderColors();
};

} // namespace kerav
