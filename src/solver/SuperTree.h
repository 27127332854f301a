#pragma once
// A multifrontal numerical Cholesky factorisation P A P' = L L' on a given
// supernodal structure (the layout of CHOLMOD's supernodal factor), with
// independent subtrees of the supernodal elimination tree on the threads
// of the pool.
//
// cSuperTree owns the tree (parents, children, the subtree of each
// supernode), the schedule (which subtrees run side by side, which
// supernodes near the root run one after the other with the BLAS's own
// threads) and the contribution blocks while a factorisation runs. It
// computes the values of L into the caller's array, supernode s at Px[s]:
// column-major, nsrow x nscol, its rows S[Pi[s] ..], the diagonal block
// lower triangular with zeros above.
//
// Limits: the supernodes must be numbered in a postorder of their tree and
// the rows of a supernode below its columns must all be rows of its
// parent (true of every supernodal analysis with postordering); Valid()
// says whether they are, and Factor refuses otherwise. The structure is
// not checked further: it is the analysis's, not the user's.
//
// Order of operations: the front of a supernode receives the entries of
// A, then its children's contributions in increasing child number, and is
// factorised by tiles of a fixed size, each tile by one one-thread BLAS
// call. A subtree runs on one thread; the supernodes near the root, where
// few are independent, have their tiles shared among the threads. Neither
// the order of the sums nor the tiles depend on the threads, so the
// factor is the same to the bit for any thread count.
#include <atomic>
#include <cstdint>
#include <vector>

#include "base/ParaFor.h"

// The supernodal structure, borrowed: nSuper+1 first columns Super, row
// starts Pi, value starts Px, rows S.
struct tSuperStru {
  int64_t n = 0;
  int64_t nSuper = 0;
  const int64_t* Super = nullptr;
  const int64_t* Pi = nullptr;
  const int64_t* Px = nullptr;
  const int64_t* S = nullptr;
};

// The lower triangle of P A P' by columns (rows in any order, no repeats).
struct tLowrMatx {
  int64_t n = 0;
  std::vector<int64_t> Ap;
  std::vector<int32_t> Ai;
  std::vector<double> Ax;
};

// The dense routines of the BLAS and LAPACK (Fortran interface, 32-bit
// integers), and the BLAS's thread setting when it has one.
struct tDensBlas {
  void (*potrf)(const char*, const int*, double*, const int*, int*) = nullptr;
  void (*trsm)(const char*, const char*, const char*, const char*, const int*, const int*, const double*,
               const double*, const int*, double*, const int*) = nullptr;
  void (*syrk)(const char*, const char*, const int*, const int*, const double*, const double*, const int*,
               const double*, double*, const int*) = nullptr;
  void (*gemm)(const char*, const char*, const int*, const int*, const int*, const double*, const double*, const int*,
               const double*, const int*, const double*, double*, const int*) = nullptr;
  void (*SetThreads)(int) = nullptr;
  // The calling thread's own count where the BLAS keeps one per thread
  // (omp_set_num_threads of the OpenMP BLAS, which otherwise sets the
  // whole BLAS to that thread's default at its next call).
  void (*SetMineThreads)(int) = nullptr;
  bool Complete() const { return potrf && trsm && syrk && gemm; }
};

class cSuperTree {
public:
  // The tree and the schedule for nThrds threads.
  cSuperTree(const tSuperStru& L, int32_t nThrds);

  bool Valid() const { return fValid; }
  // Bytes of the contribution blocks at the largest point of the schedule,
  // with every thread's work arrays: what a factorisation needs beside L.
  uint64_t WorkBytes() const { return nWorkBytes; }
  static constexpr int64_t nFail = -2, nNoMemory = -3;
  int32_t nSubtrees() const { return static_cast<int32_t>(Subt.size()); }
  int64_t nTopSupers() const { return static_cast<int64_t>(Top.size()); }

  // Factorises A into Lx; returns -1, or the column (in pivot order) whose
  // pivot was not positive, where the factorisation stopped; -3 when the
  // memory ran out, -2 when the structure is not that of A.
  int64_t Factor(const tLowrMatx& A, double* Lx, const tDensBlas& blas);

private:
  struct tWork {
    std::vector<int32_t> Map;  // row -> place in the current front, -1 elsewhere
    std::vector<int32_t> Loc;  // places of a child's rows in its parent's front
  };
  bool Front(int64_t s, const tLowrMatx& A, double* Lx, const tDensBlas& blas, tWork& w, int32_t nPar);

  tSuperStru L;
  int32_t nThrds = 1;
  bool fValid = true;
  std::vector<int64_t> Parent;    // -1 at a root
  std::vector<int64_t> KidStart;  // children of s: Kids[KidStart[s] .. KidStart[s+1]-1], increasing
  std::vector<int64_t> Kids;
  std::vector<int64_t> First;     // first supernode of the subtree of s
  std::vector<int64_t> Subt;      // roots of the subtrees run side by side, largest first
  std::vector<int64_t> Top;       // the supernodes above them, increasing
  uint64_t nWorkBytes = 0;

  // A contribution block. A large one has pages of its own, given back to
  // the system when it is freed (the heap of a thread keeps what it
  // frees, and the threads' heaps would add up); values uninitialised.
  class tBlck {
  public:
    tBlck() = default;
    explicit tBlck(std::size_t n);
    ~tBlck();
    tBlck(tBlck&& o) noexcept;
    tBlck& operator=(tBlck&& o) noexcept;
    double* data() { return p; }

  private:
    double* p = nullptr;
    std::size_t nBytes = 0;  // > 0: mapped
    tBigVect Small;
  };
  std::vector<tBlck> Contrib;  // contribution block of each supernode while it waits for its parent
  std::atomic<int64_t> iFail{-1};
};
