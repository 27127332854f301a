#pragma once
// tIntrForc: the internal forces of the sections of one bar in one loading,
// as polynomials in the relative station t = x/L (BarrPoly.h).
//
// The forces are numbered as the envelopes number them, by medium: plane
// frames N1, V2, M3; space frames N1, V2, V3, M1, M2, M3; trusses N1. A
// truss bar inside a frame model has only N1; its other forces are 0.
// Signs are those of the sections' internal forces: the end forces as they
// are at node J and negated at node I, N1 > 0 in tension, V2 along +y2 and
// M3 > 0 compressing the +y2 fibres on the face that looks towards node J,
// so that V2 = -dM3/dx and, in space frames, V3 = dM2/dx. At t = 0 and t = 1
// the polynomials give the listed end forces (negated at node I) to
// rounding.
#include <cstdint>

#include "bars/BarrPoly.h"

class cBarrBase;

struct tIntrForc {
  int32_t nForc = 0;  // 3 plane frames, 6 space frames, 1 trusses
  tBarrPoly S[6];     // S[k]: internal force number k + 1
};

// Number of internal forces of the model's medium (3, 6 or 1; 0 for a
// medium without bars).
int32_t IntrForcCount();

// Internal forces along element e (0-based list position) of bar group g in
// loading l (0-based), after the group's CalcIntrForc.
tIntrForc BarrIntrForc(const cBarrBase& g, int32_t e, int32_t l);
