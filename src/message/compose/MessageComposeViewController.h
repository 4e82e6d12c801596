#pragma once

#include "message/compose/MessageComposeModel.h"
#include "people/chooser/ChooseUserAndGroupViewController.h"
#include "ui/screens/QNavigationViewController.h"

#include <QColor>

class QLineEdit;
class QTextEdit;

namespace kerav {

class Button;
class ImageView;
class Label;
class ScrollView;

// What the three message composers share on screen: the "取消" and "发送"
// bar, the To row with its reveal of the Cc and Bcc rows, each row's
// picker, the subject and the body. A composer adds its own rows below
// the body and lays them out in layoutBelowBody().
class MessageComposeViewController : public QNavigationViewController, public ChooseUserAndGroupDelegate
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 37;
    // Where every row's value starts (names, subject), under one another.
    static constexpr double kValueLeft = 94;

    ~MessageComposeViewController() override;

    MessageComposeModel *composeModel() const { return m_model; }

    // The bar's buttons, the rows' buttons and the picker's answer.
    void doSendMsg();
    // 取消 (and Escape): asks before dropping what was typed, then doBack().
    void cancel();
    void doBack();
    void addReceiver(MessageComposeModel::Row row);
    void showCarbonAndBlindCopy();
    void completeChooseUserAndGroupAction(ChooseUserAndGroupViewController *chooser,
                                          const QList<std::shared_ptr<GroupVo>> &groups,
                                          const QList<std::shared_ptr<UserVo>> &users) override;

    QLineEdit *subjectField() const { return txtConTitle; }
    QTextEdit *bodyField() const { return txtViewContent; }
    Button *sendButton() const { return btnSend; }
    // The names shown in a receiver row (To, Cc, Bcc).
    Label *receiverNames(MessageComposeModel::Row row) const { return lblNames[row]; }
    ScrollView *form() const { return scrollViewPublic; }

protected:
    // The look of the form, from the skin.
    struct Look
    {
        QColor page;
        QColor scroll;
        QColor text;
        QColor line;
        QColor placeholder;
    };

    MessageComposeViewController(MessageComposeModel *model, QWidget *parent);

    virtual QString screenTitle() const = 0;
    virtual Look look() const;
    // The body's height at this subject row top (a fixed 250 by default).
    virtual double bodyHeight(double subjectTop) const;
    // Builds what lies below the body into the scroll view's content.
    virtual void buildBelowBody(QWidget *content);
    // Lays it out from y; answers the content height.
    virtual double layoutBelowBody(double y);

    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    void refreshLayout();
    // The frame the scroll view fills: below the bar down to the bottom
    // (less what a composer keeps at the bottom).
    virtual double scrollBottomInset() const { return 0; }
    QWidget *addRowLine(QWidget *parent, double y, double width);
    // A frameless field draws its text 2 points in, and its line higher than
    // a label centres the same words: this moves the field's text down onto
    // the line of the label before it in a row of that height.
    static void putOnLabelLine(QLineEdit *field, const QString &labelText, double rowHeight);
    const Look &formLook() const { return m_look; }

private:
    void showSendState();
    ScrollView *scrollViewPublic = nullptr;
    QLineEdit *txtConTitle = nullptr;
    QTextEdit *txtViewContent = nullptr;
    ImageView *imgViewArrowIcon = nullptr;
    Label *lblNames[3] = {};
    Button *btnAdd[3] = {};
    Button *btnSend = nullptr;

    void buildRow(MessageComposeModel::Row row, const QString &title);
    void refreshNames(MessageComposeModel::Row row);

    MessageComposeModel *m_model;
    Look m_look;
    QWidget *m_rows[4] = {}; // To, Cc, Bcc, subject
    QWidget *m_bodyLine = nullptr;
};

} // namespace kerav
