#pragma once

#include "ui/form.h"

namespace kvamel::ui {

// form2: the sum and the n-th term of an arithmetic and of a geometric
// progression.
class progressions_window : public form {
    Q_OBJECT
public:
    progressions_window();
};

}  // namespace kvamel::ui
