#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property: say which, then abort so that libFuzzer keeps the input.
#define KVAMEL_CHECK(condition, ...)                                                                                   \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: %s: ", __FILE__, __LINE__, #condition);                                       \
            std::fprintf(stderr, __VA_ARGS__);                                                                         \
            std::fputc('\n', stderr);                                                                                  \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
