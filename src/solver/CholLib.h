#pragma once
// What the sparse solver's files share of CHOLMOD (built only with
// VOREL_HAVE_CHOLMOD): the library's routines and the dense routines of
// the BLAS, loaded on first use (Chol), one workspace with the factor and
// the solution it holds (tChol), views of compressed upper triangles, and
// the two orderings of an analysis begun beforehand (cSparseAnls::tImpl).
#include <cholmod.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "solver/SparseSolve.h"
#include "solver/SuperTree.h"

// CHOLMOD's routines, loaded on first use.
struct tCholLib {
  decltype(&cholmod_l_start) start = nullptr;
  decltype(&cholmod_l_finish) finish = nullptr;
  decltype(&cholmod_l_analyze) analyze = nullptr;
  decltype(&cholmod_l_factorize) factorize = nullptr;
  decltype(&cholmod_l_solve) solve = nullptr;
  decltype(&cholmod_l_free_factor) free_factor = nullptr;
  decltype(&cholmod_l_free_dense) free_dense = nullptr;
  decltype(&cholmod_l_change_factor) change_factor = nullptr;
  decltype(&cholmod_l_analyze_p) analyze_p = nullptr;
  decltype(&cholmod_l_metis) metis = nullptr;
  tDensBlas Blas;  // the dense routines of the tree factorisation; openblas_set_num_threads when the BLAS is OpenBLAS
  bool fOk = false;
  bool fTree = false;  // the tree factorisation has all it needs
};

// The library, loaded when first asked for; fOk false when it is missing.
const tCholLib& Chol();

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

// Ends the run: CHOLMOD or the tree had no memory for what they needed.
[[noreturn]] void OutOfMemory();

// A view of the caller's arrays as CHOLMOD's upper triangle, sorted and
// packed (a pattern when x is null); nothing is copied, and CHOLMOD never
// frees it.
cholmod_sparse UpperView(std::size_t n, const int64_t* p, const int64_t* i, const double* x);
cholmod_sparse View(const tSparseMatx& A);

// One analysis with one ordering method (METIS ordering groups of
// equations, SparseAnls.cpp), on a thread of its own when asked to.
struct tOneAnls {
  tChol w;
  std::thread Thrd;
  bool fBegun = false;
  void Start(cholmod_sparse A, const tSparseMatx* pM, int ordering, bool fSuper, bool fThread);
  void Wait()
  {
    if (Thrd.joinable()) Thrd.join();
  }
};

struct cSparseAnls::tImpl {
  const tSparseMatx* pM = nullptr;
  cholmod_sparse A{};
  double anz = 0.0;
  bool fSuper = false;
  tOneAnls Amd, Metis;
  ~tImpl()
  {
    Amd.Wait();
    Metis.Wait();
  }
  // The kept analysis, moved into w (its factor and its statistics); once.
  void Take(tChol& w);
};
