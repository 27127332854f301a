#pragma once
// cDstrTarg: the assembly target of the distributed solver (MumpsSolve.h)
// on one rank. The elements of the run, counted in the order of the
// assembly, are cut into as many consecutive blocks as there are ranks;
// each rank computes and keeps the block of its own number (neighbouring
// elements, so that few of its terms meet another rank's). Its terms are
// kept as entries (row, column, value) of the upper triangle; Entries()
// sums those at one place, in the order they came, and hands them over.
//
// The load vectors are whole on every rank but hold only the loads this
// rank added; the run sums them on rank 0. Which terms a spring may add is
// decided by the skyline profile, as on the skyline, so that both refuse
// the same models; the profile is kept as column heights only.
#include <cstdint>
#include <vector>

#include "solver/AssmTarg.h"
#include "solver/MumpsSolve.h"

class cDstrTarg : public cAssmTarg {
public:
  // Heights: the column heights of the profile (nEquations values, not
  // turned into addresses); nElemsTotl: the elements of all groups.
  cDstrTarg(int32_t nEquations, const int32_t* Heights, double* LoadVecs, int64_t nElemsTotl, int32_t iRank,
            int32_t nRanks);

  int32_t nEqns() const override { return nEq; }
  double* LoadVecs() override { return F; }
  void AddElemMatx(const double* ke, const int32_t* LM, int32_t n) override;
  void AddTerm(int32_t e, int32_t f, double v) override;
  bool HoldsTerm(int32_t e, int32_t f) const override;
  // The first such column of every rank (a collective call).
  int32_t NonFiniteColm() const override;
  bool TakesNextElem() override;

  // The entries summed by place, columns and rows increasing; the target
  // is empty afterwards.
  tDstrEntries Entries();

private:
  int32_t nEq;
  const int32_t* H;
  double* F;
  int64_t iElemFrst, iElemLast;  // this rank's block [first, last)
  int64_t iElemNext = 0;
  tDstrEntries Trms;
};
