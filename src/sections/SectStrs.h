#pragma once
// Stress evaluators of the cross-section types.
//
// F is the internal force vector of a bar section: plane models (N, V, M),
// space models (N, V2, V3, T, M2, M3), in the model's force and
// force*length units; stresses come out in force/length^2 and coordinates
// (y2, y3) in length, relative to the centroid.
//
// SigP evaluators (option 3, plane models) write Strs = (sigma' top fibre,
// sigma'' bottom fibre, tau at the centroid, sigma at the centroid).
// Point evaluators (options 1 and 2) write nStrsVals values: the normal
// stresses of the nStrsPntsSig sigma-only points, the normal stresses of the
// nStrsPntsTau shear points, then the shear stresses of those points; Work
// receives (y2, y3) of every point in output order.
//
// iEnd is the bar end (0 for I, 1 for J); only the variable-height types use
// it, taking h, A and I of that end. Param, AreaProp and Pnts are the
// section's rows (Pnts is unused by Rect, Rvar and Hvar).
#include <cstdint>

#include "sections/SectProp.h"

using tSectStrsSigP = void (*)(int32_t iEnd, const double* Param, const double* AreaProp, const double* F,
                               double* Strs, const tSectPnts* Pnts);
using tSectStrsPnts = void (*)(int32_t iEnd, const double* Param, const double* AreaProp, const double* F,
                               double* Strs, double* Work, const tSectPnts* Pnts);

// Evaluators of a type (iSectType code), null where the type has none.
tSectStrsSigP SectStrsSigPOfType(int32_t iSectType);
tSectStrsPnts SectStrsPntsOfType(int32_t iSectType, int32_t nDimns);

// Counts of the point evaluators of a type; false where there are none.
bool SectStrsCounts(int32_t iSectType, int32_t nDimns, int32_t& nSig, int32_t& nTau);
