/*
 * Puts an arithmetic fault into Russian sentences for the user. fault_message first decides
 * whether the fault belongs to a field being read or to a result, by whether its label names a
 * control in the window. A result's message joins its name with a reason, either the calculator's
 * own explanation or one built from the fault's words and the expression that failed. The message
 * closes by saying which results still show earlier values, counted by stale_results.
 */
#include "model/faults.h"

#include "model/notation.h"

#include <algorithm>
#include <cmath>

namespace kvamel::model {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// An operand as a pupil writes it in an expression: a negative one in
// brackets where it follows an operator or is raised to a power, a number in
// standard form where it is a factor, a divisor or a base.
std::string operand(calc::Number v, bool bracket_negative, bool bracket_standard) {
    const std::string n = message_number(v);
    // A negative zero has its sign bit set too, but gets no brackets.
    const bool negative = bracket_negative && std::signbit(v) && v != 0;
    // message_number writes this marker between mantissa and power, so finding it tells standard
    // form from plain.
    const bool standard = bracket_standard && n.find(" · 10") != std::string::npos;
    if (!negative && !standard) return n;
    std::string bracketed = "(";
    bracketed += n;
    bracketed += ')';
    return bracketed;
}

std::string expression(const calc::arithmetic_fault& f) {
    // Reading a field has no two operands to show.
    if (f.op() == calc::operation::read_field) return {};
    const bool product = f.op() == calc::operation::multiply || f.op() == calc::operation::divide;
    const bool power = f.op() == calc::operation::power;
    // A negative left operand needs brackets only under a power: −2 + 3, but (−2)².
    const std::string left = operand(f.left(), power, product || power);
    if (power) return power_text(left, message_number(f.right()));
    const std::string right = operand(f.right(), true, product);
    return left + " " + std::string(operation_sign(f.op())) + " " + right;
}

// Words that open a sentence: their first letter a capital. The words are
// Russian, so a lower-case Cyrillic letter is all there is to raise.
std::string opening(std::string words) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(words[i]); };
    // In UTF-8 а…п are D0 B0…BF and their capitals D0 90…9F, so only the second byte changes. The
    // letters р…я start with D1 but their capitals with D0, so both bytes change: р is D1 80, Р is
    // D0 A0. Other openings, ё among them, are left as they are.
    if (words.size() >= 2 && at(0) == 0xD0 && at(1) >= 0xB0 && at(1) <= 0xBF) {
        words[1] = static_cast<char>(at(1) - 0x20);  // а…п
    } else if (words.size() >= 2 && at(0) == 0xD1 && at(1) >= 0x80 && at(1) <= 0x8F) {
        words[0] = static_cast<char>(0xD0);  // р…я
        words[1] = static_cast<char>(at(1) + 0x20);
    }
    return words;
}

// Why a result could not be computed, one sentence.
std::string reason(const calculator* c, const calc::arithmetic_fault& f) {
    if (c != nullptr)
        if (const fault_explanation* e = explanation_of(*c, f.label(), f.kind(), f.op())) return e->reason;
    // The words are fragments that need different sentences: an overflow follows "Результат", a
    // power comes after its expression, and a division by zero opens the sentence.
    const std::string words = fault_words(f.kind(), f.op());
    if (f.kind() == calc::fault_kind::overflow) return "Результат " + words + ": " + expression(f) + ".";
    if (f.op() == calc::operation::power) return expression(f) + " " + words + ".";
    return opening(words) + ": " + expression(f) + ".";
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
    // Without a matching prompt, or if its label is not in the window, the field's own name is
    // quoted.
    return std::string(field);
}

}  // namespace

std::string fault_words(calc::fault_kind kind, calc::operation op) {
    switch (kind) {
    case calc::fault_kind::overflow: return "больше " + limit_text() + " по модулю";
    case calc::fault_kind::division_by_zero:
        // A zero raised to a negative power arrives as a division by zero, so the operation picks
        // the words.
        if (op == calc::operation::power) return "не определено: " + std::string(zero_to_a_negative_power);
        return "деление на ноль";
    case calc::fault_kind::undefined_power: return "не определено: " + std::string(negative_to_a_fraction);
    }
    return {};
}

const fault_explanation* explanation_of(const calculator& calc, std::string_view label, calc::fault_kind kind,
                                        calc::operation op) {
    for (const fault_explanation& e : calc.explanations)
        if (label == e.label && kind == e.kind && op == e.op) return &e;
    return nullptr;
}

std::vector<std::string> stale_results(const window_layout& layout, const calculator& calc,
                                       const calc::arithmetic_fault& fault) {
    std::vector<std::string> stale;
    // A fault without a label in the window concerns a field, and then no result was computed: the
    // whole list is stale.
    const bool field = fault.label().empty() || find_control(layout, fault.label()) == nullptr;
    bool from_here = field;
    for (const char* r : calc.results) {
        // Once the faulty label is met, the rest of the list counts too: with results a, b, c and
        // a fault at b, the answer is b and c. It relies on calc.results standing in the order of
        // computation. A label missing from the list gives an empty answer.
        from_here = from_here || fault.label() == r;
        if (from_here) stale.emplace_back(r);
    }
    return stale;
}

std::string fault_message(const window_layout& layout, const calculator* calc, const calc::arithmetic_fault& fault,
                          std::span<const read_in_part> read_as) {
    const std::string_view label = fault.label();
    std::string message;
    std::string kept;
    if (label.empty() || find_control(layout, label) == nullptr) {
        std::string where = "одном из полей";
        // The field's index is checked against the calculator's fields; otherwise the general
        // wording stays.
        if (calc && fault.field() < calc->fields.size())
            where = "поле «" + quoted_prompt(layout, calc->fields[fault.field()]) + "»";
        message = "Число в " + where + " " + fault_words(calc::fault_kind::overflow, calc::operation::read_field) +
                  ": таких чисел программа не различает.";
        kept = "Ничего не вычислено, все результаты показывают прежние значения.";
    } else {
        // Without a calculator from the caller, the one that writes this label is looked up, and
        // it may be null.
        const calculator* c = calc ? calc : calculator_writing(layout, label);
        // At least one, since the faulty result itself is stale even if the calculator does not
        // list it.
        const std::size_t stale = c ? std::max<std::size_t>(1, stale_results(layout, *c, fault).size()) : 1;
        message = "Не удалось вычислить «" + result_name(layout, label) + "». " + reason(c, fault);
        kept = stale > 1 ? "Этот и следующие результаты не пересчитаны и показывают прежние значения."
                         : "Этот результат не пересчитан и показывает прежнее значение.";
    }
    // A fault after a field read in part explains itself: «1/2» was 1.
    for (const read_in_part& r : read_as)
        message += " Поле «" + quoted_prompt(layout, r.field) + "» прочитано как " + message_number(r.value) + ".";
    return message + "\n\n" + kept;
}

}  // namespace kvamel::model
