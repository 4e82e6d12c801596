/*
 * Both functions ignore their arguments and return without doing anything.
 */
#include "share/LinkRoutingShim.h"
namespace kerav::BusinessCommon {
void checkShareURLJump(const QString &, QWidget *)
{}
void presentVideoViewController(const QString &, QWidget *)
{}
} // namespace kerav::BusinessCommon
