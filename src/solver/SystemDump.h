#pragma once
// Debug dumps of the global equation system to a stream: the skyline columns
// with the load vectors after assembly, and the solution vectors after the
// substitution.
#include <cstdint>
#include <ostream>

#include "solver/SparseMatx.h"

void DumpSystem(std::ostream& os, int32_t nEquations, const int32_t* DiagAddr, const double* SkylMatx,
                const double* LoadVecs, int32_t nLoads);
// The same layout from the compressed columns: every column from its
// diagonal up to its top row, terms outside the pattern as 0.
void DumpSparseSystem(std::ostream& os, const tSparseMatx& A, const double* LoadVecs, int32_t nLoads);
void DumpDisp(std::ostream& os, int32_t nEquations, const double* LoadVecs, int32_t nLoads);
