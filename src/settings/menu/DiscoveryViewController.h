#pragma once

#include "settings/menu/MenuRootViewController.h"
#include "settings/scan/BarCodeScanViewDelegate.h"

namespace kerav {

class DiscoveryModel;

// The "发现" tab: activities, football guessing, rankings, the QR sign-in
// to a meeting, meeting-room booking and the suggestion box.
class DiscoveryViewController : public MenuRootViewController, public BarCodeScanViewDelegate
{
    Q_OBJECT
public:
    explicit DiscoveryViewController(QWidget *parent = nullptr);

    // The scanner's result: signs the user in to the meeting of the code
    // (DiscoveryModel).
    void completeBarCodeScanAction(const QString &text) override;

protected:
    void viewDidLoad() override;
    QList<Section> initData() override;
    void menuSelected(const MenuVo &menu) override;

private:
    DiscoveryModel *m_model;
};

} // namespace kerav
