#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QLineEdit;
class QPlainTextEdit;

namespace kerav {

class Button;
class EditIntegralView;
class UserVo;

class EditIntegralDelegate
{
public:
    virtual ~EditIntegralDelegate() = default;
    // The signed amount as decimal text ("-100") and the user it is for.
    virtual void changeIntegralAction(EditIntegralView *view, const QString &integral,
                                      const std::shared_ptr<UserVo> &user) = 0;
};

// A pop-up that collects an adjustment of one user's points: a direction,
// an amount from 1 to 100 and a remark. It checks the input and hands the
// signed amount to its delegate; it sends nothing itself.
class EditIntegralView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTagAdd = 101;
    static constexpr int kTagMinus = 102;

    explicit EditIntegralView(const QRect &frame, QWidget *parent = nullptr);

    EditIntegralDelegate *delegate = nullptr;
    std::shared_ptr<UserVo> userVo;
    qint64 nSelectedTag = kTagAdd;

    Button *btnCancel = nullptr;
    Button *btnSave = nullptr;
    Button *btnAdd = nullptr;
    Button *btnMinus = nullptr;
    QLineEdit *txtIntegral = nullptr;
    QPlainTextEdit *txtViewRemark = nullptr;

    // The refusal of the input, or the signed amount to hand over.
    struct Check
    {
        QString message;
        QString integral;
    };
    static Check check(const QString &amount, const QString &remark, qint64 selectedTag);

    void doSave();
    void doCancel() { hideView(); }
    void hideView();
    void signalCheck(Button *sender);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace kerav
