#include "calc/calc.h"
#include "calc/formula.h"
#include "checked.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <utility>

namespace kvamel::calc {

namespace {

// A term of a formula being written: the operators write the formula's terms
// instead of computing, so each formula is one plain C++ expression.
class symbol {
public:
    // Implicit, so that whole-number constants such as 2 take part exactly.
    symbol(int constant) : constant_(constant) {}
    // Keeps a pointer to the formula but refers to the term by index, because the vector may
    // reallocate while the expression is still adding terms.
    symbol(formula& f, int index) : formula_(&f), index_(index) {}

    int index() const { return index_; }

    // By reference: a symbol copied into every call is code the page carries.
    friend symbol operator+(const symbol& a, const symbol& b) { return join(operation::add, a, b); }
    friend symbol operator-(const symbol& a, const symbol& b) { return join(operation::subtract, a, b); }
    friend symbol operator*(const symbol& a, const symbol& b) { return join(operation::multiply, a, b); }
    friend symbol operator/(const symbol& a, const symbol& b) { return join(operation::divide, a, b); }
    // The power operation, never a chain of products.
    friend symbol pow(const symbol& p, const symbol& q) { return join(operation::power, p, q); }

private:
    // A constant belongs to no formula until it is joined with something, so its term is appended
    // here, once for each use. A field or an operation already has its index.
    int index_in(formula& f) const {
        if (formula_ != nullptr) return index_;
        f.terms.push_back({term::kind::constant, operation::add, -1, -1, 0, Number(constant_)});
        return static_cast<int>(f.terms.size()) - 1;
    }

    static symbol join(operation op, const symbol& a, const symbol& b) {
        formula& f = a.formula_ != nullptr ? *a.formula_ : *b.formula_;
        const int left = a.index_in(f);
        const int right = b.index_in(f);
        f.terms.push_back({term::kind::operation, op, left, right});
        return {f, static_cast<int>(f.terms.size()) - 1};
    }

    formula* formula_ = nullptr;
    int index_ = -1;
    int constant_ = 0;
};

// A formula from one expression of its fields' symbols.
template <std::size_t N, typename Expression>
formula written(const char* label, const char* name, Expression expression) {
    formula f{label, name, {}, -1};
    for (std::size_t i = 0; i < N; ++i) f.terms.push_back({term::kind::field, operation::add, -1, -1, i, 0});
    const auto fields = [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<symbol, N>{symbol(f, static_cast<int>(I))...};
    }(std::make_index_sequence<N>());
    f.root = std::apply(expression, fields).index();
    return f;
}

// One result of a calculation being written: its name and its formula.
template <typename... Symbols>
struct result_written {
    const char* name;
    symbol (*expression)(Symbols...);
};

// A calculation's results in order, each by one loop rather than by one
// initializer per result: the page carries every byte of the code.
template <typename... Symbols>
calculation written_all(std::vector<const char*> letters, const char* const* labels,
                        std::initializer_list<result_written<Symbols...>> results) {
    calculation made{std::move(letters), {}};
    // Labels and results are paired by position, so the label array must hold at least as many
    // entries as there are results.
    for (const auto& result : results)
        made.results.push_back(written<sizeof...(Symbols)>(*labels++, result.name, result.expression));
    return made;
}

// A term's value; where it or an operand faulted, `faulted` holds the first
// fault and the value means nothing. A plain Number on the way up, so that
// the happy path carries no fault.
Number value_of(const formula& f, int index, std::span<const Number> fields, evaluation* trace, checked& faulted) {
    const term& t = f.terms[static_cast<std::size_t>(index)];
    Number value = t.what == term::kind::field ? fields[t.field] : t.constant;
    if (t.what == term::kind::operation) {
        // The left operand first: the first operation in that order that
        // faults is the one that ends the calculation, and nothing after it
        // is computed.
        const Number left = value_of(f, t.left, fields, trace, faulted);
        if (faulted.faulted()) return 0;
        const Number right = value_of(f, t.right, fields, trace, faulted);
        if (faulted.faulted()) return 0;
        const checked result = checked::of(t.op, {left, f.label}, {right, f.label});
        if (result.faulted()) {
            faulted = result;
            if (trace != nullptr) trace->faulted = index;
            return 0;
        }
        value = result.value();
    }
    if (trace != nullptr) {
        trace->values[static_cast<std::size_t>(index)] = value;
        trace->computed[static_cast<std::size_t>(index)] = true;
    }
    return value;
}

// All fields are read, in order, before any result is computed; then each
// result from the fields alone, the next after the sink returns. A fault
// ends it there, before its result reaches the sink.
template <typename Sink>
std::optional<arithmetic_fault> run(const calculation& c, std::span<const std::string_view> texts, Sink sink,
                                    evaluation* current) {
    std::vector<Number> fields(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        fields[i] = field_value(texts[i]);
        // A number beyond the range of Numbers reads as an infinity.
        if (!std::isfinite(fields[i])) return arithmetic_fault(fault_kind::overflow, {}).in_field(i);
    }
    for (const formula& f : c.results) {
        evaluated result = evaluate(f, fields, current);
        if (result.fault) return std::move(result.fault);
        sink(f.label, result_text(result.value));
    }
    return std::nullopt;
}

// Without a trace: the same evaluator, for the label alone.
std::optional<arithmetic_fault> solve_plainly(const calculation& c, std::initializer_list<std::string_view> texts,
                                              const result_sink& sink) {
    return run(c, std::span(texts.begin(), texts.size()), sink, nullptr);
}

template <std::size_t N>
std::vector<const char*> symbols(const char* const (&names)[N]) {
    return {names, names + N};
}

}  // namespace

evaluated evaluate(const formula& f, std::span<const Number> fields, evaluation* trace) {
    if (trace != nullptr) {
        trace->of = &f;
        trace->fields.assign(fields.begin(), fields.end());
        trace->values.assign(f.terms.size(), 0);
        trace->computed.assign(f.terms.size(), false);
        trace->faulted = -1;
    }
    checked faulted{0};
    const Number value = value_of(f, f.root, fields, trace, faulted);
    if (faulted.faulted()) return {0, faulted.fault()};
    return {value, {}};
}

std::optional<arithmetic_fault> solve(const calculation& c, std::span<const std::string_view> texts,
                                      const worked_sink& sink, evaluation& current) {
    return run(c, texts, [&](std::string_view label, std::string_view text) { sink(label, text, current); }, &current);
}

const calculation& powers_calculation() {
    static const calculation c = [] {
        static constexpr const char* names[] = {"x²", "x³", "x⁴", "x⁵", "x⁶", "x⁷", "x⁸", "x⁹", "x¹⁰"};
        static constexpr const char* letters[] = {"x"};
        calculation made{symbols(letters), {}};
        for (int n = 2; n <= 10; ++n) {
            // The lambda captures n, so it cannot become the plain function pointer that
            // written_all takes. For n = 4 the loop runs twice after x * x, giving three
            // multiplications, terms 1 to 3 above the field.
            made.results.push_back(written<1>(powers_labels[n - 2], names[n - 2], [n](symbol x) {
                symbol power = x * x;  // a fresh chain for every power, never pow
                for (int i = 2; i < n; ++i) power = power * x;
                return power;
            }));
        }
        return made;
    }();
    return c;
}

const calculation& formulas_calculation() {
    static const calculation c = [] {
        static constexpr const char* letters[] = {"a", "b"};
        using s = const symbol&;
        return written_all<s, s>(
            symbols(letters), formulas_labels.data(),
            {
                {"(a + b)²", [](s a, s b) { return (pow(a, 2) + (2 * a) * b) + pow(b, 2); }},
                {"(a − b)²", [](s a, s b) { return (pow(a, 2) - (2 * a) * b) + pow(b, 2); }},
                {"(a + b)³",
                 [](s a, s b) { return ((pow(a, 3) + (3 * pow(a, 2)) * b) + (3 * a) * pow(b, 2)) + pow(b, 3); }},
                {"(a − b)³",
                 [](s a, s b) { return ((pow(a, 3) - (3 * pow(a, 2)) * b) + (3 * a) * pow(b, 2)) - pow(b, 3); }},
                {"(a + b)⁴",
                 [](s a, s b) {
                     return (((pow(a, 4) + (4 * pow(a, 3)) * b) + (6 * pow(a, 2)) * pow(b, 2)) + (4 * a) * pow(b, 3)) +
                            pow(b, 4);
                 }},
                {"(a − b)⁴",
                 [](s a, s b) {
                     return (((pow(a, 4) - (4 * pow(a, 3)) * b) + (6 * pow(a, 2)) * pow(b, 2)) - (4 * a) * pow(b, 3)) +
                            pow(b, 4);
                 }},
                {"a² + b²", [](s a, s b) { return pow(a + b, 2) - (2 * a) * b; }},
                {"a² − b²", [](s a, s b) { return (a - b) * (a + b); }},
                {"a³ + b³", [](s a, s b) { return (a + b) * ((pow(a, 2) - a * b) + pow(b, 2)); }},
                {"a³ − b³", [](s a, s b) { return (a - b) * ((pow(a, 2) + a * b) + pow(b, 2)); }},
                {"a⁴ + b⁴", [](s a, s b) { return pow(pow(a + b, 2) - (2 * a) * b, 2) - (2 * pow(a, 2)) * pow(b, 2); }},
                {"a⁴ − b⁴", [](s a, s b) { return ((a - b) * (a + b)) * (pow(a, 2) + pow(b, 2)); }},
            });
    }();
    return c;
}

const calculation& arithmetic_calculation() {
    static const calculation c = [] {
        static constexpr const char* letters[] = {"a₁", "n", "d"};
        using s = const symbol&;
        return written_all<s, s, s>(symbols(letters), arithmetic_labels.data(),
                                    {
                                        // The halving comes before the multiplication by n.
                                        {"Sₙ", [](s a1, s n, s d) { return ((2 * a1 + d * (n - 1)) / 2) * n; }},
                                        {"aₙ", [](s a1, s n, s d) { return a1 + d * (n - 1); }},
                                    });
    }();
    return c;
}

const calculation& geometric_calculation() {
    static const calculation c = [] {
        static constexpr const char* letters[] = {"b₁", "n", "q"};
        using s = const symbol&;
        return written_all<s, s, s>(symbols(letters), geometric_labels.data(),
                                    {
                                        // No value of q is treated apart: q = 1 faults as 0/0.
                                        {"Sₙ", [](s b1, s n, s q) { return (b1 * (1 - pow(q, n))) / (1 - q); }},
                                        {"bₙ", [](s b1, s n, s q) { return b1 * pow(q, n - 1); }},
                                    });
    }();
    return c;
}

std::optional<arithmetic_fault> solve_powers(std::string_view x, const result_sink& sink) {
    return solve_plainly(powers_calculation(), {x}, sink);
}

std::optional<arithmetic_fault> solve_formulas(std::string_view a, std::string_view b, const result_sink& sink) {
    return solve_plainly(formulas_calculation(), {a, b}, sink);
}

std::optional<arithmetic_fault> solve_arithmetic(std::string_view first_term, std::string_view count,
                                                 std::string_view difference, const result_sink& sink) {
    return solve_plainly(arithmetic_calculation(), {first_term, count, difference}, sink);
}

std::optional<arithmetic_fault> solve_geometric(std::string_view first_term, std::string_view count,
                                                std::string_view ratio, const result_sink& sink) {
    return solve_plainly(geometric_calculation(), {first_term, count, ratio}, sink);
}

}  // namespace kvamel::calc
