#include "model/reading.h"

#include "model/notation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kvamel::model {

namespace {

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
    // A denominator beyond the range of Numbers reads as an infinity: no value either.
    if (b == 0 || !std::isfinite(b) || !std::isfinite(q)) return ", например 0.5";
    // As a result text writes it, with the full stop a field reads.
    std::string text = calc::result_text(q);
    const std::string separator = calc::decimal_separator();
    if (const std::size_t at = text.find(separator); !separator.empty() && at != std::string::npos)
        text.replace(at, separator.size(), ".");
    return ": " + text;
}

}  // namespace

field_reading read_field(std::string_view text) {
    const std::size_t length = calc::field_number_length(text);
    const std::string_view rest = text.substr(length);
    if (std::all_of(rest.begin(), rest.end(), is_blank)) return {};
    field_reading reading;
    reading.value = calc::field_value(text);
    if (!std::isfinite(reading.value)) return {};  // beyond range: the fault message names the field
    std::string& note = reading.note;
    note = "Прочитано как " + message_number(reading.value);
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
    return reading;
}

std::string reading_note(std::string_view text) { return read_field(text).note; }

}  // namespace kvamel::model
