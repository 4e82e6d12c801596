#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class QPushButton;

namespace kerav {

// A dialog's box, the one look of every dialog (the alerts' too): a card
// in the skin's card colour rounded by kCornerRadius, with its buttons in a
// row along its foot, titles in the alerts' blue over a hairline, the
// cancelling one bold.
class DialogBox : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kCornerRadius = 10;
    static constexpr int kButtonHeight = 44;

    explicit DialogBox(QWidget *parent = nullptr);

    // A button of the foot row, laid after those added before it.
    QPushButton *addButton(const QString &title, bool cancels = false);
    QList<QPushButton *> buttons() const { return m_buttons; }

    // A dialog button's look: its title's colour and weight, its hairline.
    static void styleButton(QPushButton *button, bool cancels);
    // The box's ground, as every dialog paints it.
    static QColor groundColor();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButtons();

    QList<QPushButton *> m_buttons;
};

} // namespace kerav
