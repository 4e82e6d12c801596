#pragma once

// Every part of Common. A caller may include only the part it uses.
#include "core/CommonDate.h"
#include "core/CommonFile.h"
#include "core/CommonImage.h"
#include "core/CommonJson.h"
#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/CommonValidate.h"

// Common's widget operations are declared and defined in the ui library.
// Code built on the ui library (KERAV_UI is set for it) sees them through
// this header too; core and net never do.
#ifdef KERAV_UI
#include "ui/alerts/CommonAlerts.h"
#include "ui/views/CommonViews.h"
#endif
