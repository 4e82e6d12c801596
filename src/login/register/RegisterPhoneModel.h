#pragma once

#include "login/register/RegisterStepModel.h"

#include <QVariant>

namespace kerav {

// The phone step of both roads: asks the server whether the number is
// registered; registration goes on with a new number, the reset with a
// known one.
class RegisterPhoneModel : public RegisterStepModel
{
    Q_OBJECT
public:
    explicit RegisterPhoneModel(QObject *parent = nullptr);

    static bool canGoNext(const QString &phone) { return !phone.isEmpty(); }
    // "true" for a JSON true as for the text; other values as their text.
    static QString codeText(const QVariant &code);
    // What the step says for the server's "code" on the road of viewType;
    // empty when the road goes on ("true": the number is not registered).
    static QString refusalOf(quint64 viewType, const QVariant &code);

    // Asks the server under "请稍后..."; the number goes into the record (made
    // when there is none), then accepted, or its refusal told
    // (refusalOf's text) in a bubble.
    void check(const QString &phone);

signals:
    void accepted();
};

} // namespace kerav
