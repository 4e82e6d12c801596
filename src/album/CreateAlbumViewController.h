#pragma once

#include "ui/screens/QNavigationViewController.h"

class QLineEdit;

namespace kerav {

// Creates one of my albums by its name.
class CreateAlbumViewController : public QNavigationViewController
{
    Q_OBJECT
public:
    explicit CreateAlbumViewController(QWidget *parent = nullptr);

    // Why a name cannot be sent; empty when it can (it goes as typed).
    static QString refusal(const QString &name);

    void createAlbum();
    QLineEdit *nameField() const { return txtAlbumName; }

protected:
    void viewDidLoad() override;

private:
    QLineEdit *txtAlbumName = nullptr;
};

} // namespace kerav
