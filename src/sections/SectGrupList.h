#pragma once
// The tables of one cross-section group: parameters, area properties,
// section points and stiffness products. They take the group's record and
// its rows as arguments and know nothing else of the group object, which
// lends its rows through cSectGrup::Rows(). Reals use the stream's current
// format.
#include <cstdint>
#include <ostream>

#include "sections/SectGrupParm.h"
#include "sections/SectProp.h"

// Read-only view of the rows of a group (k from 0 to nSects - 1).
struct tSectRows {
  int32_t iSectGrup = 0;  // 0-based group index
  int32_t nDimns = 2;
  int32_t nSects = 0;
  int32_t nParams = 0;              // values per Param row, support values included
  const int32_t* iSect = nullptr;   // section numbers
  const int32_t* iMate = nullptr;   // 0-based materials
  const int32_t* iXZpl = nullptr;   // 0-based planes, -1 for none
  double* const* Param = nullptr;
  double* const* AreaProp = nullptr;
  double* const* StifProd = nullptr;
  const tSectPnts* SectPnts = nullptr;  // nullptr when the type has no points
};

// The listing's "Parameters" part of the group.
void ListSectParams(std::ostream& os, const tSectGrupParm& r, const tSectRows& s);
// "Area Properties", followed by the section points for Boxd, Hshp and Tshp.
void ListAreaProps(std::ostream& os, const tSectGrupParm& r, const tSectRows& s);
void ListSectPnts(std::ostream& os, const tSectRows& s);
// The listing's "Properties" table; nothing for Hvar and Rvar.
void ListStifProd(std::ostream& os, const tSectGrupParm& r, const tSectRows& s);
