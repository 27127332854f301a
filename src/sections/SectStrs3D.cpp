// Stress point evaluators of space models. F = (N, V2, V3, T, M2, M3);
// normal stress N/A - M3*y2/I3 + M2*y3/I2; shear stresses from the
// shear-flow formulas of each type with the torsional part a = T/IT.
#include <algorithm>
#include <cmath>

#include "sections/SectStrs.h"
#include "sections/SectStrsFill.h"

namespace {

// The two moments enter with opposite signs: positive M3 compresses the side of positive y2,
// positive M2 stretches the side of positive y3. That is the reverse of the plane model's M.
struct tSpacBend {
  double N, A, M2, M3, I2, I3;
  double operator()(double y2, double y3) const { return N / A - M3 * y2 / I3 + M2 * y3 / I2; }
};

// The braces fill the fields by position, so this order must follow tSpacBend. Shear forces and
// torque F[1..3] stay out of the normal stress.
tSpacBend Bend(const double* AP, const double* F) { return {F[0], AP[iA1], F[4], F[5], AP[iI2], AP[iI3]}; }

void RectPnts3(int32_t, const double* Param, const double* AP, const double* F, double* Strs, double* Work,
               const tSectPnts*)
{
  const double b = Param[0], h = Param[1], A = AP[iA1];
  const double V2 = F[1], V3 = F[2], T = F[3];
  const double sMin = std::min(b, h), sMax = std::max(b, h);
  // The fits for alfa and beta take r = short side/long side, so r never exceeds 1. For a square
  // alfa is about 0.2086 and beta about 1, which makes the stress equal on all sides.
  const double r = sMin / sMax;
  const double alfa = 0.3348 - 0.2537 * r + 0.1815 * r * r - 0.05405 * r * r * r;
  const double beta = 0.7425 + 0.002738 * r - 0.2077 * r * r + 1.168 * r * r * r - 0.7059 * r * r * r * r;
  const double tauL = T / (alfa * sMax * sMin * sMin);
  // tauL acts at the middle of the longer sides and beta*tauL at the middle of the shorter ones;
  // tauVert belongs to the left and right faces, tauHorz to the top and bottom.
  const double tauVert = h >= b ? tauL : beta * tauL;
  const double tauHorz = b > h ? tauL : beta * tauL;
  const double t3 = 1.5 * V3 / A, t2 = 1.5 * V2 / A;
  const double pt[9][2] = {{-b / 2.0, h / 2.0}, {b / 2.0, h / 2.0}, {-b / 2.0, -h / 2.0}, {b / 2.0, -h / 2.0},
                           {-b / 2.0, 0.0},     {b / 2.0, 0.0},     {0.0, h / 2.0},       {0.0, -h / 2.0},
                           {0.0, 0.0}};
  // Torsion adds on one face and subtracts on the opposite one. It vanishes at the centroid, where
  // the two shear peaks combine into an unsigned resultant. The four corners carry no shear and
  // are sigma-only points.
  const double tau[5] = {t3 - tauVert, t3 + tauVert, t2 - tauHorz, t2 + tauHorz, std::sqrt(t3 * t3 + t2 * t2)};
  FillStrs(4, 5, pt, tau, Bend(AP, F), Strs, Work);
}

void TubePnts3(int32_t, const double* Param, const double* AP, const double* F, double* Strs, double* Work,
               const tSectPnts*)
{
  const double Ri = Param[0], Re = Param[1], A = AP[iA1], I2 = AP[iI2], I3 = AP[iI3];
  const double V2 = F[1], V3 = F[2], T = F[3], M2 = F[4], M3 = F[5];
  const double Mr = std::sqrt(M2 * M2 + M3 * M3), Vr = std::sqrt(V2 * V2 + V3 * V3);
  double m3 = 0.0, m2 = 1.0, d3 = 0.0, d2 = 1.0;
  // Directions are unit vectors of the resultants. A near-zero resultant keeps the default
  // direction, which avoids 0/0 and still gives defined points.
  if (Mr / (I2 + I3) > 1e-10) {
    m3 = M3 / Mr;
    m2 = M2 / Mr;
  }
  if (Vr / A > 1e-10) {
    d3 = V3 / Vr;
    d2 = V2 / Vr;
  }
  const double a = T / AP[iIT];
  const double q = (Re * Re * Re - Ri * Ri * Ri) * (Vr / I3) / (3.0 * (Re - Ri));
  // The first pair are the most tensed and most compressed fibres: M2 = 3 and M3 = 4 give Mr = 5
  // and the point (-0.8*Re, 0.6*Re). The second pair lies across the shear resultant, where its
  // stress q peaks.
  const double pt[4][2] = {{-m3 * Re, m2 * Re}, {m3 * Re, -m2 * Re}, {d3 * Re, -d2 * Re}, {-d3 * Re, d2 * Re}};
  const double tau[2] = {a * Re + q, a * Re - q};
  FillStrs(2, 2, pt, tau, Bend(AP, F), Strs, Work);
}

void TshpPnts3(int32_t, const double* Param, const double* AP, const double* F, double* Strs, double* Work,
               const tSectPnts* P)
{
  const double h = Param[0], bf = Param[1], tf = Param[2], tw = Param[3];
  const double t = P->y3p, u = h - t;
  // V3 goes with I2 and V2 with I3, since each force acts along the height that its inertia
  // measures.
  const double a = F[3] / AP[iIT], c3 = F[2] / AP[iI2], c2 = F[1] / AP[iI3];
  const double df = t - tf / 2.0, k = (bf - tw) / 2.0;
  const double p = c3 * k * df, w = c2 * k * k / 2.0;
  const double tw2 = tw / 2.0, tWeb = c3 * bf * tf * df / tw, tCen = c3 * u * u / 2.0;
  // After six sigma-only corners, the junction points at t - tf appear twice: once for the flange
  // stress and once for the web stress at the same place.
  const double pt[14][2] = {{-bf / 2.0, t}, {bf / 2.0, t}, {-bf / 2.0, t - tf}, {bf / 2.0, t - tf},
                            {-tw2, -u},     {tw2, -u},
                            {-tw2, t},      {tw2, t},      {-tw2, t - tf},      {tw2, t - tf},
                            {-tw2, t - tf}, {tw2, t - tf}, {-tw2, 0.0},         {tw2, 0.0}};
  // The V3 part p changes sign between the left and right outstand while w does not. Torsion in an
  // open wall is a times the thickness, opposite on the two faces of that wall.
  const double tau[8] = {w - p - a * tf, w + p - a * tf, w - p + a * tf, w + p + a * tf,
                         tWeb - a * tw,  tWeb + a * tw,  tCen - a * tw,  tCen + a * tw};
  FillStrs(6, 8, pt, tau, Bend(AP, F), Strs, Work);
}

void HshpPnts3(int32_t, const double* Param, const double* AP, const double* F, double* Strs, double* Work,
               const tSectPnts* P)
{
  const double h = Param[0], bfs = Param[1], tfs = Param[2], bfi = Param[3], tfi = Param[4], tw = Param[5];
  const double t = P->y3p, u = h - t;
  const double a = F[3] / AP[iIT], c3 = F[2] / AP[iI2], c2 = F[1] / AP[iI3];
  const double ds = t - tfs / 2.0, di = u - tfi / 2.0;
  const double ks = (bfs - tw) / 2.0, ki = (bfi - tw) / 2.0;
  const double ps = c3 * ks * ds, ws = c2 * ks * ks / 2.0;
  const double pi = c3 * ki * di, wi = c2 * ki * ki / 2.0;
  const double tau1 = c3 * bfs * tfs * ds / tw;
  const double tau3 = c3 * bfi * tfi * di / tw;
  const double tau2 = tau1 + c3 * (t - tfs) * (t - tfs) / 2.0;
  const double tw2 = tw / 2.0, yS = t - tfs, yI = -(u - tfi);
  const double pt[22][2] = {{-bfs / 2.0, t}, {bfs / 2.0, t}, {-bfs / 2.0, yS}, {bfs / 2.0, yS},
                            {-bfi / 2.0, yI}, {bfi / 2.0, yI}, {-bfi / 2.0, -u}, {bfi / 2.0, -u},
                            {-tw2, t},  {tw2, t},  {-tw2, yS}, {tw2, yS}, {-tw2, yS}, {tw2, yS},  {-tw2, 0.0},
                            {tw2, 0.0}, {-tw2, yI}, {tw2, yI}, {-tw2, yI}, {tw2, yI}, {-tw2, -u}, {tw2, -u}};
  // The bottom flange mirrors the top: pi enters with the reverse sign of ps. Order follows the
  // shear points in pt, so both junction levels yS and yI hold web and flange values separately.
  const double tau[14] = {ws - ps - a * tfs, ws + ps - a * tfs, ws - ps + a * tfs, ws + ps + a * tfs,
                          tau1 - a * tw,     tau1 + a * tw,     tau2 - a * tw,     tau2 + a * tw,
                          tau3 - a * tw,     tau3 + a * tw,     wi + pi - a * tfi, wi - pi - a * tfi,
                          wi + pi + a * tfi, wi - pi + a * tfi};
  FillStrs(8, 14, pt, tau, Bend(AP, F), Strs, Work);
}

void BoxdPnts3(int32_t, const double* Param, const double* AP, const double* F, double* Strs, double* Work,
               const tSectPnts* P)
{
  const double b = Param[0], h = Param[1], tfs = Param[2], tfi = Param[3], tw = Param[4];
  const double t = P->y3p, u = h - t;
  const double T = F[3], c3 = F[2] / AP[iI2], c2 = F[1] / AP[iI3];
  const double bi = b - 2.0 * tw, bm = b - tw, hi = h - tfs - tfi, hm = h - (tfs + tfi) / 2.0;
  const double ds = t - tfs / 2.0, di = u - tfi / 2.0;
  // Q0 is the closing flow of the cell under V2; e gives the webs' share of that flow per unit
  // height, and g the rise from a web's inner face to mid-flange, (bi/2)^2/2 = bi^2/8.
  const double e = c2 * tw * bm / 4.0, Q0 = c2 * AP[iBoxdQ], g = c2 * bi * bi / 8.0;
  // Torsion in the closed cell is a constant flow, T over twice the area inside the wall
  // centrelines: T = 80, hm = 0.5 and bm = 0.4 give 200. Dividing by each wall's thickness gives
  // its stress.
  const double qT = T / (2.0 * hm * bm);
  const double s1 = c3 * b * tfs * ds / (2.0 * tw), s3 = c3 * b * tfi * di / (2.0 * tw);
  const double s2 = s1 + c3 * (t - tfs) * (t - tfs) / 2.0;
  const double fs = c3 * bi * ds / 2.0, fi = c3 * bi * di / 2.0;
  const double b2 = b / 2.0, bi2 = bi / 2.0, yS = t - tfs, yI = -(u - tfi);
  const double pt[16][2] = {{-b2, t},    {b2, t},    {-b2, -u},  {b2, -u},   {-bi2, t}, {0.0, t},
                            {bi2, t},    {-b2, yS},  {b2, yS},   {-b2, 0.0}, {b2, 0.0}, {-b2, yI},
                            {b2, yI},    {-bi2, -u}, {0.0, -u},  {bi2, -u}};
  // Three points on the top flange, three levels of left and right web, then three on the bottom
  // flange. The V3 terms fs and fi cancel at mid-flange, where g enters instead. Torsion
  // circulates, so its sign differs between top and bottom and between left and right.
  const double tau[12] = {fs + (Q0 + h * e) / tfs - qT / tfs,
                          (tfs * g + h * e + Q0) / tfs - qT / tfs,
                          -fs + (Q0 + h * e) / tfs - qT / tfs,
                          s1 + (Q0 + hi * e) / tw - qT / tw,
                          s1 - (Q0 + hi * e) / tw + qT / tw,
                          s2 + Q0 / tw - qT / tw,
                          s2 - Q0 / tw + qT / tw,
                          s3 + (Q0 - hi * e) / tw - qT / tw,
                          s3 - (Q0 - hi * e) / tw + qT / tw,
                          -fi + (h * e - Q0) / tfi + qT / tfi,
                          (tfi * g + h * e - Q0) / tfi + qT / tfi,
                          fi + (h * e - Q0) / tfi + qT / tfi};
  FillStrs(4, 12, pt, tau, Bend(AP, F), Strs, Work);
}

}  // namespace

tSectStrsPnts SectStrsPnts3D(int32_t iSectType)
{
  switch (iSectType) {
    case iSectBoxd: return BoxdPnts3;
    case iSectCirc:
    case iSectTube: return TubePnts3;
    case iSectHshp: return HshpPnts3;
    case iSectRect: return RectPnts3;
    case iSectTshp: return TshpPnts3;
    default: return nullptr;
  }
}

tSectStrsPnts SectStrsPntsOfType(int32_t iSectType, int32_t nDimns)
{
  // Any nDimns other than 3 is handled as a plane model.
  return nDimns == 3 ? SectStrsPnts3D(iSectType) : SectStrsPnts2D(iSectType);
}

bool SectStrsCounts(int32_t iSectType, int32_t nDimns, int32_t& nSig, int32_t& nTau)
{
  struct tCnt {
    int32_t nSig2, nTau2, nSig3, nTau3;
  };
  // Space counts of Hvar and Rvar are 0: those types have no space evaluators.
  static constexpr tCnt Cnts[nSectTypes] = {
      {2, 5, 4, 12},  // Boxd
      {2, 1, 2, 2},   // Circ
      {0, 0, 0, 0},   // Genr
      {0, 0, 0, 0},   // Flex
      {2, 5, 8, 14},  // Hshp
      {0, 5, 0, 0},   // Hvar
      {2, 1, 4, 5},   // Rect
      {2, 1, 0, 0},   // Rvar
      {2, 3, 6, 8},   // Tshp
      {2, 1, 2, 2},   // Tube
  };
  // The counts are cleared first, so a false return still leaves both defined.
  nSig = nTau = 0;
  // This test also guards the table: a code without an evaluator returns before Cnts is indexed.
  // Rows must follow the iSectType codes and match the counts each evaluator passes to FillStrs.
  // They imply nSig + 2*nTau stresses and 2*(nSig + nTau) coordinates, 28 and 32 for Boxd in
  // space.
  if (SectStrsPntsOfType(iSectType, nDimns) == nullptr) return false;
  const tCnt& c = Cnts[iSectType];
  nSig = nDimns == 3 ? c.nSig3 : c.nSig2;
  nTau = nDimns == 3 ? c.nTau3 : c.nTau2;
  return true;
}
