#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace kvamel::calc::testing {

// Pins a locale category (LC_NUMERIC unless told) for one test and restores
// the previous setting after it.
class locale_guard {
public:
    explicit locale_guard(const char* name, int category = LC_NUMERIC)
        : category_(category), previous_(std::setlocale(category, nullptr))
    {
        ok_ = std::setlocale(category, name) != nullptr;
    }
    ~locale_guard() { std::setlocale(category_, previous_.c_str()); }
    locale_guard(const locale_guard&) = delete;
    locale_guard& operator=(const locale_guard&) = delete;

    // False when the system lacks the locale (make deps generates it).
    bool ok() const { return ok_; }

private:
    int category_;
    std::string previous_;
    bool ok_ = false;
};

}  // namespace kvamel::calc::testing
