#pragma once

// The window model of Квамель: everything the three windows decide that needs
// no toolkit. Front ends draw its tables and pass it clicks and texts.

#include "model/application.h"
#include "model/calculators.h"
#include "model/colours.h"
#include "model/faults.h"
#include "model/fitting.h"
#include "model/layout.h"
#include "model/notation.h"
#include "model/placement.h"
#include "model/press.h"
#include "model/reading.h"
#include "model/window_controller.h"
