#pragma once
// Property calculators of the ten cross-section types.
//
// Each calculator turns a section's input parameters into its area
// properties (A1, B2, B3, IT, I2, I3, and for boxes a seventh value q, the
// shear-flow constant of the closed cell) and its characteristic points.
// Inertias are computed as strong (height as lever arm) and weak; a space
// model (nDimns 3) stores strong in I2 and weak in I3, a plane model strong
// in I3 and weak in I2. Lengths are in the model's length unit: areas L^2,
// IT and inertias L^4.
#include <cstdint>

// Characteristic points of a section: width, height, distances from the
// centroid to the right and top extreme fibres, shear centre relative to
// the centroid, and whether the shear centre is computed (Boxd, Hshp, Tshp).
struct tSectPnts {
  double bb = 0.0;
  double hh = 0.0;
  double y2r = 0.0;
  double y3p = 0.0;
  double y2Cv = 0.0;
  double y3Cv = 0.0;
  uint8_t fShearCntr = 0;
};

// Positions in an area-property row.
enum : int32_t { iA1 = 0, iB2 = 1, iB3 = 2, iIT = 3, iI2 = 4, iI3 = 5, iBoxdQ = 6 };

// Calculator: (fShearDefr, fElasSupp, nDimns, Param in, AreaProp out,
// SectPnts out). Pnts is null for Genr, which has no points; for Genr
// AreaProp is the Param row itself.
using tSectProp = void (*)(uint8_t fShearDefr, uint8_t fElasSupp, int32_t nDimns, const double* Param,
                           double* AreaProp, tSectPnts* Pnts);

void BoxdSect(uint8_t fShearDefr, uint8_t fElasSupp, int32_t nDimns, const double* Param, double* AreaProp,
              tSectPnts* Pnts);
void TubeSect(uint8_t fShearDefr, uint8_t fElasSupp, int32_t nDimns, const double* Param, double* AreaProp,
              tSectPnts* Pnts);
void GenrSect(uint8_t fShearDefr, uint8_t fElasSupp, int32_t nDimns, const double* Param, double* AreaProp,
              tSectPnts* Pnts);
// Plane models only: a space model ends the run (ErrorExit 5000).
void FlexSect(uint8_t fShearDefr, uint8_t fElasSupp, int32_t nDimns, const double* Param, double* AreaProp,
              tSectPnts* Pnts);
void HshpSect(uint8_t fShearDefr, uint8_t fElasSupp, int32_t nDimns, const double* Param, double* AreaProp,
              tSectPnts* Pnts);
void HvarSect(uint8_t fShearDefr, uint8_t fElasSupp, int32_t nDimns, const double* Param, double* AreaProp,
              tSectPnts* Pnts);
void RectSect(uint8_t fShearDefr, uint8_t fElasSupp, int32_t nDimns, const double* Param, double* AreaProp,
              tSectPnts* Pnts);
void RvarSect(uint8_t fShearDefr, uint8_t fElasSupp, int32_t nDimns, const double* Param, double* AreaProp,
              tSectPnts* Pnts);
void TshpSect(uint8_t fShearDefr, uint8_t fElasSupp, int32_t nDimns, const double* Param, double* AreaProp,
              tSectPnts* Pnts);

// Area and strong inertia of the variable-height types at a height h
// (used for the J end of tapered bars).
double RvarArea(double h, double b);
double RvarInrt(double h, double b);
double HvarArea(double h, double bf, double tf, double tw);
double HvarInrt(double h, double bf, double tf, double tw);
