/*
 * Works out a step on two shown numbers exactly and tells whether the result rounds to the number
 * shown. shown_decimal reads a result text into digits and a power of ten, exactly computes with
 * them, and rounds_to compares leading digits and magnitude. Digits are limbs of four decimal
 * digits, least significant first, with no zero limb on top, so zero is the empty vector. Results
 * that would grow too large, or have no exact form here, come back as nullopt and not as an
 * approximation.
 */
#include "exact_decimal.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

namespace kvamel::model {

namespace {

using limbs = std::vector<std::uint32_t>;
constexpr std::uint32_t base = 10000;
// Beyond this many limbs a step is left unchecked rather than slow.
constexpr std::size_t most_limbs = 1000;

// Restores the rule that the top limb is not zero; compare and is_zero depend on it.
void trim(limbs& a) {
    while (!a.empty() && a.back() == 0) a.pop_back();
}

int compare(const limbs& a, const limbs& b) {
    // With both sides trimmed, more limbs means a larger number, so limbs are compared only at
    // equal length.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

limbs add(const limbs& a, const limbs& b) {
    // One limb more than the longer operand takes the last carry: 9999 + 1 gives {0, 1}.
    limbs r(std::max(a.size(), b.size()) + 1, 0);
    std::uint32_t carry = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::uint32_t s = (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0) + carry;
        r[i] = s % base;
        carry = s / base;
    }
    trim(r);
    return r;
}

// a − b for a ≥ b.
limbs subtract(const limbs& a, const limbs& b) {
    limbs r(a.size(), 0);
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Signed, since the difference may fall below zero: 3 − 5 gives −2, stored as 9998 with a
        // borrow of 1 from the next limb.
        std::int64_t d = std::int64_t(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
        borrow = d < 0 ? 1 : 0;
        r[i] = static_cast<std::uint32_t>(d + borrow * base);
    }
    trim(r);
    return r;
}

limbs multiply(const limbs& a, const limbs& b) {
    if (a.empty() || b.empty()) return {};
    std::vector<std::uint64_t> r(a.size() + b.size() + 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            const std::uint64_t t = r[i + j] + std::uint64_t(a[i]) * b[j] + carry;
            r[i + j] = t % base;
            carry = t / base;
        }
        // The row's last carry goes into the limbs above it; the spare limb in r leaves room for
        // it.
        for (std::size_t k = i + b.size(); carry != 0; ++k) {
            const std::uint64_t t = r[k] + carry;
            r[k] = t % base;
            carry = t / base;
        }
    }
    limbs out(r.begin(), r.end());
    trim(out);
    return out;
}

// a · 10^k.
limbs shifted(const limbs& a, int k) {
    if (a.empty()) return a;
    // Four powers of ten make one zero limb, and the remainder is multiplied in: k = 6 gives one
    // zero limb and a factor of 100. A negative k is not handled, so callers pass differences from
    // the smaller exponent or a scale of at least 0.
    limbs r(static_cast<std::size_t>(k / 4), 0);
    r.insert(r.end(), a.begin(), a.end());
    std::uint32_t factor = 1;
    for (int i = 0; i < k % 4; ++i) factor *= 10;
    return multiply(r, {factor});
}

std::string digit_text(const limbs& a) {
    if (a.empty()) return "0";
    std::string s = std::to_string(a.back());
    // Limbs below the top one are padded to four digits, or {5, 12} would read "125" instead of
    // "120005".
    for (std::size_t i = a.size() - 1; i-- > 0;) {
        const std::string part = std::to_string(a[i]);
        s.append(4 - part.size(), '0');
        s += part;
    }
    return s;
}

limbs from_digits(std::string_view digits) {
    limbs r;
    for (std::size_t end = digits.size(); end > 0;) {
        // Cuts groups of four from the right, so the first limb is the least significant and the
        // leftmost group may be shorter.
        const std::size_t start = end >= 4 ? end - 4 : 0;
        std::uint32_t v = 0;
        std::from_chars(digits.data() + start, digits.data() + end, v);
        r.push_back(v);
        end = start;
    }
    trim(r);
    return r;
}

// Zero counts as no digits, although digit_text writes it as "0".
std::size_t digit_count(const limbs& a) { return a.empty() ? 0 : digit_text(a).size(); }

// Results are built here so that they are trimmed and zero carries no minus sign.
exact_decimal made(bool negative, limbs digits, int exponent) {
    exact_decimal r{negative, std::move(digits), exponent};
    trim(r.digits);
    if (r.digits.empty()) r.negative = false;
    return r;
}

std::optional<exact_decimal> sum(const exact_decimal& a, const exact_decimal& b, bool subtracting) {
    // Subtraction is addition with the sign of b turned; a zero b stays non-negative.
    const bool b_negative = b.negative != subtracting && !b.is_zero();
    const int e = std::min(a.exponent, b.exponent);
    // Aligning the exponents appends as many zeros as they differ by, so a gap above 4000 is
    // refused before anything is allocated.
    if (std::max(a.exponent, b.exponent) - e > int(most_limbs) * 4) return std::nullopt;
    const limbs x = shifted(a.digits, a.exponent - e), y = shifted(b.digits, b.exponent - e);
    if (a.negative == b_negative) return made(a.negative, add(x, y), e);
    const int c = compare(x, y);
    if (c == 0) return made(false, {}, 0);
    // The larger magnitude goes first, as subtract requires, and gives the result its sign.
    return c > 0 ? made(a.negative, subtract(x, y), e) : made(b_negative, subtract(y, x), e);
}

// a / b to 17 significant digits or more, truncated: enough for a rounding
// to 15. The divisor is a shown number, so its digits fit 64 bits.
std::optional<exact_decimal> quotient(const exact_decimal& a, const exact_decimal& b) {
    if (b.is_zero() || b.digits.size() > 4) return std::nullopt;
    std::uint64_t divisor = 0;
    for (std::size_t i = b.digits.size(); i-- > 0;) divisor = divisor * base + b.digits[i];
    if (a.is_zero()) return made(false, {}, 0);
    // Scales the dividend so that the quotient keeps at least 18 digits: for 1 / 3 the scale is 18
    // and 10^18 / 3 gives eighteen threes. The scale is taken off the exponent again at the end.
    const int scale = std::max<int>(0, 18 + int(digit_count(b.digits)) - int(digit_count(a.digits)));
    const limbs n = shifted(a.digits, scale);
    limbs q(n.size(), 0);
    std::uint64_t rest = 0;
    for (std::size_t i = n.size(); i-- > 0;) {
        // With a divisor of at most 15 digits, rest · base stays below 10^19 and fits 64 bits.
        const std::uint64_t t = rest * base + n[i];
        q[i] = static_cast<std::uint32_t>(t / divisor);
        rest = t % divisor;
    }
    return made(a.negative != b.negative, std::move(q), a.exponent - scale - b.exponent);
}

std::optional<exact_decimal> power(const exact_decimal& p, const exact_decimal& q) {
    // Only a whole, non-negative, modest exponent has an exact power here.
    if (q.negative) return std::nullopt;
    const std::string digits = digit_text(q.digits);
    // The exponent is whole if its trailing zeros cover the decimal places: digits 20 with
    // exponent −1 pass as 2, while 25 with exponent −1 is refused.
    if (q.exponent < 0 && digits.find_last_not_of('0') + 1 + std::size_t(-q.exponent) > digits.size())
        return std::nullopt;
    long long k = 0;
    // Six appended zeros are enough to make the text longer than the six digits allowed below, so
    // a huge exponent builds no huge string.
    const std::string whole = q.exponent >= 0 ? digits + std::string(std::size_t(std::min(q.exponent, 6)), '0')
                                              : digits.substr(0, digits.size() - std::size_t(-q.exponent));
    if (whole.size() > 6) return std::nullopt;
    std::from_chars(whole.data(), whole.data() + whole.size(), k);
    // Tested before the zero base, so 0 to the power 0 gives 1.
    if (k == 0) return made(false, {1}, 0);
    if (p.is_zero()) return made(false, {}, 0);
    // The power has at most k times the limbs of p, which bounds both its size and the number of
    // multiplications.
    if (std::size_t(k) * p.digits.size() > most_limbs) return std::nullopt;
    limbs r{1};
    for (long long i = 0; i < k; ++i) r = multiply(r, p.digits);
    return made(p.negative && k % 2 == 1, std::move(r), int(p.exponent * k));
}

// The significant digits without trailing zeros, and the exponent of the first.
std::pair<std::string, long long> significant(const exact_decimal& d) {
    std::string s = digit_text(d.digits);
    // Makes different spellings of one value comparable: digits 120 with exponent −1 and digits 12
    // with exponent 0 both give "12" and 1.
    long long lead = static_cast<long long>(s.size()) - 1 + d.exponent;
    s.erase(s.find_last_not_of('0') + 1);
    return {s, lead};
}

}  // namespace

bool exact_decimal::is_zero() const { return digits.empty(); }

exact_decimal shown_decimal(calc::Number value) {
    const std::string text = calc::result_text(value);
    const bool negative = !text.empty() && text.front() == '-';
    const std::size_t e = text.find('E');
    // Without an E, e is npos and the mantissa is the whole text.
    const std::string_view mantissa = std::string_view(text).substr(0, e);
    std::string digits;
    int after_point = 0;
    bool point = false;
    for (const char c : mantissa) {
        if (calc::is_digit(c)) {
            digits += c;
            if (point) ++after_point;
        } else if (c != '-') {
            // Whatever is neither a digit nor a minus is taken as the decimal separator, so a
            // comma and a point both work.
            point = true;
        }
    }
    int exponent = 0;
    if (e != std::string::npos) {
        const char* from = text.data() + e + 1;
        // from_chars does not accept a leading plus.
        if (*from == '+') ++from;
        std::from_chars(from, text.data() + text.size(), exponent);
    }
    // For "-1,6E-19" the digits are 16 with one after the point, so the exponent is −19 − 1 = −20.
    return made(negative, from_digits(digits), exponent - after_point);
}

std::optional<exact_decimal> exactly(calc::operation op, const exact_decimal& left, const exact_decimal& right) {
    switch (op) {
    case calc::operation::add: return sum(left, right, false);
    case calc::operation::subtract: return sum(left, right, true);
    case calc::operation::multiply:
        if (left.digits.size() + right.digits.size() > most_limbs) return std::nullopt;
        return made(left.negative != right.negative, multiply(left.digits, right.digits),
                    left.exponent + right.exponent);
    case calc::operation::divide: return quotient(left, right);
    case calc::operation::power: return power(left, right);
    case calc::operation::read_field: break;
    }
    return std::nullopt;
}

bool rounds_to(const exact_decimal& exact, const exact_decimal& shown) {
    // Zeros are settled first: significant would leave them no digits, and their exponents mean
    // nothing.
    if (exact.is_zero() || shown.is_zero()) return exact.is_zero() && shown.is_zero();
    if (exact.negative != shown.negative) return false;
    auto [digits, lead] = significant(exact);
    if (digits.size() > 15) {
        // The sixteenth digit alone decides, so a quotient cut off after 17 digits or more rounds
        // as the full one would.
        const bool up = digits[15] >= '5';
        digits.resize(15);
        if (up) {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            // Fifteen nines rounded up become 1 and zeros, one power of ten higher; the zeros are
            // stripped below.
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++lead;
            } else {
                ++digits[i - 1];
            }
        }
        digits.erase(digits.find_last_not_of('0') + 1);
    }
    return std::make_pair(digits, lead) == significant(shown);
}

}  // namespace kvamel::model
