#pragma once

#include "calc/calc.h"

#include <QString>

namespace kvamel::ui {

// What the user reads when a calculation ended on a fault. `result` names the
// faulting result as its window shows it ("x10", "Sn (Геометрическая
// прогрессия)"), empty when the fault came before any result; `last` tells
// that no result follows it.
QString fault_message(calc::fault_kind kind, const QString& result, bool last);

}  // namespace kvamel::ui
