#pragma once

// Every part of Common in core. A caller may include only the part it uses;
// the widget parts are the ui library's own (ui/alerts/CommonAlerts.h,
// ui/views/CommonViews.h).
#include "core/CommonDate.h"
#include "core/CommonFile.h"
#include "core/CommonImage.h"
#include "core/CommonJson.h"
#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/CommonValidate.h"
