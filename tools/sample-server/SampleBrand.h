#pragma once

#include "SampleActions.h"

namespace kerav::sample {

// The brand account's handlers: binding, verifying and unbinding the
// account, the user's jobs and the jobs still open, the workbench and job
// pages, and certificate recognition (kept until the server stops).
const QHash<QString, SampleAction> &brandActions();
// The password that binds a work number to 驰悦家.
QString brandPassword();

} // namespace kerav::sample
