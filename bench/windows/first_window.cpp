// Time from starting a Windows program to its first visible top-level
// window, for several programs taking turns:
//   kvamel-bench-first-window RUNS NAME=PROGRAM.exe...
// Prints one line per start: name, run, milliseconds. Each program is
// started once before the runs, so every run finds the same warm caches.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct program {
    std::wstring name;
    std::wstring path;
};

// Carries the wanted process id into the EnumWindows callback and the answer back out, since the
// callback gets a single LPARAM.
struct search {
    DWORD process;
    bool found;
};

bool has_visible_window(DWORD process) {
    search s{process, false};
    EnumWindows(
        [](HWND window, LPARAM data) CALLBACK -> BOOL {
            auto* s = reinterpret_cast<search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // An owned window, such as a dialog belonging to another window, does not count.
            if (owner == s->process && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr) {
                s->found = true;
                // FALSE ends the enumeration at the first match.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// Milliseconds to the first window, or a negative number if none came.
double start_once(const program& p) {
    LARGE_INTEGER frequency, begin, now;
    QueryPerformanceFrequency(&frequency);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Quoted so that a path with spaces stays one argument; CreateProcessW may write to this
    // buffer, so it must be a modifiable string.
    std::wstring command = L"\"" + p.path + L"\"";
    QueryPerformanceCounter(&begin);
    if (!CreateProcessW(p.path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -1;
    double elapsed = -1;
    for (;;) {
        // The clock is read before the windows are searched, so the search that finds the window
        // is not counted in its time.
        QueryPerformanceCounter(&now);
        // At a frequency of 10000000, a difference of 1234567 ticks gives 123.4567 ms.
        const double ms =
            1000.0 * static_cast<double>(now.QuadPart - begin.QuadPart) / static_cast<double>(frequency.QuadPart);
        if (has_visible_window(process.dwProcessId)) {
            elapsed = ms;
            break;
        }
        // Gives up after 20 seconds or once the process has exited; the zero timeout only polls.
        if (ms > 20000 || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
        Sleep(1);
    }
    TerminateProcess(process.hProcess, 0);
    // Termination completes asynchronously, so wait up to 10 seconds to keep the old process from
    // overlapping the next start.
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return elapsed;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kvamel-bench-first-window RUNS NAME=PROGRAM.exe...\n");
        return 2;
    }
    const int runs = _wtoi(argv[1]);
    std::vector<program> programs;
    for (int i = 2; i < argc; ++i) {
        const std::wstring arg = argv[i];
        // Splits at the first equals sign, so a path may contain more of them.
        const auto eq = arg.find(L'=');
        if (eq == std::wstring::npos) return 2;
        programs.push_back({arg.substr(0, eq), arg.substr(eq + 1)});
    }
    for (const program& p : programs)
        if (start_once(p) < 0) {
            std::fwprintf(stderr, L"%ls shows no window\n", p.path.c_str());
            return 1;
        }
    for (int run = 1; run <= runs; ++run) {
        for (const program& p : programs) {
            const double ms = start_once(p);
            if (ms < 0) return 1;
            std::wprintf(L"%ls\t%d\t%.2f\n", p.name.c_str(), run, ms);
            // Flushed per line, so finished results survive a later failure.
            std::fflush(stdout);
        }
    }
    return 0;
}
