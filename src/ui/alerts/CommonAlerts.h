#pragma once

#include <QString>
#include <QStringList>

class QObject;
class QUrl;
class QWidget;

namespace kerav {

class ProgressHUD;

// Common's alerts, tips and waiting overlays.
namespace Common {

// A short alert with one button "确定"; returns at once.
void tipAlert(const QString &message);
void tipAlert(const QString &message, const QString &title);
void warningAlert(const QString &message);
// Blocking questions: they run the event loop until a button is pressed.
// With a cancel title the cancel button is index 0 and the buttons follow
// from 1; without one the buttons count from 0. When the context (the
// asking screen) is destroyed while the question is open, the alert closes
// and the answer is the negative one (-1, NO, a null text): the caller must
// do nothing then.
int ask(const QString &question, const QString &cancelTitle, const QStringList &buttons,
        QObject *context = nullptr);
// "是" / "否": true for "是". Escape answers "否": a caller's "否" changes nothing.
bool ask(const QString &question, QObject *context = nullptr);
// Whether a form may be left: at once when it holds nothing typed
// (`edited` false; a form whose send is out holds no draft either), else
// when the user answers "是" to "放弃编辑的内容？"; Escape answers "否" and the
// form stays as it was.
bool mayDropEdits(bool edited, QObject *context = nullptr);
// A "tel:" link asks "您确定要呼叫 <number> ？" and dials on yes; true for a
// "tel:" link (asked), false for any other (left to the caller).
bool askToCall(const QUrl &url, QObject *context = nullptr);
// One button "好"; true once pressed.
bool alert(const QString &message, QObject *context = nullptr);
// "Cancel" / "OK": true for "OK".
bool confirm(const QString &message, QObject *context = nullptr);
// One button "Okay".
void say(const QString &message, QObject *context = nullptr);
// A copy of the typed text when the second button was pressed; a null text
// for the first.
QString textQueryWith(const QString &title, const QString &prompt, const QString &button1,
                      const QString &button2, QObject *context = nullptr);
// textQueryWith with "Cancel" and "OK".
QString ask(const QString &title, const QString &prompt, QObject *context = nullptr);
// A text panel on the view that fades after one second; null without a view.
ProgressHUD *bubbleTip(const QString &text, QWidget *view);
// A spinner (with the label when given) over the view, 30 points above its
// centre. modal true lets touches pass through to the view beneath; a call
// in flight shows it with false, so that a second tap cannot send the call
// again. Showing it again on the same view updates the one overlay.
void showProgressView(const QString &label, QWidget *view, bool modal);
void hideProgressView(QWidget *view);

} // namespace Common

} // namespace kerav
