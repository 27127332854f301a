#include "solver/SparseSolve.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "base/ErrorExit.h"
#include "solver/Skyline.h"

#ifdef VOREL_HAVE_CHOLMOD
#include <dlfcn.h>

#include <cholmod.h>

namespace {

// CHOLMOD runs its own threads; a BLAS that runs threads of its own under
// them (a threaded OpenBLAS) makes both wait for each other and can take
// ten times as long. Such a BLAS is asked to work on one thread.
void OneThreadedBlas()
{
  using tSetThreads = void (*)(int);
  if (void* f = dlsym(RTLD_DEFAULT, "openblas_set_num_threads")) reinterpret_cast<tSetThreads>(f)(1);
}

// One CHOLMOD workspace for one solution; frees what it holds.
struct tChol {
  cholmod_common c;
  cholmod_sparse* A = nullptr;
  cholmod_factor* L = nullptr;
  cholmod_dense* B = nullptr;
  cholmod_dense* X = nullptr;
  tChol() { cholmod_l_start(&c); }
  ~tChol()
  {
    cholmod_l_free_dense(&X, &c);
    cholmod_l_free_dense(&B, &c);
    cholmod_l_free_factor(&L, &c);
    cholmod_l_free_sparse(&A, &c);
    cholmod_l_finish(&c);
  }
  tChol(const tChol&) = delete;
  tChol& operator=(const tChol&) = delete;
};

[[noreturn]] void OutOfMemory()
{
  std::cout << "\nERROR: the sparse solver ran out of memory." << std::endl;
  ErrorExit(ExitCode::NotAvailable);
}

// The upper triangle of the skyline matrix, column by column with rows
// increasing, without its zero terms (the diagonal always stays).
cholmod_sparse* UpperTriangle(const double* a, const int32_t* D, int32_t n, cholmod_common& c)
{
  int64_t nnz = 0;
  for (int32_t j = 0; j < n; ++j)
    for (int32_t k = D[j] + 1; k < D[j + 1]; ++k) nnz += a[k] != 0.0;
  nnz += n;
  cholmod_sparse* A = cholmod_l_allocate_sparse(n, n, nnz, 1, 1, 1, CHOLMOD_REAL, &c);
  if (!A) OutOfMemory();
  auto* Ap = static_cast<SuiteSparse_long*>(A->p);
  auto* Ai = static_cast<SuiteSparse_long*>(A->i);
  auto* Ax = static_cast<double*>(A->x);
  SuiteSparse_long q = 0;
  for (int32_t j = 0; j < n; ++j) {
    Ap[j] = q;
    // Row i of column j is at D[j] + (j - i): the top row is the last word.
    for (int32_t k = D[j + 1] - 1; k > D[j]; --k)
      if (a[k] != 0.0) {
        Ai[q] = j - (k - D[j]);
        Ax[q++] = a[k];
      }
    Ai[q] = j;
    Ax[q++] = a[D[j]];
  }
  Ap[n] = q;
  return A;
}

// The pivot whose part of its equation's stiffness (the diagonal of the
// assembled matrix) is smallest, when that part is below SingRatio: a
// matrix singular to working precision, refused as the skyline refuses it.
// A supernodal factor is L*L^T (the pivot is the square of L's diagonal),
// a simplicial one L*L^T or L*D*L^T.
tFactRslt NearSingularPivot(const cholmod_factor* L, const double* SkylMatx, const int32_t* DiagAddr)
{
  const auto* Perm = static_cast<const SuiteSparse_long*>(L->Perm);
  const auto* x = static_cast<const double*>(L->x);
  tFactRslt r;
  double rMin = SingRatio;
  const auto check = [&](SuiteSparse_long k, double d) {
    const auto j = static_cast<int32_t>(Perm ? Perm[k] : k);
    const double a = SkylMatx[DiagAddr[j]];
    if (a > 0.0 && std::fabs(d) / a < rMin) rMin = std::fabs(d) / a, r = {ExitCode::ZeroPivot, j, d, a};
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

bool SparseSolverAvailable() { return true; }

tFactRslt SolveSparseCtrl(const double* SkylMatx, const int32_t* DiagAddr, int32_t nEquations, double* LoadVecs,
                          int32_t nLoads)
{
  if (nEquations <= 0) return {};
  OneThreadedBlas();
  tChol w;
  w.c.print = 0;      // CHOLMOD writes nothing; failures are reported here
  w.c.error_handler = nullptr;
  w.A = UpperTriangle(SkylMatx, DiagAddr, nEquations, w.c);

  w.L = cholmod_l_analyze(w.A, &w.c);
  if (!w.L) OutOfMemory();
  cholmod_l_factorize(w.A, w.L, &w.c);
  if (w.c.status == CHOLMOD_OUT_OF_MEMORY) OutOfMemory();
  if (w.c.status == CHOLMOD_NOT_POSDEF) {
    // Not positive definite: L*D*L^T without pivoting takes negative
    // pivots, as the skyline does, and stops only at a zero one.
    cholmod_l_free_factor(&w.L, &w.c);
    w.c.supernodal = CHOLMOD_SIMPLICIAL;
    w.c.final_ll = 0;
    w.c.status = CHOLMOD_OK;
    w.L = cholmod_l_analyze(w.A, &w.c);
    if (!w.L) OutOfMemory();
    cholmod_l_factorize(w.A, w.L, &w.c);
    if (w.c.status == CHOLMOD_OUT_OF_MEMORY) OutOfMemory();
    if (w.c.status == CHOLMOD_NOT_POSDEF) {
      const auto k = static_cast<SuiteSparse_long>(w.L->minor);
      const auto* Perm = static_cast<const SuiteSparse_long*>(w.L->Perm);
      double d = 0.0;
      if (!w.L->is_super && w.L->x && k < static_cast<SuiteSparse_long>(w.L->n))
        d = static_cast<const double*>(w.L->x)[static_cast<const SuiteSparse_long*>(w.L->p)[k]];
      return {ExitCode::ZeroPivot, static_cast<int32_t>(Perm ? Perm[k] : k), d};
    }
  }

  if (const tFactRslt r = NearSingularPivot(w.L, SkylMatx, DiagAddr); r.iCode != 0) return r;
  if (nLoads <= 0) return {};  // factorised all the same: a singular model is reported
  w.B = cholmod_l_allocate_dense(nEquations, nLoads, nEquations, CHOLMOD_REAL, &w.c);
  if (!w.B) OutOfMemory();
  const size_t nVals = static_cast<size_t>(nEquations) * nLoads;
  std::memcpy(w.B->x, LoadVecs, nVals * sizeof(double));
  w.X = cholmod_l_solve(CHOLMOD_A, w.L, w.B, &w.c);
  if (!w.X) OutOfMemory();
  std::memcpy(LoadVecs, w.X->x, nVals * sizeof(double));
  return {};
}

#else

bool SparseSolverAvailable() { return false; }

tFactRslt SolveSparseCtrl(const double*, const int32_t*, int32_t, double*, int32_t)
{
  std::cout << "\nERROR: the sparse solver is not available in this build." << std::endl;
  ErrorExit(ExitCode::NotAvailable);
}

#endif

void SolveSparse(const double* SkylMatx, const int32_t* DiagAddr, int32_t nEquations, double* LoadVecs,
                 int32_t nLoads)
{
  const tFactRslt r = SolveSparseCtrl(SkylMatx, DiagAddr, nEquations, LoadVecs, nLoads);
  if (r.iCode != 0) PivotError(r.iEqun, r.Diag, r.iCode);
}
