/*
 * Computes area, shear areas, torsion constant, bending inertias and outline points for each
 * section shape from its input dimensions. The shape functions share one signature so that a group
 * can call its own through a pointer; each one fills AreaProp and, except for the generic section,
 * a fresh tSectPnts. StoreInrt decides which inertia goes to I2 and which to I3. Dimensions are
 * not checked here, so a zero size can produce values that are not finite, and the caller has to
 * test for them.
 */
#include "sections/SectProp.h"

#include <algorithm>
#include <iostream>

#include "base/ErrorExit.h"

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double FiveSixths = 0.8333333333333334;

// Strong inertia to I2 and weak to I3 in space models, swapped in plane models.
void StoreInrt(int32_t nDimns, double strong, double weak, double* AreaProp)
{
  if (nDimns == 3) {
    AreaProp[iI2] = strong;
    AreaProp[iI3] = weak;
  } else {
    AreaProp[iI2] = weak;
    AreaProp[iI3] = strong;
  }
}

// Torsion constant of a solid rectangle from the fitted polynomial in the
// side ratio r = min/max.
double RectTors(double b, double h)
{
  // The factor b*b*h*h*r equals min^3 * max, so the order of the sides does not matter. A square
  // has r = 1 and gets about 0.1409 * b^4. Two zero sides give 0/0, a NaN that PropsFinite later
  // reports.
  const double r = std::min(b, h) / std::max(b, h);
  return b * b * h * h * r * (0.3332 - 0.2056 * r - 0.02855 * r * r + 0.04182 * r * r * r);
}

}  // namespace

double RvarArea(double h, double b) { return b * h; }
double RvarInrt(double h, double b) { return b * h * h * h / 12.0; }
double HvarArea(double h, double bf, double tf, double tw) { return 2.0 * bf * tf + tw * h; }
// The web gives tw*h^3/12 and the two flanges 2*bf*tf*(h/2)^2, so h runs between flange centres
// and the flanges' own inertia is neglected. With h = 10, bf = 6, tf = 1 and tw = 0.6 the result
// is (0.5 + 3) * 100 = 350.
double HvarInrt(double h, double bf, double tf, double tw) { return (h * tw / 12.0 + bf * tf / 2.0) * h * h; }

void RectSect(uint8_t fShearDefr, uint8_t, int32_t nDimns, const double* Param, double* AreaProp, tSectPnts* Pnts)
{
  const double b = Param[0], h = Param[1];
  AreaProp[iA1] = b * h;
  // Zero shear areas are the signal for no shear deformation: CalcSect then sets both shear
  // factors to 0.
  AreaProp[iB2] = AreaProp[iB3] = fShearDefr ? FiveSixths * AreaProp[iA1] : 0.0;
  AreaProp[iIT] = RectTors(b, h);
  StoreInrt(nDimns, b * h * h * h / 12.0, h * b * b * b / 12.0, AreaProp);
  *Pnts = tSectPnts();
  Pnts->bb = b;
  Pnts->hh = h;
  Pnts->y2r = b / 2.0;
  Pnts->y3p = h / 2.0;
}

void RvarSect(uint8_t, uint8_t, int32_t nDimns, const double* Param, double* AreaProp, tSectPnts* Pnts)
{
  // Param[1], the second height, is not used: the properties stored here belong to the section
  // with the first height.
  const double h = Param[0], b = Param[2];
  AreaProp[iA1] = b * h;
  AreaProp[iB2] = AreaProp[iB3] = 0.0;
  AreaProp[iIT] = RectTors(b, h);
  StoreInrt(nDimns, b * h * h * h / 12.0, h * b * b * b / 12.0, AreaProp);
  *Pnts = tSectPnts();
  Pnts->bb = b;
  Pnts->hh = h;
  Pnts->y2r = b / 2.0;
  Pnts->y3p = h / 2.0;
}

void TubeSect(uint8_t, uint8_t, int32_t, const double* Param, double* AreaProp, tSectPnts* Pnts)
{
  const double Ri = Param[0], Re = Param[1];
  AreaProp[iA1] = Pi * (Re * Re - Ri * Ri);
  AreaProp[iB2] = AreaProp[iB3] = 0.0;
  // This is the polar inertia Pi*(Re^4 - Ri^4)/2, and each bending inertia is half of it. Ri = 1
  // and Re = 2 give an area of 9.42, IT = 23.56 and I2 = I3 = 11.78.
  AreaProp[iIT] = (Re * Re + Ri * Ri) * AreaProp[iA1] / 2.0;
  AreaProp[iI2] = AreaProp[iI3] = AreaProp[iIT] / 2.0;
  *Pnts = tSectPnts();
  Pnts->bb = Pnts->hh = 2.0 * Re;
  Pnts->y2r = Pnts->y3p = Re;
}

// AreaProp is the input row itself for this type, so clearing B2 and B3 overwrites the values
// read; otherwise CalcSect would derive shear factors from them with the switch off. The points
// pointer is null here and must not be used.
void GenrSect(uint8_t fShearDefr, uint8_t, int32_t, const double*, double* AreaProp, tSectPnts*)
{
  // The area properties are the first six parameters (the same row).
  if (!fShearDefr) AreaProp[iB2] = AreaProp[iB3] = 0.0;
}

void FlexSect(uint8_t, uint8_t, int32_t nDimns, const double* Param, double* AreaProp, tSectPnts* Pnts)
{
  if (nDimns == 3) {
    std::cout << "ERROR: 3D analysis not implemented for FlexSect.";
    ErrorExit(ExitCode::InputData);
  }
  // The other two inputs are no area properties; CalcSect copies them straight into the stiffness
  // row.
  AreaProp[iA1] = Param[0];
  AreaProp[iI3] = Param[1];
  AreaProp[iB2] = AreaProp[iB3] = AreaProp[iIT] = AreaProp[iI2] = 0.0;
  *Pnts = tSectPnts();
}

void TshpSect(uint8_t, uint8_t, int32_t nDimns, const double* Param, double* AreaProp, tSectPnts* Pnts)
{
  const double h = Param[0], bf = Param[1], tf = Param[2], tw = Param[3];
  const double hw = h - tf;
  const double Af = bf * tf, Aw = tw * hw;
  const double A1 = Af + Aw;
  // The centroid's offset from the line where flange and web meet, positive into the flange. With
  // h = 10, bf = 8, tf = 2 and tw = 1 it is (32 - 64) / 48 = -0.67, so the centroid lies in the
  // web and y3p becomes 2.67.
  const double c = (tf * Af - tw * hw * hw) / (2.0 * A1);
  AreaProp[iA1] = A1;
  AreaProp[iB2] = AreaProp[iB3] = 0.0;
  AreaProp[iIT] = ((h - tf / 2.0) * tw * tw * tw + bf * tf * tf * tf) / 3.0;
  // Both parts are taken about the flange-web line, and A1*c*c moves the sum to the centroid: 192
  // - 10.67 = 181.33 for the same numbers.
  const double strong = (tw * hw * hw * hw + bf * tf * tf * tf) / 3.0 - A1 * c * c;
  const double weak = (tf * bf * bf * bf + hw * tw * tw * tw) / 12.0;
  StoreInrt(nDimns, strong, weak, AreaProp);
  *Pnts = tSectPnts();
  Pnts->bb = bf;
  Pnts->hh = h;
  Pnts->y2r = bf / 2.0;
  Pnts->y3p = tf - c;
  Pnts->y3Cv = tf - c - tf / 2.0;
  Pnts->fShearCntr = 1;
}

void HshpSect(uint8_t, uint8_t, int32_t nDimns, const double* Param, double* AreaProp, tSectPnts* Pnts)
{
  const double h = Param[0], bfs = Param[1], tfs = Param[2], bfi = Param[3], tfi = Param[4], tw = Param[5];
  const double hw = h - tfs - tfi;
  const double d = h - (tfs + tfi) / 2.0;
  const double A1 = tw * hw + bfs * tfs + bfi * tfi;
  // Measured from the underside of the top flange, positive upwards; the bottom flange's lever arm
  // is hw + tfi/2, doubled here to share the divisor.
  const double c = (bfs * tfs * tfs - tw * hw * hw - (2.0 * hw + tfi) * bfi * tfi) / (2.0 * A1);
  AreaProp[iA1] = A1;
  AreaProp[iB2] = AreaProp[iB3] = 0.0;
  AreaProp[iIT] = (bfi * tfi * tfi * tfi + bfs * tfs * tfs * tfs + d * tw * tw * tw) / 3.0;
  const double tfihw = tfi + hw;
  // The lower part is a rectangle of width bfi and height tfihw less the empty strips beside the
  // web, taken about the same line as c and then moved to the centroid.
  const double strong =
      (bfi * tfihw * tfihw * tfihw + bfs * tfs * tfs * tfs - (bfi - tw) * hw * hw * hw) / 3.0 - A1 * c * c;
  const double weak = (tfs * bfs * bfs * bfs + hw * tw * tw * tw + tfi * bfi * bfi * bfi) / 12.0;
  StoreInrt(nDimns, strong, weak, AreaProp);
  *Pnts = tSectPnts();
  Pnts->bb = std::max(bfs, bfi);
  Pnts->hh = h;
  Pnts->y2r = Pnts->bb / 2.0;
  Pnts->y3p = tfs - c;
  const double rb = bfs / bfi;
  // The shear centre divides d in the ratio of the flanges' lateral inertias. Equal flanges put it
  // at d/2, which is the centroid, so y3Cv is 0.
  Pnts->y3Cv = (Pnts->y3p - tfs / 2.0) - d / (1.0 + rb * rb * rb * (tfs / tfi));
  Pnts->fShearCntr = 1;
}

void HvarSect(uint8_t, uint8_t, int32_t nDimns, const double* Param, double* AreaProp, tSectPnts* Pnts)
{
  const double h = Param[0], bf = Param[2], tf = Param[3], tw = Param[4];
  AreaProp[iA1] = HvarArea(h, bf, tf, tw);
  AreaProp[iB2] = AreaProp[iB3] = 0.0;
  AreaProp[iIT] = (2.0 * bf * tf * tf * tf + h * tw * tw * tw) / 3.0;
  StoreInrt(nDimns, HvarInrt(h, bf, tf, tw), tf * bf * bf * bf / 6.0, AreaProp);
  *Pnts = tSectPnts();
  Pnts->hh = h;
  Pnts->y2r = bf / 2.0;
  Pnts->y3p = h / 2.0;
}

void BoxdSect(uint8_t, uint8_t, int32_t nDimns, const double* Param, double* AreaProp, tSectPnts* Pnts)
{
  const double b = Param[0], h = Param[1], tfs = Param[2], tfi = Param[3], tw = Param[4];
  const double hi = h - tfs - tfi;
  const double bi = b - 2.0 * tw;
  const double bm = b - tw;
  const double hm = h - (tfs + tfi) / 2.0;
  const double A1 = b * h - bi * hi;
  // Height of the centroid above the bottom face, from the full rectangle less the hole, whose
  // centre lies at tfi + hi/2.
  const double c = (b * h * h / 2.0 - bi * hi * (hi / 2.0 + tfi)) / A1;
  AreaProp[iA1] = A1;
  AreaProp[iB2] = AreaProp[iB3] = 0.0;
  // S sums length over thickness around the wall's centre line, and am is twice the enclosed area,
  // so am*am/S is the closed thin-wall torsion constant. With bm = hm = 10 and all walls 1 thick,
  // S = 40, am = 200 and IT = 1000.
  const double S = bm / tfs + bm / tfi + 2.0 * hm / tw;
  const double am = 2.0 * bm * hm;
  AreaProp[iIT] = am * am / S;
  const double ds = h / 2.0 - c, di = hi / 2.0 + tfi - c;
  const double strong = (b * h * h * h - bi * hi * hi * hi) / 12.0 + ds * ds * b * h - di * di * bi * hi;
  const double weak = (h * b * b * b - hi * bi * bi * bi) / 12.0;
  StoreInrt(nDimns, strong, weak, AreaProp);
  // Qi is the lateral inertia of the bottom flange with the lower halves of both webs, tfi*bm^3/12
  // + hm*tw*bm^2/4; Qs is the same for the top. Equal flanges make them equal, so q is 0 and the
  // shear centre below falls on the centroid.
  const double Qi = (tfi * bm / 3.0 + hm * tw) * bm * bm / 4.0;
  const double Qs = (tfs * bm / 3.0 + hm * tw) * bm * bm / 4.0;
  const double q = (Qi / tfi - Qs / tfs) / S;
  AreaProp[iBoxdQ] = q;
  *Pnts = tSectPnts();
  Pnts->bb = b;
  Pnts->hh = h;
  Pnts->y2r = b / 2.0;
  Pnts->y3p = h - c;
  Pnts->y3Cv = Pnts->y3p - tfs / 2.0 - (Qi * hm - 2.0 * q * bm * hm) / (Qi + Qs);
  Pnts->fShearCntr = 1;
}
