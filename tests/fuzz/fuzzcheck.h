#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property of a parser: said on standard error and ended like a
// crash, so the fuzzer keeps the input that showed it.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);               \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
