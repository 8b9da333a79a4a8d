#pragma once

#include "ui/form.h"

namespace kvamel::ui {

// form1: the powers x² to x¹⁰ of one number, and the twelve abridged
// multiplication formulas of two numbers.
class powers_window : public form {
    Q_OBJECT
public:
    powers_window();
};

}  // namespace kvamel::ui
