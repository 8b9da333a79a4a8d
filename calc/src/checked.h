#pragma once

#include "calc/calc.h"
#include "power.h"

#include <cmath>

namespace kvamel::calc {

// A Number inside one result's formula. Each operation is the plain IEEE
// operation, checked at once, and a fault names the result being computed.
//
// The two operands of one C++ operator may be evaluated in either order.
// The formulas here are written so that this cannot change what a fault
// reports: wherever both operands of an operation can fault, both can only
// overflow.
class checked {
public:
    // Implicit, so that whole-number constants such as 2 take part exactly.
    constexpr checked(Number value, std::string_view label = {}) : value_(value), label_(label) {}

    Number value() const { return value_; }

    friend checked operator+(checked a, checked b) { return a.result(a.value_ + b.value_, operation::add, b); }
    friend checked operator-(checked a, checked b) { return a.result(a.value_ - b.value_, operation::subtract, b); }
    friend checked operator*(checked a, checked b) { return a.result(a.value_ * b.value_, operation::multiply, b); }

    friend checked operator/(checked a, checked b) {
        if (b.value_ == 0) a.fail(fault_kind::division_by_zero, operation::divide, b);
        return a.result(a.value_ / b.value_, operation::divide, b);
    }

    // The maths library's pow, never a chain of products.
    friend checked pow(checked p, checked q) {
        if (p.value_ < 0 && std::trunc(q.value_) != q.value_) p.fail(fault_kind::undefined_power, operation::power, q);
        if (p.value_ == 0 && q.value_ < 0) p.fail(fault_kind::division_by_zero, operation::power, q);
        return p.result(power(p.value_, q.value_), operation::power, q);
    }

private:
    std::string_view label_of(const checked& other) const { return label_.empty() ? other.label_ : label_; }

    // `this` is the left operand, `other` the right one.
    [[noreturn]] void fail(fault_kind kind, operation op, const checked& other) const {
        throw arithmetic_fault(kind, label_of(other), op, value_, other.value_);
    }

    checked result(Number value, operation op, const checked& other) const {
        if (!std::isfinite(value)) fail(fault_kind::overflow, op, other);
        return {value, label_of(other)};
    }

    Number value_;
    std::string_view label_;
};

}  // namespace kvamel::calc
