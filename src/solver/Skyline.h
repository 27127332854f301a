#pragma once
// The global equation system in skyline (profile) storage and its direct
// solution.
//
// Storage: column c (from 0) holds its diagonal at DiagAddr[c] and the terms
// above it going up the column, row r <= c at DiagAddr[c] + (c - r); its
// height is DiagAddr[c+1] - DiagAddr[c] - 1. DiagAddr has nEquations+1
// entries, the last one is the number of stored terms. Load vectors lie one
// after the other, nEquations values each.
//
// The profile is first built as column heights in DiagAddr (every element
// group raises them), then turned into addresses in place. Addresses are
// signed 32-bit: a model whose skyline or load vectors would not fit is
// refused before the conversion.
//
// FactorSkyline turns the matrix into L*D*L^T in place by the active-column
// method, without pivoting; SolveSkyline then reduces, scales and
// back-substitutes every loading in place, so that each load vector becomes
// the displacement vector of its loading. Every inner sum is formed on its
// own from zero in increasing r and subtracted once, so results do not
// depend on how the loops are arranged: the factorisation runs on blocks of
// columns, with SIMD lanes and threads (SkylFact.h), and gives the same
// bits as the plain order on any processor and any number of threads.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/ParaFor.h"

// Number of stored terms, sum of (height + 1), of a profile still held as
// column heights; computed in 64 bits.
int64_t SkylineSize(const int32_t* ColmHght, int32_t nEquations);

// Whether the skyline size and the load-vector length nEquations*nLoads
// of a profile still held as column heights are below 2^31.
bool SkylineAddressable(const int32_t* ColmHght, int32_t nEquations, int32_t nLoads);

// Refuses (message and ErrorExit(5000)) a profile whose skyline size or
// load-vector length nEquations*nLoads is not below 2^31; otherwise returns
// the skyline size.
int32_t CheckSkylineSize(const int32_t* ColmHght, int32_t nEquations, int32_t nLoads);

// Turns the column heights in DiagAddr[0..nEquations-1] into diagonal
// addresses in place; DiagAddr[nEquations] becomes the skyline size. The
// caller checks the size first (CheckSkylineSize).
void ColmHghtToDiagAddr(int32_t* DiagAddr, int32_t nEquations);

// Checks the profile and converts it: CheckSkylineSize, then
// ColmHghtToDiagAddr. Returns the skyline size.
int32_t MakeDiagAddr(int32_t* DiagAddr, int32_t nEquations, int32_t nLoads);

// Makes v hold n zeros, for the skyline matrix and the load vectors. The
// storage is reserved first and, on Linux, marked for transparent huge
// pages before it is first written, so that the zeroing takes a few
// hundred page faults instead of one per 4 KiB. The skyline's storage is
// zeroed in slices by the threads of ParaZero (base/ParaFor.h), so that its
// page faults and zeroing are shared among the cores.
void AllocZeroed(std::vector<double>& v, std::size_t n);
void AllocZeroed(tBigVect& v, std::size_t n);

// L*D*L^T factorisation in place. A diagonal below 1e-50 in magnitude met as
// a divisor ends the run with code 1002; with fChckPstv a factored diagonal
// <= 0 ends it with code 1003. Threads as FactorSkylineCtrl with default
// control.
void FactorSkyline(double* SkylMatx, const int32_t* DiagAddr, int32_t nEquations, bool fChckPstv);

// Writes "ERROR, matrix is not positive definite." with the equation (from
// 0) and its diagonal term, and leaves through ErrorExit(code).
[[noreturn]] void PivotError(int32_t iEqun, double value, int32_t code);
// The message of PivotError alone, for a caller that adds to it first.
void PivotMessage(int32_t iEqun, double value);

// First equation (from 0) whose factored diagonal is exactly zero, or -1:
// the one SolveSkyline refuses.
int32_t FirstZeroDiag(const double* SkylMatx, const int32_t* DiagAddr, int32_t nEquations);

// Reduction, scaling and back substitution of nLoads load vectors in place,
// with the factors of FactorSkyline. A factored diagonal that is exactly
// zero (one that no later column divided by) ends the run with code 1002
// before any load vector is changed.
void SolveSkyline(const double* SkylMatx, double* LoadVecs, const int32_t* DiagAddr, int32_t nEquations,
                  int32_t nLoads);
