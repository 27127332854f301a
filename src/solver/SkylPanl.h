#pragma once
// Internal to the skyline factorisation: the column-block kernels and the
// few calls through which they meet the threads of one factorisation.
//
// The columns are cut into blocks of nPanlColm consecutive columns. A block
// is copied into a dense panel, one row per equation and one column per
// lane, and swept by the rows above and inside it in increasing order; row
// i reduces every lane by one sum from zero over the overlap with column i,
// in increasing r, exactly as the plain order does for that term. A lane is
// finished (divided, written back) when the sweep reaches its diagonal. The
// blocks are taken by the threads in increasing order; a block that needs a
// row of a block still in work waits for that column to be finished.
//
// This header uses no standard library, so that a kernel built for another
// instruction set never instantiates library code that the rest shares.
#include <cstdint>

constexpr int32_t nPanlColm = 24;  // columns per block (six vectors of four)
constexpr double PivtTolr = 1e-50;  // a divisor below this in magnitude is a zero pivot

struct tFactJob;  // threads, counters and the first failure (SkylFact.cpp)

struct tPanlArgs {
  double* a;
  const int32_t* DiagAddr;
  int32_t nEquations;
  bool fChckPstv;
  uint8_t* fNonFinite;  // per column: some factor of it is not finite
  double* Diag;         // per column: its diagonal once it is finished
  tFactJob* pJob;
};

// Records a failure of column iColm; the earliest column wins.
void FactFail(tFactJob& job, int32_t iColm, int32_t iEqun, double diag, int32_t code);

// Waits until column i is finished. Returns an index above i below which
// every column from i on is finished, or -1 when a failure at or before
// column i means that it never will be.
int32_t FactWaitColumn(tFactJob& job, int32_t i);

// Marks the first n columns of block p finished and wakes waiting threads.
void FactPublish(tFactJob& job, int32_t p, int32_t n);

// Doubles of panel that block p needs (the kernel aligns the start to 32
// bytes within them).
int64_t PanelWords(const tPanlArgs& args, int32_t p);

// Factorises block p in the panel buffer P. Returns false when the block
// was abandoned after a failure.
using tPanlKern = bool (*)(const tPanlArgs& args, int32_t p, double* P);
bool FactorPanelBase(const tPanlArgs& args, int32_t p, double* P);
#ifdef VOREL_HAVE_AVX2
bool FactorPanelAvx2(const tPanlArgs& args, int32_t p, double* P);
#endif
