// The decimal separator comes from the user's regional settings, as wine
// derives them from LC_ALL at start; ctest runs this under "C.UTF-8" and
// "ru_RU.UTF-8", and in prefixes where the user has set the number separator
// apart from the currency one, and says which separator to expect.

#include "regional_settings.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kvamel::win32 {
namespace {

using namespace testing;

const char* expected_separator() {
    const char* expected = std::getenv("KVAMEL_EXPECTED_SEPARATOR");
    return expected ? expected : "";
}

TEST(separator, results_take_the_users_separator_and_fields_the_full_stop) {
    const std::string separator = expected_separator();
    ASSERT_FALSE(separator.empty()) << "KVAMEL_EXPECTED_SEPARATOR names the separator of this run";
    EXPECT_EQ(user_decimal_separator(), separator);

    adopt_regional_settings();
    application program;
    program.start().show();
    program.open(model::progressions_layout());
    form& f = *program.window(model::progressions_layout());
    type(f.control("s"), "0.5");
    type(f.control("s1"), "3");
    type(f.control("s2"), "0.25");
    click(f.control("Комманда1"));
    EXPECT_EQ(text_of(f.control("rez1")), "2" + separator + "25");
    EXPECT_EQ(text_of(f.control("rez2")), "1");

    // A result typed back reads only as far as a comma.
    type(f.control("s4"), text_of(f.control("rez1")));
    type(f.control("s5"), "1");
    type(f.control("s6"), "2");
    click(f.control("Комманда2"));
    EXPECT_EQ(text_of(f.control("rez3")), separator == "," ? "2" : "2" + separator + "25");
    calc::set_decimal_separator({});
}

}  // namespace
}  // namespace kvamel::win32
