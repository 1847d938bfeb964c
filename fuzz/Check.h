#pragma once
// What a fuzz target asserts: a broken invariant aborts, so that libFuzzer
// keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond)                                                                                  \
    do {                                                                                                  \
        if (!(cond)) {                                                                                    \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond);             \
            std::abort();                                                                                 \
        }                                                                                                 \
    } while (0)
