/*
 * Keeps a table of 0/1 release codes in one flat array, fills it from the input and prints it. The
 * constructor fixes the table size, and reading clamps its line and code counts to that size
 * instead of growing the table.
 */
#include "sections/RlseGrup.h"

#include <algorithm>
#include <iomanip>
#include <iostream>

#include "base/ErrorExit.h"
#include "base/Reader.h"

cRlseGrup::cRlseGrup(int32_t iRlseGrup, int32_t nRlses, int32_t nRlseFlags)
    : iRlseGrup(iRlseGrup),
      nRlses(nRlses),
      nRlseFlags(nRlseFlags),
      fCodeUsed(static_cast<std::size_t>(nRlseFlags), 0),
      RlseCode(static_cast<std::size_t>(nRlses) * static_cast<std::size_t>(nRlseFlags), 0)
{
}

void cRlseGrup::ReadRlse(cReader& rd, int32_t nLines, int32_t nFlags)
{
  bool fError = false;
  nFlags = std::min(nFlags, nRlseFlags);
  for (int32_t l = 0; l < std::min(nLines, nRlses); ++l) {
    int32_t r = rd.Int("the release number");
    if (r < 1 || r > nRlses) {
      std::cout << "ERROR, release number [" << r << "] outside range.\n";
      fError = true;
      // The last row stands in for a bad number so that the codes on this line are still consumed
      // and the later lines can be checked; the run ends before the altered row is listed.
      r = nRlses;
    }
    uint8_t* row = Row(r - 1);
    // Codes only accumulate: a later line for the same release adds codes.
    for (int32_t k = 0; k < nFlags; ++k)
      if (rd.Int("a release code") != 0) row[k] = 1;
  }
  if (fError) ErrorExit(ExitCode::InputData);
  ListRlse(std::cout);
}

void cRlseGrup::ListRlse(std::ostream& os) const
{
  os << ">------------------------------------- Group " << iRlseGrup + 1 << " [ " << nRlses << " ]\n";
  os << " Rlse  ";
  // Labels are four characters wide up to r99, which matches the setw(4) of the codes below.
  for (int32_t k = 1; k <= nRlseFlags; ++k) os << (k <= 9 ? "  r" : " r") << k;
  os << '\n';
  for (int32_t r = 0; r < nRlses; ++r) {
    os << std::setw(5) << r + 1 << "  ";
    const uint8_t* row = Row(r);
    for (int32_t k = 0; k < nRlseFlags; ++k) os << std::setw(4) << static_cast<int>(row[k]);
    os << '\n';
  }
  os << '\n';
}
