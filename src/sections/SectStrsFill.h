#pragma once
// Shared by the stress evaluators: writes the normal stress of every point,
// the shear stresses of the shear points and the point coordinates.
#include <cstdint>

#include "sections/SectGrupParm.h"
#include "sections/SectStrs.h"

template <class tSig>
void FillStrs(int32_t nSig, int32_t nTau, const double (*pt)[2], const double* tau, const tSig& sig, double* Strs,
              double* Work)
{
  for (int32_t k = 0; k < nSig + nTau; ++k) {
    Strs[k] = sig(pt[k][0], pt[k][1]);
    Work[2 * k] = pt[k][0];
    Work[2 * k + 1] = pt[k][1];
  }
  for (int32_t j = 0; j < nTau; ++j) Strs[nSig + nTau + j] = tau[j];
}

// Point evaluators of one kind of model (SectStrs2D.cpp, SectStrs3D.cpp).
tSectStrsPnts SectStrsPnts2D(int32_t iSectType);
tSectStrsPnts SectStrsPnts3D(int32_t iSectType);
