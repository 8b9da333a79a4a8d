#pragma once

#include "calc/calc.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvamel::calc::testing {

using written = std::vector<std::pair<std::string, std::string>>;

// What one press did: the (label, text) pairs handed to the sink, in order,
// and the fault that ended it, if any.
struct outcome {
    written results;
    std::optional<fault_kind> fault;
    std::string fault_label;

    bool operator==(const outcome&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const outcome& o) {
    for (const auto& [label, text] : o.results) out << label << '=' << text << ' ';
    if (o.fault) out << "fault(" << static_cast<int>(*o.fault) << ") at '" << o.fault_label << "'";
    return out;
}

template <typename Solve>
outcome record(Solve solve) {
    outcome o;
    const std::optional<arithmetic_fault> fault = solve([&](std::string_view label, std::string_view text) {
        o.results.emplace_back(std::string(label), std::string(text));
    });
    if (fault) {
        o.fault = fault->kind();
        o.fault_label = std::string(fault->label());
    }
    return o;
}

// One press of each calculation, recorded.
inline outcome press_powers(std::string_view x) {
    return record([&](const result_sink& sink) { return solve_powers(x, sink); });
}

inline outcome press_formulas(std::string_view a, std::string_view b) {
    return record([&](const result_sink& sink) { return solve_formulas(a, b, sink); });
}

inline outcome press_arithmetic(std::string_view first_term, std::string_view count, std::string_view difference) {
    return record([&](const result_sink& sink) { return solve_arithmetic(first_term, count, difference, sink); });
}

inline outcome press_geometric(std::string_view first_term, std::string_view count, std::string_view ratio) {
    return record([&](const result_sink& sink) { return solve_geometric(first_term, count, ratio, sink); });
}

using calc::arithmetic_labels;
using calc::formulas_labels;
using calc::geometric_labels;
using calc::powers_labels;

// A text a table cannot pin: the result uses a power whose exact value is no
// Number, so its last digit is whatever this machine's C library gives. The
// test takes it from the plain formula (plain_calculations.h) worked out here.
inline constexpr const char* libm = nullptr;

// What a table row expects of a press: the texts of the results in order,
// then the fault, if any, at the label after them.
struct expected {
    std::vector<const char*> texts;
    std::optional<fault_kind> fault;
    bool in_a_field = false;  // a field's number beyond range: no label, no result
};

// Every result written.
inline expected done(std::initializer_list<const char*> texts) { return {texts, {}, false}; }

// The results before the fault, then the fault at the next label.
inline expected fault_after(fault_kind kind, std::initializer_list<const char*> texts_before) {
    return {texts_before, kind, false};
}

inline expected field_beyond_range() { return {{}, fault_kind::overflow, true}; }

// The outcome a row stands for. `plain` gives the results' plain values; it is
// called only for the texts left to libm. A row that does not fit the labels
// (too many texts, too few without a fault) fails its test.
template <typename Plain>
outcome outcome_of(std::span<const char* const> labels, const expected& e, Plain plain) {
    const std::size_t count = e.texts.size();
    const std::size_t n = labels.size();
    outcome o;
    if (count > n || (!e.fault && count != n) || (e.fault && count == n) || (e.in_a_field && count != 0)) {
        ADD_FAILURE() << count << " texts for " << n << " labels" << (e.fault ? " and a fault" : "");
        return o;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const char* text = e.texts[i];
        o.results.emplace_back(labels[i], text != libm ? std::string(text) : result_text(plain()[i]));
    }
    o.fault = e.fault;
    if (e.fault && !e.in_a_field) o.fault_label = labels[count];
    return o;
}

// For rows that pin every text.
inline outcome outcome_of(std::span<const char* const> labels, const expected& e) {
    return outcome_of(labels, e, []() -> std::vector<Number> {
        ADD_FAILURE() << "a text left to libm with no plain formula";
        return std::vector<Number>(formulas_labels.size());
    });
}

}  // namespace kvamel::calc::testing
