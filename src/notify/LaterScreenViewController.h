#pragma once

#include "ui/screens/CommonViewController.h"

#include <QVariantMap>

class QLabel;

namespace kerav {

// Stands for a screen that a later part of the app owns, registered under
// that screen's own module and identifier until the real one replaces it.
// It keeps the parameters it was opened with and says what it stands for.
class LaterScreenViewController : public CommonViewController
{
    Q_OBJECT
public:
    LaterScreenViewController(const QString &module, const QString &identifier, const QString &title,
                              const QVariantMap &parameters, QWidget *parent = nullptr);

    // Registers a placeholder for each name that has no screen yet.
    static void addPlaceholder(const QString &module, const QString &identifier, const QString &title);

    const QString module;
    const QString identifier;
    const QVariantMap parameters;
    QLabel *lblInfo = nullptr;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_title;
};

} // namespace kerav
