#pragma once
// Allocation of the tables whose sizes come from the input file.
//
// The counts of a model are bounded only where its tables would no longer
// fit signed 32-bit indices; beyond that the memory of the machine is the
// limit. AllocTabl sizes one table; when the memory cannot be had it writes
// "ERROR: not enough memory for <what> (<bytes> bytes)." and ends the run
// with code 5000 (never an abort). The size is computed in 64 bits before
// anything is allocated.
//
// A build may set VOREL_TABL_BUDGET (bytes) to bound the sum of all tables,
// as on a machine with that much memory; the fuzzing build does, so that no
// input can make it take the memory of a shared machine.
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

// Writes the message above and ends the run with code 5000.
[[noreturn]] void NoMemory(std::string_view what, uint64_t nBytes);
// The same for an allocation whose size is not known (the entry point's
// last resort): "ERROR: not enough memory for the tables of this model."
[[noreturn]] void NoMemoryForModel();

// Claims nItems * nItemBytes bytes of the budget for <what>; refuses with
// NoMemory when the budget (if any) is exceeded. Returns the bytes.
uint64_t ClaimTablBytes(std::string_view what, uint64_t nItems, uint64_t nItemBytes);

// Runs alloc(), which allocates nItems items of nItemBytes bytes for <what>,
// with the size claimed first and a failure reported as above.
template <class F>
void AllocTablBy(std::string_view what, uint64_t nItems, uint64_t nItemBytes, F&& alloc)
{
  const uint64_t nBytes = ClaimTablBytes(what, nItems, nItemBytes);
  try {
    alloc();
  } catch (const std::bad_alloc&) {
    NoMemory(what, nBytes);
  } catch (const std::length_error&) {
    NoMemory(what, nBytes);
  }
}

// v.assign(n, value), with the failure reported as above.
template <class T>
void AllocTabl(std::vector<T>& v, uint64_t n, const T& value, std::string_view what)
{
  AllocTablBy(what, n, sizeof(T), [&] { v.assign(static_cast<std::size_t>(n), value); });
}
