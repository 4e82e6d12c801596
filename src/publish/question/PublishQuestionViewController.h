/*
 * Declares the question screen, which holds its model by value and hands out plain pointers to it
 * and to its two text views. The model is there from construction, but titleView() and
 * contentView() answer null until viewDidLoad has run.
 */
#pragma once

#include "publish/question/PublishQuestionModel.h"
#include "ui/screens/CommonViewController.h"

class QScrollArea;

namespace kerav {

class PublishTextView;

// Asks a question: a one-line title and a description, "取消" and "发布".
class PublishQuestionViewController : public CommonViewController
{
    Q_OBJECT
public:
    static constexpr double kTitleMinHeight = 36;
    static constexpr int kFieldInset = 8;
    static constexpr double kContentMinHeight = 200;

    explicit PublishQuestionViewController(QWidget *parent = nullptr);

    PublishQuestionModel *model() { return &m_model; }

    // Needs no test of its own: publish() returns at once while a send is under way or a field is
    // empty.
    void righBarClick() override { m_model.publish(); }
    void backForePage() override;

    PublishTextView *titleView() const { return m_txtTitle; }
    PublishTextView *contentView() const { return m_txtContent; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PublishQuestionModel m_model;

    void layoutFields();
    void updatePublishButton();

    QScrollArea *m_scrollViewPublish = nullptr;
    QWidget *m_viewContainer = nullptr;
    PublishTextView *m_txtTitle = nullptr;
    QWidget *m_sepLine = nullptr;
    PublishTextView *m_txtContent = nullptr;
    // Text heights without the 8 points each frame adds; layoutFields() updates them.
    double m_titleHeight = kTitleMinHeight;
    double m_contentHeight = kContentMinHeight;
};

} // namespace kerav
