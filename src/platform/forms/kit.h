#pragma once
// Everything a screen needs from the control kit, in one include.
#include "platform/dialogs/dialogs.h"
#include "platform/forms/control.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/registry.h"
#include "platform/text/vb.h"
