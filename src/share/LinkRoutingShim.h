/*
 * Declares two functions that take an address and a parent widget.
 */
#pragma once
#include <QString>
class QWidget;
namespace kerav::BusinessCommon {
void checkShareURLJump(const QString &url, QWidget *parent);
void presentVideoViewController(const QString &url, QWidget *parent);
} // namespace kerav::BusinessCommon
