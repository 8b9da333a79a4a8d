#pragma once

// One press of a calculation on fuzzed field texts, checked against plain
// double arithmetic: the sink gets the labels in order, each text is the
// expected finite Number's as the reference writes it, and a fault names the
// next label, or none when a field's number is beyond range.

#include "calc/calc.h"
#include "calc/tests/reference_text.h"
#include "fuzz/check.h"
#include "fuzz/locales.h"
#include "fuzz/reference.h"

#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvamel::fuzz {

// The fields are separated by line feeds; the last one takes the rest.
template <std::size_t N>
std::array<std::string_view, N> split_fields(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::array<std::string_view, N> fields;
    for (std::size_t i = 0; i + 1 < N; ++i) {
        const std::size_t end = rest.find('\n');
        fields[i] = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    fields[N - 1] = rest;
    return fields;
}

// Solve gets the field texts and a sink; Expect gets the reference field
// values and gives each result's plain value, non-finite where it faults.
template <std::size_t N, std::size_t R, typename Solve, typename Expect>
void press(const std::uint8_t* data, std::size_t size, const std::array<const char*, R>& labels, Solve solve,
           Expect expect) {
    // Odd lengths run under a decimal comma, even ones under C.
    uselocale(size % 2 != 0 ? comma_locale() : plain_c_locale());
    const std::string separator = std::localeconv()->decimal_point;

    const std::array<std::string_view, N> fields = split_fields<N>(data, size);
    std::array<double, N> values{};
    bool field_overflow = false;
    for (std::size_t i = 0; i < N; ++i) {
        const reading r = read_leading_number(fields[i]);
        values[i] = r.value;
        field_overflow = field_overflow || r.overflow;
    }
    std::size_t faulting = R;  // the first result whose plain value is not finite
    std::array<double, R> results{};
    if (!field_overflow) {
        results = expect(values);
        for (std::size_t k = 0; k < R && faulting == R; ++k)
            if (!std::isfinite(results[k])) faulting = k;
    }

    std::size_t next = 0;
    const calc::result_sink sink = [&](std::string_view label, std::string_view text) {
        KVAMEL_CHECK(next < R && label == labels[next], "result %zu went to '%.*s'", next,
                     static_cast<int>(label.size()), label.data());
        KVAMEL_CHECK(!field_overflow && next < faulting, "'%s' written, but it should fault", labels[next]);
        const double want = results[next];
        const std::string shown = calc::testing::reference_text(want, separator);
        KVAMEL_CHECK(text == shown, "'%s' shows '%.*s', want '%s' (%a)", labels[next], static_cast<int>(text.size()),
                     text.data(), shown.c_str(), want);
        ++next;
    };
    const std::optional<calc::arithmetic_fault> fault = solve(fields, sink);
    if (!fault) {
        KVAMEL_CHECK(!field_overflow && faulting == R, "no fault, %zu results written", next);
    } else if (field_overflow) {
        KVAMEL_CHECK(fault->label().empty() && next == 0, "%s", fault->what());
        KVAMEL_CHECK(fault->kind() == calc::fault_kind::overflow, "%s", fault->what());
    } else {
        KVAMEL_CHECK(faulting < R && next == faulting, "%s after %zu results", fault->what(), next);
        KVAMEL_CHECK(fault->label() == labels[faulting], "%s, not at %s", fault->what(), labels[faulting]);
    }
}

}  // namespace kvamel::fuzz
