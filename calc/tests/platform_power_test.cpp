// The Windows program's power operation is ucrtbase.dll's pow, not the
// repeated-squaring pow that mingw-w64 links from libmingwex by default.

#include "calc/calc.h"
#include "locale_guard.h"
#include "power.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace kvamel::calc {
namespace {

using pow_function = double(__cdecl*)(double, double);

pow_function ucrtbase_pow()
{
    HMODULE runtime = GetModuleHandleW(L"ucrtbase.dll");
    if (runtime == nullptr)
        runtime = LoadLibraryW(L"ucrtbase.dll");
    if (runtime == nullptr)
        return nullptr;
    return reinterpret_cast<pow_function>(reinterpret_cast<void*>(GetProcAddress(runtime, "pow")));
}

// q^n to about 106 bits by double-double products (Dekker's split, no FMA),
// then rounded to the nearest Number: the reference to count ulp against.
struct double_double {
    double hi, lo;
};

double_double sum_exactly(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

double_double product_exactly(double a, double b)
{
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

double whole_power(double q, int n)
{
    double_double r{q, 0};
    for (int i = 1; i < n; ++i) {
        double_double p = product_exactly(r.hi, q);
        p.lo += r.lo * q;
        r = sum_exactly(p.hi, p.lo);
    }
    return r.hi;
}

std::int64_t ulps_between(double a, double b)
{
    std::int64_t ia, ib;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    return ia > ib ? ia - ib : ib - ia;  // same sign: positive bases only below
}

struct whole_power_case {
    double q;
    int n;
};

void PrintTo(const whole_power_case& c, std::ostream* out)
{
    *out << c.q << '^' << c.n;
}

// Rows where libmingwex's pow misses the nearest Number by several ulp.
const whole_power_case rows[] = {
    {0.9, 60}, {0.95, 45}, {0.95, 60}, {1.7, 60}, {1.1, 60}, {0.9, 20},
};

TEST(platform_power, ucrtbase_pow_is_there)
{
    EXPECT_TRUE(platform_power_available());
    EXPECT_NE(ucrtbase_pow(), nullptr);
}

class platform_power_rows : public ::testing::TestWithParam<whole_power_case> {};

TEST_P(platform_power_rows, is_ucrtbase_pow_and_not_libmingwex_pow)
{
    const auto [q, n] = GetParam();
    const pow_function runtime = ucrtbase_pow();
    ASSERT_NE(runtime, nullptr);
    const double ours = power(q, n);
    const double nearest = whole_power(q, n);

    EXPECT_EQ(ulps_between(ours, runtime(q, n)), 0) << "not ucrtbase's pow";
    EXPECT_LE(ulps_between(ours, nearest), 1);
    // std::pow here is what mingw-w64 links by default: libmingwex's.
    EXPECT_GE(ulps_between(std::pow(q, n), nearest), 2)
        << "libmingwex's pow agrees on this row now; it no longer tells the two apart";
}

INSTANTIATE_TEST_SUITE_P(whole_exponents, platform_power_rows, ::testing::ValuesIn(rows));

TEST(platform_power, calculations_use_it)
{
    testing::locale_guard locale("C");
    ASSERT_TRUE(locale.ok());
    const pow_function runtime = ucrtbase_pow();
    ASSERT_NE(runtime, nullptr);
    std::string sum, term;
    solve_geometric("1", "61", "0.95", [&](std::string_view label, std::string_view text) {
        (label == "rez3" ? sum : term) = text;
    });
    EXPECT_EQ(term, result_text(runtime(0.95, 60)));
    EXPECT_EQ(sum, result_text((1 * (1 - runtime(0.95, 61))) / (1 - 0.95)));
}

}  // namespace
}  // namespace kvamel::calc
