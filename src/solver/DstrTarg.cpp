/*
 * Gathers one rank's matrix terms as an unmerged list, then turns it into sorted, summed entries.
 * TakesNextElem picks the elements this rank adds, and AddElemMatx and AddTerm append their terms
 * to Trms. Entries empties that list, so NonFiniteColm has to run before it to see them.
 */
#include "solver/DstrTarg.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/ParlRun.h"

cDstrTarg::cDstrTarg(int32_t nEquations, const int32_t* Heights, double* LoadVecs, int64_t nElemsTotl, int32_t iRank,
                     int32_t nRanks)
    : nEq(nEquations), H(Heights), F(LoadVecs)
{
  // Each block ends where the next begins: 10 elements on 3 ranks are cut at 0, 3, 6 and 10.
  iElemFrst = nElemsTotl * iRank / nRanks;
  iElemLast = nElemsTotl * (iRank + 1) / nRanks;
}

bool cDstrTarg::TakesNextElem()
{
  // Refused elements count too, so every rank must ask for every element in the same order.
  const int64_t k = iElemNext++;
  return k >= iElemFrst && k < iElemLast;
}

void cDstrTarg::AddElemMatx(const double* ke, const int32_t* LM, int32_t n)
{
  ForElemTerms(ke, LM, n, [this](int32_t r, int32_t c, double v) { Trms.Add(r, c, v); });
}

void cDstrTarg::AddTerm(int32_t e, int32_t f, double v) { Trms.Add(std::min(e, f), std::max(e, f), v); }

bool cDstrTarg::HoldsTerm(int32_t e, int32_t f) const
{
  const int32_t mx = std::max(e, f), mn = std::min(e, f);
  // Heights exclude the diagonal: a height of 2 at equation 5 admits rows 3 to 5.
  return mx - mn <= H[mx - 1];
}

int32_t cDstrTarg::NonFiniteColm() const
{
  int32_t c = std::numeric_limits<int32_t>::max();
  for (std::size_t k = 0; k < Trms.Vals.size(); ++k)
    if (!std::isfinite(Trms.Vals[k])) c = std::min(c, Trms.Cols[k]);
  c = ParlMin(c);
  return c == std::numeric_limits<int32_t>::max() ? 0 : c;
}

tDstrEntries cDstrTarg::Entries()
{
  // Counting sort by column, keeping the order of arrival within a column;
  // then each column's entries by row (stable) and summed by place.
  const std::size_t nTrms = Trms.Vals.size();
  // Columns 2, 1, 2 with nEq = 2 give the starts 0, 1, 3.
  std::vector<int64_t> frst(static_cast<std::size_t>(nEq) + 1, 0);
  for (int32_t c : Trms.Cols) ++frst[static_cast<std::size_t>(c)];
  for (std::size_t c = 1; c < frst.size(); ++c) frst[c] += frst[c - 1];
  std::vector<int64_t> order(nTrms);
  {
    std::vector<int64_t> next(frst.begin(), frst.end() - 1);
    for (std::size_t k = 0; k < nTrms; ++k) order[static_cast<std::size_t>(next[Trms.Cols[k] - 1]++)] = static_cast<int64_t>(k);
  }
  tDstrEntries out;
  for (int32_t c = 0; c < nEq; ++c) {
    const auto b = order.begin() + frst[c], e = order.begin() + frst[c + 1];
    std::stable_sort(b, e, [&](int64_t x, int64_t y) { return Trms.Rows[x] < Trms.Rows[y]; });
    for (auto p = b; p != e; ++p) {
      const int32_t r = Trms.Rows[static_cast<std::size_t>(*p)];
      const double v = Trms.Vals[static_cast<std::size_t>(*p)];
      // The test against b keeps equal rows of neighbouring columns apart.
      if (p != b && r == out.Rows.back())
        out.Vals.back() += v;
      else
        out.Add(r, c + 1, v);
    }
  }
  Trms = tDstrEntries{};
  return out;
}
