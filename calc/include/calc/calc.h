#pragma once

// The calculations of Квамель: field texts in, result texts out, no windows.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kvamel::calc {

// IEEE-754 double, round to nearest; every field, intermediate and result.
using Number = double;

// The only digits a field's number or a result text has: ASCII 0 to 9, in
// every locale.
constexpr bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

// The number at the start of a field's UTF-8 text; 0 where there is none.
//   - spaces and tabs before it are skipped; any other character ends it,
//     a blank inside it too ("1 000" is 1);
//   - optional sign (+ or -), digits with a full stop as decimal point in
//     every locale (".5" and "5." are numbers), then an optional exponent
//     that counts only when a digit follows ("1e" and "1e+" are 1);
//   - "inf", "nan", "0x10", ",5" give no special value (0, 0, 0, 0);
//   - a number too small for a normal Number reads as the nearest one,
//     a subnormal or zero;
//   - a number beyond the range of Numbers ("1e400") reads as the infinity
//     of its sign, which no calculation takes as a field's value: it ends
//     with arithmetic_fault{overflow} with an empty label before any result.
// Linear in the length of the text.
Number field_value(std::string_view text);

// How many bytes of a field's text its number took, the blanks before it
// included; 0 when the text has no number. What follows is not read.
std::size_t field_number_length(std::string_view text);

// The decimal separator of result texts: the one a front end has set, or
// else the user's LC_NUMERIC one. A front end whose C library cannot tell the
// user's separator (musl, a Windows program) sets it once at start; an empty
// text goes back to the locale's.
std::string decimal_separator();
void set_decimal_separator(std::string_view separator);

// Whether the power operation has the platform C runtime's own pow. On
// Windows that is ucrtbase.dll's, else msvcrt.dll's, looked up once; where
// neither is found every power operation throws std::runtime_error. A front
// end asks at start and refuses to run without it. Always true elsewhere.
bool platform_power_available();

// The text of a finite result:
//   - at most 15 significant digits: the shortest that read back as the
//     same Number where 15 or fewer do, else the value rounded to 15, so
//     that rounding noise is not shown (1.1 · 1.1 is "1,21", not
//     "1,2100000000000002"); no trailing zeros;
//   - decimal_separator(), no digit grouping;
//   - plain decimal when 1e-5 <= |value| < 1e15 ("0,25", "500000500000"),
//     otherwise a capital E and a signed exponent ("1,6E+308", "1E-40");
//   - a zero of either sign is "0".
std::string result_text(Number value);

enum class fault_kind {
    overflow,          // a result, or a field's number, beyond the largest finite Number
    division_by_zero,  // a zero divisor (0/0 included), or zero raised to a negative power
    undefined_power,   // a negative base raised to a non-integer exponent
};

// The operation that faulted.
enum class operation {
    add,
    subtract,
    multiply,
    divide,
    power,       // left raised to right
    read_field,  // a field's number out of range; no operands
};

// What ended a calculation at the result whose operation faulted. It is
// handed back as a value, never thrown: the page is built without exceptions.
class arithmetic_fault {
public:
    arithmetic_fault(fault_kind kind, std::string_view label, operation op = operation::read_field, Number left = 0,
                     Number right = 0);

    // The same fault, told of the field it came from (0 for the first field
    // the calculation reads).
    arithmetic_fault in_field(std::size_t field) const;

    fault_kind kind() const noexcept { return kind_; }
    // The result label whose result faulted ("rez10", "r5"); empty when a
    // field's number was out of range, before any result was computed.
    std::string_view label() const noexcept { return label_; }
    operation op() const noexcept { return op_; }
    // The operands of the operation, as the formula wrote them.
    Number left() const noexcept { return left_; }
    Number right() const noexcept { return right_; }
    // The field whose number was out of range, in reading order; no_field
    // for a fault of a result.
    static constexpr std::size_t no_field = static_cast<std::size_t>(-1);
    std::size_t field() const noexcept { return field_; }
    const char* what() const noexcept;

private:
    fault_kind kind_;
    std::string label_;
    operation op_;
    Number left_, right_;
    std::size_t field_ = no_field;
    std::string what_;
};

// Called once per result, in order, with the result label's name and text.
using result_sink = std::function<void(std::string_view label, std::string_view text)>;

// The result labels of each calculation, in the order it writes them.
inline constexpr std::array<const char*, 9> powers_labels{"rez2", "rez3", "rez4", "rez5", "rez6",
                                                          "rez7", "rez8", "rez9", "rez10"};
inline constexpr std::array<const char*, 12> formulas_labels{"r1", "r2", "r3", "r4",  "r5",  "r6",
                                                             "r7", "r8", "r9", "r10", "r11", "r12"};
inline constexpr std::array<const char*, 2> arithmetic_labels{"rez1", "rez2"};  // the sum, the n-th term
inline constexpr std::array<const char*, 2> geometric_labels{"rez3", "rez4"};   // the sum, the n-th term

// Each reads all its fields first, then hands its results to the sink one by
// one; a fault ends it at the faulting result, which never reaches the sink,
// and is what it returns. Nothing where every result reached the sink.
[[nodiscard]] std::optional<arithmetic_fault> solve_powers(std::string_view x, const result_sink& sink);
[[nodiscard]] std::optional<arithmetic_fault> solve_formulas(std::string_view a, std::string_view b,
                                                             const result_sink& sink);
[[nodiscard]] std::optional<arithmetic_fault> solve_arithmetic(std::string_view first_term, std::string_view count,
                                                               std::string_view difference, const result_sink& sink);
[[nodiscard]] std::optional<arithmetic_fault> solve_geometric(std::string_view first_term, std::string_view count,
                                                              std::string_view ratio, const result_sink& sink);

}  // namespace kvamel::calc
