/*
 * Maps line numbers of the copied input back to the source file, storing a pair only where the
 * offset between the two numberings changes. Start empties the map, each Keep extends it by one
 * line, and DatLine finds the pair by bisection.
 */
#include "base/InputLines.h"

#include <algorithm>
#include <iostream>

cInputLines InputLines;

void cInputLines::Start(const std::string& datName)
{
  DatName = datName;
  nIinLines = 0;
  Runs.clear();
}

void cInputLines::Keep(int64_t nDatLine)
{
  ++nIinLines;
  if (Runs.empty() || nDatLine - Runs.back().second != nIinLines - Runs.back().first)
    Runs.emplace_back(nIinLines, nDatLine);
}

int64_t cInputLines::DatLine(int64_t nIinLine) const
{
  if (Runs.empty()) return nIinLine;
  nIinLine = std::clamp<int64_t>(nIinLine, 1, std::max<int64_t>(nIinLines, 1));
  // The last run that starts at or before the line.
  auto it = std::upper_bound(Runs.begin(), Runs.end(), nIinLine,
                             [](int64_t n, const std::pair<int64_t, int64_t>& r) { return n < r.first; });
  if (it == Runs.begin()) return nIinLine;
  --it;
  return it->second + (nIinLine - it->first);
}

std::string Ordinal(int64_t n)
{
  const int64_t tens = n % 100, ones = n % 10;
  const char* suffix = "th";
  if (tens < 11 || tens > 13) suffix = ones == 1 ? "st" : ones == 2 ? "nd" : ones == 3 ? "rd" : "th";
  return std::to_string(n) + suffix;
}

std::string Counted(int64_t n, std::string_view noun)
{
  return std::to_string(n) + " " + std::string(noun) + (n == 1 ? "" : "s");
}

void cInputLines::NoteDat(int64_t nDatLine, std::string_view text) const
{
  if (!Active()) return;
  std::cerr << DatName << ':' << nDatLine << ": " << text << std::endl;
}
