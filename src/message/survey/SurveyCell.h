#pragma once

#include "core/model/QOptionVo.h"

#include <QWidget>

#include <memory>

namespace kerav {

class ImageView;
class Label;

// One option of a questionnaire question: its check picture and text. A
// locked option (chosen in the linked previous question) shows grey.
class SurveyCell : public QWidget
{
    Q_OBJECT
public:
    explicit SurveyCell(QWidget *parent = nullptr);

    // The row's height for an option text at the screen's width.
    static double calculateCellHeight(const QString &text, double screenWidth);

    void initWithData(const std::shared_ptr<QOptionVo> &option, bool locked, int multiple);
    void updateCheckImage();

    std::shared_ptr<QOptionVo> m_qOptionVo;
    int m_nMultiple = 0;
    bool bAssociation = false;
    ImageView *imgViewCheck = nullptr;
    Label *lblOptionDesc = nullptr;

signals:
    void tapped();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace kerav
