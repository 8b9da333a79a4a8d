// Prints what the calculation library makes of generated inputs, so that the
// native and the WebAssembly builds can be compared line by line.
//   numbers N: N generated Numbers as result texts, N generated texts as field values;
//     half of the Numbers lie at the rounding boundaries of 15 digits, a
//     quarter of them on one (fractions of powers of two);
//   presses N: N presses of the four calculations with generated field texts.
// The inputs come from a fixed seed and integer arithmetic only, so both
// builds see the same ones.
#include "calc/calc.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

EM_JS(void, write_stdout, (const char* text, std::size_t size),
      { require("fs").writeSync(1, HEAPU8.subarray(text, text + size)); });
#endif

namespace {

using namespace kvamel::calc;

// Whole blocks to the real stdout: emscripten's own stdout goes to node's
// console line by line, which is slow.
class output {
public:
    ~output() { flush(); }
    void line(const std::string& text) {
        (text_ += text) += '\n';
        if (text_.size() > (1 << 16)) flush();
    }

private:
    void flush() {
#ifdef __EMSCRIPTEN__
        write_stdout(text_.data(), text_.size());
#else
        std::fwrite(text_.data(), 1, text_.size(), stdout);
#endif
        text_.clear();
    }
    std::string text_;
};

// SplitMix64: the same sequence on every platform.
class sequence {
public:
    explicit sequence(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    unsigned below(unsigned n) { return static_cast<unsigned>(next() % n); }

private:
    std::uint64_t state_;
};

std::string digits(sequence& random, unsigned count) {
    std::string text;
    for (unsigned i = 0; i < count; ++i) text += static_cast<char>('0' + random.below(10));
    return text;
}

// A decimal text as a pupil or a paste might give it: mostly numbers of
// every size, some with a comma, blanks, garbage or an exponent at the edge.
std::string field_text(sequence& random) {
    static const char* const odd[] = {"",
                                      "abc",
                                      "1e400",
                                      "-1e400",
                                      "1e-400",
                                      "2,5",
                                      " 7",
                                      "1 000",
                                      "0x10",
                                      "inf",
                                      "nan",
                                      ".5",
                                      "5.",
                                      "1e",
                                      "1e+",
                                      "-0",
                                      "1.7976931348623157e308",
                                      "1.8e308",
                                      "4.9e-324",
                                      "2e-324"};
    switch (random.below(8)) {
    case 0: return odd[random.below(sizeof odd / sizeof *odd)];
    case 1: return std::to_string(static_cast<int>(random.below(21)) - 10);
    case 2:
    case 3: {
        std::string text = random.below(2) ? "-" : "";
        text += digits(random, 1 + random.below(3));
        text += '.';
        text += digits(random, 1 + random.below(4));
        return text;
    }
    default: {
        std::string text = random.below(3) == 0 ? "-" : "";
        text += digits(random, 1 + random.below(17));
        if (random.below(2)) {
            text += '.';
            text += digits(random, 1 + random.below(17));
        }
        if (random.below(3) == 0) {
            text += 'e';
            text += std::to_string(static_cast<int>(random.below(661)) - 330);
        }
        if (random.below(20) == 0) text += random.below(2) ? ",25" : "x";
        return text;
    }
    }
}

const char* kind_name(fault_kind kind) {
    switch (kind) {
    case fault_kind::overflow: return "overflow";
    case fault_kind::division_by_zero: return "division_by_zero";
    case fault_kind::undefined_power: return "undefined_power";
    }
    return "?";
}

void numbers(long count) {
    output out;
    sequence random(20261220);
    for (long i = 0; i < count; ++i) {
        // Bit patterns cover every exponent; short decimals the typed values;
        // the Numbers next to a decimal of 16 digits ending in 5 the rounding
        // to 15 digits where only the exact binary value decides.
        Number value;
        std::uint64_t bits = random.next();
        std::memcpy(&value, &bits, sizeof value);
        if (i % 2 == 1) {
            // One draw after the other: the operands of + have no set order.
            std::string tie = std::to_string(100000000000000 + random.next() % 900000000000000);
            (tie += "5e") += std::to_string(static_cast<int>(random.below(631)) - 338);
            value = field_value(tie);
            std::memcpy(&bits, &value, sizeof bits);
            bits = bits - 2 + random.below(5);  // the neighbours, a unit or two apart
            std::memcpy(&value, &bits, sizeof value);
            if (i % 4 == 3) {
                // A fraction of a power of two: often an exact tie there.
                const std::uint64_t whole = 1 + random.next() % (std::uint64_t{1} << (1 + random.below(30)));
                value = std::ldexp(static_cast<Number>(whole), -static_cast<int>(1 + random.below(40)));
                std::memcpy(&bits, &value, sizeof bits);
            }
        }
        std::string shown = std::isfinite(value) ? result_text(value) : "-";
        std::string text;
        if (random.below(4) == 0) {
            text = digits(random, 1 + random.below(20));
            text += 'e';
            text += std::to_string(static_cast<int>(random.below(700)) - 350);
        } else {
            text = field_text(random);
        }
        std::string read;
        const Number number = field_value(text);
        if (std::isinf(number)) {
            read = kind_name(fault_kind::overflow);  // beyond range: the calculation's fault
        } else {
            std::uint64_t read_bits;
            std::memcpy(&read_bits, &number, sizeof read_bits);
            char hex[20];
            std::snprintf(hex, sizeof hex, "%016" PRIx64, read_bits);
            read = hex;
        }
        char hex[20];
        std::snprintf(hex, sizeof hex, "%016" PRIx64 " ", bits);
        std::string line = hex;
        ((((line += shown) += '\t') += text) += '\t') += read;
        out.line(line);
    }
}

void presses(long count) {
    output out;
    sequence random(20261221);
    static const char* const calculations[] = {"powers", "formulas", "arithmetic", "geometric"};
    static const int field_counts[] = {1, 2, 3, 3};
    for (long i = 0; i < count; ++i) {
        const unsigned which = random.below(4);
        std::vector<std::string> fields;
        for (int f = 0; f < field_counts[which]; ++f) fields.push_back(field_text(random));
        // Progressions get counts and ratios a pupil would type more often.
        if (which == 3 && random.below(2)) {
            fields[1] = std::to_string(random.below(80));
            const bool negative_fraction = random.below(2);
            fields[2] = negative_fraction ? "-" : "";
            fields[2] += digits(random, 1);
            if (negative_fraction) {
                fields[2] += '.';
                fields[2] += digits(random, 1);
            }
        }
        std::string line = calculations[which];
        for (const auto& field : fields) line += "\t" + field;
        line += "\t=>";
        const auto sink = [&line](std::string_view label, std::string_view text) {
            ((line += '\t') += label) += '=';
            line += text;
        };
        std::optional<arithmetic_fault> fault;
        switch (which) {
        case 0: fault = solve_powers(fields[0], sink); break;
        case 1: fault = solve_formulas(fields[0], fields[1], sink); break;
        case 2: fault = solve_arithmetic(fields[0], fields[1], fields[2], sink); break;
        default: fault = solve_geometric(fields[0], fields[1], fields[2], sink); break;
        }
        if (fault) {
            line += "\tfault:";
            line += kind_name(fault->kind());
            line += ':';
            line += fault->label();
        }
        out.line(line);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: kvamel-crosscheck numbers|presses COUNT\n", stderr);
        return 2;
    }
    const long count = std::strtol(argv[2], nullptr, 10);
    if (std::strcmp(argv[1], "numbers") == 0)
        numbers(count);
    else if (std::strcmp(argv[1], "presses") == 0)
        presses(count);
    else
        return 2;
    return 0;
}
