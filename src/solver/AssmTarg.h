#pragma once
// cAssmTarg: where the element groups, the spring groups and the nodal
// springs add the global stiffness matrix and the load vectors, whatever
// storage the chosen solver wants (the skyline, a compressed sparse matrix,
// or the entries of a distributed solver).
//
// The matrix is symmetric and given by its upper triangle. Equations are
// counted from 1. Every target receives the terms in the same order, the
// order of the elements and of the loops over an element matrix, and a
// target that sums terms at one place keeps that order, so that a run gives
// the same sums on every storage that sums alike.
//
// The load vectors are plain arrays on every target: nLoads vectors of
// nEquations values, loading after loading.
#include <cstdint>

// Calls add(row, column, value) for the upper triangle of the symmetric
// element matrix ke (n x n, by rows) at the equations LM, row <= column,
// in the order i = 0..n-1, j = i..n-1, skipping rows and columns with
// LM <= 0: what every target's AddElemMatx adds.
template <class F>
inline void ForElemTerms(const double* ke, const int32_t* LM, int32_t n, F&& add)
{
  for (int32_t i = 0; i < n; ++i) {
    const int32_t ei = LM[i];
    if (ei < 1) continue;
    for (int32_t j = i; j < n; ++j) {
      const int32_t ej = LM[j];
      if (ej < 1) continue;
      add(ei < ej ? ei : ej, ei < ej ? ej : ei, ke[i * n + j]);
    }
  }
}

class cAssmTarg {
public:
  virtual ~cAssmTarg() = default;

  virtual int32_t nEqns() const = 0;
  virtual double* LoadVecs() = 0;

  // Adds the upper triangle of the symmetric element matrix ke (n x n, by
  // rows) at the equations LM: term (i, j), i <= j, goes to the pair
  // (LM[i], LM[j]); rows and columns with LM <= 0 are skipped. Terms are
  // added in the order i = 0..n-1, j = i..n-1.
  virtual void AddElemMatx(const double* ke, const int32_t* LM, int32_t n) = 0;
  // Adds v to the term of the equations e and f (either order).
  virtual void AddTerm(int32_t e, int32_t f, double v) = 0;
  // Whether the storage holds the term of e and f (always the diagonal).
  virtual bool HoldsTerm(int32_t e, int32_t f) const = 0;
  // The first equation whose column holds a value that is not finite, or 0.
  virtual int32_t NonFiniteColm() const = 0;
  // Asked by every element group once per element, in the order of the
  // assembly, before the element is computed: whether this process adds
  // it. Every element but on a distributed target, which takes its share.
  virtual bool TakesNextElem() { return true; }
};

// The skyline (Skyline.h): terms go to SkylMatx at DiagAddr[c-1] + (c - r)
// for r <= c; the arrays belong to the caller.
// The first column (from 1) of the skyline K, D with a term that is not
// finite, 0 for none. A skyline of nParaTerms terms or more is scanned in
// slices of columns on the pool's threads, and the lowest column found is
// the answer, as a scan in column order gives.
int32_t SkylNonFiniteColm(const double* K, const int32_t* D, int32_t nEq, int64_t nParaTerms = int64_t{1} << 25);

class cSkylTarg : public cAssmTarg {
public:
  cSkylTarg(double* SkylMatx, const int32_t* DiagAddr, int32_t nEquations, double* LoadVecs)
      : K(SkylMatx), D(DiagAddr), nEq(nEquations), F(LoadVecs)
  {
  }

  int32_t nEqns() const override { return nEq; }
  double* LoadVecs() override { return F; }
  void AddElemMatx(const double* ke, const int32_t* LM, int32_t n) override;
  void AddTerm(int32_t e, int32_t f, double v) override
  {
    const int32_t mx = e > f ? e : f, mn = e > f ? f : e;
    K[D[mx - 1] + (mx - mn)] += v;
  }
  bool HoldsTerm(int32_t e, int32_t f) const override
  {
    const int32_t mx = e > f ? e : f, mn = e > f ? f : e;
    return mx - mn <= D[mx] - D[mx - 1] - 1;
  }
  int32_t NonFiniteColm() const override;

private:
  double* K;
  const int32_t* D;
  int32_t nEq;
  double* F;
};
