#include "calc/calc.h"
#include "checked.h"

#include <array>
#include <tuple>

namespace kvamel::calc {

namespace {

Number read_field(std::string_view text, std::size_t field)
{
    try {
        return field_value(text);
    } catch (const arithmetic_fault& fault) {
        throw fault.in_field(field);
    }
}

// Computes one result from the field values by its own formula and hands its
// text to the sink; the next result starts only after the sink returns.
template <std::size_t N, typename Formula>
void publish(const result_sink& sink, std::string_view label, const std::array<Number, N>& fields,
             Formula formula)
{
    const checked value =
        std::apply([&](auto... field) { return formula(checked{field, label}...); }, fields);
    sink(label, result_text(value.value()));
}

// Each field's number, in reading order; a field out of range is named.
template <typename... Texts>
std::array<Number, sizeof...(Texts)> read_fields(Texts... texts)
{
    std::array<Number, sizeof...(Texts)> values{};
    std::size_t i = 0;
    // A fold over the comma operator reads the fields left to right.
    ((values[i] = read_field(texts, i), ++i), ...);
    return values;
}

}  // namespace

void solve_powers(std::string_view x, const result_sink& sink)
{
    const std::array fields = read_fields(x);
    for (int n = 2; n <= 10; ++n) {
        publish(sink, powers_labels[n - 2], fields, [n](checked x) {
            checked power = x * x;  // a fresh chain for every power, never pow
            for (int i = 2; i < n; ++i)
                power = power * x;
            return power;
        });
    }
}

void solve_formulas(std::string_view a, std::string_view b, const result_sink& sink)
{
    const std::array fields = read_fields(a, b);
    using c = checked;

    publish(sink, formulas_labels[0], fields, [](c a, c b) { return (pow(a, 2) + (2 * a) * b) + pow(b, 2); });
    publish(sink, formulas_labels[1], fields, [](c a, c b) { return (pow(a, 2) - (2 * a) * b) + pow(b, 2); });
    publish(sink, formulas_labels[2], fields, [](c a, c b) {
        return ((pow(a, 3) + (3 * pow(a, 2)) * b) + (3 * a) * pow(b, 2)) + pow(b, 3);
    });
    publish(sink, formulas_labels[3], fields, [](c a, c b) {
        return ((pow(a, 3) - (3 * pow(a, 2)) * b) + (3 * a) * pow(b, 2)) - pow(b, 3);
    });
    publish(sink, formulas_labels[4], fields, [](c a, c b) {
        return (((pow(a, 4) + (4 * pow(a, 3)) * b) + (6 * pow(a, 2)) * pow(b, 2)) + (4 * a) * pow(b, 3))
               + pow(b, 4);
    });
    publish(sink, formulas_labels[5], fields, [](c a, c b) {
        return (((pow(a, 4) - (4 * pow(a, 3)) * b) + (6 * pow(a, 2)) * pow(b, 2)) - (4 * a) * pow(b, 3))
               + pow(b, 4);
    });
    publish(sink, formulas_labels[6], fields, [](c a, c b) { return pow(a + b, 2) - (2 * a) * b; });
    publish(sink, formulas_labels[7], fields, [](c a, c b) { return (a - b) * (a + b); });
    publish(sink, formulas_labels[8], fields, [](c a, c b) { return (a + b) * ((pow(a, 2) - a * b) + pow(b, 2)); });
    publish(sink, formulas_labels[9], fields, [](c a, c b) { return (a - b) * ((pow(a, 2) + a * b) + pow(b, 2)); });
    publish(sink, formulas_labels[10], fields, [](c a, c b) {
        return pow(pow(a + b, 2) - (2 * a) * b, 2) - (2 * pow(a, 2)) * pow(b, 2);
    });
    publish(sink, formulas_labels[11], fields, [](c a, c b) { return ((a - b) * (a + b)) * (pow(a, 2) + pow(b, 2)); });
}

void solve_arithmetic(std::string_view first_term, std::string_view count, std::string_view difference,
                      const result_sink& sink)
{
    const std::array fields = read_fields(first_term, count, difference);
    using c = checked;

    // The halving comes before the multiplication by n.
    publish(sink, arithmetic_labels[0], fields, [](c a1, c n, c d) { return ((2 * a1 + d * (n - 1)) / 2) * n; });
    publish(sink, arithmetic_labels[1], fields, [](c a1, c n, c d) { return a1 + d * (n - 1); });
}

void solve_geometric(std::string_view first_term, std::string_view count, std::string_view ratio,
                     const result_sink& sink)
{
    const std::array fields = read_fields(first_term, count, ratio);
    using c = checked;

    // No value of q is treated apart: q = 1 faults as 0/0.
    publish(sink, geometric_labels[0], fields, [](c b1, c n, c q) { return (b1 * (1 - pow(q, n))) / (1 - q); });
    publish(sink, geometric_labels[1], fields, [](c b1, c n, c q) { return b1 * pow(q, n - 1); });
}

}  // namespace kvamel::calc
