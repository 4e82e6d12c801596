#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace kerav {

class Label;

// A small prompt over the whole window for a mobile number, filled with the
// current user's. It tells its block the choice and never removes itself.
class VerifyPhoneView : public QWidget
{
    Q_OBJECT
public:
    // confirmed, and the number as typed (empty when cancelled).
    using ResultBlock = std::function<void(bool confirmed, const QString &phone)>;

    VerifyPhoneView(const QRectF &frame, ResultBlock resultBlock, QWidget *parent = nullptr);

    QWidget *viewContainer = nullptr;
    Label *lblTitle = nullptr;
    QLineEdit *txtPhone = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnConfirm = nullptr;

    void cancel();
    void confirm();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    ResultBlock m_resultBlock;
};

} // namespace kerav
