#include "model/calculators.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kvamel::model {

namespace {

using texts = std::span<const std::string>;

constexpr const char* powers_fields[] = {"s"};
constexpr const char* formulas_fields[] = {"st1", "st2"};
constexpr const char* arithmetic_fields[] = {"s", "s1", "s2"};
constexpr const char* geometric_fields[] = {"s4", "s5", "s6"};

constexpr fault_explanation geometric_explanations[] = {
    {calc::geometric_labels[0], calc::fault_kind::division_by_zero, calc::operation::divide,
     "Деление на ноль: при q = 1 знаменатель формулы суммы Sₙ = b₁(1 − qⁿ) / (1 − q) равен нулю. При q = 1 все "
     "члены равны b₁, и сумму находят по формуле Sₙ = n · b₁.",
     "При q = 1 знаменатель 1 − q равен нулю: эта формула суммы неприменима. При q = 1 все члены равны b₁, и сумму "
     "находят по формуле Sₙ = n · b₁."},
};

constexpr calculator all[] = {
    {"form1", "Комманда1", powers_fields, calc::powers_labels,
     [](texts t, const calc::result_sink& sink) { calc::solve_powers(t[0], sink); }, calc::powers_calculation},
    {"form1", "Комманда2", formulas_fields, calc::formulas_labels,
     [](texts t, const calc::result_sink& sink) { calc::solve_formulas(t[0], t[1], sink); },
     calc::formulas_calculation},
    {"form2", "Комманда1", arithmetic_fields, calc::arithmetic_labels,
     [](texts t, const calc::result_sink& sink) { calc::solve_arithmetic(t[0], t[1], t[2], sink); },
     calc::arithmetic_calculation},
    {"form2", "Комманда2", geometric_fields, calc::geometric_labels,
     [](texts t, const calc::result_sink& sink) { calc::solve_geometric(t[0], t[1], t[2], sink); },
     calc::geometric_calculation, geometric_explanations},
};

// A UTF-8 text's first code point and its length in bytes; U+FFFD for a
// byte that starts none.
std::pair<char32_t, std::size_t> first_code_point(std::string_view t) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
    if (t.empty()) return {0, 0};
    const unsigned char c = b(0);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || n > t.size()) return {0xFFFD, 1};
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return {0xFFFD, 1};
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    return {cp, n};
}

bool is_dash(char32_t c) { return c == 0x2212 || (c >= 0x2010 && c <= 0x2015) || c == 0xFE63 || c == 0xFF0D; }

// Decimal digits of other scripts: each range starts at its zero.
bool is_other_digit(char32_t c) {
    static constexpr char32_t zeros[] = {0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66,
                                         0x0BE6, 0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20,
                                         0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0xFF10};
    for (char32_t zero : zeros)
        if (c >= zero && c <= zero + 9) return true;
    // Superscript and subscript digits, as in a pasted x².
    return c == 0x00B2 || c == 0x00B3 || c == 0x00B9 || (c >= 0x2070 && c <= 0x2079) || (c >= 0x2080 && c <= 0x2089);
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// "1 000 000" as it should have been typed, "1000000"; empty unless blanks
// stand between the number and more digits.
std::string digits_joined(std::string_view number, std::string_view rest) {
    if (number.empty() || number.find_first_of("eE") != std::string_view::npos) return {};
    std::size_t blanks = 0;
    while (blanks < rest.size() && is_blank(rest[blanks])) ++blanks;
    if (blanks == 0 || blanks == rest.size() || !calc::is_digit(rest[blanks])) return {};
    std::string joined(number);
    bool point = joined.find('.') != std::string::npos;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        const bool separator = (c == '.' || c == ',') && !point && i + 1 < rest.size() && calc::is_digit(rest[i + 1]);
        if (calc::is_digit(c) || separator) {
            point = point || separator;
            joined += separator ? '.' : c;
        } else if (!is_blank(c)) {
            break;
        }
    }
    return joined;
}

// A fraction a/b typed as a pupil writes it, as a decimal a field reads:
// ": 0.5" for "1/2"; an example where it has no value.
std::string as_decimal(std::string_view numerator, std::string_view after_bar) {
    std::size_t end = 0;
    while (end < after_bar.size() && calc::is_digit(after_bar[end])) ++end;
    const calc::Number a = calc::field_value(numerator);
    const calc::Number b = calc::field_value(after_bar.substr(0, end));
    const calc::Number q = a / b;
    if (b == 0 || !std::isfinite(q)) return ", например 0.5";
    // As a result text writes it, with the full stop a field reads.
    std::string text = calc::result_text(q);
    const std::string separator = calc::decimal_separator();
    if (const std::size_t at = text.find(separator); !separator.empty() && at != std::string::npos)
        text.replace(at, separator.size(), ".");
    return ": " + text;
}

// An operand as a pupil writes it in an expression: a negative one in
// brackets where it follows an operator or is raised to a power, a number in
// standard form where it is a factor, a divisor or a base.
std::string operand(calc::Number v, bool bracket_negative, bool bracket_standard) {
    const std::string n = message_number(v);
    const bool negative = bracket_negative && std::signbit(v) && v != 0;
    const bool standard = bracket_standard && n.find(" · 10") != std::string::npos;
    if (!negative && !standard) return n;
    std::string bracketed = "(";
    bracketed += n;
    bracketed += ')';
    return bracketed;
}

std::string expression(const calc::arithmetic_fault& f) {
    const bool product = f.op() == calc::operation::multiply || f.op() == calc::operation::divide;
    const std::string left =
        operand(f.left(), f.op() == calc::operation::power, product || f.op() == calc::operation::power);
    const std::string right = operand(f.right(), f.op() != calc::operation::power, product);
    switch (f.op()) {
    case calc::operation::add: return left + " + " + right;
    case calc::operation::subtract: return left + " − " + right;
    case calc::operation::multiply: return left + " · " + right;
    case calc::operation::divide: return left + " / " + right;
    case calc::operation::power: return power_text(left, message_number(f.right()));
    case calc::operation::read_field: break;
    }
    return {};
}

const calculator* calculator_writing(const window_layout& layout, std::string_view label) {
    for (const calculator& c : all)
        if (std::string_view(c.window) == layout.name)
            for (const char* r : c.results)
                if (label == r) return &c;
    return nullptr;
}

// Why a result could not be computed, one sentence.
std::string reason(const window_layout& layout, const calc::arithmetic_fault& f) {
    if (const calculator* c = calculator_writing(layout, f.label()))
        for (const fault_explanation& e : c->explanations)
            if (f.label() == e.label && f.kind() == e.kind && f.op() == e.op) return e.reason;
    switch (f.kind()) {
    case calc::fault_kind::overflow: return "Результат больше " + limit_text() + " по модулю: " + expression(f) + ".";
    case calc::fault_kind::division_by_zero:
        if (f.op() == calc::operation::power)
            return expression(f) + " не определено: " + std::string(zero_to_a_negative_power) + ".";
        return "Деление на ноль: " + expression(f) + ".";
    case calc::fault_kind::undefined_power:
        return expression(f) + " не определено: " + std::string(negative_to_a_fraction) + ".";
    }
    return "Ошибка вычисления.";
}

// A prompt's caption as a message quotes it: blanks inside it made single.
std::string quoted_prompt(const window_layout& layout, std::string_view field) {
    for (const prompt& p : layout.prompts) {
        if (field != p.field) continue;
        const control* label = find_control(layout, p.label);
        if (label == nullptr) break;
        std::string out;
        for (char c : trimmed(label->caption))
            if (!(is_blank(c) && !out.empty() && out.back() == ' ')) out += is_blank(c) ? ' ' : c;
        return out;
    }
    return std::string(field);
}

std::vector<std::string> stale_results(const window_layout& layout, const calc::arithmetic_fault& f) {
    std::vector<std::string> stale;
    const calculator* c = f.label().empty() ? nullptr : calculator_writing(layout, f.label());
    if (c == nullptr) return stale;
    bool from_here = false;
    for (const char* r : c->results) {
        from_here = from_here || f.label() == r;
        if (from_here) stale.emplace_back(r);
    }
    return stale;
}

const result* find_result(const window_layout& layout, std::string_view label) {
    const auto found = std::find_if(layout.results.begin(), layout.results.end(),
                                    [label](const result& r) { return r.label == label; });
    return found == layout.results.end() ? nullptr : &*found;
}

}  // namespace

std::span<const calculator> calculators() { return all; }

const calculator* calculator_for(const window_layout& layout, std::string_view button) {
    for (const calculator& c : all)
        if (std::string_view(c.window) == layout.name && button == c.button) return &c;
    return nullptr;
}

const window_layout* window_opened_by(const window_layout& layout, std::string_view button) {
    const control* c = find_control(layout, button);
    return c && c->opens ? find_layout(c->opens) : nullptr;
}

std::string result_name(const window_layout& layout, std::string_view label) {
    const result* r = find_result(layout, label);
    const control* naming = r ? find_control(layout, r->named_by) : nullptr;
    if (naming == nullptr) return std::string(label);
    std::string name = trimmed(naming->caption);
    const control* labelled = find_control(layout, label);
    if (labelled && labelled->parent != window)
        if (const control* frame = find_control(layout, labelled->parent))
            name += " (" + std::string(frame->caption) + ")";
    return name;
}

std::string working_name(const window_layout& layout, std::string_view label) {
    if (const calculator* c = calculator_writing(layout, label))
        for (const calc::formula& f : c->calculation().results)
            if (label == f.label) return f.name;
    return result_name(layout, label);
}

std::string results_as_text(const window_layout& layout, const calculator& calc,
                            const std::function<std::string(std::string_view label)>& caption) {
    std::string out;
    for (const char* label : calc.results) {
        const std::string text = caption(label);
        if (text.empty()) continue;
        const result* r = find_result(layout, label);
        const control* naming = r ? find_control(layout, r->named_by) : nullptr;
        out += (naming ? trimmed(naming->caption) : std::string(label)) + " = " + text + "\n";
    }
    return out;
}

const calculator* calculator_of(const window_layout& layout, std::string_view control_name) {
    const control* c = find_control(layout, control_name);
    if (c == nullptr) return nullptr;
    const std::string_view frame = c->kind == control_kind::frame ? c->name : (c->parent ? c->parent : "");
    for (const calculator& calc : all) {
        if (std::string_view(calc.window) != layout.name) continue;
        const control* button = find_control(layout, calc.button);
        if (button && button->parent && frame == button->parent) return &calc;
    }
    return nullptr;
}

std::string power_text(std::string_view base, std::string_view exponent) {
    static constexpr std::pair<std::string_view, std::string_view> superscripts[] = {
        {"0", "⁰"}, {"1", "¹"}, {"2", "²"}, {"3", "³"}, {"4", "⁴"}, {"5", "⁵"}, {"6", "⁶"}, {"7", "⁷"},
        {"8", "⁸"}, {"9", "⁹"}, {"+", "⁺"}, {"−", "⁻"}, {"(", "⁽"}, {")", "⁾"}, {"n", "ⁿ"}, {" ", ""}};
    std::string up;
    for (std::size_t i = 0; i < exponent.size();) {
        const auto* found = std::find_if(std::begin(superscripts), std::end(superscripts),
                                         [&](const auto& s) { return exponent.substr(i).starts_with(s.first); });
        if (found == std::end(superscripts)) return std::string(base) + "^(" + std::string(exponent) + ")";
        up += found->second;
        i += found->first.size();
    }
    return std::string(base) + up;
}

std::string on_the_line(std::string_view text) {
    static constexpr std::pair<std::string_view, char> raised[] = {
        {"⁰", '0'}, {"¹", '1'}, {"²", '2'}, {"³", '3'}, {"⁴", '4'}, {"⁵", '5'}, {"⁶", '6'}, {"⁷", '7'},
        {"⁸", '8'}, {"⁹", '9'}, {"⁺", '+'}, {"⁻", '-'}, {"⁽", '('}, {"⁾", ')'}, {"ⁿ", 'n'}};
    static constexpr std::pair<std::string_view, char> lowered[] = {{"₀", '0'}, {"₁", '1'}, {"₂", '2'}, {"₃", '3'},
                                                                    {"₄", '4'}, {"₅", '5'}, {"₆", '6'}, {"₇", '7'},
                                                                    {"₈", '8'}, {"₉", '9'}, {"ₙ", 'n'}};
    const auto found = [&](const auto& table, std::size_t at) -> const std::pair<std::string_view, char>* {
        for (const auto& entry : table)
            if (text.substr(at).starts_with(entry.first)) return &entry;
        return nullptr;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (const auto* low = found(lowered, i)) {
            out += low->second;
            i += low->first.size();
            continue;
        }
        std::string exponent;
        while (const auto* up = found(raised, i)) {
            if (up->second == '-')
                exponent += "−";
            else
                exponent += up->second;
            i += up->first.size();
        }
        if (!exponent.empty()) {
            const bool single = exponent == "n" || exponent.find_first_not_of("0123456789") == std::string::npos;
            out += single ? "^" + exponent : "^(" + exponent + ")";
            continue;
        }
        out += text[i++];
    }
    return out;
}

std::string limit_text() {
    std::string text = "1";  // built by appending: GCC 12 warns wrongly on "1" + a string
    text += calc::decimal_separator();
    text += "79·10³⁰⁸";
    return text;
}

std::string message_number(calc::Number value) {
    std::string text = calc::result_text(value);
    if (!text.empty() && text.front() == '-') text.replace(0, 1, "−");
    const std::size_t e = text.find('E');
    if (e == std::string::npos) return text;
    static constexpr const char* digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string power = " · 10";
    for (std::size_t i = e + 1; i < text.size(); ++i) {
        if (text[i] == '-') power += "⁻";
        if (calc::is_digit(text[i])) power += digits[text[i] - '0'];
    }
    return text.substr(0, e) + power;
}

std::string fault_message(const window_layout& layout, const calculator* calc, const calc::arithmetic_fault& fault) {
    const std::string_view label = fault.label();
    if (label.empty() || find_control(layout, label) == nullptr) {
        std::string where = "одном из полей";
        if (calc && fault.field() < calc->fields.size())
            where = "поле «" + quoted_prompt(layout, calc->fields[fault.field()]) + "»";
        return "Число в " + where + " больше " + limit_text() +
               " по модулю: таких чисел программа не различает.\n\n"
               "Ничего не вычислено, все результаты показывают прежние значения.";
    }
    const std::size_t stale = std::max<std::size_t>(1, stale_results(layout, fault).size());
    return "Не удалось вычислить «" + result_name(layout, label) + "». " + reason(layout, fault) + "\n\n" +
           (stale > 1 ? "Этот и следующие результаты не пересчитаны и показывают прежние значения."
                      : "Этот результат не пересчитан и показывает прежнее значение.");
}

std::string reading_note(std::string_view text) {
    const std::size_t length = calc::field_number_length(text);
    const std::string_view rest = text.substr(length);
    if (std::all_of(rest.begin(), rest.end(), is_blank)) return {};
    calc::Number value = 0;
    try {
        value = calc::field_value(text);
    } catch (const calc::arithmetic_fault&) {
        return {};  // the fault message names the field
    }
    std::string note = "Прочитано как " + message_number(value);
    std::string_view number = text.substr(0, length);
    while (!number.empty() && is_blank(number.front())) number.remove_prefix(1);
    const bool whole_digits = !number.empty() && number.find_first_of(".eE") == std::string_view::npos;
    if (whole_digits && rest.size() > 1 && rest[0] == ',' && calc::is_digit(rest[1])) {
        std::size_t end = 1;
        while (end < rest.size() && calc::is_digit(rest[end])) ++end;
        note += ". Дробную часть отделяйте точкой: " + std::string(number) + "." + std::string(rest.substr(1, end - 1));
    } else if (const std::string joined = digits_joined(number, rest); !joined.empty()) {
        note += ". Пробелы внутри числа не ставьте: " + joined;
    } else if (whole_digits && rest.size() > 1 && rest[0] == '/' && calc::is_digit(rest[1])) {
        note += ". Дробь наберите десятичной" + as_decimal(number, rest.substr(1));
    } else if (const auto [stop, size] = first_code_point(rest); is_dash(stop)) {
        note += ". Чтение остановил знак «" + std::string(rest.substr(0, size)) + "»: минус набирайте знаком «-»";
    } else if (is_other_digit(stop)) {
        note += ". Чтение остановила цифра «" + std::string(rest.substr(0, size)) + "»: набирайте цифры 0–9";
    }
    return note;
}

std::vector<field_note> reading_notes(const calculator& calc, const field_reader& read) {
    std::vector<field_note> notes;
    for (const char* field : calc.fields)
        if (std::string note = reading_note(read(field)); !note.empty()) notes.push_back({field, std::move(note)});
    return notes;
}

std::optional<fault_report> press(const window_layout& layout, const calculator& calc, const field_reader& read,
                                  const calc::result_sink& write, const working_sink& worked) {
    std::vector<std::string> texts;
    texts.reserve(calc.fields.size());
    for (const char* field : calc.fields) texts.push_back(read(field));
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    // The evaluation of the result being computed: after a fault, the faulted one's.
    calc::evaluation current;
    try {
        calc::solve(
            calc.calculation(), views,
            [&](std::string_view label, std::string_view text, const calc::evaluation& working) {
                if (worked) worked(label, working);
                write(label, text);
            },
            current);
    } catch (const calc::arithmetic_fault& fault) {
        if (worked && current.of != nullptr) worked(fault.label(), current);
        fault_report report{fault.kind(),
                            std::string(fault.label()),
                            {},
                            fault_message(layout, &calc, fault),
                            stale_results(layout, fault)};
        // A fault after a field read in part explains itself: «1/2» was 1.
        std::string read_as;
        for (std::size_t i = 0; i < calc.fields.size(); ++i)
            if (!reading_note(texts[i]).empty())
                read_as += " Поле «" + quoted_prompt(layout, calc.fields[i]) + "» прочитано как " +
                           message_number(calc::field_value(texts[i])) + ".";
        const std::size_t paragraph = std::min(report.message.find("\n\n"), report.message.size());
        report.message.insert(paragraph, read_as);
        if (fault.label().empty()) {
            if (fault.field() < calc.fields.size()) report.field = calc.fields[fault.field()];
            report.stale.assign(calc.results.begin(), calc.results.end());
        }
        return report;
    }
    return std::nullopt;
}

}  // namespace kvamel::model
