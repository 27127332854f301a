#pragma once
// Assembly of element matrices and element load vectors into the global
// matrix (through its assembly target, solver/AssmTarg.h) and the global
// load vectors.
//
// An element's DOFs are described by its location vector LM (the EQ entries
// of its DOFs) and their codes IDs, both of length n. The element matrix ke
// is n x n by rows and symmetric; only its upper triangle is read. Free
// DOFs map to their equations,
// restrained and prescribed DOFs drop out, slave DOFs are carried to their
// masters with the coefficients of their constraint equation (the result is
// T^T * ke * T).
#include <cstdint>

class cConstrEqs;
class cAssmTarg;

// Without constraint equations: rows and columns with LM <= 0 are skipped.
void AssembleElemStiff(cAssmTarg& K, const double* ke, const int32_t* LM, int32_t n);

// With constraint equations (pConstrEqs may be null when no DOF is a slave).
void AssembleElemStiffCnst(cAssmTarg& K, const double* ke, const int32_t* LM, const int32_t* IDs,
                           const cConstrEqs* pConstrEqs, int32_t n);

// Either of the two, by whether the model has constraint equations.
void AssembleElemStiffAny(cAssmTarg& K, const double* ke, const int32_t* LM, const int32_t* IDs,
                          const cConstrEqs* pConstrEqs, int32_t n);

// One element load vector fe[n] into one global load vector F.
void AssembleElemLoad(double* F, const double* fe, const int32_t* LM, const int32_t* IDs,
                      const cConstrEqs* pConstrEqs, int32_t n);

// nLoads vectors: F advances by nEquations and fe by n per loading.
void AssembleElemLoads(double* F, const double* fe, const int32_t* LM, const int32_t* IDs,
                       const cConstrEqs* pConstrEqs, int32_t n, int32_t nEquations, int32_t nLoads);
