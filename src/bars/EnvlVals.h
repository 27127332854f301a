#pragma once
// The values of the internal-force envelopes (:ENVL) along every bar.
//
// For envelope force f and its entries (loading L, factors Gu for an
// unfavourable and Gf for a favourable contribution) the design envelope at
// station t of a bar is
//   Max(t) = sum over entries of max(Gu*S_L(t), Gf*S_L(t)),
//   Min(t) = sum over entries of min(Gu*S_L(t), Gf*S_L(t)),
// S_L the internal force f of loading L (IntrForc.h). Both are piecewise
// polynomials whose pieces change where an S_L with Gu != Gf changes sign.
// The stations kept per bar are its two ends and the interior stations
// where Max has a local maximum or Min a local minimum; they are found from
// the roots of the S_L and of the derivatives of the pieces (BarrPoly.h),
// not by sampling. Rises and dips smaller than 1e-9 times the structure's
// largest envelope magnitude (rounding noise) are not kept, and values
// within that of zero are kept as 0.
//
// The pattern of a value holds one letter per entry, in entry order: 'U'
// when the entry took Gu, 'F' when it took Gf, '-' when both give the same
// value there (S_L = 0, or Gu = Gf).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bars/IntrForc.h"

class cBarrBase;
class cEnvl;

// Max and Min at one station, with their patterns.
struct tEnvlStat {
  double t = 0.0;  // x/L
  double Max = 0.0, Min = 0.0;
  std::string PattMax, PattMin;
};

// The stations of one bar, ascending in t; the first at 0, the last at 1.
struct tEnvlBarr {
  int32_t iGrup = 0;     // 0-based bar group
  int32_t iElem = 0;     // 0-based position in the group's list
  int32_t ElemNumb = 0;  // element number of the input
  std::vector<tEnvlStat> Stats;
};

// Where the structure's largest Max and smallest Min lie.
struct tEnvlExtr {
  int32_t iBarr = -1;  // index into tEnvlVals::Barrs, -1 when there is no bar
  int32_t iStat = -1;  // index into that bar's Stats
};

// One envelope over the whole structure.
struct tEnvlVals {
  int32_t iForc = -1;  // index into tIntrForc::S; -1 when the number names no force
  std::vector<tEnvlBarr> Barrs;  // every bar, in group order and list order
  tEnvlExtr MaxAt, MinAt;
};

// Index into tIntrForc::S of the envelope's force, -1 when its number names
// none (trusses: every number names N1).
int32_t EnvlForcIndx(const cEnvl& env);

// Max and Min of the envelope at station t, from the internal forces of
// every loading of the bar (forcOfLoad[l] for loading l, 0-based); with
// tol > 0 also the patterns, a contribution within tol of its other choice
// counting as '-'.
tEnvlStat EnvlAt(const cEnvl& env, int32_t iForc, const std::vector<tIntrForc>& forcOfLoad, double t,
                 double tol = 0.0);

// Envelope values of every bar of every group (after CalcIntrForc).
tEnvlVals CalcEnvlVals(const cEnvl& env, const std::vector<std::unique_ptr<cBarrBase>>& bars);
