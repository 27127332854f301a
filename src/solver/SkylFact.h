#pragma once
// Control of the skyline factorisation: which kernel, how many threads, a
// progress hook, and the outcome as data instead of an exit.
//
// FactorSkylineCtrl does what FactorSkyline does (Skyline.h) and returns
// instead of ending the run: the code (0, ExitCode::ZeroPivot or
// ExitCode::NotPositive), the equation (column from 0) and its diagonal, so
// that a caller can say more about the failing equation before it exits.
// Whatever the kernel and the thread count, every factor word is the same
// bit pattern as the plain term order gives, and a failure names the same
// equation.
//
// Threads: nThreads > 0 is used as given; 0 takes at most nMaxmThreads
// (when positive), else VOREL_THREADS from the environment when it is a
// positive integer, else every core the process may run on; without
// VOREL_THREADS no more than the cores the machine's load leaves idle (one
// when none is, FactMaxmThreads), and fewer where the profile is too low to
// keep them busy (FactProfileThreads).
#include <cstdint>

enum class tFactKern { Auto, Base, Avx2 };

struct tFactCtrl {
  int32_t nThreads = 0;
  int32_t nMaxmThreads = 0;
  tFactKern Kern = tFactKern::Auto;
  // Called on the calling thread between blocks of columns with the
  // multiply-add operations done so far and in total (both from the same
  // count, so done/total is the fraction of the work), and once more with
  // done = total when the factorisation succeeded.
  void (*Progress)(void* pCtx, int64_t nOpsDone, int64_t nOpsTotl) = nullptr;
  void* pProgressCtx = nullptr;
};

struct tFactRslt {
  int32_t iCode = 0;   // 0, or the exit code of the failure
  int32_t iEqun = -1;  // failing equation, counted from 0
  double Diag = 0.0;   // its diagonal term
  double Stif = 0.0;   // > 0: the pivot kept less than SingRatio of this, the stiffness of the equation
};

// A factored diagonal (pivot) that keeps less than this part of the
// stiffness its equation had before the factorisation has lost every
// significant digit to cancellation: the matrix is singular to working
// precision (a mechanism whose pivot came out as rounding noise), and
// both solvers refuse it as they refuse a zero pivot.
constexpr double SingRatio = 1e-13;

tFactRslt FactorSkylineCtrl(double* SkylMatx, const int32_t* DiagAddr, int32_t nEquations, bool fChckPstv,
                            const tFactCtrl& ctrl);

// Thread count that nThreads = 0 stands for (VOREL_THREADS or all cores).
int32_t FactDefaultThreads();

// The most threads a factorisation with nThreads = 0 takes: nMaxm when
// positive, else FactDefaultThreads(); when VOREL_THREADS is not set, no
// more than the cores the load leaves idle (base/IdleCores.h), one when
// none is. A thread of the pipeline that has lost its core holds up every
// block behind it: on the profile of a plane truss of 180,000 equations,
// with 15 busy processes on 15 cores, one thread factorised in 3.0 to
// 3.4 s, two to six threads took 2.3 to 14 s, 15 threads 17 s.
int32_t FactMaxmThreads(int32_t nMaxm);

// The thread count that the profile keeps busy, at most nMaxm: one thread
// per 96 rows of the typical (root mean square) column height, one for a
// small system. A low profile (a plane mesh, columns of a few hundred
// rows) gets a few threads: more would wait for each other and be slower,
// on a busy machine even slower than one thread.
int32_t FactProfileThreads(const int32_t* DiagAddr, int32_t nEquations, int32_t nMaxm);

// Whether the AVX2 kernel was built and this processor runs it.
bool FactHasAvx2();
