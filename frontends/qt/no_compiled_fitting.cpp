// The program that makes the table of caption fits searches every one.

#include "qt/compiled_fitting.h"

namespace kvamel::qt {

const compiled_table compiled_fitting{};

}  // namespace kvamel::qt
