#include "solver/SparseSolve.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <iostream>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

#include "base/ErrorExit.h"
#include "base/IdleCores.h"
#include "base/MemAvail.h"
#include "solver/SkylFact.h"
#include "solver/SuperTree.h"

uint64_t SparseMatxBytes(int64_t nnz, int32_t n)
{
  return static_cast<uint64_t>(nnz) * 16u + (static_cast<uint64_t>(n) + 1) * 8u;
}

#ifdef VOREL_HAVE_CHOLMOD
#include <dlfcn.h>

#include "solver/CholLib.h"

namespace {

static_assert(sizeof(SuiteSparse_long) == sizeof(int64_t), "CHOLMOD's long indices are 64-bit");

// Address space kept for the BLAS's own buffers beside the factor under an
// address-space limit: OpenBLAS maps 128 MiB at its first LAPACK call and
// waits for ever when it cannot (without a limit the pages it does not
// touch cost nothing).
constexpr uint64_t nBlasReserve = uint64_t{256} << 20;

// Threads for the BLAS: as asked, else VOREL_THREADS, else the idle cores
// (a BLAS thread that waits for a busy core holds up the others at every
// block: on a loaded machine 15 threads took three times as long as one).
// Under an address-space limit (ulimit -v) one thread: every thread of the
// OpenMP OpenBLAS reserves some 150 MB of address space (its buffers, a
// stack, a heap arena), OpenBLAS waits for ever when its buffers do not
// fit, and a thread that cannot be made ends the process.
int32_t BlasThreads(int32_t nAsked)
{
  if (AddressSpaceRoom() != std::numeric_limits<uint64_t>::max()) return 1;
  if (nAsked > 0) return nAsked;
  const int32_t nCores = FactDefaultThreads();
  return std::getenv("VOREL_THREADS") ? nCores : IdleCores(nCores, nCores / 4, nCores / 2);
}

// Threads for the tree factorisation: as asked, else those of the pool
// (VOREL_THREADS, else every core), one under an address-space limit. Its
// threads take tiles and subtrees as they come free, so that a thread
// held up by a busy core delays one tile, not every block: on hexa 8,
// 30^3 at a load of 21, 15 threads took 1.9 s, 7 threads 2.4 s and 3
// threads 2.7 s.
int32_t TreeThreads(int32_t nAsked)
{
  if (AddressSpaceRoom() != std::numeric_limits<uint64_t>::max()) return 1;
  return nAsked > 0 ? nAsked : FactDefaultThreads();
}

tCholLib LoadCholLib()
{
  tCholLib lib;
  // The OpenMP runtime and OpenBLAS read their thread count as they are
  // loaded, and OpenBLAS makes a buffer per thread then.
  setenv("OMP_NUM_THREADS", std::to_string(BlasThreads(0)).c_str(), 1);
#if defined(VOREL_OMP_BLAS) && defined(VOREL_OMP_LAPACK)
  // Loaded first, CHOLMOD finds its BLAS and LAPACK already there by name;
  // when they cannot be loaded, CHOLMOD takes the system's.
  if (dlopen(VOREL_OMP_BLAS, RTLD_NOW | RTLD_GLOBAL)) dlopen(VOREL_OMP_LAPACK, RTLD_NOW | RTLD_GLOBAL);
#endif
  void* h = dlopen(VOREL_CHOLMOD_PATH, RTLD_NOW | RTLD_GLOBAL);
  if (!h) return lib;
  auto get = [&](auto& f, const char* name) { f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(h, name)); };
  get(lib.start, "cholmod_l_start");
  get(lib.finish, "cholmod_l_finish");
  get(lib.analyze, "cholmod_l_analyze");
  get(lib.factorize, "cholmod_l_factorize");
  get(lib.solve, "cholmod_l_solve");
  get(lib.free_factor, "cholmod_l_free_factor");
  get(lib.free_dense, "cholmod_l_free_dense");
  get(lib.change_factor, "cholmod_l_change_factor");
  get(lib.analyze_p, "cholmod_l_analyze_p");
  get(lib.metis, "cholmod_l_metis");
  get(lib.Blas.potrf, "dpotrf_");
  get(lib.Blas.trsm, "dtrsm_");
  get(lib.Blas.syrk, "dsyrk_");
  get(lib.Blas.gemm, "dgemm_");
  get(lib.Blas.SetThreads, "openblas_set_num_threads");
  get(lib.Blas.SetMineThreads, "omp_set_num_threads");
  lib.fOk = lib.start && lib.finish && lib.analyze && lib.factorize && lib.solve && lib.free_factor && lib.free_dense;
  lib.fTree = lib.fOk && lib.change_factor && lib.Blas.Complete();
  return lib;
}

}  // namespace

const tCholLib& Chol()
{
  static const tCholLib lib = LoadCholLib();
  return lib;
}

namespace {

[[noreturn]] void NotAvailable()
{
  std::cout << "\nERROR: the sparse solver is not available in this build." << std::endl;
  ErrorExit(ExitCode::NotAvailable);
}

}  // namespace

[[noreturn]] void OutOfMemory()
{
  std::cout << "\nERROR: the sparse solver ran out of memory." << std::endl;
  ErrorExit(ExitCode::NotAvailable);
}

// A view of the caller's arrays as CHOLMOD's upper triangle, sorted and
// packed; nothing is copied, and CHOLMOD never frees it.
cholmod_sparse UpperView(std::size_t n, const int64_t* p, const int64_t* i, const double* x)
{
  cholmod_sparse s{};
  s.nrow = s.ncol = n;
  s.nzmax = static_cast<size_t>(p[n]);
  s.p = const_cast<int64_t*>(p);
  s.i = const_cast<int64_t*>(i);
  s.x = const_cast<double*>(x);
  s.stype = 1;
  s.itype = CHOLMOD_LONG;
  s.xtype = x ? CHOLMOD_REAL : CHOLMOD_PATTERN;
  s.dtype = CHOLMOD_DOUBLE;
  s.sorted = 1;
  s.packed = 1;
  return s;
}

cholmod_sparse View(const tSparseMatx& A)
{
  return UpperView(static_cast<std::size_t>(A.n), A.Ap.data(), A.Ai.data(), A.Ax.data());
}

namespace {

// Bytes of the numerical factor the analysis L stands for: its values and
// the row indices of a supernodal factor, or values and indices of a
// simplicial one; with the workspace of the numerical factorisation.
uint64_t FactorBytes(const cholmod_factor* L, const cholmod_common& c)
{
  const uint64_t n = L->n;
  if (L->is_super) return static_cast<uint64_t>(L->xsize) * 8u + static_cast<uint64_t>(L->ssize) * 8u + n * 64u +
                          static_cast<uint64_t>(L->maxcsize) * 8u;
  return static_cast<uint64_t>(c.lnz + static_cast<double>(n)) * 16u + n * 64u;
}

// The pivot whose part of its equation's stiffness (the diagonal of the
// assembled matrix) is smallest, when that part is below SingRatio: a
// matrix singular to working precision, refused as the skyline refuses it.
// A supernodal factor is L*L^T (the pivot is the square of L's diagonal),
// a simplicial one L*L^T or L*D*L^T.
tSparseRslt NearSingularPivot(const cholmod_factor* L, const tSparseMatx& M)
{
  const auto* Perm = static_cast<const SuiteSparse_long*>(L->Perm);
  const auto* x = static_cast<const double*>(L->x);
  tSparseRslt r;
  double rMin = SingRatio;
  const auto check = [&](SuiteSparse_long k, double d) {
    const auto j = static_cast<int32_t>(Perm ? Perm[k] : k);
    const int64_t at = M.Find(j, j);
    const double a = at >= 0 ? M.Ax[static_cast<std::size_t>(at)] : 0.0;
    if (a > 0.0 && std::fabs(d) / a < rMin) {
      rMin = std::fabs(d) / a;
      r.iCode = ExitCode::ZeroPivot, r.iEqun = j, r.Diag = d, r.Stif = a;
    }
  };
  if (!x) return r;
  if (L->is_super) {
    const auto* Super = static_cast<const SuiteSparse_long*>(L->super);
    const auto* Pi = static_cast<const SuiteSparse_long*>(L->pi);
    const auto* Px = static_cast<const SuiteSparse_long*>(L->px);
    for (size_t s = 0; s < L->nsuper; ++s) {
      const SuiteSparse_long nRows = Pi[s + 1] - Pi[s];
      for (SuiteSparse_long k = Super[s]; k < Super[s + 1]; ++k) {
        const double l = x[Px[s] + (k - Super[s]) * (nRows + 1)];
        check(k, l * l);
      }
    }
  } else {
    const auto* p = static_cast<const SuiteSparse_long*>(L->p);
    for (SuiteSparse_long k = 0; k < static_cast<SuiteSparse_long>(L->n); ++k)
      check(k, L->is_ll ? x[p[k]] * x[p[k]] : x[p[k]]);
  }
  return r;
}

double Seconds(std::chrono::steady_clock::time_point t0)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The supernodal structure of an analysis, as the tree factorisation
// borrows it.
tSuperStru Structure(const cholmod_factor* L)
{
  tSuperStru st;
  st.n = static_cast<int64_t>(L->n);
  st.nSuper = static_cast<int64_t>(L->nsuper);
  st.Super = static_cast<const int64_t*>(L->super);
  st.Pi = static_cast<const int64_t*>(L->pi);
  st.Px = static_cast<const int64_t*>(L->px);
  st.S = static_cast<const int64_t*>(L->s);
  return st;
}

// P A P' as the tree factorisation takes it: the lower triangle, column k
// of the pivot order holding the terms whose nearer pivot is k.
tLowrMatx PermutedLower(const tSparseMatx& M, const SuiteSparse_long* Perm)
{
  const auto n = static_cast<std::size_t>(M.n);
  std::vector<int64_t> Pinv(n);
  for (std::size_t k = 0; k < n; ++k) Pinv[Perm ? static_cast<std::size_t>(Perm[k]) : k] = static_cast<int64_t>(k);
  tLowrMatx B;
  B.n = M.n;
  B.Ap.assign(n + 1, 0);
  for (std::size_t j = 0; j < n; ++j)
    for (int64_t p = M.Ap[j]; p < M.Ap[j + 1]; ++p)
      ++B.Ap[static_cast<std::size_t>(std::min(Pinv[static_cast<std::size_t>(M.Ai[static_cast<std::size_t>(p)])], Pinv[j])) + 1];
  for (std::size_t k = 0; k < n; ++k) B.Ap[k + 1] += B.Ap[k];
  B.Ai.resize(static_cast<std::size_t>(B.Ap[n]));
  B.Ax.resize(static_cast<std::size_t>(B.Ap[n]));
  std::vector<int64_t> at(B.Ap.begin(), B.Ap.end() - 1);
  for (std::size_t j = 0; j < n; ++j)
    for (int64_t p = M.Ap[j]; p < M.Ap[j + 1]; ++p) {
      const int64_t pi = Pinv[static_cast<std::size_t>(M.Ai[static_cast<std::size_t>(p)])], pj = Pinv[j];
      const auto q = static_cast<std::size_t>(at[static_cast<std::size_t>(std::min(pi, pj))]++);
      B.Ai[q] = static_cast<int32_t>(std::max(pi, pj));
      B.Ax[q] = M.Ax[static_cast<std::size_t>(p)];
    }
  return B;
}

// Bytes of the factor the tree factorisation makes from the analysis L:
// its values and row indices, CHOLMOD's arrays of n, P A P' and the
// contribution blocks at the peak of the schedule.
uint64_t TreeFactorBytes(const cholmod_factor* L, const cSuperTree& tree, int64_t nnz)
{
  const uint64_t n = L->n;
  return static_cast<uint64_t>(L->xsize) * 8u + static_cast<uint64_t>(L->ssize) * 8u + n * 64u +
         static_cast<uint64_t>(nnz) * 12u + (2 * n + 1) * 8u + tree.WorkBytes();
}

// Analyses and factorises A (the view of M) into w.L: with the tree
// factorisation where the library gives all it needs, else with CHOLMOD's
// own; a matrix that is not positive definite again as L*D*L^T. False
// when the result is final without a factor (refused as too large, or a
// zero pivot), rslt saying why.
bool Factorise(tChol& w, cholmod_sparse& A, const tSparseMatx& M, int32_t nLoads, const tSparseCtrl& ctrl,
               tSparseRslt& rslt)
{
  const tCholLib& lib = Chol();
  const uint64_t nSolnBytes = static_cast<uint64_t>(M.n) * static_cast<uint64_t>(nLoads > 0 ? nLoads : 0) * 16u;
  const bool fTree = lib.fTree && !ctrl.fCholFact;
  w.c.supernodal = CHOLMOD_SUPERNODAL;
  auto t0 = std::chrono::steady_clock::now();
  // The tree's analysis is that of cSparseAnls, begun beforehand or here.
  std::unique_ptr<cSparseAnls> own;
  cSparseAnls* pAnls = ctrl.pAnls;
  if (fTree && !ctrl.fAnalyseOnly && !pAnls) own = std::make_unique<cSparseAnls>(M), pAnls = own.get();
  if (cSparseAnls::tImpl* p = fTree && !ctrl.fAnalyseOnly && pAnls ? pAnls->Impl() : nullptr)
    p->Take(w);
  else
    w.L = lib.analyze(&A, &w.c);
  own.reset();
  if (!w.L) OutOfMemory();
  rslt.tAnls = Seconds(t0);
  // The estimate alone (the hint of a skyline run) takes the schedule of
  // every core, which needs the most, so that it does not depend on the
  // thread count.
  const int32_t nThrds = ctrl.fAnalyseOnly ? static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()))
                                           : TreeThreads(ctrl.nThreads);
  std::unique_ptr<cSuperTree> tree;
  if (fTree && w.L->is_super) {
    tree = std::make_unique<cSuperTree>(Structure(w.L), nThrds);
    if (!tree->Valid()) tree.reset();
  }
  rslt.nFactBytes = (tree ? TreeFactorBytes(w.L, *tree, M.nnz()) : FactorBytes(w.L, w.c)) + nSolnBytes;
  if (ctrl.fAnalyseOnly) return false;
  // Under an address-space limit the BLAS's buffers count too.
  if (AddressSpaceRoom() != std::numeric_limits<uint64_t>::max()) rslt.nFactBytes += nBlasReserve;
  if (ctrl.nMemAvail > 0 && rslt.nFactBytes > ctrl.nMemAvail) {
    rslt.fTooLarge = true;
    return false;
  }
  t0 = std::chrono::steady_clock::now();
  int64_t iTree = cSuperTree::nFail;  // not made by the tree
  if (tree) {
    if (!lib.change_factor(CHOLMOD_REAL, 1, 1, 1, 1, w.L, &w.c) || !w.L->x) OutOfMemory();
    iTree = tree->Factor(PermutedLower(M, static_cast<const SuiteSparse_long*>(w.L->Perm)), static_cast<double*>(w.L->x),
                         lib.Blas);
    tree.reset();
    if (iTree == cSuperTree::nNoMemory) OutOfMemory();
    if (iTree == -1) w.L->minor = w.L->n;
  }
  rslt.fTree = iTree == -1;
  if (iTree == cSuperTree::nFail) {
    if (lib.Blas.SetThreads) lib.Blas.SetThreads(BlasThreads(ctrl.nThreads));
    lib.factorize(&A, w.L, &w.c);
    if (w.c.status == CHOLMOD_OUT_OF_MEMORY) OutOfMemory();
  }
  if (iTree >= 0 || (iTree == cSuperTree::nFail && w.c.status == CHOLMOD_NOT_POSDEF)) {
    // Not positive definite: L*D*L^T without pivoting takes negative
    // pivots, as the skyline does, and stops only at a zero one.
    rslt.fTree = false;
    lib.free_factor(&w.L, &w.c);
    w.c.supernodal = CHOLMOD_SIMPLICIAL;
    w.c.final_ll = 0;
    w.c.status = CHOLMOD_OK;
    w.L = lib.analyze(&A, &w.c);
    if (!w.L) OutOfMemory();
    lib.factorize(&A, w.L, &w.c);
    if (w.c.status == CHOLMOD_OUT_OF_MEMORY) OutOfMemory();
    if (w.c.status == CHOLMOD_NOT_POSDEF) {
      const auto k = static_cast<SuiteSparse_long>(w.L->minor);
      const auto* Perm = static_cast<const SuiteSparse_long*>(w.L->Perm);
      double d = 0.0;
      if (!w.L->is_super && w.L->x && k < static_cast<SuiteSparse_long>(w.L->n))
        d = static_cast<const double*>(w.L->x)[static_cast<const SuiteSparse_long*>(w.L->p)[k]];
      rslt.iCode = ExitCode::ZeroPivot;
      rslt.iEqun = static_cast<int32_t>(Perm ? Perm[k] : k);
      rslt.Diag = d;
      return false;
    }
  }
  // The solution on one BLAS thread: it is short, and a BLAS thread
  // that waits for a busy core would hold up all the others.
  if (lib.Blas.SetThreads) lib.Blas.SetThreads(1);
  rslt.tFact = Seconds(t0);
  return true;
}

}  // namespace

bool SparseSolverBuilt() { return true; }
bool SparseSolverAvailable() { return Chol().fOk; }

tSparseRslt SolveSparseCtrl(const tSparseMatx& M, double* LoadVecs, int32_t nLoads, const tSparseCtrl& ctrl)
{
  tSparseRslt rslt;
  if (M.n <= 0) return rslt;
  const tCholLib& lib = Chol();
  if (!lib.fOk) NotAvailable();
  tChol w;
  w.c.print = 0;  // CHOLMOD writes nothing; failures are reported by the caller
  w.c.error_handler = nullptr;
  cholmod_sparse A = View(M);
  if (ctrl.fAnalyseOnly) {
    // The estimate from AMD alone, a fraction of the time of the full
    // choice (which tries METIS too and keeps the better ordering, so it
    // never needs more).
    A.xtype = CHOLMOD_PATTERN, A.x = nullptr;
    w.c.nmethods = 1;
    w.c.method[0].ordering = CHOLMOD_AMD;
  }
  if (!Factorise(w, A, M, nLoads, ctrl, rslt)) return rslt;

  if (tSparseRslt r = NearSingularPivot(w.L, M); r.iCode != 0) return r;
  if (nLoads <= 0) return rslt;  // factorised all the same: a singular model is reported
  // The load vectors are the right-hand sides in place, without a copy.
  cholmod_dense B{};
  B.nrow = static_cast<size_t>(M.n);
  B.ncol = static_cast<size_t>(nLoads);
  B.nzmax = B.nrow * B.ncol;
  B.d = B.nrow;
  B.x = LoadVecs;
  B.xtype = CHOLMOD_REAL;
  B.dtype = CHOLMOD_DOUBLE;
  w.X = lib.solve(CHOLMOD_A, w.L, &B, &w.c);
  if (!w.X) OutOfMemory();
  std::memcpy(LoadVecs, w.X->x, B.nzmax * sizeof(double));
  return rslt;
}

tSparseFact SparseFactorOf(const tSparseMatx& M, const tSparseCtrl& ctrl)
{
  tSparseFact f;
  if (M.n <= 0 || !Chol().fOk) return f;
  tChol w;
  w.c.print = 0;
  w.c.error_handler = nullptr;
  cholmod_sparse A = View(M);
  if (!Factorise(w, A, M, 0, ctrl, f.Rslt) || !w.L->is_super) return f;
  const auto copy = [](std::vector<int64_t>& v, const void* p, std::size_t n) {
    const auto* q = static_cast<const int64_t*>(p);
    v.assign(q, q + n);
  };
  const std::size_t ns = w.L->nsuper;
  copy(f.Perm, w.L->Perm, w.L->n);
  copy(f.Super, w.L->super, ns + 1);
  copy(f.Pi, w.L->pi, ns + 1);
  copy(f.Px, w.L->px, ns + 1);
  copy(f.S, w.L->s, static_cast<std::size_t>(f.Pi.back()));
  const auto* x = static_cast<const double*>(w.L->x);
  f.x.assign(x, x + f.Px.back());
  return f;
}

#else

bool SparseSolverBuilt() { return false; }
bool SparseSolverAvailable() { return false; }

tSparseRslt SolveSparseCtrl(const tSparseMatx&, double*, int32_t, const tSparseCtrl&)
{
  std::cout << "\nERROR: the sparse solver is not available in this build." << std::endl;
  ErrorExit(ExitCode::NotAvailable);
}

tSparseFact SparseFactorOf(const tSparseMatx&, const tSparseCtrl&) { return {}; }

#endif
