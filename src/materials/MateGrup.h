#pragma once
// Material group records, filled by the first pass over :MATE and read by
// the constructors of the material objects and of the cross-sections.
#include <cstdint>
#include <string>

#include "base/AnlsParm.h"

struct tMateGrup {
  int32_t nMates = 0;
  std::string MateType;
  int32_t iSymm = 0;  // 0 isotropic, 1 transversely isotropic
};

extern tMateGrup MateGrup[nMaxmMateGrups];
