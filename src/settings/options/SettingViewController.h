#pragma once

#include "settings/options/SettingViewCell.h"
#include "settings/options/SettingsTableViewController.h"

class QPushButton;

namespace kerav {

class Button;

// The settings menu: profile, shielded users, account and password,
// privacy, push switches, the built-in sound switch, cache clearing and
// about, with the exit button below.
class SettingViewController : public SettingsTableViewController, public SettingViewDelegate
{
    Q_OBJECT
public:
    explicit SettingViewController(QWidget *parent = nullptr);

    // The bytes the caches that clearing empties hold on disk.
    static quint64 cacheSize();
    // Empties the image loader's disk cache and the network cache, whose
    // capacity stays 0 until the app ends.
    static void clearCaches();

    // The exit button: asks, then pops and posts "NOTIFY_EXIT_APP".
    void buttonAction();
    void showClearCacheSheet();
    void switchControlChanged(const std::shared_ptr<MenuVo> &menu, bool state) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    QRectF tableFrame() const override;
    void rowSelected(const MenuVo &row) override;
    void configureCell(SettingViewCell *cell) override;

private:
    Button *btnExit = nullptr;
    QWidget *bottomView = nullptr;

    // Pushes the screen, animated; a missing screen or container pushes nothing.
    void pushScreen(ViewController *screen);
};

} // namespace kerav
