#pragma once

#include "ui/screens/CommonViewController.h"

#include <QStringList>

#include <memory>

class QLineEdit;
class QPlainTextEdit;

namespace kerav {

class MeetingBookVo;

// "填写会议信息": topic, name, phone (the last two from the user) and a
// remark; "完成" needs the first three and opens the confirmation (a topic of
// blanks only is refused with "主题不能为空"). While the
// request's booking is in flight "完成" stays off; once it succeeds the form
// returns to the search.
class MeetingBookingFormViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit MeetingBookingFormViewController(QWidget *parent = nullptr);

    void setBook(const std::shared_ptr<MeetingBookVo> &book) { m_book = book; }
    void righBarClick() override;
    // Back (and Escape): asks before dropping what was changed since opening.
    void backForePage() override;

    QLineEdit *topicField() const { return m_topic; }
    QLineEdit *nameField() const { return m_name; }
    QLineEdit *phoneField() const { return m_phone; }
    QPlainTextEdit *remarkView() const { return m_remark; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool canFinish() const;
    QStringList texts() const;
    void textFieldEditingChanged();
    void place();

    std::shared_ptr<MeetingBookVo> m_book;
    QWidget *m_container = nullptr;
    QLineEdit *m_topic = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_phone = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    QList<QWidget *> m_captions;
    QList<QWidget *> m_lines;
    // What the form showed as it opened (the user's name and phone).
    QStringList m_openedTexts;
};

} // namespace kerav
