// The Windows program's power operation is ucrtbase.dll's pow, else
// msvcrt.dll's, never the repeated-squaring pow that mingw-w64 links from
// libmingwex by default.

#include "calc/calc.h"
#include "calc/system32.h"
#include "locale_guard.h"
#include "power.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kvamel::calc {
namespace {

using windows_runtime::pow_function;

// What a module of this process gives for pow, once something has loaded it.
pow_function pow_of_loaded(const wchar_t* library) {
    HMODULE module = GetModuleHandleW(library);
    if (module == nullptr) return nullptr;
    return reinterpret_cast<pow_function>(reinterpret_cast<void*>(GetProcAddress(module, "pow")));
}

// q^n to about 106 bits by double-double products (Dekker's split, no FMA),
// then rounded to the nearest Number: the reference to count ulp against.
struct double_double {
    double hi, lo;
};

double_double sum_exactly(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

double_double product_exactly(double a, double b) {
    auto split = [](double v, double& high, double& low) {
        const double c = 134217729.0 * v;  // 2^27 + 1
        high = c - (c - v);
        low = v - high;
    };
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    const double p = a * b;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

double whole_power(double q, int n) {
    double_double r{q, 0};
    for (int i = 1; i < n; ++i) {
        double_double p = product_exactly(r.hi, q);
        p.lo += r.lo * q;
        r = sum_exactly(p.hi, p.lo);
    }
    return r.hi;
}

std::int64_t ulps_between(double a, double b) {
    std::int64_t ia, ib;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    return ia > ib ? ia - ib : ib - ia;  // same sign: positive bases only below
}

struct whole_power_case {
    double q;
    int n;
};

void PrintTo(const whole_power_case& c, std::ostream* out) { *out << c.q << '^' << c.n; }

// Rows where libmingwex's pow misses the nearest Number by several ulp.
const whole_power_case rows[] = {
    {0.9, 60}, {0.95, 45}, {0.95, 60}, {1.7, 60}, {1.1, 60}, {0.9, 20},
};

// The power operation's own lookup, with nothing loaded for it beforehand.
TEST(platform_power, is_ucrtbase_pow_found_by_its_own_lookup) {
    ASSERT_TRUE(platform_power_available());
    (void)power(2, 0.5);
    EXPECT_STREQ(windows_runtime::platform_pow().library, L"ucrtbase.dll");
    const pow_function loaded = pow_of_loaded(L"ucrtbase.dll");
    ASSERT_NE(loaded, nullptr) << "the lookup did not load ucrtbase.dll";
    EXPECT_EQ(windows_runtime::platform_pow().function, loaded);
}

// Windows 7 and 8.1 without the Universal C Runtime: loads that fail by name.
void* without_ucrtbase(const wchar_t* name) {
    return std::wstring_view(name) == L"ucrtbase.dll" ? nullptr : load_from_system32(name);
}

void* without_any_runtime(const wchar_t*) { return nullptr; }

TEST(platform_power, takes_msvcrt_pow_where_ucrtbase_is_missing) {
    const windows_runtime::runtime_pow found = windows_runtime::find_pow(without_ucrtbase);
    EXPECT_STREQ(found.library, L"msvcrt.dll");
    ASSERT_NE(found.function, nullptr);
    EXPECT_EQ(found.function, pow_of_loaded(L"msvcrt.dll"));
    EXPECT_NE(found.function, pow_of_loaded(L"ucrtbase.dll"));
}

// Never the C library's own pow in silence: without a runtime, a fault.
TEST(platform_power, without_any_runtime_finds_none_and_every_power_throws) {
    const windows_runtime::runtime_pow found = windows_runtime::find_pow(without_any_runtime);
    EXPECT_EQ(found.function, nullptr);
    EXPECT_EQ(found.library, nullptr);
    EXPECT_THROW(windows_runtime::power_with(found, 2, 0.5), std::runtime_error);
}

class platform_power_rows : public ::testing::TestWithParam<whole_power_case> {};

TEST_P(platform_power_rows, is_the_runtime_pow_and_not_libmingwex_pow) {
    const auto [q, n] = GetParam();
    const double ours = power(q, n);
    const pow_function runtime = pow_of_loaded(L"ucrtbase.dll");
    ASSERT_NE(runtime, nullptr);
    const double nearest = whole_power(q, n);

    EXPECT_EQ(ulps_between(ours, runtime(q, n)), 0) << "not ucrtbase's pow";
    EXPECT_LE(ulps_between(ours, nearest), 1);
#ifdef _WIN64
    // std::pow here is what mingw-w64 links by default: libmingwex's.
    EXPECT_GE(ulps_between(std::pow(q, n), nearest), 2)
        << "libmingwex's pow agrees on this row now; it no longer tells the two apart";
#endif
    // The 32-bit libmingwex pow works in x87 extended precision and lands on
    // the nearest Number here, so only the runtime's own pow tells them apart.
}

// msvcrt's pow, the fallback, is the platform's too: not libmingwex's.
TEST_P(platform_power_rows, the_msvcrt_fallback_is_near_as_well) {
    const auto [q, n] = GetParam();
    const windows_runtime::runtime_pow fallback = windows_runtime::find_pow(without_ucrtbase);
    ASSERT_NE(fallback.function, nullptr);
    EXPECT_LE(ulps_between(windows_runtime::power_with(fallback, q, n), whole_power(q, n)), 1);
}

INSTANTIATE_TEST_SUITE_P(whole_exponents, platform_power_rows, ::testing::ValuesIn(rows));

TEST(platform_power, calculations_use_it) {
    testing::locale_guard locale("C");
    ASSERT_TRUE(locale.ok());
    std::string sum, term;
    EXPECT_FALSE(solve_geometric("1", "61", "0.95", [&](std::string_view label, std::string_view text) {
        (label == "rez3" ? sum : term) = text;
    }));
    const pow_function runtime = pow_of_loaded(L"ucrtbase.dll");
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(term, result_text(runtime(0.95, 60)));
    EXPECT_EQ(sum, result_text((1 * (1 - runtime(0.95, 61))) / (1 - 0.95)));
}

}  // namespace
}  // namespace kvamel::calc
