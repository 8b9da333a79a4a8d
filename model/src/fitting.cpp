#include "model/fitting.h"

#include "calc/calc.h"

#include "model/layout.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace kvamel::model {

using calc::is_digit;

namespace {

struct decimal {
    bool negative = false;
    std::string digits;  // significant digits, no leading or trailing zeros
    long exponent = 0;   // of the first digit: the value is d.ddd × 10^exponent
    bool e_form = false;
    char e_letter = 'E';
    std::string separator;
};

std::optional<decimal> parse(std::string_view text, std::string_view fallback_separator) {
    decimal d;
    d.separator = std::string(fallback_separator);
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    std::string all;          // every mantissa digit, in order
    long integer_digits = 0;  // how many of them stand before the separator
    bool separator_seen = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (is_digit(c)) {
            all += c;
            if (!separator_seen) ++integer_digits;
        } else if ((c == '.' || c == ',') && !separator_seen) {
            separator_seen = true;
            d.separator = std::string(1, c);
        } else {
            break;
        }
    }
    if (all.empty()) return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        d.e_form = true;
        d.e_letter = text[i];
        ++i;
        bool minus = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
        if (i == text.size()) return std::nullopt;
        for (; i < text.size(); ++i) {
            if (!is_digit(text[i]) || exponent > 100000) return std::nullopt;
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (minus) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;

    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) return std::nullopt;  // a zero is never too long
    const std::size_t last = all.find_last_not_of('0');
    d.digits = all.substr(first, last - first + 1);
    d.exponent = exponent + integer_digits - 1 - static_cast<long>(first);
    return d;
}

// Half-up on the digit string, carrying into the exponent when all nines.
decimal rounded(decimal d, std::size_t n) {
    if (d.digits.size() <= n) return d;
    const bool up = d.digits[n] >= '5';
    d.digits.resize(n);
    if (up) {
        std::size_t k = n;
        while (k > 0 && d.digits[k - 1] == '9') d.digits[--k] = '0';
        if (k == 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.exponent;
        } else {
            ++d.digits[k - 1];
        }
    }
    const std::size_t last = d.digits.find_last_not_of('0');
    d.digits.resize(last + 1);
    return d;
}

std::string e_form(const decimal& d) {
    std::string s = d.negative ? "-" : "";
    s += d.digits[0];
    if (d.digits.size() > 1) s += d.separator + d.digits.substr(1);
    s += d.e_letter;
    s += d.exponent < 0 ? '-' : '+';
    s += std::to_string(std::labs(d.exponent));
    return s;
}

// Plain form, if its integer part needs no zeros beyond the n significant digits.
std::optional<std::string> plain_form(const decimal& d, std::size_t significant) {
    std::string s = d.negative ? "-" : "";
    const long n = static_cast<long>(significant);
    if (d.exponent < 0) {
        s += "0" + d.separator + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    } else if (d.exponent + 1 <= n) {
        const auto whole = static_cast<std::size_t>(d.exponent + 1);
        s += d.digits.substr(0, whole);
        if (d.digits.size() < whole) s += std::string(whole - d.digits.size(), '0');
        if (d.digits.size() > whole) s += d.separator + d.digits.substr(whole);
    } else {
        return std::nullopt;
    }
    return s;
}

}  // namespace

std::vector<reading> shorter_readings(std::string_view text, std::string_view separator) {
    std::vector<reading> out;
    const std::optional<decimal> d = parse(text, separator);
    if (!d) return out;
    auto add = [&out, text](std::string s, bool exact) {
        if (s != text && (out.empty() || out.back().text != s)) out.push_back({std::move(s), exact});
    };
    for (std::size_t n = d->digits.size(); n >= 1; --n) {
        const decimal r = rounded(*d, n);
        const bool exact = n == d->digits.size();
        std::string e = e_form(r);
        if (d->e_form) {
            add(std::move(e), exact);
            continue;
        }
        // A plain text switches to E form only where that is shorter.
        const std::optional<std::string> plain = plain_form(r, n);
        if (plain) add(*plain, exact);
        if ((!plain || e.size() < plain->size()) && (!exact || e.size() < text.size())) add(std::move(e), exact);
    }
    return out;
}

std::string shown_result(std::string_view text, const std::function<bool(std::string_view)>& fits) {
    if (fits(text)) return std::string(text);
    std::string shown(text);
    for (const reading& r : shorter_readings(text, calc::decimal_separator())) {
        shown = r.exact ? r.text : std::string(approx) + r.text;
        if (fits(shown)) break;
    }
    return shown;
}

bool smaller(font_choice& font) {
    if (!font.pixels) {
        if (font.size - 0.5 < smallest_points) return false;
        font.size -= 0.5;
    } else {
        if (font.size <= smallest_pixels) return false;
        font.size -= 1;
    }
    return true;
}

fitted_font fit_font(const font_choice& start, const fit_test& fits, bool condensed) {
    if (fits(start, 1, 1)) return {start, false};
    std::vector<font_choice> sizes{start};
    for (font_choice font = start; smaller(font);) sizes.push_back(font);
    constexpr int steps = (100 - narrowest_stretch) / stretch_step;
    const auto stretch = [](int step) { return 100 - stretch_step * step; };
    const auto at = [&](std::size_t size, int step) {
        font_choice font = sizes[size];
        font.stretch = stretch(step);
        return font;
    };
    const auto real = [&](std::size_t size, int step) {
        // The start font at full width has just failed.
        if (size == 0 && step == 0 && start.stretch == 100) return false;
        return fits(at(size, step), 1, 1);
    };
    const auto guess = [&](std::size_t size, int step) {
        const double tall = sizes[size].size / start.size;
        return fits(start, tall * stretch(step) / start.stretch, tall);
    };
    // The widest step that the guesses accept at a size; the narrowest if none.
    const auto guessed = [&](std::size_t size) {
        if (!guess(size, steps)) return steps;
        int fails = -1;
        int good = steps;
        while (good - fails > 1) {
            const int mid = (fails + good) / 2;
            (guess(size, mid) ? good : fails) = mid;
        }
        return good;
    };

    // Without condensed faces a size fits only at normal width, and the search
    // below takes it only where the guess at normal width says so too.
    if (!condensed) {
        for (std::size_t size = 0; size < sizes.size(); ++size)
            if (real(size, 0) && guess(size, 0)) return {at(size, 0), true};
        return {at(sizes.size() - 1, steps), true};
    }

    // A caption only narrows as the font condenses, so a size whose narrowest
    // stretch fails is passed over, and the widest stretch that fits is found
    // by halving. Each size is first tried at the guessed stretch.
    for (std::size_t size = 0; size < sizes.size(); ++size) {
        int fails = -1;  // the widest step known not to fit, none yet
        int good = guessed(size);
        if (!real(size, good)) {
            fails = good;
            good = steps;
            if (fails == steps || !real(size, steps)) continue;
        }
        // Guesses tend to be close: walk wider one step, then halve what is left.
        if (good - fails > 1) (real(size, good - 1) ? good : fails) = good - 1;
        while (good - fails > 1) {
            const int mid = (fails + good) / 2;
            (real(size, mid) ? good : fails) = mid;
        }
        return {at(size, good), true};
    }
    return {at(sizes.size() - 1, steps), true};
}

bool smaller_than(const font_choice& a, const font_choice& b) {
    return a.size < b.size || (a.size == b.size && a.stretch < b.stretch);
}

font_choice shared_result_font(const font_choice& start, const std::vector<std::string>& texts,
                               const text_fit_test& fits) {
    font_choice shared = start;
    for (const std::string& text : texts) {
        if (fits(text, start, 1, 1)) continue;
        const fitted_font f = fit_font(
            start, [&](const font_choice& font, double wide, double tall) { return fits(text, font, wide, tall); });
        if (smaller_than(f.font, shared)) shared = f.font;
    }
    return shared;
}

font_choice window_font(const font_choice& platform, int field_frame,
                        const std::function<int(const font_choice&)>& line_height, int dpi) {
    // A field keeps one pixel above and below its text inside the frame.
    constexpr int field_text_margin = 1;
    const int room = std::min(to_pixels(255, dpi), to_pixels(285, dpi) - 2 * (field_frame + field_text_margin));
    font_choice font = platform;
    while (line_height(font) > room && smaller(font)) {}
    return font;
}

}  // namespace kvamel::model
