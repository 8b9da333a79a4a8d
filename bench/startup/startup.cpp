// Time from start to first mapped window, and resident memory, of Квамель
// and other desktop calculators, each started on a private Xvfb server.
//
//   kvamel-bench-startup [--runs N] [--repetitions N] [--floor NAME] [--sized NAME]... [--paint NAME]...
//                        [--opening] [--tsv FILE] [--log FILE] [--smaps FILE] NAME=COMMAND...
//   kvamel-bench-startup --instructions HOOK [--repetitions N] --floor NAME [--tsv FILE] NAME=COMMAND...
//
// The programs take turns, N runs each after a warm-up; the whole of that is
// repeated on a new server, so that the spread between repetitions shows how
// far one figure can be trusted. The floor, a bare Xlib program, is what
// mapping a window costs at all on this machine; every median is also given
// as a multiple of it. The floor and each --sized program get the start
// window's width and height as their arguments; for them, the first program
// and each --paint program (another build of it) the first paint is timed
// too, where the start window shows only its background, and so is the
// processor time to the map and to the paint. With --opening, each round also
// times the first program's powers window from the click that opens it. The
// first program is driven through its three windows (one calculation in each
// calculator window) to measure its memory with everything open.
//
// With --instructions, nothing is timed: the first program and the floor run
// under callgrind with HOOK preloaded, and the instructions each executes to
// its first paint, and the first program's to open each calculator window and
// a result's working, are counted: figures that the machine's load does not
// move. KVAMEL_BENCH_KEEP_DUMPS=1 keeps the dumps (named in the log), for
// callgrind_annotate.

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include "model/layout.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using clock_type = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Servers we started, ended on every way out: they run in groups of their
// own, so an interrupt from the terminal would not reach them.
pid_t server_groups[2] = {-1, -1};

void end_servers() {
    for (pid_t& g : server_groups) {
        if (g > 0) kill(-g, SIGTERM);
        g = -1;
    }
}

extern "C" void on_signal(int sig) {
    end_servers();
    signal(sig, SIG_DFL);
    raise(sig);
}

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "kvamel-bench-startup: %s\n", why.c_str());
    end_servers();
    std::exit(2);
}

double ms_between(clock_type::time_point a, clock_type::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// ---- processes ----------------------------------------------------------

// Where the subjects' and servers' own messages go.
std::string output_log = "/dev/null";
// Where the reference's memory map with all windows open is kept, if asked.
std::string smaps_copy;

// Starts argv in a process group of its own, so that it and whatever it
// forks can be ended together.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output_log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &files, &attr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return -1;
    return pid;
}

// Ends a process group: TERM first, KILL after a grace period.
void stop_group(pid_t pid) {
    if (pid <= 0) return;
    kill(-pid, SIGTERM);
    const auto deadline = clock_type::now() + 3s;
    while (clock_type::now() < deadline) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD)) break;
        std::this_thread::sleep_for(5ms);
    }
    kill(-pid, SIGKILL);  // stragglers of the group, if any
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    // The group leader may be gone while members linger; give them a moment.
    std::this_thread::sleep_for(20ms);
    while (waitpid(-1, &status, WNOHANG) > 0) {}
}

bool alive(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

struct memory {
    long rss_kb = 0;      // resident, shared library pages included
    long private_kb = 0;  // written by the program itself: heap, stacks, copied pages
};

long field_kb(const std::string& path, const char* field) {
    std::ifstream in(path);
    const std::size_t n = std::strlen(field);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n);
    return 0;
}

// The memory of pid and all its descendants.
memory tree_memory(pid_t root) {
    std::map<pid_t, pid_t> parent;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid ...; comm may hold blanks and brackets.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        parent[std::stoi(name)] = ppid;
    }
    memory total;
    for (const auto& [pid, ppid] : parent) {
        bool in_tree = false;
        for (pid_t p = pid; p > 1;) {
            if (p == root) {
                in_tree = true;
                break;
            }
            auto it = parent.find(p);
            if (it == parent.end()) break;
            p = it->second;
        }
        if (!in_tree) continue;
        const std::string proc = "/proc/" + std::to_string(pid);
        total.rss_kb += field_kb(proc + "/status", "VmRSS:");
        total.private_kb += field_kb(proc + "/smaps_rollup", "Private_Dirty:");
    }
    return total;
}

// The processor time that a process's threads have used so far, from the
// scheduler's own count in nanoseconds: on a busy machine a steadier figure
// than the time on the clock, which includes waiting for a processor.
double cpu_ms(pid_t pid) {
    double ns = 0;
    std::error_code ec;
    for (const auto& t : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(t.path() / "schedstat");
        double on_cpu = 0;
        if (in >> on_cpu) ns += on_cpu;
    }
    return ns / 1e6;
}

// Reads one line that a server prints on the descriptor we gave it.
std::string read_line(int fd, std::chrono::milliseconds timeout) {
    std::string out;
    const auto deadline = clock_type::now() + timeout;
    while (clock_type::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        const int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_type::now()).count());
        if (poll(&p, 1, std::max(left, 1)) <= 0) continue;
        char c = 0;
        const ssize_t n = read(fd, &c, 1);
        if (n <= 0) break;
        if (c == '\n') return out;
        out += c;
    }
    return out;
}

// ---- the X server and the session bus -----------------------------------

struct servers {
    pid_t xvfb = -1;
    pid_t bus = -1;
    std::string display;
    std::string bus_address;

    ~servers() {
        stop_group(bus);
        stop_group(xvfb);
        server_groups[0] = server_groups[1] = -1;
    }
};

// Xvfb picks a free display itself and says which on -displayfd once ready.
void start_xvfb(servers& s) {
    int fds[2];
    if (pipe(fds) != 0) fail("pipe failed");
    // Only the server's built-in fonts: with xfonts-base on the font path,
    // xcalc in a UTF-8 locale has the server open large Chinese, Japanese and
    // Korean bitmap fonts for its font set, some 50 ms, and its figure would
    // depend on which font packages happen to be installed.
    std::vector<std::string> argv = {"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                     "-screen",   "0",          "1920x1200x24",
                                     "-nolisten", "tcp",        "-noreset",
                                     "-dpi",      "96",         "-fp",
                                     "built-ins"};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    s.xvfb = spawn(argv, env);
    server_groups[0] = s.xvfb;
    close(fds[1]);
    if (s.xvfb < 0) fail("cannot start Xvfb (package xvfb)");
    const std::string number = read_line(fds[0], 15s);
    close(fds[0]);
    if (number.empty()) fail("Xvfb did not report its display");
    s.display = ":" + number;
}

// A desktop has a session bus; programs look for it (the accessibility bus
// among others) as they start, so every subject gets a private one.
void start_bus(servers& s, const std::vector<std::string>& env) {
    int fds[2];
    if (pipe(fds) != 0) fail("pipe failed");
    std::vector<std::string> argv = {"dbus-daemon", "--session", "--nofork",
                                     "--print-address=" + std::to_string(fds[1])};
    s.bus = spawn(argv, env);
    server_groups[1] = s.bus;
    close(fds[1]);
    if (s.bus < 0) {
        close(fds[0]);
        return;
    }
    s.bus_address = read_line(fds[0], 10s);
    close(fds[0]);
    if (s.bus_address.empty()) {
        stop_group(s.bus);
        s.bus = -1;
    }
}

// ---- X -------------------------------------------------------------------

struct x_connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    std::vector<xcb_keycode_t> keycode_of;  // by keysym, Latin-1 only
    xcb_keycode_t shift = 0, control = 0;

    explicit x_connection(const std::string& display) {
        c = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(c)) fail("cannot connect to " + display);
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        load_keymap();
        xcb_flush(c);
    }
    ~x_connection() { xcb_disconnect(c); }

    void load_keymap() {
        const xcb_setup_t* setup = xcb_get_setup(c);
        const int first = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* reply =
            xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
        keycode_of.assign(256, 0);
        if (!reply) return;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        const int per = reply->keysyms_per_keycode;
        for (int k = 0; k < count; ++k) {
            const xcb_keysym_t sym = syms[k * per];  // unshifted
            const auto code = static_cast<xcb_keycode_t>(first + k);
            if (sym < 256 && keycode_of[sym] == 0) keycode_of[sym] = code;
            if (sym == 0xffe1 && shift == 0) shift = code;      // Shift_L
            if (sym == 0xffe3 && control == 0) control = code;  // Control_L
        }
        std::free(reply);
    }

    void drain() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) std::free(e);
    }

    // The next top-level window that is mapped, or none by the deadline or
    // once the watched process has ended.
    std::optional<xcb_window_t> next_map(clock_type::time_point deadline, pid_t watched,
                                         clock_type::time_point* when = nullptr) {
        const int fd = xcb_get_file_descriptor(c);
        while (true) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
                const auto now = clock_type::now();
                const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
                xcb_window_t w = 0;
                bool popup = false;
                if (mapped) {
                    auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                    w = m->window;
                    popup = m->override_redirect;
                }
                std::free(e);
                if (mapped && !popup) {
                    if (when) *when = now;
                    return w;
                }
            }
            if (xcb_connection_has_error(c)) fail("lost the X connection");
            const auto now = clock_type::now();
            if (now >= deadline) return std::nullopt;
            if (watched > 0 && !alive(watched)) return std::nullopt;
            pollfd p{fd, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
            poll(&p, 1, static_cast<int>(std::min<long long>(left.count() + 1, 50)));
        }
    }

    void move(xcb_window_t w, int x, int y) {
        const uint32_t xy[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
        xcb_configure_window(c, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, xy);
        xcb_flush(c);
    }

    // Where a window's (0, 0) is on the root window.
    std::pair<int, int> origin(xcb_window_t w) {
        auto* r = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr);
        if (!r) return {0, 0};
        std::pair<int, int> xy{r->dst_x, r->dst_y};
        std::free(r);
        return xy;
    }

    void click(xcb_window_t w, int x, int y) {
        const auto [ox, oy] = origin(w);
        xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<int16_t>(ox + x),
                            static_cast<int16_t>(oy + y), 0);
        xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c);
    }

    // No window manager runs, so the keyboard focus is ours to give.
    void focus(xcb_window_t w) {
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
        xcb_flush(c);
    }

    void type(const std::string& text) {
        for (const unsigned char ch : text) {
            const xcb_keycode_t k = keycode_of[ch];
            if (k == 0) continue;
            xcb_test_fake_input(c, XCB_KEY_PRESS, k, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            xcb_test_fake_input(c, XCB_KEY_RELEASE, k, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        }
        xcb_flush(c);
    }

    // Ctrl+Shift and a letter, as a shortcut is pressed.
    void control_shift(char letter) {
        const xcb_keycode_t k = keycode_of[static_cast<unsigned char>(letter)];
        for (const xcb_keycode_t down : {control, shift, k})
            xcb_test_fake_input(c, XCB_KEY_PRESS, down, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        for (const xcb_keycode_t up : {k, shift, control})
            xcb_test_fake_input(c, XCB_KEY_RELEASE, up, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c);
    }

    std::vector<uint8_t> pixels(xcb_window_t w, int x, int y, int width, int height) {
        auto* r = xcb_get_image_reply(c,
                                      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, static_cast<int16_t>(x),
                                                    static_cast<int16_t>(y), static_cast<uint16_t>(width),
                                                    static_cast<uint16_t>(height), ~0u),
                                      nullptr);
        if (!r) return {};
        const uint8_t* data = xcb_get_image_data(r);
        std::vector<uint8_t> out(data, data + xcb_get_image_data_length(r));
        std::free(r);
        return out;
    }
};

// ---- one program ---------------------------------------------------------

struct subject {
    std::string name;
    std::vector<std::string> argv;
    bool missing = false;
    int failures = 0;  // runs that mapped no window, in all repetitions
    // A point of the window where nothing but its background is drawn: its
    // first paint is timed there. None for programs whose layout is unknown.
    std::optional<std::pair<int, int>> background;
};

// One program's runs in one repetition.
struct tally {
    std::vector<double> ms;
    std::vector<double> paint_ms;
    std::vector<double> cpu_ms;        // processor time at the map
    std::vector<double> paint_cpu_ms;  // and at the first paint
    std::vector<long> rss_kb;
    std::vector<long> private_kb;
    int failures = 0;
};

std::vector<std::string> split_words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool on_path(const std::string& program) {
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string d; std::getline(dirs, d, ':');)
        if (!d.empty() && access((d + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

struct run_result {
    std::optional<double> ms;
    std::optional<double> paint_ms;
    double cpu_ms = 0;
    double paint_cpu_ms = 0;
    memory mem;
};

// When a window first showed the colour that stays at a point of it: its
// first paint. A window that the toolkit paints itself holds whatever lay
// beneath it until then; one that the server paints has its colour at once.
// Polled from the map on; the colour counts as staying once unchanged for
// settle.
struct paint {
    clock_type::time_point when;
    double cpu_ms;  // of `watched` then
};

std::optional<paint> first_paint(x_connection& x, xcb_window_t w, std::pair<int, int> at, pid_t watched,
                                 clock_type::time_point deadline, std::chrono::milliseconds settle = 300ms) {
    std::vector<uint8_t> shown = x.pixels(w, at.first, at.second, 1, 1);
    if (shown.empty()) return std::nullopt;
    paint since{clock_type::now(), cpu_ms(watched)};
    while (true) {
        // A short pause, so that the polling does not crowd the server.
        std::this_thread::sleep_for(100us);
        const auto now = clock_type::now();
        std::vector<uint8_t> p = x.pixels(w, at.first, at.second, 1, 1);
        if (p.empty()) return std::nullopt;  // the window is gone
        if (p != shown) {
            shown = std::move(p);
            since = {now, cpu_ms(watched)};
        } else if (now - since.when >= settle) {
            return since;
        }
        if (now >= deadline) return std::nullopt;
    }
}

constexpr auto map_timeout = 30s;
// A program that maps no window this often is not waited for again.
constexpr int give_up_after = 3;

run_result run_once(x_connection& x, const subject& s, const std::vector<std::string>& env) {
    run_result r;
    x.drain();
    const auto start = clock_type::now();
    const pid_t pid = spawn(s.argv, env);
    if (pid < 0) return r;
    clock_type::time_point mapped_at;
    if (const auto w = x.next_map(start + map_timeout, pid, &mapped_at)) {
        r.ms = ms_between(start, mapped_at);
        r.cpu_ms = cpu_ms(pid);
        if (s.background)
            if (const auto painted = first_paint(x, *w, *s.background, pid, mapped_at + 900ms)) {
                r.paint_ms = ms_between(start, painted->when);
                r.paint_cpu_ms = painted->cpu_ms;
            }
        std::this_thread::sleep_until(mapped_at + 1s);
        r.mem = tree_memory(pid);
    }
    stop_group(pid);
    return r;
}

// ---- Квамель with all three windows open --------------------------------

// A control's box in pixels within its window, from the window model's
// tables, at the 96 pixels per inch the server is started with.
struct pixel_box {
    int left, top, width, height;
    int cx() const { return left + width / 2; }
    int cy() const { return top + height / 2; }
};

pixel_box box_of(const kvamel::model::window_layout& layout, std::string_view control) {
    const kvamel::model::control* c = kvamel::model::find_control(layout, control);
    if (!c) fail("the window model has no " + std::string(control) + " in " + layout.name);
    const kvamel::model::box b = kvamel::model::box_in_window(layout, *c);
    using kvamel::model::to_pixels;
    return {to_pixels(b.left), to_pixels(b.top), to_pixels(b.width), to_pixels(b.height)};
}

// Waits until the pixels of a box differ from before: the label was redrawn
// with its new caption.
bool wait_changed(x_connection& x, xcb_window_t w, const pixel_box& b, const std::vector<uint8_t>& before) {
    const auto deadline = clock_type::now() + 5s;
    while (clock_type::now() < deadline) {
        if (x.pixels(w, b.left, b.top, b.width, b.height) != before) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

void type_into(x_connection& x, xcb_window_t w, const pixel_box& field, const std::string& text) {
    x.click(w, field.cx(), field.cy());
    std::this_thread::sleep_for(50ms);
    x.type(text);
    std::this_thread::sleep_for(50ms);
}

// Opens both calculator windows from the start window, solves one example
// in each, and reads the memory one second later; nullopt if a step failed.
std::optional<memory> three_windows(x_connection& x, const subject& s, const std::vector<std::string>& env,
                                    std::string& why) {
    using namespace kvamel::model;
    const pixel_box powers_button = box_of(start_layout(), "Комманда1");
    const pixel_box progressions_button = box_of(start_layout(), "Комманда2");
    const pixel_box powers_field = box_of(powers_layout(), "s");
    const pixel_box powers_solve = box_of(powers_layout(), "Комманда1");
    const pixel_box powers_last_result = box_of(powers_layout(), "rez10");
    const pixel_box first_term = box_of(progressions_layout(), "s");
    const pixel_box term_count = box_of(progressions_layout(), "s1");
    const pixel_box difference = box_of(progressions_layout(), "s2");
    const pixel_box arithmetic_solve = box_of(progressions_layout(), "Комманда1");
    const pixel_box arithmetic_result = box_of(progressions_layout(), "rez2");

    x.drain();
    const pid_t pid = spawn(s.argv, env);
    if (pid < 0) {
        why = "cannot start";
        return std::nullopt;
    }
    std::optional<memory> rss;
    auto step = [&](bool ok, const char* what) {
        if (!ok && why.empty()) why = what;
        return ok;
    };
    do {
        auto start_window = x.next_map(clock_type::now() + map_timeout, pid);
        if (!step(start_window.has_value(), "start window did not map")) break;
        std::this_thread::sleep_for(300ms);  // let it paint and settle
        x.focus(*start_window);

        x.click(*start_window, powers_button.cx(), powers_button.cy());
        auto form1 = x.next_map(clock_type::now() + 10s, pid);
        if (!step(form1.has_value(), "powers-and-formulas window did not open")) break;
        x.move(*form1, 0, 250);
        std::this_thread::sleep_for(300ms);
        x.focus(*form1);
        type_into(x, *form1, powers_field, "7");
        auto before = x.pixels(*form1, powers_last_result.left, powers_last_result.top, powers_last_result.width,
                               powers_last_result.height);
        x.click(*form1, powers_solve.cx(), powers_solve.cy());
        if (!step(wait_changed(x, *form1, powers_last_result, before), "powers were not shown")) break;

        x.focus(*start_window);
        x.click(*start_window, progressions_button.cx(), progressions_button.cy());
        auto form2 = x.next_map(clock_type::now() + 10s, pid);
        if (!step(form2.has_value(), "progressions window did not open")) break;
        x.move(*form2, 600, 0);
        std::this_thread::sleep_for(300ms);
        x.focus(*form2);
        type_into(x, *form2, first_term, "1");
        type_into(x, *form2, term_count, "10");
        type_into(x, *form2, difference, "2");
        before = x.pixels(*form2, arithmetic_result.left, arithmetic_result.top, arithmetic_result.width,
                          arithmetic_result.height);
        x.click(*form2, arithmetic_solve.cx(), arithmetic_solve.cy());
        if (!step(wait_changed(x, *form2, arithmetic_result, before), "progression was not shown")) break;

        std::this_thread::sleep_for(1s);
        if (step(alive(pid), "the program ended")) {
            rss = tree_memory(pid);
            if (!smaps_copy.empty()) {
                // /proc files claim a size of 0, so copy by reading.
                std::error_code ec;
                std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
                std::ofstream out(smaps_copy);
                out << in.rdbuf();
                std::ofstream threads(smaps_copy + ".threads");
                const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
                for (const auto& t : std::filesystem::directory_iterator(tasks, ec)) {
                    std::ifstream comm(t.path() / "comm");
                    threads << comm.rdbuf();
                }
            }
        }
    } while (false);
    stop_group(pid);
    return rss;
}

// ---- the powers window's first opening -----------------------------------

struct opening {
    double map_ms;
    std::optional<double> paint_ms;
    double cpu_ms;  // processor time from the click to the map
    double paint_cpu_ms;
};

// A point of a window's client area at least a few pixels away from every
// control: there only the window's own background is drawn.
std::pair<int, int> background_point(const kvamel::model::window_layout& layout) {
    using kvamel::model::to_pixels;
    constexpr int margin = 3;
    const int width = to_pixels(layout.width);
    const int height = to_pixels(layout.height);
    for (int y = margin; y < height - margin; y += 2)
        for (int x = margin; x < width - margin; x += 2) {
            bool clear = true;
            for (const kvamel::model::control& c : layout.controls) {
                const kvamel::model::box b = kvamel::model::box_in_window(layout, c);
                if (x >= to_pixels(b.left) - margin && x < to_pixels(b.left + b.width) + margin &&
                    y >= to_pixels(b.top) - margin && y < to_pixels(b.top + b.height) + margin) {
                    clear = false;
                    break;
                }
            }
            if (clear) return {x, y};
        }
    fail(std::string("no background point in ") + layout.name);
}

// Starts the program, lets its start window paint and settle, then clicks
// the button that opens the powers window, and times that window's map and
// first paint from the click: what the window's creation costs while the
// program already runs, its font database and first fonts loaded.
std::optional<opening> first_opening(x_connection& x, const subject& s, const std::vector<std::string>& env,
                                     std::pair<int, int> powers_background) {
    using namespace kvamel::model;
    const pixel_box powers_button = box_of(start_layout(), "Комманда1");
    x.drain();
    const pid_t pid = spawn(s.argv, env);
    if (pid < 0) return std::nullopt;
    std::optional<opening> result;
    if (const auto start_window = x.next_map(clock_type::now() + map_timeout, pid)) {
        std::this_thread::sleep_for(300ms);  // let it paint and settle
        x.focus(*start_window);
        x.drain();
        const double cpu_before = cpu_ms(pid);
        const auto clicked = clock_type::now();
        x.click(*start_window, powers_button.cx(), powers_button.cy());
        clock_type::time_point mapped_at;
        if (const auto form1 = x.next_map(clicked + 10s, pid, &mapped_at)) {
            result = opening{ms_between(clicked, mapped_at), std::nullopt, cpu_ms(pid) - cpu_before, 0};
            if (const auto painted = first_paint(x, *form1, powers_background, pid, mapped_at + 900ms)) {
                result->paint_ms = ms_between(clicked, painted->when);
                result->paint_cpu_ms = painted->cpu_ms - cpu_before;
            }
        }
    }
    stop_group(pid);
    return result;
}

// ---- figures -------------------------------------------------------------

// A name padded to a width in characters, not bytes (UTF-8).
std::string padded(const std::string& name, std::size_t width) {
    std::size_t chars = 0;
    for (const unsigned char c : name) chars += (c & 0xC0) != 0x80;
    return name + std::string(width > chars ? width - chars : 0, ' ');
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

long median(std::vector<long> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The paint and processor-time columns of a row of the table, and its end.
void print_paint(std::FILE* tsv, const tally& t) {
    if (t.paint_ms.empty())
        std::fprintf(tsv, "\t\t\t");
    else
        std::fprintf(tsv, "\t%.2f\t%.2f\t%.2f", median(t.paint_ms),
                     *std::min_element(t.paint_ms.begin(), t.paint_ms.end()),
                     *std::max_element(t.paint_ms.begin(), t.paint_ms.end()));
    std::fprintf(tsv, t.cpu_ms.empty() ? "\t" : "\t%.2f", t.cpu_ms.empty() ? 0.0 : median(t.cpu_ms));
    std::fprintf(tsv, t.paint_cpu_ms.empty() ? "\t\n" : "\t%.2f\n",
                 t.paint_cpu_ms.empty() ? 0.0 : median(t.paint_cpu_ms));
}

std::vector<std::string> child_environment(const servers& srv, const std::string& home) {
    std::vector<std::string> env;
    // Only what a desktop session would give; nothing names a desktop, so
    // every toolkit picks its generic defaults. The locale is pinned rather
    // than inherited, so that every run of the benchmark starts its programs
    // alike, as a Russian user would.
    for (const char* keep : {"PATH", "TZ"}) {
        if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
    }
    if (!std::getenv("PATH")) env.emplace_back("PATH=/usr/local/bin:/usr/bin:/bin");
    env.emplace_back("LANG=ru_RU.UTF-8");
    env.push_back("HOME=" + home);
    env.push_back("XDG_RUNTIME_DIR=" + home + "/run");
    env.push_back("DISPLAY=" + srv.display);
    if (!srv.bus_address.empty()) env.push_back("DBUS_SESSION_BUS_ADDRESS=" + srv.bus_address);
    return env;
}

// ---- instructions under callgrind --------------------------------------

// Processor time moves with the machine and its load; the instructions a
// program executes do not. Each program runs under callgrind with a
// preloaded hook that dumps the count at its first paint, at each press and
// at each new window's map and first paint (instruction_marks.cpp), so each
// dump holds what happened since the one before.
std::string callgrind_hook;  // the hook's path; empty: not measured
int callgrind_runs = 0;      // each run's dumps get a prefix of their own

struct dump {
    std::string mark;
    long long instructions;
};

// The dumps a run has written so far, in order; a dump still being written
// is left for the next look.
std::vector<dump> read_dumps(const std::string& prefix) {
    std::vector<dump> out;
    for (int n = 1;; ++n) {
        std::ifstream in(prefix + "." + std::to_string(n));
        if (!in) break;
        dump d{"", -1};
        for (std::string line; std::getline(in, line);) {
            const std::string trigger = "desc: Trigger: Client Request: ";
            if (line.compare(0, trigger.size(), trigger) == 0) d.mark = line.substr(trigger.size());
            if (line.compare(0, 8, "totals: ") == 0) d.instructions = std::atoll(line.c_str() + 8);
        }
        if (d.instructions < 0) break;
        out.push_back(d);
    }
    return out;
}

// Waits until a run has written a dump of that mark after the first `after`.
std::optional<std::vector<dump>> wait_for_mark(const std::string& prefix, std::size_t after, const std::string& mark,
                                               pid_t pid) {
    const auto deadline = clock_type::now() + 180s;
    while (clock_type::now() < deadline && alive(pid)) {
        std::vector<dump> d = read_dumps(prefix);
        for (std::size_t i = after; i < d.size(); ++i)
            if (d[i].mark == mark) return d;
        std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
}

// Waits until the program has used no processor time for a while: the work
// it does of itself after its first paint is over.
void wait_quiet(pid_t pid) {
    const auto deadline = clock_type::now() + 120s;
    double last = cpu_ms(pid);
    auto since = clock_type::now();
    while (clock_type::now() < deadline && alive(pid)) {
        std::this_thread::sleep_for(50ms);
        const double now_ms = cpu_ms(pid);
        if (now_ms - last > 1.0) {
            last = now_ms;
            since = clock_type::now();
        } else if (clock_type::now() - since >= 1s) {
            return;
        }
    }
}

// The instructions from the last press before the first map after `after`
// to that map, and to the window's first paint.
std::optional<std::pair<long long, long long>> opening_of(const std::vector<dump>& d, std::size_t after) {
    for (std::size_t i = after; i + 1 < d.size(); ++i)
        if (d[i].mark == "map" && d[i + 1].mark == "painted" && i > after && d[i - 1].mark == "press")
            return std::pair{d[i].instructions, d[i].instructions + d[i + 1].instructions};
    return std::nullopt;
}

struct instruction_figures {
    std::map<std::string, long long> count;  // by what was measured
};

// One run under callgrind; `drive` clicks and types once the program has
// painted and gone quiet, given the dumps' file prefix and the pid.
template <class Drive>
void under_callgrind(x_connection& x, const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     const std::string& dir, const std::string& name, Drive drive) {
    const std::string prefix = dir + "/callgrind." + std::to_string(++callgrind_runs);
    std::vector<std::string> cmd = {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + prefix, "--dump-instr=no",
                                    "--dump-line=no"};
    cmd.insert(cmd.end(), argv.begin(), argv.end());
    std::vector<std::string> e = env;
    e.push_back("LD_PRELOAD=" + callgrind_hook);
    x.drain();
    const pid_t pid = spawn(cmd, e);
    if (pid < 0) fail("cannot start valgrind (package valgrind)");
    const auto window = x.next_map(clock_type::now() + 180s, pid);
    const auto painted = window ? wait_for_mark(prefix, 0, "first-paint", pid) : std::nullopt;
    if (!painted) {
        std::fprintf(stderr, "  %s: no first paint under callgrind\n", name.c_str());
    } else {
        drive(*window, prefix, pid);
    }
    stop_group(pid);
}

std::map<std::string, long long> count_instructions(const std::vector<subject>& subjects, const std::string& floor) {
    using namespace kvamel::model;
    char home_template[] = "/tmp/kvamel-bench-home.XXXXXX";
    if (!mkdtemp(home_template)) fail("cannot make a home directory");
    const std::string home = home_template;
    for (const char* dir : {"/run", "/.config", "/.cache", "/.local/share"})
        std::filesystem::create_directories(home + dir);
    std::filesystem::permissions(home + "/run", std::filesystem::perms::owner_all);
    char dumps_template[] = "/tmp/kvamel-bench-callgrind.XXXXXX";
    if (!mkdtemp(dumps_template)) fail("cannot make a directory for the dumps");
    const std::string dumps = dumps_template;
    std::fprintf(stderr, "  dumps in %s\n", dumps.c_str());

    std::map<std::string, long long> out;
    {
        servers srv;
        start_xvfb(srv);
        std::vector<std::string> env = child_environment(srv, home);
        start_bus(srv, env);
        env = child_environment(srv, home);
        x_connection x(srv.display);
        const subject& kvamel = subjects.front();
        const subject* text_floor = nullptr;
        for (const subject& s : subjects)
            if (s.name == floor) text_floor = &s;
        if (!text_floor) fail("no program named " + floor);

        under_callgrind(x, text_floor->argv, env, dumps, floor, [&](xcb_window_t, const std::string& prefix, pid_t) {
            out["floor first paint"] = read_dumps(prefix).front().instructions;
        });

        // The powers window's first opening, then the working of a result.
        under_callgrind(x, kvamel.argv, env, dumps, kvamel.name,
                        [&](xcb_window_t w, const std::string& prefix, pid_t pid) {
                            out["first paint"] = read_dumps(prefix).front().instructions;
                            wait_quiet(pid);
                            x.focus(w);
                            std::size_t seen = read_dumps(prefix).size();
                            const pixel_box button = box_of(start_layout(), "Комманда1");
                            x.click(w, button.cx(), button.cy());
                            const auto form1 = x.next_map(clock_type::now() + 180s, pid);
                            auto d = wait_for_mark(prefix, seen, "painted", pid);
                            if (!form1 || !d) return;
                            if (const auto o = opening_of(*d, seen)) {
                                out["powers map"] = o->first;
                                out["powers paint"] = o->second;
                            }
                            wait_quiet(pid);
                            x.focus(*form1);
                            const pixel_box field = box_of(powers_layout(), "s");
                            const pixel_box solve = box_of(powers_layout(), "Комманда1");
                            x.click(*form1, field.cx(), field.cy());
                            x.type("7");
                            x.click(*form1, solve.cx(), solve.cy());
                            wait_quiet(pid);
                            seen = read_dumps(prefix).size();
                            x.control_shift('h');
                            d = wait_for_mark(prefix, seen, "painted", pid);
                            if (!d) return;
                            if (const auto o = opening_of(*d, seen)) {
                                out["working map"] = o->first;
                                out["working paint"] = o->second;
                            }
                        });

        under_callgrind(x, kvamel.argv, env, dumps, kvamel.name,
                        [&](xcb_window_t w, const std::string& prefix, pid_t pid) {
                            out["first paint, again"] = read_dumps(prefix).front().instructions;
                            wait_quiet(pid);
                            x.focus(w);
                            const std::size_t seen = read_dumps(prefix).size();
                            const pixel_box button = box_of(start_layout(), "Комманда2");
                            x.click(w, button.cx(), button.cy());
                            if (const auto d = wait_for_mark(prefix, seen, "painted", pid))
                                if (const auto o = opening_of(*d, seen)) {
                                    out["progressions map"] = o->first;
                                    out["progressions paint"] = o->second;
                                }
                        });
    }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    if (!std::getenv("KVAMEL_BENCH_KEEP_DUMPS")) std::filesystem::remove_all(dumps, ec);
    return out;
}

struct repetition {
    std::vector<tally> runs;              // by subject
    tally opening;                        // the first program's powers window: from the click
    std::optional<memory> three_windows;  // the first program with all its windows open
    std::string why_not;                  // why three_windows is empty
};

// One whole measurement: a new server, bus and home; a warm-up round, then
// `rounds` rounds in which every program starts once, each round beginning
// one program later, so that no program always follows the same one.
repetition measure(std::vector<subject>& subjects, int rounds, const std::optional<std::pair<int, int>>& opening_at) {
    char home_template[] = "/tmp/kvamel-bench-home.XXXXXX";
    if (!mkdtemp(home_template)) fail("cannot make a home directory");
    const std::string home = home_template;
    for (const char* dir : {"/run", "/.config", "/.cache", "/.local/share"})
        std::filesystem::create_directories(home + dir);
    std::filesystem::permissions(home + "/run", std::filesystem::perms::owner_all);

    repetition rep;
    rep.runs.resize(subjects.size());
    {
        servers srv;
        start_xvfb(srv);
        std::vector<std::string> env = child_environment(srv, home);
        start_bus(srv, env);
        env = child_environment(srv, home);
        x_connection x(srv.display);
        std::fprintf(stderr, "  Xvfb on %s, session bus %s\n", srv.display.c_str(),
                     srv.bus_address.empty() ? "absent" : "present");

        const std::size_t n = subjects.size();
        for (int round = 0; round <= rounds; ++round) {
            for (std::size_t k = 0; k < n; ++k) {
                const std::size_t i = (k + static_cast<std::size_t>(round)) % n;
                subject& s = subjects[i];
                if (s.missing || s.failures >= give_up_after) continue;
                const run_result r = run_once(x, s, env);
                if (!r.ms) {
                    ++s.failures;
                    ++rep.runs[i].failures;
                    continue;
                }
                if (round == 0) continue;  // warm-up: caches, first-run files
                rep.runs[i].ms.push_back(*r.ms);
                rep.runs[i].cpu_ms.push_back(r.cpu_ms);
                if (r.paint_ms) {
                    rep.runs[i].paint_ms.push_back(*r.paint_ms);
                    rep.runs[i].paint_cpu_ms.push_back(r.paint_cpu_ms);
                }
                rep.runs[i].rss_kb.push_back(r.mem.rss_kb);
                rep.runs[i].private_kb.push_back(r.mem.private_kb);
            }
            // The opening of the powers window takes its turn after the programs.
            if (opening_at) {
                const std::optional<opening> o = first_opening(x, subjects.front(), env, *opening_at);
                if (!o)
                    ++rep.opening.failures;
                else if (round > 0) {
                    rep.opening.ms.push_back(o->map_ms);
                    rep.opening.cpu_ms.push_back(o->cpu_ms);
                    if (o->paint_ms) {
                        rep.opening.paint_ms.push_back(*o->paint_ms);
                        rep.opening.paint_cpu_ms.push_back(o->paint_cpu_ms);
                    }
                }
            }
            std::fprintf(stderr, round == 0 ? "  warm-up done\n" : "  round %d done\n", round);
        }
        rep.three_windows = three_windows(x, subjects.front(), env, rep.why_not);
    }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return rep;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    int repetitions = 3;
    std::string tsv_path;
    std::string floor_name;
    std::vector<std::string> sized{};
    std::vector<std::string> painted{};
    bool time_opening = false;
    std::vector<subject> subjects;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--repetitions" && i + 1 < argc) {
            repetitions = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--tsv" && i + 1 < argc) {
            tsv_path = argv[++i];
        } else if (a == "--log" && i + 1 < argc) {
            output_log = argv[++i];
        } else if (a == "--smaps" && i + 1 < argc) {
            smaps_copy = argv[++i];
        } else if (a == "--floor" && i + 1 < argc) {
            floor_name = argv[++i];
            sized.push_back(floor_name);
        } else if (a == "--sized" && i + 1 < argc) {
            sized.emplace_back(argv[++i]);
        } else if (a == "--paint" && i + 1 < argc) {
            painted.emplace_back(argv[++i]);
        } else if (a == "--opening") {
            time_opening = true;
        } else if (a == "--instructions" && i + 1 < argc) {
            callgrind_hook = argv[++i];
        } else if (auto eq = a.find('='); eq != std::string::npos && eq > 0) {
            subject s;
            s.name = a.substr(0, eq);
            s.argv = split_words(a.substr(eq + 1));
            if (s.argv.empty()) fail("no command for " + s.name);
            s.missing = !on_path(s.argv[0]);
            subjects.push_back(std::move(s));
        } else {
            fail("usage: kvamel-bench-startup [--runs N] [--repetitions N] [--floor NAME] [--sized NAME]... [--paint "
                 "NAME]... "
                 "[--opening] [--tsv FILE] [--log FILE] [--smaps FILE] NAME=COMMAND...");
        }
    }
    if (subjects.empty() || subjects.front().missing)
        fail("the first program (the one driven through its windows) must exist");
    std::size_t floor = subjects.size();
    for (std::size_t i = 0; i < subjects.size(); ++i)
        if (subjects[i].name == floor_name) floor = i;
    if (!floor_name.empty() && (floor == subjects.size() || subjects[floor].missing))
        fail("the floor " + floor_name + " is not among the programs, or does not exist");
    // The floors' windows have the size of Квамель's start window.
    // Their first paint is timed where the start window shows only its
    // background; the text floor's label and button stand where the start
    // window's do.
    const auto& start = kvamel::model::start_layout();
    const std::pair<int, int> start_background = background_point(start);
    subjects.front().background = start_background;
    for (subject& s : subjects) {
        if (std::find(painted.begin(), painted.end(), s.name) != painted.end()) s.background = start_background;
        if (std::find(sized.begin(), sized.end(), s.name) == sized.end()) continue;
        s.argv.push_back(std::to_string(kvamel::model::to_pixels(start.width)));
        s.argv.push_back(std::to_string(kvamel::model::to_pixels(start.height)));
        s.background = start_background;
    }
    std::optional<std::pair<int, int>> opening_at;
    if (time_opening) opening_at = background_point(kvamel::model::powers_layout());

    signal(SIGPIPE, SIG_IGN);
    signal(SIGINT, on_signal);
    signal(SIGTERM, on_signal);
    signal(SIGHUP, on_signal);

    if (!callgrind_hook.empty()) {
        // Instructions instead of times: the first program against the floor
        // named by --floor, each repetition on a new server.
        std::FILE* out = tsv_path.empty() ? stdout : std::fopen(tsv_path.c_str(), "w");
        if (!out) fail("cannot write " + tsv_path);
        std::fprintf(out, "repetition\tmeasured\tinstructions\n");
        for (int r = 1; r <= repetitions; ++r) {
            std::fprintf(stderr, "repetition %d of %d under callgrind\n", r, repetitions);
            for (const auto& [what, n] : count_instructions(subjects, floor_name)) {
                std::fprintf(out, "%d\t%s\t%lld\n", r, what.c_str(), n);
                std::fprintf(stderr, "  %-22s %12lld\n", what.c_str(), n);
            }
            std::fflush(out);
        }
        if (out != stdout) std::fclose(out);
        return 0;
    }

    std::vector<repetition> reps;
    for (int r = 1; r <= repetitions; ++r) {
        std::fprintf(stderr, "repetition %d of %d: %d runs of each program after one warm-up\n", r, repetitions, runs);
        reps.push_back(measure(subjects, runs, opening_at));
    }

    std::FILE* tsv = tsv_path.empty() ? nullptr : std::fopen(tsv_path.c_str(), "w");
    if (!tsv_path.empty() && !tsv) fail("cannot write " + tsv_path);
    if (tsv)
        std::fprintf(tsv, "repetition\tprogram\tmedian_ms\tmin_ms\tmax_ms\trss_kb\tprivate_kb\truns\tfailures"
                          "\tpaint_median_ms\tpaint_min_ms\tpaint_max_ms\tcpu_ms\tpaint_cpu_ms\n");

    const auto measured = [&](const repetition& rep, std::size_t i) { return !rep.runs[i].ms.empty(); };
    std::vector<std::string> suspects;
    char line[256];
    double quietest_floor = 0;
    for (const repetition& rep : reps)
        if (floor < subjects.size() && measured(rep, floor)) {
            const double ms = median(rep.runs[floor].ms);
            if (quietest_floor == 0 || ms < quietest_floor) quietest_floor = ms;
        }
    for (std::size_t r = 0; r < reps.size(); ++r) {
        const repetition& rep = reps[r];
        const double floor_ms = floor < subjects.size() && measured(rep, floor) ? median(rep.runs[floor].ms) : 0;
        std::printf("\nrepetition %zu\n%-18s %9s %9s %9s %8s %10s %10s %9s %9s %9s\n", r + 1, "program", "median",
                    "min", "max", "/ floor", "RSS MB", "private MB", "paint", "CPU", "paint CPU");
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            const subject& s = subjects[i];
            const tally& t = rep.runs[i];
            if (s.missing || t.ms.empty()) {
                std::printf("%s %s\n", padded(s.name, 18).c_str(), s.missing ? "not installed" : "no window mapped");
                if (tsv) std::fprintf(tsv, "%zu\t%s\t\t\t\t\t\t0\t%d\t\t\t\t\t\n", r + 1, s.name.c_str(), t.failures);
                continue;
            }
            const double med = median(t.ms);
            const double lo = *std::min_element(t.ms.begin(), t.ms.end());
            const double hi = *std::max_element(t.ms.begin(), t.ms.end());
            const long rss = median(t.rss_kb);
            const long own = median(t.private_kb);
            char paint[16] = "-";
            char paint_cpu[16] = "-";
            if (!t.paint_ms.empty()) {
                std::snprintf(paint, sizeof paint, "%.1f", median(t.paint_ms));
                std::snprintf(paint_cpu, sizeof paint_cpu, "%.1f", median(t.paint_cpu_ms));
            }
            std::printf("%s %9.1f %9.1f %9.1f %8.2f %10.1f %10.1f %9s %9.1f %9s%s\n", padded(s.name, 18).c_str(), med,
                        lo, hi, floor_ms > 0 ? med / floor_ms : 0.0, rss / 1024.0, own / 1024.0, paint,
                        median(t.cpu_ms), paint_cpu, t.failures ? "  (some runs mapped no window)" : "");
            if (tsv) {
                std::fprintf(tsv, "%zu\t%s\t%.2f\t%.2f\t%.2f\t%ld\t%ld\t%zu\t%d", r + 1, s.name.c_str(), med, lo, hi,
                             rss, own, t.ms.size(), t.failures);
                print_paint(tsv, t);
            }
            // A floor no faster than a real program measured something else:
            // a loaded machine, a server busy with its fonts.
            if (floor_ms > 0 && i != floor && med <= floor_ms) {
                std::snprintf(line, sizeof line, "repetition %zu: the floor (%.1f ms) is not faster than %s (%.1f ms)",
                              r + 1, floor_ms, s.name.c_str(), med);
                suspects.emplace_back(line);
            }
        }
        // The floor does the same small work every time: half as slow again
        // as in the quietest repetition, the machine was busy with other work.
        if (floor_ms > 0 && floor_ms >= 1.5 * quietest_floor) {
            std::snprintf(line, sizeof line,
                          "repetition %zu: the floor took %.1f ms, %.1f x its %.1f ms in the quietest repetition",
                          r + 1, floor_ms, floor_ms / quietest_floor, quietest_floor);
            suspects.emplace_back(line);
        }
        if (floor < subjects.size() && floor_ms == 0) {
            std::snprintf(line, sizeof line, "repetition %zu: the floor mapped no window", r + 1);
            suspects.emplace_back(line);
        }
        const std::string& first = subjects.front().name;
        if (opening_at) {
            const tally& t = rep.opening;
            if (t.ms.empty()) {
                std::printf("%s, the powers window's first opening: not measured\n", first.c_str());
                if (tsv)
                    std::fprintf(tsv, "%zu\t%s (powers window)\t\t\t\t\t\t0\t%d\t\t\t\t\t\n", r + 1, first.c_str(),
                                 t.failures);
            } else {
                std::printf("%s, the powers window's first opening from the click: map %.2f ms (%.2f - %.2f), "
                            "paint %.2f ms; processor time to the map %.2f ms, to the paint %.2f ms\n",
                            first.c_str(), median(t.ms), *std::min_element(t.ms.begin(), t.ms.end()),
                            *std::max_element(t.ms.begin(), t.ms.end()), t.paint_ms.empty() ? 0.0 : median(t.paint_ms),
                            median(t.cpu_ms), t.paint_cpu_ms.empty() ? 0.0 : median(t.paint_cpu_ms));
                if (tsv) {
                    std::fprintf(tsv, "%zu\t%s (powers window)\t%.2f\t%.2f\t%.2f\t\t\t%zu\t%d", r + 1, first.c_str(),
                                 median(t.ms), *std::min_element(t.ms.begin(), t.ms.end()),
                                 *std::max_element(t.ms.begin(), t.ms.end()), t.ms.size(), t.failures);
                    print_paint(tsv, t);
                }
            }
        }
        if (rep.three_windows) {
            std::printf("%s, all three windows open, one calculation in each: RSS %.1f MB, private %.1f MB\n",
                        first.c_str(), rep.three_windows->rss_kb / 1024.0, rep.three_windows->private_kb / 1024.0);
            if (tsv)
                std::fprintf(tsv, "%zu\t%s (three windows)\t\t\t\t%ld\t%ld\t1\t0\t\t\t\t\t\n", r + 1, first.c_str(),
                             rep.three_windows->rss_kb, rep.three_windows->private_kb);
        } else {
            std::printf("%s, all three windows open: not measured (%s)\n", first.c_str(), rep.why_not.c_str());
            if (tsv) std::fprintf(tsv, "%zu\t%s (three windows)\t\t\t\t\t\t0\t1\t\t\t\t\t\n", r + 1, first.c_str());
        }
    }
    if (tsv) std::fclose(tsv);

    // The spread: how far apart the medians of the repetitions lie.
    std::printf("\nmedian to first window in each repetition, ms\n%s", padded("program", 18).c_str());
    for (std::size_t r = 0; r < reps.size(); ++r) std::printf(" %8s%zu", "rep ", r + 1);
    std::printf("   spread\n");
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        std::vector<double> meds;
        std::printf("%s", padded(subjects[i].name, 18).c_str());
        for (const repetition& rep : reps) {
            if (measured(rep, i)) {
                meds.push_back(median(rep.runs[i].ms));
                std::printf(" %9.1f", meds.back());
            } else {
                std::printf(" %9s", "-");
            }
        }
        if (meds.size() > 1) {
            const auto [lo, hi] = std::minmax_element(meds.begin(), meds.end());
            std::printf("   %.1f ms (%.0f %%)", *hi - *lo, 100 * (*hi - *lo) / *lo);
        }
        std::printf("\n");
    }
    for (const std::string& s : suspects) std::printf("SUSPECT %s\n", s.c_str());
    return 0;
}
