#include "model/working.h"

#include "exact_decimal.h"
#include "model/calculators.h"
#include "model/faults.h"
#include "model/notation.h"

#include <algorithm>
#include <cmath>

namespace kvamel::model {

namespace {

using calc::operation;
using calc::term;

constexpr int sum_rank = 1, product_rank = 2, power_rank = 3;

int rank(operation op) {
    switch (op) {
    case operation::add:
    case operation::subtract: return sum_rank;
    case operation::multiply:
    case operation::divide: return product_rank;
    case operation::power: return power_rank;
    case operation::read_field: break;
    }
    return 0;
}

std::string bracketed(const std::string& s) { return "(" + s + ")"; }

bool starts_negative(const std::string& n) { return n.rfind("−", 0) == 0; }
bool is_standard_form(const std::string& n) { return n.find(" · 10") != std::string::npos; }

std::string without_marks(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (c != break_after_operator && c != break_inside_brackets && c != break_after_comma) out += c;
    return out;
}

// Writes one formula's expression, in letters or with values, one bracket
// depth of marks where a line may break.
class writer {
public:
    writer(const calc::calculation& c, const calc::evaluation& e) : c_(c), f_(*e.of), e_(e) {
        const std::size_t n = f_.terms.size();
        // Operands always come before their operation, so one pass sees
        // every chain grow from its start.
        chain_.assign(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            const term& t = f_.terms[i];
            if (t.what != term::kind::operation || t.op != operation::multiply) continue;
            const term& r = at(t.right);
            if (r.what != term::kind::field) continue;
            const term& l = at(t.left);
            int below = 0;
            if (l.what == term::kind::field && l.field == r.field) below = 1;
            if (chain_[std::size_t(t.left)] > 0 && chain_field(t.left) == r.field) below = chain_[std::size_t(t.left)];
            chain_[i] = below > 0 ? below + 1 : 0;
        }
        shown_.assign(n, false);
        visible_.assign(n, false);
        mark_visible(f_.root);
    }

    const term& at(int i) const { return f_.terms[std::size_t(i)]; }
    int root() const { return f_.root; }
    std::size_t size() const { return f_.terms.size(); }
    calc::Number value(int i) const {
        const term& t = at(i);
        if (t.what == term::kind::constant) return t.constant;
        if (t.what == term::kind::field) return e_.fields[t.field];
        return e_.values[std::size_t(i)];
    }
    bool is_leaf(int i) const { return at(i).what != term::kind::operation; }
    // A product chain x · x · … · x below the root reads as the power it
    // makes, xᵏ: one operation of the working.
    bool is_chain(int i) const { return i != f_.root && chain_[std::size_t(i)] > 1; }
    int chain_power(int i) const { return chain_[std::size_t(i)]; }
    std::size_t chain_field(int i) const {
        while (at(i).what == term::kind::operation) i = at(i).left;
        return at(i).field;
    }
    // The operations the working writes: every one, a chain as one.
    bool is_step(int i) const { return visible_[std::size_t(i)] && !is_leaf(i); }

    std::string letters() {
        numbers_ = false;
        shown_.assign(size(), false);
        return write(f_.root, true, 0);
    }
    // Every term marked stands as its value.
    std::string values(const std::vector<char>& shown) {
        numbers_ = true;
        shown_ = shown;
        return write(f_.root, true, 0);
    }
    // One operation with its operands' values, unmarked.
    std::string operation_alone(int i) {
        numbers_ = true;
        shown_.assign(size(), false);
        if (!is_chain(i)) shown_[std::size_t(at(i).left)] = shown_[std::size_t(at(i).right)] = true;
        return without_marks(write(i, true, 1, true));
    }

private:
    void mark_visible(int i) {
        visible_[std::size_t(i)] = true;
        if (is_leaf(i) || is_chain(i)) return;
        mark_visible(at(i).left);
        mark_visible(at(i).right);
    }

    bool stands_as_value(int i) const { return is_leaf(i) || (numbers_ && shown_[std::size_t(i)]); }

    // How a number stands in an expression.
    enum class role { plain, factor, base };

    // A number as the working writes it: a negative one in brackets unless
    // it opens the expression or a bracket, and a base in brackets when
    // negative; standard form in brackets where it is a factor or a base.
    static std::string number(calc::Number v, bool at_start, role r) {
        const std::string n = message_number(v);
        if ((starts_negative(n) && (!at_start || r == role::base)) || (r != role::plain && is_standard_form(n)))
            return bracketed(n);
        return n;
    }

    std::string atom(int i, bool at_start, role r) const {
        if (!numbers_ && at(i).what == term::kind::field) return c_.symbols[at(i).field];
        return number(value(i), at_start, r);
    }

    // The letter a factor ends with, where it is a letter or its power; "".
    std::string_view letter(int i) const {
        const term& t = at(i);
        if (t.what == term::kind::field) return c_.symbols[t.field];
        if (is_chain(i)) return c_.symbols[chain_field(i)];
        if (t.what == term::kind::operation && t.op == operation::power && at(t.left).what == term::kind::field)
            return c_.symbols[at(t.left).field];
        if (t.what == term::kind::operation && t.op == operation::multiply && side_by_side(i)) return letter(t.right);
        return {};
    }

    bool is_sum(int i) const { return !stands_as_value(i) && !is_chain(i) && rank(at(i).op) == sum_rank; }

    // «2ab», «3a²b», «d(n − 1)», «b₁qⁿ⁻¹», «(a − b)(a + b)»: in letters, a
    // product of a number, letters or a bracket with a letter or a bracket;
    // never a letter beside itself (x · x).
    bool side_by_side(int i) const {
        const term& t = at(i);
        if (numbers_ || is_leaf(i) || is_chain(i) || t.op != operation::multiply) return false;
        const bool right_bracket = is_sum(t.right);
        const std::string_view right = letter(t.right);
        if (!right_bracket && right.empty()) return false;
        if (at(t.left).what == term::kind::constant || is_sum(t.left)) return true;
        const bool left_beside = side_by_side(t.left);
        const std::string_view left = letter(t.left);
        if (right_bracket) return left_beside || !left.empty();
        return (left_beside || !left.empty()) && left != right;
    }

    static std::string operator_text(operation op, int depth) {
        const std::string_view sign = operation_sign(op);
        if (sign.empty()) return {};
        const char mark = depth == 0 ? break_after_operator : break_inside_brackets;
        std::string text = " ";  // built by appending: GCC 12 warns wrongly on " " + a string
        text += sign;
        text += mark;
        text += ' ';
        return text;
    }

    // `whole`: written as an operation even where it would stand as a value.
    std::string write(int i, bool at_start, int depth, bool whole = false) {
        const term& t = at(i);
        if (!whole && stands_as_value(i)) return atom(i, at_start, role::plain);
        if (is_chain(i)) {
            const int field = int(chain_field(i));
            return power_text(atom(field, at_start, role::base), std::to_string(chain_power(i)));
        }
        if (t.op == operation::power) {
            const std::string base = stands_as_value(t.left) ? atom(t.left, at_start, role::base)
                                                             : bracketed(write(t.left, true, depth + 1));
            // An exponent carries no marks: it never breaks.
            const std::string exponent = without_marks(write(t.right, true, depth + 1));
            return power_text(base, exponent);
        }
        const bool left_value = stands_as_value(t.left), right_value = stands_as_value(t.right);
        const int r = rank(t.op);
        const auto operand_rank = [&](int j) { return is_chain(j) ? power_rank : rank(at(j).op); };
        // The brackets as computed: a sum in a product, any right operand of
        // the same rank, which the left-to-right reading would regroup, and a
        // quotient that is a factor, which a pupil would read as dividing by
        // the product.
        const bool bracket_left =
            !left_value && (operand_rank(t.left) < r ||
                            (t.op == operation::multiply && at(t.left).op == operation::divide && !is_chain(t.left)));
        const bool bracket_right = !right_value && operand_rank(t.right) <= r;
        const role factor = r == product_rank ? role::factor : role::plain;
        const std::string left = bracket_left ? bracketed(write(t.left, true, depth + 1))
                                 : left_value ? atom(t.left, at_start, factor)
                                              : write(t.left, at_start, depth);
        const std::string right = bracket_right ? bracketed(write(t.right, true, depth + 1))
                                  : right_value ? atom(t.right, false, factor)
                                                : write(t.right, false, depth);
        if (side_by_side(i)) return left + right;
        return left + operator_text(t.op, depth) + right;
    }

    const calc::calculation& c_;
    const calc::formula& f_;
    const calc::evaluation& e_;
    std::vector<int> chain_;   // the factors of a product chain of one field
    std::vector<char> shown_;  // bytes, as the evaluation's marks: less code than vector<bool>
    std::vector<char> visible_;
    bool numbers_ = false;
};

// What a field's text gave, where it was not plainly a number.
std::string what_was_typed(std::string_view text) {
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    if (t.empty()) return " (поле пустое)";
    const std::size_t length = calc::field_number_length(text);
    const std::string_view rest = text.substr(length);
    if (std::all_of(rest.begin(), rest.end(), [](char c) { return c == ' ' || c == '\t'; })) return {};
    // A long text is quoted by its start: the number and what stopped it.
    constexpr std::size_t quoted = 24;
    std::size_t end = 0;
    for (std::size_t points = 0; end < text.size() && points < quoted; ++points) do
            ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
    const std::string typed = "в поле «" + std::string(text.substr(0, end)) + (end < text.size() ? "…" : "") + "»";
    if (length == 0) return " (" + typed + " нет числа)";
    std::string stop;
    if (rest.front() == ',')
        stop = "до запятой";
    else if (rest.front() == ' ' || rest.front() == '\t')
        stop = "до пробела";
    else {
        std::size_t size = 1;
        const auto c = static_cast<unsigned char>(rest.front());
        if (c >= 0xF0)
            size = 4;
        else if (c >= 0xE0)
            size = 3;
        else if (c >= 0xC0)
            size = 2;
        stop = "до знака «" + std::string(rest.substr(0, std::min(size, rest.size()))) + "»";
    }
    return " (" + typed + ": прочитано " + stop + ")";
}

// «при a = 3, b = −2»; where numbers have a decimal comma, a semicolon
// between them, as Russian books write «a = 2,5; b = 3».
std::string given(const calc::calculation& c, const calc::evaluation& e, std::span<const std::string> texts) {
    std::string line = "при ";
    const std::string between = calc::decimal_separator() == "," ? ";" : ",";
    for (std::size_t i = 0; i < c.symbols.size() && i < e.fields.size(); ++i) {
        if (i > 0) line += between + break_after_comma + " ";
        line += std::string(c.symbols[i]) + " = " + message_number(e.fields[i]);
        if (i < texts.size()) line += what_was_typed(texts[i]);
    }
    return line;
}

// The formula's other operands as the working shows them, read back exactly.
exact_decimal operand_shown(const writer& w, int i) { return shown_decimal(w.value(i)); }

// Whether one step's operation gives its shown value from its shown
// operands by exact arithmetic; a step that cannot be checked exactly
// (a fractional exponent) is taken as given unless it became 0.
struct step_check {
    bool exact = true;
    bool underflow = false;
};

step_check check_step(const writer& w, int i) {
    const calc::Number result = w.value(i);
    operation op;
    exact_decimal left, right;
    bool nonzero_operands;
    if (w.is_chain(i)) {
        op = operation::power;
        const calc::Number x = w.value(int(w.chain_field(i)));
        left = shown_decimal(x);
        right = shown_decimal(w.chain_power(i));
        nonzero_operands = x != 0;
    } else {
        const term& t = w.at(i);
        op = t.op;
        left = operand_shown(w, t.left);
        right = operand_shown(w, t.right);
        const calc::Number l = w.value(t.left), r = w.value(t.right);
        // A sum is zero only when it is exactly zero; a product, quotient or
        // power of numbers that are not zero only by underflow.
        const bool sum = op == operation::add || op == operation::subtract;
        nonzero_operands = !sum && l != 0 && (op != operation::multiply || r != 0);
    }
    step_check check;
    check.underflow = result == 0 && nonzero_operands;
    if (const auto exact = exactly(op, left, right)) check.exact = rounds_to(*exact, shown_decimal(result));
    if (check.underflow) check.exact = false;
    return check;
}

const fault_explanation* explanation_for(const calc::calculation& c, std::string_view label, calc::fault_kind kind,
                                         operation op) {
    for (const calculator& k : calculators())
        if (&k.calculation() == &c) return explanation_of(k, label, kind, op);
    return nullptr;
}

}  // namespace

std::vector<std::string> marked_working_lines(const calc::calculation& calculation, const calc::evaluation& evaluation,
                                              std::optional<calc::fault_kind> fault,
                                              std::span<const std::string> texts) {
    std::vector<std::string> lines;
    if (evaluation.of == nullptr) return lines;
    writer w(calculation, evaluation);
    lines.push_back(std::string(evaluation.of->name) + " = " + w.letters());
    lines.push_back(given(calculation, evaluation, texts));

    std::vector<char> shown(w.size(), false);
    lines.push_back("= " + w.values(shown));
    bool approximate = false;
    std::string underflow;
    // One step a line: every operation whose operands are numbers by now.
    while (!shown[std::size_t(w.root())]) {
        std::vector<int> ready;
        for (std::size_t i = 0; i < w.size(); ++i) {
            const int t = int(i);
            if (!w.is_step(t) || shown[i]) continue;
            const bool operands = w.is_chain(t) || ((w.is_leaf(w.at(t).left) || shown[std::size_t(w.at(t).left)]) &&
                                                    (w.is_leaf(w.at(t).right) || shown[std::size_t(w.at(t).right)]));
            if (operands) ready.push_back(t);
        }
        if (ready.empty()) break;
        const bool reached =
            std::all_of(ready.begin(), ready.end(), [&](int t) { return evaluation.computed[std::size_t(t)] != 0; });
        if (!reached) {
            if (evaluation.faulted < 0 || !fault) return lines;
            const std::string faulted = w.operation_alone(evaluation.faulted);
            const std::string words = ": " + fault_words(*fault, w.at(evaluation.faulted).op);
            // «= 0 / 0» and then «0 / 0: деление на ноль» say it twice.
            if (without_marks(lines.back()) == "= " + faulted)
                lines.back() = "= " + faulted + words;
            else
                lines.push_back(faulted + words);
            if (const fault_explanation* e =
                    explanation_for(calculation, evaluation.of->label, *fault, w.at(evaluation.faulted).op))
                lines.emplace_back(e->working);
            return lines;
        }
        bool exact = true;
        for (const int t : ready) {
            const step_check check = check_step(w, t);
            exact = exact && check.exact;
            if (check.underflow && underflow.empty()) underflow = w.operation_alone(t);
            shown[std::size_t(t)] = true;
        }
        approximate = approximate || !exact;
        lines.push_back((exact ? "= " : "≈ ") + w.values(shown));
    }
    if (!underflow.empty())
        lines.push_back(underflow + ": результат по модулю меньше 10⁻³²³, и компьютер округлил его до 0.");
    if (approximate) lines.emplace_back(approximate_note);
    return lines;
}

std::vector<std::string> working_lines(const calc::calculation& calculation, const calc::evaluation& evaluation,
                                       std::optional<calc::fault_kind> fault, std::span<const std::string> texts) {
    std::vector<std::string> lines = marked_working_lines(calculation, evaluation, fault, texts);
    for (std::string& line : lines) line = without_marks(line);
    return lines;
}

std::string plain_working(std::string_view text) { return without_marks(text); }

std::string wrapped_working(std::string_view text, const std::function<bool(std::string_view)>& fits) {
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Greedy, at the marks only: the top level first, inside brackets
        // where the top level leaves a part too wide.
        std::string carried;  // the operator repeated at the next line's start
        while (true) {
            const std::string whole = carried + without_marks(line);
            if (fits(whole)) {
                out += whole;
                break;
            }
            // The last mark that leaves a part narrow enough, at the top
            // level first; where none does, the first mark.
            std::size_t cut = std::string_view::npos, first = std::string_view::npos;
            for (const char kind : {break_after_operator, break_inside_brackets}) {
                for (std::size_t at = 0; at < line.size(); ++at) {
                    const bool top = line[at] == break_after_operator || line[at] == break_after_comma;
                    if (!(kind == break_after_operator ? top : line[at] == break_inside_brackets)) continue;
                    if (first == std::string_view::npos) first = at;
                    if (fits(carried + without_marks(line.substr(0, at)))) cut = at;
                }
                if (cut != std::string_view::npos) break;
            }
            if (cut == std::string_view::npos) cut = first;
            if (cut == std::string_view::npos) {
                out += whole;
                break;
            }
            out += carried + without_marks(line.substr(0, cut)) + "\n";
            carried.clear();
            if (line[cut] != break_after_comma) {
                // The operator just before the mark, after its blank.
                const std::size_t blank = line.rfind(' ', cut);
                carried = std::string(line.substr(blank + 1, cut - blank - 1));
            }
            line.remove_prefix(cut + 1);
            if (carried.empty())
                while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        }
        if (end == text.size()) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace kvamel::model
