#pragma once

#include "calc/calc.h"

#include <optional>
#include <ostream>
#include <string>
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

inline std::ostream& operator<<(std::ostream& out, const outcome& o)
{
    for (const auto& [label, text] : o.results)
        out << label << '=' << text << ' ';
    if (o.fault)
        out << "fault(" << static_cast<int>(*o.fault) << ") at '" << o.fault_label << "'";
    return out;
}

template <typename Solve>
outcome record(Solve solve)
{
    outcome o;
    try {
        solve([&](std::string_view label, std::string_view text) {
            o.results.emplace_back(std::string(label), std::string(text));
        });
    } catch (const arithmetic_fault& fault) {
        o.fault = fault.kind();
        o.fault_label = std::string(fault.label());
    }
    return o;
}

// Labels paired with texts in order; fewer texts name only the first labels.
inline written pairs(std::initializer_list<const char*> labels, std::initializer_list<const char*> texts)
{
    written w;
    auto text = texts.begin();
    for (auto label = labels.begin(); label != labels.end() && text != texts.end(); ++label, ++text)
        w.emplace_back(*label, *text);
    return w;
}

}  // namespace kvamel::calc::testing
