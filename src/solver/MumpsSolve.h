#pragma once
// The distributed solver, for models past the memory of one machine: MUMPS
// (a multifrontal sparse direct solver) on the ranks of an MPI run. Every
// rank hands over its own share of the matrix entries (distributed
// assembled input), so that no rank holds the whole matrix; MUMPS orders
// the equations, factorises the matrix as L*D*L^T with the pivoting it
// needs for a symmetric matrix that need not be positive definite, and
// solves every loading at once. The load vectors are given and the
// displacements returned on rank 0 only. The results agree with the
// skyline's to rounding, not to the bit.
//
// Before the factorisation MUMPS estimates the memory of each rank; when
// the ranks of one machine together would need more than that machine has
// available, or one rank more than its address-space limit leaves it,
// rank 0 writes
//   "ERROR: not enough memory for the distributed factorisation: ..."
// with both sizes and the run ends with code 1000 (on every rank). A zero
// pivot is returned as ExitCode::ZeroPivot with the equation (from 0) that
// MUMPS found singular; its other failures end the run with their MUMPS
// error code in the message and code 1000.
//
// Built only when MPI and MUMPS were found (VOREL_HAVE_MUMPS); without
// them MumpsSolverAvailable is false and SolveMumps must not be called.
#include <cstdint>
#include <vector>

#include "solver/SkylFact.h"

bool MumpsSolverAvailable();

// One rank's share of the upper triangle of the matrix: entry k adds
// Vals[k] at row Rows[k], column Cols[k] (equations from 1, row <= column).
// Entries for the same place, on one rank or on several, are summed.
struct tDstrEntries {
  std::vector<int32_t> Rows;
  std::vector<int32_t> Cols;
  std::vector<double> Vals;

  void Add(int32_t r, int32_t c, double v)
  {
    Rows.push_back(r);
    Cols.push_back(c);
    Vals.push_back(v);
  }
};

// Called on every rank of the run together. LoadVecs (nEquations * nLoads
// values, loading after loading) is read and overwritten with the
// displacements on rank 0; the other ranks pass an empty vector.
tFactRslt SolveMumps(int32_t nEquations, tDstrEntries& mine, std::vector<double>& LoadVecs, int32_t nLoads);

// The memory available to new allocations on this machine, in bytes
// (MemAvailable of /proc/meminfo; 0 when it cannot be read).
uint64_t MachineMemAvailable();
