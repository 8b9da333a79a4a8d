/*
 * Converts numbers and powers between three spellings: the calculator's result text, the typeset
 * form with raised digits, and a plain line with a caret. message_number and power_text produce
 * the raised form; on_the_line goes back from it for places that have no superscripts. Symbols
 * outside ASCII take several bytes in UTF-8, so the tables are matched by prefix and positions
 * advance by the length of the match.
 */
#include "model/notation.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kvamel::model {

std::string message_number(calc::Number value) {
    std::string text = calc::result_text(value);
    if (!text.empty() && text.front() == '-') text.replace(0, 1, "−");
    // Searched after the minus is replaced, because the longer sign shifts the positions behind
    // it.
    const std::size_t e = text.find('E');
    if (e == std::string::npos) return text;
    static constexpr const char* digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string power = " · 10";
    // A plus in the exponent is dropped: "1,6E-19" becomes 1,6 · 10⁻¹⁹ and "2E+20" becomes 2 ·
    // 10²⁰.
    for (std::size_t i = e + 1; i < text.size(); ++i) {
        if (text[i] == '-') power += "⁻";
        if (calc::is_digit(text[i])) power += digits[text[i] - '0'];
    }
    return text.substr(0, e) + power;
}

std::string power_text(std::string_view base, std::string_view exponent) {
    static constexpr std::pair<std::string_view, std::string_view> superscripts[] = {
        {"0", "⁰"}, {"1", "¹"}, {"2", "²"}, {"3", "³"}, {"4", "⁴"}, {"5", "⁵"}, {"6", "⁶"}, {"7", "⁷"},
        {"8", "⁸"}, {"9", "⁹"}, {"+", "⁺"}, {"−", "⁻"}, {"(", "⁽"}, {")", "⁾"}, {"n", "ⁿ"}, {" ", ""}};
    std::string up;
    for (std::size_t i = 0; i < exponent.size();) {
        const auto* found = std::find_if(std::begin(superscripts), std::end(superscripts),
                                         [&](const auto& s) { return exponent.substr(i).starts_with(s.first); });
        // One character without a raised form sends the whole exponent to the caret form, so it is
        // not half raised: 2 to 0,5 gives 2^(0,5). Spaces map to nothing and vanish from a raised
        // exponent.
        if (found == std::end(superscripts)) return std::string(base) + "^(" + std::string(exponent) + ")";
        up += found->second;
        i += found->first.size();
    }
    return std::string(base) + up;
}

std::string_view operation_sign(calc::operation op) {
    switch (op) {
    case calc::operation::add: return "+";
    case calc::operation::subtract: return "−";
    case calc::operation::multiply: return "·";
    case calc::operation::divide: return "/";
    case calc::operation::power:
    case calc::operation::read_field: break;
    }
    return {};
}

// Lowered signs simply drop to the line, x₁ to x1, while a run of raised ones becomes one
// exponent: x² gives x^2 and 10⁻¹⁹ gives 10^(−19).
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
            // The table holds one char per entry, so '-' stands in for the longer minus sign that
            // is written out.
            if (up->second == '-')
                exponent += "−";
            else
                exponent += up->second;
            i += up->first.size();
        }
        if (!exponent.empty()) {
            // Digits alone or a lone n need no brackets; a sign or a mixture such as 2n does, to
            // keep the exponent together.
            const bool single = exponent == "n" || exponent.find_first_not_of("0123456789") == std::string::npos;
            out += single ? "^" + exponent : "^(" + exponent + ")";
            continue;
        }
        // Copying byte by byte keeps other UTF-8 characters whole, since a table entry cannot
        // match from the middle of one.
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

}  // namespace kvamel::model
