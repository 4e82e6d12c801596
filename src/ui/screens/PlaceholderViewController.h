#pragma once

#include "ui/screens/CommonViewController.h"

#include <QString>

class QLabel;

namespace kerav {

// Stands for a screen that a later part of the app builds: it is registered
// under the real screen's name, shows that screen's title and says it is not
// there yet.
class PlaceholderViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit PlaceholderViewController(const QString &title, QWidget *parent = nullptr);

    QString strTitle;
    QLabel *lblNotice = nullptr;

    static inline const QString kNoticeText = QStringLiteral("该功能暂未开放");

protected:
    void viewDidLoad() override;
};

} // namespace kerav
