// Common's alerts, tips and waiting overlays: they need widgets, so they live
// in the ui library while the rest of Common lives in core.
#include "ui/alerts/CommonAlerts.h"

#include "platform/RepeatingTimer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Views.h"
#include "ui/alerts/ModalAlertDelegate.h"
#include "ui/views/SearchField.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QUrl>

namespace kerav {

namespace {

const char *const kProgressProperty = "kerav_progress_view";
constexpr int kMoveAlertDelayMs = 700;

// Shows the alert and runs the event loop until a button is pressed, the
// alert goes away, or the asking context is destroyed. Answers the pressed
// index, or -1 when no answer may be acted on.
int runModal(AlertView *alert, QEventLoop &loop, ModalAlertDelegate &delegate, QObject *context)
{
    const bool hadContext = context != nullptr;
    QPointer<QObject> guard(context);
    QPointer<AlertView> alertGuard(alert);

    QObject::connect(alert, &QObject::destroyed, &loop, [&loop] { loop.quit(); });
    QMetaObject::Connection gone;
    if (context) {
        gone = QObject::connect(context, &QObject::destroyed, &loop, [&loop, alertGuard] {
            if (alertGuard) {
                alertGuard->setDelegate(nullptr);
                alertGuard->dismissWithClickedButtonIndex(alertGuard->cancelButtonIndex(), false);
            }
            loop.quit();
        });
    }
    alert->show();
    if (!delegate.bClicked)
        loop.exec();
    QObject::disconnect(gone);
    if (alertGuard) {
        // Ended without a press (the application is quitting): close it.
        alertGuard->setDelegate(nullptr);
        if (alertGuard->isVisibleAlert())
            alertGuard->dismissWithClickedButtonIndex(alertGuard->cancelButtonIndex(), false);
    }
    if (hadContext && !guard)
        return -1;
    return delegate.bClicked ? int(delegate.index) : -1;
}

void showTip(const QString &title, const QString &message, const QString &button)
{
    auto *alert = new AlertView(title, message, nullptr, button);
    alert->show();
}

// The waiting overlay of the view; bubble tips on it are not one.
ProgressHUD *progressViewOf(QWidget *view)
{
    return ProgressHUD::HUDForView(view, kProgressProperty);
}

} // namespace

void Common::tipAlert(const QString &message)
{
    showTip(QString(), message, QStringLiteral("确定"));
}

void Common::tipAlert(const QString &message, const QString &title)
{
    showTip(title, message, QStringLiteral("确定"));
}

void Common::warningAlert(const QString &message)
{
    showTip(QStringLiteral("警告"), message, QStringLiteral("确定"));
}

namespace {

int askWithEscape(const QString &question, const QString &cancelTitle, const QStringList &buttons,
                  int escapeIndex, QObject *context)
{
    QEventLoop loop;
    ModalAlertDelegate delegate(&loop);
    auto *alert = new AlertView(question, QString(), &delegate, cancelTitle, buttons);
    alert->setEscapeButtonIndex(escapeIndex);
    return runModal(alert, loop, delegate, context);
}

} // namespace

int Common::ask(const QString &question, const QString &cancelTitle, const QStringList &buttons,
                QObject *context)
{
    return askWithEscape(question, cancelTitle, buttons, -1, context);
}

bool Common::ask(const QString &question, QObject *context)
{
    // Every caller's "否" leaves things as they are, so Escape may say it.
    return askWithEscape(question, QString(), {QStringLiteral("是"), QStringLiteral("否")}, 1, context) == 0;
}

bool Common::mayDropEdits(bool edited, QObject *context)
{
    return !edited || ask(QStringLiteral("放弃编辑的内容？"), context);
}

bool Common::askToCall(const QUrl &url, QObject *context)
{
    if (url.scheme().compare(QLatin1String("tel"), Qt::CaseInsensitive) != 0)
        return false;
    const QString number = url.toString(QUrl::FullyDecoded).mid(4);
    if (ask(QStringLiteral("您确定要呼叫 %1 ？").arg(number), context))
        QDesktopServices::openUrl(url);
    return true;
}

bool Common::alert(const QString &message, QObject *context)
{
    return ask(message, QString(), {QStringLiteral("好")}, context) == 0;
}

bool Common::confirm(const QString &message, QObject *context)
{
    return ask(message, QStringLiteral("Cancel"), {QStringLiteral("OK")}, context) == 1;
}

void Common::say(const QString &message, QObject *context)
{
    ask(message, QStringLiteral("Okay"), {}, context);
}

QString Common::textQueryWith(const QString &title, const QString &prompt, const QString &button1,
                              const QString &button2, QObject *context)
{
    QEventLoop loop;
    ModalAlertDelegate delegate(&loop);
    auto *alert = new AlertView(title, QStringLiteral("\n"), &delegate, button1, {button2});

    auto *field = new QLineEdit;
    field->resize(260, 30);
    Views::setTag(field, ModalAlertDelegate::kTextFieldTag);
    field->setPlaceholderText(prompt);
    SearchField::showClearButton(field);
    // ASCII-capable, no autocorrection; words keep the input method's capitals.
    field->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhPreferLatin);
    field->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    field->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid rgb(200,200,200);border-radius:5px;"
                                        "background:white;padding:0 4px;}"));

    // The field is placed once the alert has its size, then the alert moves
    // up out of the keyboard's way.
    delegate.onPresent = [&delegate, field](AlertView *a) {
        QWidget *box = a->contentView();
        field->move(box->width() / 2 - field->width() / 2, box->height() / 2 - 10 - field->height() / 2);
        a->addSubview(field);
        QPointer<AlertView> ap(a);
        RepeatingTimer::once(kMoveAlertDelayMs, a, [&delegate, ap] {
            // The delegate lives as long as the question is open.
            if (ap && ap->isVisibleAlert())
                delegate.moveAlert(ap);
        });
    };
    // Until it is placed the field belongs to the alert, so it never leaks.
    field->setParent(alert->contentView());
    field->hide();

    const int pressed = runModal(alert, loop, delegate, context);
    if (pressed <= 0)
        return QString();
    const QString text = delegate.text;
    return text.isNull() ? QStringLiteral("") : text;
}

QString Common::ask(const QString &title, const QString &prompt, QObject *context)
{
    return textQueryWith(title, prompt, QStringLiteral("Cancel"), QStringLiteral("OK"), context);
}

ProgressHUD *Common::bubbleTip(const QString &text, QWidget *view)
{
    if (!view)
        return nullptr;
    auto *hud = new ProgressHUD(view);
    hud->setMode(ProgressHUD::Text);
    hud->setDetailsLabelText(text);
    QFont font = hud->font();
    font.setPixelSize(15);
    font.setBold(false);
    hud->setDetailsLabelFont(font);
    hud->show(true);
    hud->hideWhenRead(true);
    return hud;
}

void Common::showProgressView(const QString &label, QWidget *view, bool modal)
{
    if (!view)
        return;
    ProgressHUD *hud = progressViewOf(view);
    if (!hud) {
        hud = new ProgressHUD(view);
        hud->setProperty(kProgressProperty, true);
    }
    hud->setLabelText(label);
    hud->setYOffset(-30);
    hud->setUserInteractionEnabled(!modal);
    // An overlay that holds the screen's touches dims it.
    hud->setDimsBackground(!modal);
    hud->show(true);
}

void Common::hideProgressView(QWidget *view)
{
    if (ProgressHUD *hud = progressViewOf(view))
        hud->hide(true);
}

} // namespace kerav
