/*
 * Turns the elements' equation lists into a compressed-column pattern of the upper triangle, then
 * sums element terms into it. The lists are gathered first, Build inverts them and fixes the
 * arrays once, and only then can terms be added. Adding and querying both go through the binary
 * search of Find, which relies on the sorted columns Build leaves.
 */
#include "solver/SparseMatx.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "base/ErrorExit.h"

int64_t tSparseMatx::Find(int32_t r, int32_t c) const
{
  const int64_t* b = Ai.data() + Ap[static_cast<std::size_t>(c)];
  const int64_t* e = Ai.data() + Ap[static_cast<std::size_t>(c) + 1];
  const int64_t* p = std::lower_bound(b, e, int64_t{r});
  return p != e && *p == r ? p - Ai.data() : -1;
}

// An element with no valid equation still gets its entry in Start, as an empty range.
void cSparsePatt::AddElem(const int32_t* eqs, int32_t n)
{
  for (int32_t k = 0; k < n; ++k)
    if (eqs[k] >= 1 && eqs[k] <= nEq) Eqns.push_back(eqs[k] - 1);
  Start.push_back(static_cast<int64_t>(Eqns.size()));
}

// With nEq = 3 and elements {1,3} and {3,2}, Ap becomes 0,1,2,5 and Ai 0 | 1 | 0,1,2. Call it
// once, after the last AddElem: it empties Start, including the leading 0 both rely on.
void cSparsePatt::Build(tSparseMatx& A)
{
  const std::size_t n = static_cast<std::size_t>(nEq);
  const std::size_t nElems = Start.size() - 1;
  // The elements of every equation (the transpose of the element lists).
  std::vector<int64_t> EqStart(n + 1, 0);
  for (int32_t q : Eqns) ++EqStart[static_cast<std::size_t>(q) + 1];
  for (std::size_t c = 0; c < n; ++c) EqStart[c + 1] += EqStart[c];
  std::vector<int32_t> EqElems(Eqns.size());
  {
    std::vector<int64_t> at(EqStart.begin(), EqStart.end() - 1);
    for (std::size_t e = 0; e < nElems; ++e)
      for (int64_t k = Start[e]; k < Start[e + 1]; ++k)
        EqElems[static_cast<std::size_t>(at[static_cast<std::size_t>(Eqns[static_cast<std::size_t>(k)])]++)] =
            static_cast<int32_t>(e);
  }
  // Column c: the diagonal and every row below c of an element of c; a
  // mark per row keeps each row once. Counted first, then filled.
  std::vector<int32_t> mark(n, -1);
  // mark[r] == c means row r was already given for column c, so moving to the next column needs no
  // reset.
  auto forRows = [&](int32_t c, auto f) {
    mark[static_cast<std::size_t>(c)] = c;
    f(c);
    for (int64_t k = EqStart[static_cast<std::size_t>(c)]; k < EqStart[static_cast<std::size_t>(c) + 1]; ++k) {
      const std::size_t e = static_cast<std::size_t>(EqElems[static_cast<std::size_t>(k)]);
      for (int64_t t = Start[e]; t < Start[e + 1]; ++t) {
        const int32_t r = Eqns[static_cast<std::size_t>(t)];
        if (r < c && mark[static_cast<std::size_t>(r)] != c) {
          mark[static_cast<std::size_t>(r)] = c;
          f(r);
        }
      }
    }
  };
  A.n = nEq;
  A.Ap.assign(n + 1, 0);
  for (int32_t c = 0; c < nEq; ++c) {
    int64_t cnt = 0;
    forRows(c, [&](int32_t) { ++cnt; });
    A.Ap[static_cast<std::size_t>(c) + 1] = A.Ap[static_cast<std::size_t>(c)] + cnt;
  }
  // The counting pass left in mark[r] the last column that reached r; unreset, the filling pass
  // would skip r there.
  std::fill(mark.begin(), mark.end(), -1);
  A.Ai.assign(static_cast<std::size_t>(A.Ap[n]), 0);
  for (int32_t c = 0; c < nEq; ++c) {
    int64_t* col = A.Ai.data() + A.Ap[static_cast<std::size_t>(c)];
    int64_t k = 0;
    forRows(c, [&](int32_t r) { col[k++] = r; });
    // Rows arrive in element order with the diagonal first; sorting puts it last.
    std::sort(col, col + k);
  }
  // Swapping with an empty vector releases the memory before Ax is allocated, which clear() would
  // not.
  std::vector<int32_t>().swap(Eqns);
  std::vector<int64_t>().swap(Start);
  A.Ax.assign(static_cast<std::size_t>(A.Ap[n]), 0.0);
}

void cSparseTarg::AddElemMatx(const double* ke, const int32_t* LM, int32_t n)
{
  ForElemTerms(ke, LM, n, [this](int32_t r, int32_t c, double v) { AddTerm(r, c, v); });
}

void cSparseTarg::AddTerm(int32_t e, int32_t f, double v)
{
  // Either triangle lands in the upper one: e = 5, f = 2 gives row 1, column 4 from 0.
  const int32_t mx = e > f ? e : f, mn = e > f ? f : e;
  const int64_t k = M.Find(mn - 1, mx - 1);
  if (k < 0) {
    std::cout << "ERROR: the term of equations [" << mn << "] and [" << mx << "] lies outside the sparse pattern."
              << std::endl;
    ErrorExit(ExitCode::NotAvailable);
  }
  M.Ax[static_cast<std::size_t>(k)] += v;
}

bool cSparseTarg::HoldsTerm(int32_t e, int32_t f) const
{
  const int32_t mx = e > f ? e : f, mn = e > f ? f : e;
  return M.Find(mn - 1, mx - 1) >= 0;
}

// The result counts from 1, leaving 0 to mean that every stored value is finite.
int32_t cSparseTarg::NonFiniteColm() const
{
  for (int32_t c = 0; c < M.n; ++c)
    for (int64_t k = M.Ap[static_cast<std::size_t>(c)]; k < M.Ap[static_cast<std::size_t>(c) + 1]; ++k)
      if (!std::isfinite(M.Ax[static_cast<std::size_t>(k)])) return c + 1;
  return 0;
}
