#pragma once

#include <QString>

namespace kerav {

// Checks of typed input.
namespace Common {

bool validateMobile(const QString &text);
bool validateEmail(const QString &text);
bool validateIdentityCard(const QString &text);
bool validateURL(const QString &text);

} // namespace Common

} // namespace kerav
