/*
 * Turns the model's medium code into a force count and forwards bar force requests to the group
 * object.
 */
#include "bars/IntrForc.h"

#include "bars/BarrBase.h"
#include "base/AnlsParm.h"

int32_t IntrForcCount()
{
  switch (AnlsParm.iMedm) {
    case iMedmFram2D: return 3;
    case iMedmFram3D: return 6;
    case iMedmTrus2D:
    case iMedmTrus3D: return 1;
    default: return 0;
  }
}

tIntrForc BarrIntrForc(const cBarrBase& g, int32_t e, int32_t l) { return g.IntrForc(e, l); }
