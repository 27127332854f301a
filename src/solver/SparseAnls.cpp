// The analysis of the sparse solver begun beforehand (cSparseAnls).
#include "solver/SparseSolve.h"

#ifdef VOREL_HAVE_CHOLMOD
#include <algorithm>
#include <limits>
#include <new>
#include <system_error>

#include "base/MemAvail.h"
#include "solver/CholLib.h"

namespace {

// The METIS ordering of the equations from that of groups of them:
// consecutive columns of the same pattern (the DOFs of one node) are one
// vertex of the graph METIS orders (on solids a third of the vertices and
// a ninth of the edges: on hexa 8, 30^3 the METIS analysis took 0.36 s in
// place of 0.54 s, for as many operations), and the equations of a group
// follow each other in the order. False when the library has no METIS or
// METIS fails.
bool GroupedMetisPerm(const tSparseMatx& M, std::vector<SuiteSparse_long>& Perm, cholmod_common& c)
{
  const tCholLib& lib = Chol();
  if (!lib.metis || !lib.analyze_p) return false;
  const auto n = static_cast<std::size_t>(M.n);
  // The whole symmetric pattern, each column increasing.
  std::vector<int64_t> Fp(n + 1, 0);
  for (std::size_t j = 0; j < n; ++j)
    for (int64_t q = M.Ap[j]; q < M.Ap[j + 1]; ++q) {
      const auto i = static_cast<std::size_t>(M.Ai[static_cast<std::size_t>(q)]);
      ++Fp[j + 1];
      if (i != j) ++Fp[i + 1];
    }
  for (std::size_t j = 0; j < n; ++j) Fp[j + 1] += Fp[j];
  std::vector<int32_t> Fi(static_cast<std::size_t>(Fp[n]));
  {
    std::vector<int64_t> at(Fp.begin(), Fp.end() - 1);
    for (std::size_t j = 0; j < n; ++j)
      for (int64_t q = M.Ap[j]; q < M.Ap[j + 1]; ++q) {
        const auto i = static_cast<std::size_t>(M.Ai[static_cast<std::size_t>(q)]);
        Fi[static_cast<std::size_t>(at[j]++)] = static_cast<int32_t>(i);
        if (i != j) Fi[static_cast<std::size_t>(at[i]++)] = static_cast<int32_t>(j);
      }
  }
  std::vector<int64_t> Group(n), Start;
  for (std::size_t j = 0; j < n; ++j) {
    const bool fSame = j > 0 && Fp[j + 1] - Fp[j] == Fp[j] - Fp[j - 1] &&
                       std::equal(Fi.begin() + Fp[j], Fi.begin() + Fp[j + 1], Fi.begin() + Fp[j - 1]);
    if (!fSame) Start.push_back(static_cast<int64_t>(j));
    Group[j] = static_cast<int64_t>(Start.size()) - 1;
  }
  const std::size_t nG = Start.size();
  Start.push_back(static_cast<int64_t>(n));
  // The groups' pattern, upper triangle.
  std::vector<SuiteSparse_long> Gp(1, 0), Gi;
  for (std::size_t g = 0; g < nG; ++g) {
    const auto j = static_cast<std::size_t>(Start[g]);
    for (int64_t q = Fp[j]; q < Fp[j + 1]; ++q) {
      const int64_t h = Group[static_cast<std::size_t>(Fi[static_cast<std::size_t>(q)])];
      if (h > static_cast<int64_t>(g)) break;
      if (Gi.size() == static_cast<std::size_t>(Gp.back()) || Gi.back() != h) Gi.push_back(h);
    }
    Gp.push_back(static_cast<SuiteSparse_long>(Gi.size()));
  }
  std::vector<int64_t>().swap(Fp);
  std::vector<int32_t>().swap(Fi);
  cholmod_sparse G = UpperView(nG, Gp.data(), Gi.data(), nullptr);
  std::vector<SuiteSparse_long> GPerm(nG);
  if (!lib.metis(&G, nullptr, 0, 1, GPerm.data(), &c)) return false;
  Perm.clear();
  Perm.reserve(n);
  for (const SuiteSparse_long g : GPerm)
    for (int64_t j = Start[static_cast<std::size_t>(g)]; j < Start[static_cast<std::size_t>(g) + 1]; ++j) Perm.push_back(j);
  return true;
}

// Terms per column from which METIS is begun beside AMD: the solids' 3 DOFs
// of some 27 nodes (about 40 terms above the diagonal) rather than a plane
// mesh's 10 to 20, whose AMD ordering seldom leaves METIS a try.
constexpr double nMetisSideBySide = 30.0;

}  // namespace

// On a thread of its own when fThread, else here and now.
void tOneAnls::Start(cholmod_sparse A, const tSparseMatx* pM, int ordering, bool fSuper, bool fThread)
{
  fBegun = true;
  w.c.print = 0;
  w.c.error_handler = nullptr;
  w.c.nmethods = 1;
  w.c.method[0].ordering = ordering;
  if (fSuper) w.c.supernodal = CHOLMOD_SUPERNODAL;
  auto run = [this, A, pM, ordering]() mutable {
    try {
      std::vector<SuiteSparse_long> Perm;
      if (ordering == CHOLMOD_METIS && GroupedMetisPerm(*pM, Perm, w.c)) {
        w.c.method[0].ordering = CHOLMOD_GIVEN;
        w.L = Chol().analyze_p(&A, Perm.data(), nullptr, 0, &w.c);
      } else {
        w.L = Chol().analyze(&A, &w.c);
      }
    } catch (const std::bad_alloc&) {
      w.L = nullptr;  // out of memory, reported by the caller
    }
  };
  if (fThread) {
    try {
      Thrd = std::thread(run);
      return;
    } catch (const std::system_error&) {
    }
  }
  run();
}

// CHOLMOD's rule: AMD, unless it fills much (fl/lnz >= 500 and lnz/anz
// >= 5); then the one with fewer operations, then fewer terms of L.
void cSparseAnls::tImpl::Take(tChol& w)
{
  if (!Amd.fBegun) Amd.Start(A, pM, CHOLMOD_AMD, fSuper, false);
  Amd.Wait();
  tOneAnls* pBest = &Amd;
  const double fl = Amd.w.c.fl, lnz = Amd.w.c.lnz;
  if (Amd.w.L && !(fl / lnz < 500.0 || lnz / anz < 5.0)) {
    if (!Metis.fBegun) Metis.Start(A, pM, CHOLMOD_METIS, fSuper, false);
    Metis.Wait();
    const double flM = Metis.w.c.fl, lnzM = Metis.w.c.lnz;
    if (Metis.w.L && (flM < fl || (flM == fl && lnzM < lnz))) pBest = &Metis;
  }
  Metis.Wait();
  w.L = pBest->w.L, pBest->w.L = nullptr;
  w.c.fl = pBest->w.c.fl, w.c.lnz = pBest->w.c.lnz;
  // The other analysis is not kept for the factorisation.
  for (tOneAnls* q : {&Amd, &Metis}) Chol().free_factor(&q->w.L, &q->w.c);
}

// Under an address-space limit nothing is begun beforehand: each thread
// would reserve its stack and a heap of its own, and the analyses run one
// after the other when the factorisation asks for them.
cSparseAnls::cSparseAnls(const tSparseMatx& M)
{
  if (M.n <= 0 || !Chol().fOk) return;
  p = std::make_unique<tImpl>();
  p->pM = &M;
  p->A = View(M);
  p->A.xtype = CHOLMOD_PATTERN, p->A.x = nullptr;
  p->anz = static_cast<double>(M.nnz());
  p->fSuper = Chol().fTree;
  if (AddressSpaceRoom() != std::numeric_limits<uint64_t>::max()) return;
  p->Amd.Start(p->A, &M, CHOLMOD_AMD, p->fSuper, true);
  if (p->anz >= nMetisSideBySide * M.n) p->Metis.Start(p->A, &M, CHOLMOD_METIS, p->fSuper, true);
}

cSparseAnls::~cSparseAnls() = default;

#else

struct cSparseAnls::tImpl {};

cSparseAnls::cSparseAnls(const tSparseMatx&) {}
cSparseAnls::~cSparseAnls() = default;

#endif
