/*
 * Keeps a running sum of the bytes claimed for tables and refuses a claim that exceeds the
 * remaining budget or the size a vector can have. The allocation templates claim first and
 * allocate afterwards; a refused claim and a failed allocation both end the run through NoMemory.
 */
#include "base/TablAlloc.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <limits>

#include "base/ErrorExit.h"

namespace {

#ifdef VOREL_TABL_BUDGET
constexpr uint64_t nBudgetBytes = VOREL_TABL_BUDGET;
#else
constexpr uint64_t nBudgetBytes = std::numeric_limits<uint64_t>::max();
#endif

// Nothing lowers this sum, so a table that is freed or assigned again still counts with its
// earlier claims.
uint64_t nClaimedBytes = 0;

}  // namespace

void NoMemory(std::string_view what, uint64_t nBytes)
{
  std::cout << "\nERROR: not enough memory for " << what << " (" << nBytes << " bytes)." << std::endl;
  ErrorExit(ExitCode::InputData);
}

void NoMemoryForModel()
{
  std::cout << "\nERROR: not enough memory for the tables of this model." << std::endl;
  ErrorExit(ExitCode::InputData);
}

uint64_t ClaimTablBytes(std::string_view what, uint64_t nItems, uint64_t nItemBytes)
{
  constexpr uint64_t nMaxm = std::numeric_limits<uint64_t>::max();
  // Dividing first detects a product beyond 64 bits without computing it. Such a size becomes the
  // largest uint64_t, which the PTRDIFF_MAX test below refuses.
  const uint64_t nBytes = nItemBytes != 0 && nItems > nMaxm / nItemBytes ? nMaxm : nItems * nItemBytes;
  // A std::vector cannot hold more than PTRDIFF_MAX bytes.
  if (nBytes > static_cast<uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()) ||
      nBytes > nBudgetBytes - std::min(nClaimedBytes, nBudgetBytes))
    NoMemory(what, nBytes);
  nClaimedBytes += nBytes;
  return nBytes;
}
