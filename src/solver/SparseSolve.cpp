#include "solver/SparseSolve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <iostream>
#include <string>
#include <type_traits>

#include "base/ErrorExit.h"
#include "base/IdleCores.h"
#include "base/MemAvail.h"
#include "solver/SkylFact.h"

uint64_t SparseMatxBytes(int64_t nnz, int32_t n)
{
  return static_cast<uint64_t>(nnz) * 16u + (static_cast<uint64_t>(n) + 1) * 8u;
}

#ifdef VOREL_HAVE_CHOLMOD
#include <dlfcn.h>

#include <cholmod.h>

namespace {

static_assert(sizeof(SuiteSparse_long) == sizeof(int64_t), "CHOLMOD's long indices are 64-bit");

// Address space kept for the BLAS's own buffers beside the factor under an
// address-space limit: OpenBLAS maps 128 MiB at its first LAPACK call and
// waits for ever when it cannot (without a limit the pages it does not
// touch cost nothing).
constexpr uint64_t nBlasReserve = uint64_t{256} << 20;

// CHOLMOD's routines, loaded on first use.
struct tCholLib {
  decltype(&cholmod_l_start) start = nullptr;
  decltype(&cholmod_l_finish) finish = nullptr;
  decltype(&cholmod_l_analyze) analyze = nullptr;
  decltype(&cholmod_l_factorize) factorize = nullptr;
  decltype(&cholmod_l_solve) solve = nullptr;
  decltype(&cholmod_l_free_factor) free_factor = nullptr;
  decltype(&cholmod_l_free_dense) free_dense = nullptr;
  void (*SetThreads)(int) = nullptr;  // openblas_set_num_threads, when the BLAS is OpenBLAS
  bool fOk = false;
};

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
  return nAsked > 0 ? nAsked : std::getenv("VOREL_THREADS") ? FactDefaultThreads() : IdleCores(FactDefaultThreads(), FactDefaultThreads() / 4, FactDefaultThreads() / 2);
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
  get(lib.SetThreads, "openblas_set_num_threads");
  lib.fOk = lib.start && lib.finish && lib.analyze && lib.factorize && lib.solve && lib.free_factor && lib.free_dense;
  return lib;
}

const tCholLib& Chol()
{
  static const tCholLib lib = LoadCholLib();
  return lib;
}

// One CHOLMOD workspace for one solution; frees what it holds.
struct tChol {
  cholmod_common c;
  cholmod_factor* L = nullptr;
  cholmod_dense* X = nullptr;
  tChol() { Chol().start(&c); }
  ~tChol()
  {
    Chol().free_dense(&X, &c);
    Chol().free_factor(&L, &c);
    Chol().finish(&c);
  }
  tChol(const tChol&) = delete;
  tChol& operator=(const tChol&) = delete;
};

[[noreturn]] void NotAvailable()
{
  std::cout << "\nERROR: the sparse solver is not available in this build." << std::endl;
  ErrorExit(ExitCode::NotAvailable);
}

[[noreturn]] void OutOfMemory()
{
  std::cout << "\nERROR: the sparse solver ran out of memory." << std::endl;
  ErrorExit(ExitCode::NotAvailable);
}

// A view of the caller's arrays as CHOLMOD's upper triangle, sorted and
// packed; nothing is copied, and CHOLMOD never frees it.
cholmod_sparse View(const tSparseMatx& A)
{
  cholmod_sparse s{};
  s.nrow = s.ncol = static_cast<size_t>(A.n);
  s.nzmax = static_cast<size_t>(A.nnz());
  s.p = const_cast<int64_t*>(A.Ap.data());
  s.i = const_cast<int64_t*>(A.Ai.data());
  s.x = const_cast<double*>(A.Ax.data());
  s.stype = 1;
  s.itype = CHOLMOD_LONG;
  s.xtype = CHOLMOD_REAL;
  s.dtype = CHOLMOD_DOUBLE;
  s.sorted = 1;
  s.packed = 1;
  return s;
}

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
  const uint64_t nSolnBytes = static_cast<uint64_t>(M.n) * static_cast<uint64_t>(nLoads > 0 ? nLoads : 0) * 16u;

  w.L = lib.analyze(&A, &w.c);
  if (!w.L) OutOfMemory();
  rslt.nFactBytes = FactorBytes(w.L, w.c) + nSolnBytes;
  if (ctrl.fAnalyseOnly) return rslt;
  // Under an address-space limit the BLAS's buffers count too.
  if (AddressSpaceRoom() != std::numeric_limits<uint64_t>::max()) rslt.nFactBytes += nBlasReserve;
  if (ctrl.nMemAvail > 0 && rslt.nFactBytes > ctrl.nMemAvail) {
    rslt.fTooLarge = true;
    return rslt;
  }
  if (lib.SetThreads) lib.SetThreads(BlasThreads(ctrl.nThreads));
  lib.factorize(&A, w.L, &w.c);
  if (w.c.status == CHOLMOD_OUT_OF_MEMORY) OutOfMemory();
  if (w.c.status == CHOLMOD_NOT_POSDEF) {
    // Not positive definite: L*D*L^T without pivoting takes negative
    // pivots, as the skyline does, and stops only at a zero one.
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
      return rslt;
    }
  }

  if (const tSparseRslt r = NearSingularPivot(w.L, M); r.iCode != 0) return r;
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

#else

bool SparseSolverBuilt() { return false; }
bool SparseSolverAvailable() { return false; }

tSparseRslt SolveSparseCtrl(const tSparseMatx&, double*, int32_t, const tSparseCtrl&)
{
  std::cout << "\nERROR: the sparse solver is not available in this build." << std::endl;
  ErrorExit(ExitCode::NotAvailable);
}

#endif
