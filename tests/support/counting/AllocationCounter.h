#pragma once
// A program that links AllocationCounter.cpp replaces the global operator new with one that counts
// its calls, so tests and benchmarks can tell what a frame allocates.
#include <cstddef>

namespace barnlark {

// Calls of the global operator new (plain, array and nothrow) in this program so far.
std::size_t AllocationCount();

} // namespace barnlark
