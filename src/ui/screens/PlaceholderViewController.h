#pragma once

#include "ui/screens/CommonViewController.h"

#include <QString>
#include <QVariantMap>

class QLabel;

namespace kerav {

// Stands for a screen that a later part of the app builds: it is registered
// under the real screen's module and identifier, shows that screen's title,
// says it is not there yet and keeps the parameters it was opened with.
class PlaceholderViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit PlaceholderViewController(const QString &title, QWidget *parent = nullptr);
    PlaceholderViewController(const QString &module, const QString &identifier, const QString &title,
                              const QVariantMap &parameters, QWidget *parent = nullptr);

    // Registers a placeholder under the name unless a real screen has it.
    static void addPlaceholder(const QString &module, const QString &identifier, const QString &title);

    // The screen it stands for and what it was opened with.
    QString module() const { return m_module; }
    QString identifier() const { return m_identifier; }
    QVariantMap parameters() const { return m_parameters; }

    static inline const QString kNoticeText = QStringLiteral("该功能暂未开放");

protected:
    void viewDidLoad() override;
    // A placeholder presented in a container without its bar (a compose
    // screen, the video player) shows the bar: its back item is the only
    // way back.
    void viewWillAppear(bool animated) override;

private:
    const QString m_module;
    const QString m_identifier;
    const QVariantMap m_parameters;
    QString strTitle;
    QLabel *lblNotice = nullptr;
};

} // namespace kerav
