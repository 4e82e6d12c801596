#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;

namespace kerav {

class Button;
class Label;
class MeetingBookVo;

// Who holds a half hour, its topic and remark, over a dimmed background;
// the user's own booking offers "取消预订" after a confirmation. A tap on
// the background closes it.
class MeetBookPopupInfo : public QWidget
{
    Q_OBJECT
public:
    using CancelBlock =
        std::function<void(MeetBookPopupInfo *popup, const std::shared_ptr<MeetingBookVo> &book)>;

    MeetBookPopupInfo(const QRect &frame, const std::shared_ptr<MeetingBookVo> &book, CancelBlock block,
                      QWidget *parent = nullptr);

    // "%1 已预订" with the booker, or "不可预订".
    static QString nameText(const MeetingBookVo &book);
    Button *cancelButton() const { return m_cancel; }
    QWidget *card() const { return m_card; }
    Label *nameLabel() const { return m_name; }
    void cancelBookMeeting();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::shared_ptr<MeetingBookVo> m_book;
    CancelBlock m_block;
    QWidget *m_card;
    Label *m_name;
    Button *m_cancel = nullptr;
};

// Topic, name, phone and remark of a booking over a dimmed background;
// "确认" needs the first three.
class MeetBookRemarkView : public QWidget
{
    Q_OBJECT
public:
    using ResultBlock =
        std::function<void(MeetBookRemarkView *view, bool confirmed, const QString &topic,
                           const QString &name, const QString &contact, const QString &remark)>;

    MeetBookRemarkView(const QRect &frame, ResultBlock block, QWidget *parent = nullptr);

    // The first missing input's message, or "".
    static QString missing(const QString &topic, const QString &name, const QString &contact);
    void verifyAction(bool confirm);
    QLineEdit *topicField() const { return m_topic; }
    QLineEdit *nameField() const { return m_name; }
    QLineEdit *contactField() const { return m_contact; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    ResultBlock m_block;
    QLineEdit *m_topic;
    QLineEdit *m_name;
    QLineEdit *m_contact;
    QPlainTextEdit *m_remark;
};

} // namespace kerav
