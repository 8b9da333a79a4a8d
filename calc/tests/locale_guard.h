#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace kvamel::calc::testing {

// Pins LC_NUMERIC for one test and restores the previous setting after it.
class locale_guard {
public:
    explicit locale_guard(const char* name) : previous_(std::setlocale(LC_NUMERIC, nullptr))
    {
        ok_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~locale_guard() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    locale_guard(const locale_guard&) = delete;
    locale_guard& operator=(const locale_guard&) = delete;

    // False when the system lacks the locale (make deps generates it).
    bool ok() const { return ok_; }

private:
    std::string previous_;
    bool ok_ = false;
};

}  // namespace kvamel::calc::testing
