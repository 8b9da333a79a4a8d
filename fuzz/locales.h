#pragma once

#include "fuzz/check.h"

#include <clocale>
#include <locale.h>

namespace kvamel::fuzz {

// An installed locale whose decimal separator is a comma (fuzz/run generates
// them); a fuzzer that needs one stops at once without it.
inline locale_t comma_locale() {
    static const locale_t comma = [] {
        for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8"}) {
            if (const locale_t l = newlocale(LC_ALL_MASK, name, locale_t{})) return l;
        }
        return locale_t{};
    }();
    KVAMEL_CHECK(comma != locale_t{}, "neither de_DE.UTF-8 nor ru_RU.UTF-8 is installed");
    return comma;
}

// The C locale, for reading and for fuzzers that run under it.
inline locale_t plain_c_locale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

inline void use_comma_locale() { uselocale(comma_locale()); }

}  // namespace kvamel::fuzz
