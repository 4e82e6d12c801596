#pragma once

#include "ui/screens/QNavigationViewController.h"

class QLineEdit;

namespace kerav {

class Button;
class CreateAlbumModel;

// Creates one of my albums by its name.
class CreateAlbumViewController : public QNavigationViewController
{
    Q_OBJECT
public:
    explicit CreateAlbumViewController(QWidget *parent = nullptr);

    void createAlbum();
    // Back (and Escape): asks before dropping a name typed and not sent.
    void backButtonClicked() override;
    QLineEdit *nameField() const { return txtAlbumName; }
    CreateAlbumModel *model() const { return m_model; }

protected:
    void viewDidLoad() override;

private:
    void showCreateState();

    CreateAlbumModel *m_model = nullptr;
    QLineEdit *txtAlbumName = nullptr;
    Button *m_create = nullptr;
};

} // namespace kerav
