#pragma once
// The sparse direct solver, the choice for models past the skyline's reach
// (large 3D meshes, whose skyline work grows much faster than their size).
// It takes the assembled skyline matrix, keeps its non-zero terms, and
// solves every loading with CHOLMOD's supernodal Cholesky factorisation
// after a fill-reducing ordering; a matrix that is not positive definite
// is factorised again as L*D*L^T without pivoting, which, like the skyline,
// accepts negative pivots. The results agree with the skyline's to
// rounding, not to the bit (the order of operations is another).
//
// Failures as the skyline reports them: a zero pivot writes
// "ERROR, matrix is not positive definite." with the equation (from 0) and
// ends the run with code 1002. The equation named is the one at which the
// sparse factorisation stopped, in its own elimination order; in a
// singular model it belongs to the mechanism, but it need not be the one
// that the skyline names.
//
// Built only when the CHOLMOD library was found (VOREL_HAVE_CHOLMOD);
// without it SparseSolverAvailable is false and SolveSparse must not be
// called.
#include <cstdint>

#include "solver/SkylFact.h"

bool SparseSolverAvailable();

// Solves the system in place of the load vectors (as FactorSkyline and
// SolveSkyline do together); SkylMatx is left unchanged. Returns the
// failure as data.
tFactRslt SolveSparseCtrl(const double* SkylMatx, const int32_t* DiagAddr, int32_t nEquations, double* LoadVecs,
                          int32_t nLoads);

// The same, ending the run on a failure with the skyline's message.
void SolveSparse(const double* SkylMatx, const int32_t* DiagAddr, int32_t nEquations, double* LoadVecs,
                 int32_t nLoads);
