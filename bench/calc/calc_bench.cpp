// The calculations without any window: reading fields, making result texts,
// and the four calculations with a sink that only keeps the texts alive.

#include "calc/calc.h"
#include "russian_numbers.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace {

using namespace kvamel::calc;

// Times one short text per run. The text is copied into a local each time, and passing that local
// to DoNotOptimize makes the compiler assume it may have changed, so the reading cannot be worked
// out once and reused.
void field_value_short(benchmark::State& state, std::string_view text) {
    for (auto _ : state) {
        std::string_view t = text;
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(field_value(t));
    }
}
BENCHMARK_CAPTURE(field_value_short, empty, "");
BENCHMARK_CAPTURE(field_value_short, integer, "7");
BENCHMARK_CAPTURE(field_value_short, negative, "-3");
BENCHMARK_CAPTURE(field_value_short, decimal, "2.5");
BENCHMARK_CAPTURE(field_value_short, exponent, "1.5e3");
BENCHMARK_CAPTURE(field_value_short, trailing_letters, "12abc");
BENCHMARK_CAPTURE(field_value_short, largest_digits, "1.7976931348623157e308");
BENCHMARK_CAPTURE(field_value_short, comma, "2,5");

constexpr std::size_t million = 1'000'000;

// A million characters in a field; an overflowing number reads as an
// infinity, which its calculation then reports.
void field_value_million(benchmark::State& state, std::string text) {
    for (auto _ : state) benchmark::DoNotOptimize(field_value(text));
    // The texts are plain ASCII, so size() is both characters and bytes: 1,000,000 per iteration,
    // reported as a rate.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
// The repeat count leaves room for the fixed part, here 2 + 999,998, so the cases in this group
// have equal length and their times compare directly.
BENCHMARK_CAPTURE(field_value_million, fraction_digits, "0." + std::string(million - 2, '3'))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(field_value_million, leading_zeros, std::string(million - 1, '0') + "1")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(field_value_million, integer_digits_overflow, std::string(million, '9'))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(field_value_million, number_then_letters, "12" + std::string(million - 2, 'a'))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(field_value_million, blanks_then_number, std::string(million - 3, ' ') + "1.5")
    ->Unit(benchmark::kMicrosecond);

// The locale is switched before the loop and put back on return, so neither setlocale call is
// timed.
void result_text_of(benchmark::State& state, Number value) {
    const russian_numbers pinned;
    for (auto _ : state) {
        Number v = value;
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(result_text(v));
    }
}
BENCHMARK_CAPTURE(result_text_of, integer, 500000500000.0);
BENCHMARK_CAPTURE(result_text_of, fraction, 0.25);
// In doubles this sum is 0.30000000000000004, which needs all seventeen significant digits to be
// told apart from 0.3.
BENCHMARK_CAPTURE(result_text_of, seventeen_digits, 0.1 + 0.2);
BENCHMARK_CAPTURE(result_text_of, negative, -2187.0);
// Just under the largest double, about 1.8e308, so still finite.
BENCHMARK_CAPTURE(result_text_of, huge, 1.6e308);
BENCHMARK_CAPTURE(result_text_of, tiny, 1e-40);
BENCHMARK_CAPTURE(result_text_of, zero, 0.0);

// Keeps what a window would show, without a window.
struct keeping_sink {
    std::size_t chars = 0;
    void operator()(std::string_view label, std::string_view text) {
        // Only lengths are added up and neither view is stored, so the texts need not outlive the
        // call.
        chars += label.size() + text.size();
        benchmark::DoNotOptimize(text.data());
    }
};

// One press of a calculation with fixed field texts, into a sink that keeps
// what a window would show.
template <typename Press>
void calculation(benchmark::State& state, Press press) {
    const russian_numbers pinned;
    keeping_sink keep;
    // Captures keep by reference, so the count builds up in the object read after the loop.
    const result_sink sink = [&keep](std::string_view l, std::string_view t) { keep(l, t); };
    for (auto _ : state) press(sink);
    benchmark::DoNotOptimize(keep.chars);
}
// These four cases use the same field texts as the click benchmarks; change both together to keep
// them comparable. Name() replaces the default "calculation/powers" in the report.
BENCHMARK_CAPTURE(calculation, powers, [](const result_sink& sink) {
    benchmark::DoNotOptimize(solve_powers("1.5", sink));
})->Name("powers");
BENCHMARK_CAPTURE(calculation, formulas, [](const result_sink& sink) {
    benchmark::DoNotOptimize(solve_formulas("3.5", "-1.25", sink));
})->Name("formulas");
BENCHMARK_CAPTURE(calculation, arithmetic_progression, [](const result_sink& sink) {
    benchmark::DoNotOptimize(solve_arithmetic("1", "1000000", "1", sink));
})->Name("arithmetic_progression");
BENCHMARK_CAPTURE(calculation, geometric_progression, [](const result_sink& sink) {
    benchmark::DoNotOptimize(solve_geometric("2", "10", "3", sink));
})->Name("geometric_progression");

}  // namespace
