#pragma once

#include "calc/calc.h"
#include "power.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace kvamel::calc {

// A Number inside one result's formula. Each operation is the plain IEEE
// operation, checked at once; a fault is kept in the value it gives, naming
// the result being computed, and is what the formula ends with.
//
// Once an operand carries a fault, an operation computes nothing and passes
// that fault on. Where both operands carry one it passes the left one's,
// whatever order C++ evaluated them in: the left operand is computed first,
// so its fault is the first in the formula's own order.
class checked {
public:
    // Implicit, so that whole-number constants such as 2 take part exactly.
    constexpr checked(Number value, std::string_view label = {}) : value_(value), label_(label) {}

    Number value() const { return value_; }
    bool faulted() const { return fault_.has_value(); }
    // The fault this value carries, or nothing.
    std::optional<arithmetic_fault> fault() const {
        if (!fault_) return std::nullopt;
        return arithmetic_fault(fault_->kind, label_, fault_->op, fault_->left, fault_->right);
    }

    friend checked operator+(checked a, checked b) { return of(operation::add, a, b); }
    friend checked operator-(checked a, checked b) { return of(operation::subtract, a, b); }
    friend checked operator*(checked a, checked b) { return of(operation::multiply, a, b); }
    friend checked operator/(checked a, checked b) { return of(operation::divide, a, b); }
    // The maths library's pow, never a chain of products.
    friend checked pow(checked p, checked q) { return of(operation::power, p, q); }

    // `left` op `right`, or the fault of either operand or of the operation.
    static checked of(operation op, const checked& left, const checked& right) {
        if (left.fault_) return left;
        if (right.fault_) return right;
        const Number p = left.value_;
        const Number q = right.value_;
        Number value = p;
        switch (op) {
        case operation::add: value = p + q; break;
        case operation::subtract: value = p - q; break;
        case operation::multiply: value = p * q; break;
        case operation::divide:
            if (q == 0) return left.failed(fault_kind::division_by_zero, op, right);
            value = p / q;
            break;
        case operation::power:
            if (p < 0 && std::trunc(q) != q) return left.failed(fault_kind::undefined_power, op, right);
            if (p == 0 && q < 0) return left.failed(fault_kind::division_by_zero, op, right);
            value = power(p, q);
            break;
        case operation::read_field: break;  // no operation of a formula
        }
        if (!std::isfinite(value)) return left.failed(fault_kind::overflow, op, right);
        return {value, left.label_of(right)};
    }

private:
    struct fault_record {
        fault_kind kind;
        operation op;
        Number left, right;  // the operands, as the formula wrote them
    };

    std::string_view label_of(const checked& other) const { return label_.empty() ? other.label_ : label_; }

    // `this` is the left operand, `other` the right one.
    checked failed(fault_kind kind, operation op, const checked& other) const {
        checked f{0, label_of(other)};
        f.fault_ = fault_record{kind, op, value_, other.value_};
        return f;
    }

    Number value_;
    std::string_view label_;
    std::optional<fault_record> fault_;
};

}  // namespace kvamel::calc
