/*
 * Composes a fault's message once, at construction, so that what() can be noexcept and merely
 * return a pointer into text the exception owns.
 */
#include "calc/calc.h"

namespace kvamel::calc {

namespace {

std::string describe(fault_kind kind, std::string_view label) {
    std::string text;
    switch (kind) {
    case fault_kind::overflow: text = "overflow"; break;
    case fault_kind::division_by_zero: text = "division by zero"; break;
    case fault_kind::undefined_power: text = "negative base with a non-integer exponent"; break;
    }
    // A named result gives, for example, "overflow at rez10".
    if (label.empty())
        text += " in a field's number";
    else
        (text += " at ") += label;
    return text;
}

}  // namespace

arithmetic_fault::arithmetic_fault(fault_kind kind, std::string_view label, operation op, Number left, Number right)
    : kind_(kind), label_(label), op_(op), left_(left), right_(right), what_(describe(kind, label)) {}

arithmetic_fault arithmetic_fault::in_field(std::size_t field) const {
    // Works on a copy; the message is carried over unchanged and does not mention the field.
    arithmetic_fault f = *this;
    f.field_ = field;
    return f;
}

const char* arithmetic_fault::what() const noexcept { return what_.c_str(); }

}  // namespace kvamel::calc
