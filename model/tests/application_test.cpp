// Which windows there are: each made once, at its button's first press or
// ahead of it, and shown in front at every press.

#include "model/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kvamel::model;

namespace {

// Puts both kinds of call into one list, so a test can check their order as well as their number:
// a window has to be made before it is opened.
class fake_application : public application_view {
public:
    std::vector<std::string> calls;
    void make_window(const window_layout& layout) override { calls.push_back(std::string("make ") + layout.name); }
    void open_window(const window_layout& layout) override { calls.push_back(std::string("open ") + layout.name); }
};

// `presses` are control names of the start window, pressed in turn; `calls` is the complete list
// expected afterwards, so a call too many fails just like a missing one.
struct opening_case {
    const char* name;
    std::vector<const char*> presses;
    std::vector<std::string> calls;
};

class application_test : public ::testing::TestWithParam<opening_case> {};

TEST_P(application_test, each_window_is_made_once_and_shown_at_every_press) {
    fake_application view;
    application_controller application(view);
    // One controller takes the whole row of presses, since what it remembers of windows already
    // made is what the rows with repeated presses check.
    for (const char* button : GetParam().presses) application.press(start_layout(), button);
    EXPECT_EQ(view.calls, GetParam().calls);
}

const opening_case opening_cases[] = {
    {"first_button_opens_the_powers_window", {"Комманда1"}, {"make form1", "open form1"}},
    {"second_button_opens_the_progressions_window", {"Комманда2"}, {"make form2", "open form2"}},
    {"three_presses_make_one_window",
     {"Комманда1", "Комманда1", "Комманда1"},
     {"make form1", "open form1", "open form1", "open form1"}},
    {"both_buttons_make_both_windows",
     {"Комманда2", "Комманда1", "Комманда2"},
     {"make form2", "open form2", "make form1", "open form1", "open form2"}},
    {"a_control_that_opens_nothing_does_nothing", {"Метка1", "nothing"}, {}},
};

INSTANTIATE_TEST_SUITE_P(presses, application_test, ::testing::ValuesIn(opening_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(application, a_calculator_windows_buttons_open_no_window) {
    fake_application view;
    application_controller application(view);
    // The start window has buttons of the same names, so the controller must go by the layout and
    // the name together. A press that opens nothing returns false.
    EXPECT_FALSE(application.press(powers_layout(), "Комманда1"));
    EXPECT_FALSE(application.press(progressions_layout(), "Комманда2"));
    EXPECT_TRUE(view.calls.empty());
    EXPECT_TRUE(application.press(start_layout(), "Комманда1"));
}

TEST(application, a_window_made_ahead_is_only_shown_by_its_press) {
    fake_application view;
    application_controller application(view);
    const std::vector<opening> openings = application.openings(start_layout());
    ASSERT_EQ(openings.size(), 2u);
    EXPECT_EQ(std::string(openings[0].button), "Комманда1");
    // Windows are compared by address, so powers_layout() has to give the same object at each
    // call.
    EXPECT_EQ(openings[0].window, &powers_layout());
    EXPECT_EQ(std::string(openings[1].button), "Комманда2");
    EXPECT_EQ(openings[1].window, &progressions_layout());
    for (const opening& o : openings) application.prepare(*o.window);
    // A second prepare of the same window must not add another "make form1".
    application.prepare(powers_layout());
    EXPECT_TRUE(application.is_made(progressions_layout()));
    application.press(start_layout(), "Комманда1");
    // The press adds a lone "open form1", because the window was already made.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"make form1", "make form2", "open form1"}));
    EXPECT_TRUE(application.openings(powers_layout()).empty());
}

}  // namespace
