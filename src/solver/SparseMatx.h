#pragma once
// The global matrix in compressed sparse columns, for the sparse solver:
// its pattern comes from the elements' equations before any value exists,
// and the values are then summed in it in the order the elements add them.
//
// cSparsePatt collects, element by element, the equations each element
// couples (its location vector, with the masters of its slave DOFs), and
// forms the pattern: for every column c (from 0) the rows r <= c that some
// element couples to c, increasing, the diagonal always among them. A
// column's top row is the skyline's top row of the same column, so the
// pattern is the skyline's profile without the terms no element reaches.
//
// cSparseTarg is the assembly target (AssmTarg.h) on that pattern: a term
// is added where the pattern holds it, a term outside the pattern is a
// fault of the caller (HoldsTerm tells). Every stored value receives the
// same additions in the same order as the skyline term of the same row and
// column, so the assembled values are those of the skyline to the bit.
//
// Counts: columns and rows are 32-bit (equations); positions are 64-bit,
// so a pattern of more than 2^31 terms is held.
#include <cstdint>
#include <vector>

#include "solver/AssmTarg.h"

// Upper triangle in compressed columns: rows of column c at Ai[Ap[c]] ..
// Ai[Ap[c+1]-1], increasing, with their values in Ax.
struct tSparseMatx {
  int32_t n = 0;
  std::vector<int64_t> Ap;  // n+1 column starts
  std::vector<int64_t> Ai;  // row of each term, from 0
  std::vector<double> Ax;   // value of each term
  int64_t nnz() const { return Ap.empty() ? 0 : Ap.back(); }
  // Position of the term (r, c), r <= c, from 0, or -1 when not stored.
  int64_t Find(int32_t r, int32_t c) const;
};

class cSparsePatt {
public:
  explicit cSparsePatt(int32_t nEquations) : nEq(nEquations) { Start.push_back(0); }
  // The equations (from 1) one element couples; entries < 1 are ignored,
  // repeats are allowed.
  void AddElem(const int32_t* eqs, int32_t n);
  // Forms the pattern into A (Ap, Ai; Ax zeroed) and frees the lists.
  void Build(tSparseMatx& A);
  // Bytes the pattern will take per term (row index and value).
  static constexpr int64_t nBytesPerTerm = 16;

private:
  int32_t nEq;
  std::vector<int32_t> Eqns;   // the equations of every element, element after element
  std::vector<int64_t> Start;  // where each element's equations begin
};

class cSparseTarg final : public cAssmTarg {
public:
  cSparseTarg(tSparseMatx& A, double* LoadVecs) : M(A), F(LoadVecs) {}

  int32_t nEqns() const override { return M.n; }
  double* LoadVecs() override { return F; }
  void AddElemMatx(const double* ke, const int32_t* LM, int32_t n) override;
  void AddTerm(int32_t e, int32_t f, double v) override;
  bool HoldsTerm(int32_t e, int32_t f) const override;
  int32_t NonFiniteColm() const override;

private:
  tSparseMatx& M;
  double* F;
};
