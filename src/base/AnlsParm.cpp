/*
 * Defines the run's shared global records, restores their defaults, and looks up sizes per medium.
 */
#include "base/AnlsParm.h"

tAnlsParm AnlsParm;
tModlSize ModlSize;
tRlseGrupParm RlseGrupParm[nMaxmElemGrups];
std::vector<uint8_t> fNodeUsed;

void MediumSizes(int32_t iMedm, int32_t& nUnknsPerNode, int32_t& nDimns)
{
  // Both tables are indexed by iMedm, so their order must follow the enum; codes out of range
  // yield 0.
  static constexpr int32_t Unkns[] = {2, 0, 3, 6, 2, 2, 3, 2, 3};
  static constexpr int32_t Dimns[] = {2, 0, 2, 3, 2, 2, 3, 2, 3};
  const bool valid = iMedm >= 0 && iMedm <= iMedmTrus3D;
  nUnknsPerNode = valid ? Unkns[iMedm] : 0;
  nDimns = valid ? Dimns[iMedm] : 0;
}

void ResetGlobals()
{
  AnlsParm = tAnlsParm();
  ModlSize = tModlSize();
  for (auto& r : RlseGrupParm) r = tRlseGrupParm();
  fNodeUsed.clear();
}
