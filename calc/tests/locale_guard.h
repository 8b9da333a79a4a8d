#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#ifdef __EMSCRIPTEN__
#include "calc/calc.h"

#include <string_view>
#endif

namespace kvamel::calc::testing {

// Pins a locale category (LC_NUMERIC unless told) for one test and restores
// the previous setting after it.
class locale_guard {
public:
    explicit locale_guard(const char* name, int category = LC_NUMERIC)
        : category_(category), previous_(std::setlocale(category, nullptr)) {
#ifdef _WIN32
        // The Windows C runtime knows "ru_RU" but not "ru_RU.UTF-8".
        std::string runtime_name(name);
        if (const auto dot = runtime_name.find(".UTF-8"); dot != std::string::npos) runtime_name.erase(dot);
        ok_ = std::setlocale(category, runtime_name.c_str()) != nullptr;
#else
        ok_ = std::setlocale(category, name) != nullptr;
#endif
#ifdef __EMSCRIPTEN__
        // musl's localeconv() gives "." in every locale: hand the library the
        // named locale's separator, as the page hands it the browser's.
        if (category == LC_NUMERIC || category == LC_ALL) {
            previous_separator_ = decimal_separator();
            const std::string_view language(name);
            set_decimal_separator(language.starts_with("ru_") || language.starts_with("de_") ? "," : ".");
        }
#endif
    }
    ~locale_guard() {
        std::setlocale(category_, previous_.c_str());
#ifdef __EMSCRIPTEN__
        if (!previous_separator_.empty()) set_decimal_separator(previous_separator_);
#endif
    }
    locale_guard(const locale_guard&) = delete;
    locale_guard& operator=(const locale_guard&) = delete;

    // False when the system lacks the locale (make deps generates it).
    bool ok() const { return ok_; }

private:
    int category_;
    std::string previous_;
    bool ok_ = false;
#ifdef __EMSCRIPTEN__
    std::string previous_separator_;
#endif
};

}  // namespace kvamel::calc::testing
