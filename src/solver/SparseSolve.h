#pragma once
// The sparse direct solver, the choice for models past the skyline's reach
// (large 3D meshes, whose skyline work grows much faster than their size).
// It takes the matrix assembled in compressed columns (SparseMatx.h) and
// solves every loading at once by a supernodal Cholesky factorisation.
// CHOLMOD gives the analysis (cSparseAnls: its choice between AMD and
// METIS, METIS ordering the nodes rather than the equations; supernodes
// and row structure); the numerical factor is the tree factorisation's
// (SuperTree.h), written into CHOLMOD's factor, which CHOLMOD's solve then
// uses. CHOLMOD's own factorisation, with its dense blocks in the BLAS,
// stands in where the library lacks what the tree needs. A matrix that
// is not positive definite is factorised again as L*D*L^T without
// pivoting, which, like the skyline, accepts negative pivots. The results
// agree with the skyline's to rounding, not to the bit (the order of
// operations is another); they are the same to the bit for any thread
// count.
//
// Before the factor is allocated, the analysis gives its size (with the
// contribution blocks of the tree at the peak of its schedule); when that
// and the solution vectors would take more than nMemAvail bytes, nothing
// is factorised and the result says so (fTooLarge, nFactBytes).
//
// Failures are returned as data: a zero pivot gives ExitCode::ZeroPivot
// with the equation (from 0) at which the factorisation stopped, in its
// own elimination order; in a singular model it belongs to the mechanism,
// but it need not be the one that the skyline names. A pivot that keeps
// less than SingRatio (SkylFact.h) of its equation's stiffness (the
// diagonal of the assembled matrix) is refused alike, with that stiffness
// in Stif, as the skyline refuses it.
//
// Built only when the CHOLMOD library was found (VOREL_HAVE_CHOLMOD), and
// loaded when first asked for (SparseSolverAvailable or the first
// solution), with the OpenMP OpenBLAS when the build found it. Threads:
// tSparseCtrl::nThreads, else VOREL_THREADS, else every core for the tree
// (its BLAS calls run one thread each) and the cores the load average
// leaves idle for CHOLMOD's own factorisation; one under an address-space
// limit (ulimit -v). Without the library SparseSolverAvailable is false
// and SolveSparseCtrl ends the run with code 1000.
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/SparseMatx.h"

// Whether the build has the sparse solver, and whether its library loads.
bool SparseSolverBuilt();
bool SparseSolverAvailable();

class cSparseAnls;

struct tSparseCtrl {
  int32_t nThreads = 0;     // threads of the factorisation (see above)
  uint64_t nMemAvail = 0;   // bytes the factor and the solution may take; 0: no bound
  bool fAnalyseOnly = false;  // only the estimate (AMD ordering alone, an upper bound): A needs no values
  bool fCholFact = false;     // CHOLMOD's own numerical factorisation in place of the tree's
  cSparseAnls* pAnls = nullptr;  // the analysis of A, begun beforehand; none: made when needed
};

// The analysis (ordering and symbolic factor) of a matrix, begun on
// threads of its own as soon as its pattern is known, so that it runs
// beside what comes before the factorisation (the listing, the assembly).
// CHOLMOD's rule of choice is kept: AMD, and METIS when AMD fills much,
// the one with fewer operations then fewer terms of L; METIS orders the
// groups of equations of one node (consecutive columns of one pattern),
// and is begun beside AMD where a pattern has many terms per column
// (solids), else only when AMD asks for it. The result does not depend on which
// ends first. The pattern (Ap, Ai, n) must stay as it is while the
// analysis runs; the values may be written meanwhile. The destructor
// waits for the threads.
class cSparseAnls {
public:
  explicit cSparseAnls(const tSparseMatx& pattern);
  ~cSparseAnls();
  cSparseAnls(const cSparseAnls&) = delete;
  cSparseAnls& operator=(const cSparseAnls&) = delete;
  struct tImpl;
  tImpl* Impl() { return p.get(); }

private:
  std::unique_ptr<tImpl> p;
};

struct tSparseRslt {
  int32_t iCode = 0;         // 0, or the exit code of a pivot failure
  int32_t iEqun = -1;        // failing equation, counted from 0
  double Diag = 0.0;         // its diagonal term
  double Stif = 0.0;         // > 0: the pivot kept less than SingRatio of this, its equation's stiffness
  bool fTooLarge = false;    // refused before the factorisation
  // The factor and the solution as the analysis estimates them, and under
  // an address-space limit 256 MiB for the BLAS's buffers.
  uint64_t nFactBytes = 0;
  bool fTree = false;   // factorised by the tree factorisation (else by CHOLMOD's own)
  double tAnls = 0.0;   // seconds of the analysis and of the numerical factorisation
  double tFact = 0.0;
};

// Solves A X = B in place of the nLoads load vectors; A is left unchanged.
tSparseRslt SolveSparseCtrl(const tSparseMatx& A, double* LoadVecs, int32_t nLoads, const tSparseCtrl& ctrl);

// The supernodal factor L of P A P' = L L' that SolveSparseCtrl makes,
// copied out for checks: Perm[k] is the equation of pivot k, supernode s
// has the columns Super[s] .. Super[s+1]-1, its rows S[Pi[s] ..] and its
// values at x[Px[s]] (column-major, Pi[s+1]-Pi[s] rows). Empty when the
// factor is not supernodal LL' (not positive definite, or no library).
struct tSparseFact {
  tSparseRslt Rslt;
  std::vector<int64_t> Perm, Super, Pi, Px, S;
  std::vector<double> x;
};
tSparseFact SparseFactorOf(const tSparseMatx& A, const tSparseCtrl& ctrl);

// Bytes of the pattern and values of a matrix with nnz terms and n columns.
uint64_t SparseMatxBytes(int64_t nnz, int32_t n);
