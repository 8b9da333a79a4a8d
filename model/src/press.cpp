/*
 * Runs one calculator once. The field texts are read and noted in field order, solve computes the
 * results from those same texts, and both sinks are fed as it goes; a fault ends up as a report in
 * the outcome.
 */
#include "model/press.h"

#include "model/faults.h"
#include "model/reading.h"

#include <optional>
#include <string_view>
#include <utility>

namespace kvamel::model {

press_outcome press(const window_layout& layout, const calculator& calc, const field_reader& read,
                    const calc::result_sink& write, const working_sink& worked) {
    press_outcome outcome;
    std::vector<field_reading> readings;
    outcome.texts.reserve(calc.fields.size());
    for (const char* field : calc.fields) {
        outcome.texts.push_back(read(field));
        readings.push_back(read_field(outcome.texts.back()));
        outcome.notes.push_back(readings.back().note);
    }
    // The views point into outcome.texts, so they are taken once it is full, and it must not
    // change until solve returns.
    const std::vector<std::string_view> views(outcome.texts.begin(), outcome.texts.end());
    // The evaluation of the result being computed: after a fault, the faulted one's.
    calc::evaluation current;
    const std::optional<calc::arithmetic_fault> fault = calc::solve(
        calc.calculation(), views,
        [&](std::string_view label, std::string_view text, const calc::evaluation& working) {
            // The working goes out before the text, and the sink for workings may be empty.
            if (worked) worked(label, working);
            write(label, text);
        },
        current);
    if (fault) {
        if (worked && current.of != nullptr) worked(fault->label(), current);
        std::vector<read_in_part> read_as;
        for (std::size_t i = 0; i < calc.fields.size(); ++i)
            if (!readings[i].note.empty()) read_as.push_back({calc.fields[i], readings[i].value});
        fault_report report{fault->kind(),
                            std::string(fault->label()),
                            {},
                            fault_message(layout, &calc, *fault, read_as),
                            stale_results(layout, calc, *fault)};
        // A fault without a label belongs to a field: its index is checked, then turned into the
        // field's name.
        if (fault->label().empty() && fault->field() < calc.fields.size()) report.field = calc.fields[fault->field()];
        outcome.fault = std::move(report);
    }
    return outcome;
}

}  // namespace kvamel::model
