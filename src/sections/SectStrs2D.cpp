// Stress evaluators of plane models: extreme fibres and centroid (SigP) and
// the point sets of options 1 and 2. Bending is about y3 with I = I3.
#include "sections/SectStrs.h"

#include "sections/SectStrsFill.h"

namespace {

// Normal stress with tension positive: a positive M compresses fibres above the centroid. With N =
// 0, M = 10, I = 2 and y3 = 0.5 it gives -2.5. The y2 argument is ignored, since a plane model
// bends about one axis only.
struct tPlanBend {
  double N, A, M, I;
  double operator()(double, double y3) const { return N / A - M * y3 / I; }
};

// Section height, area and inertia at a bar end for the tapered types.
void RvarEnd(int32_t iEnd, const double* Param, const double* AreaProp, double& h, double& A, double& I)
{
  if (iEnd == 1) {
    h = Param[1];
    A = RvarArea(h, Param[2]);
    I = RvarInrt(h, Param[2]);
  } else {
    h = Param[0];
    A = AreaProp[iA1];
    I = AreaProp[iI3];
  }
}

void HvarEnd(int32_t iEnd, const double* Param, const double* AreaProp, double& h, double& A, double& I)
{
  // Same split as in RvarEnd, but the flange and web sizes Param[2..4] are the constants along the
  // bar.
  if (iEnd == 1) {
    h = Param[1];
    A = HvarArea(h, Param[2], Param[3], Param[4]);
    I = HvarInrt(h, Param[2], Param[3], Param[4]);
  } else {
    h = Param[0];
    A = AreaProp[iA1];
    I = AreaProp[iI3];
  }
}

// sigma', sigma'', tauG, sigmaG from A, I, t (centroid to top) and H.
void SigP(const double* F, double A, double I, double t, double H, double tauG, double* Strs)
{
  const double N = F[0], M = F[2];
  // The two fibres lie on opposite sides of the centroid, so M enters with opposite signs and its
  // own arm. With H = 0.5 and t = 0.2 the arms are 0.2 above and 0.3 below.
  Strs[0] = N / A - t * M / I;
  Strs[1] = N / A + (H - t) * M / I;
  Strs[2] = tauG;
  Strs[3] = N / A;
}

void RectSigP(int32_t, const double* Param, const double* AP, const double* F, double* Strs, const tSectPnts*)
{
  // The factor 1.5 is the peak of the parabolic shear distribution over the mean V/A: V = 100 on A
  // = 0.5 gives 300 at the centroid.
  const double h = Param[1], A = AP[iA1];
  SigP(F, A, AP[iI3], h / 2.0, h, 1.5 * F[1] / A, Strs);
}

void RvarSigP(int32_t iEnd, const double* Param, const double* AP, const double* F, double* Strs, const tSectPnts*)
{
  double h, A, I;
  RvarEnd(iEnd, Param, AP, h, A, I);
  SigP(F, A, I, h / 2.0, h, 1.5 * F[1] / A, Strs);
}

double TubeTau(double Ri, double Re, double V, double I)
{
  // V*Q/(I*width) on the horizontal diameter, with Q = 2/3*(Re^3 - Ri^3) and width 2*(Re - Ri). A
  // solid circle (Ri = 0) reduces to the known 4V/(3A). Ri must stay below Re, as the wall
  // thickness is a divisor.
  return (Re * Re * Re - Ri * Ri * Ri) * (V / I) / (3.0 * (Re - Ri));
}

void TubeSigP(int32_t, const double* Param, const double* AP, const double* F, double* Strs, const tSectPnts* P)
{
  const double Ri = Param[0], Re = Param[1], I = AP[iI3];
  SigP(F, AP[iA1], I, P->y3p, 2.0 * Re, TubeTau(Ri, Re, F[1], I), Strs);
}

void TshpSigP(int32_t, const double* Param, const double* AP, const double* F, double* Strs, const tSectPnts* P)
{
  const double h = Param[0], I = AP[iI3], t = P->y3p;
  // Shear is taken from the web below the centroid, whose first moment tw*(h - t)^2/2 is divided
  // by tw, so the web thickness cancels. With h = 0.5 and t = 0.15 the factor is 0.35^2/2 =
  // 0.06125. This holds while the centroid lies in the web.
  SigP(F, AP[iA1], I, t, h, (F[1] / I) * (h - t) * (h - t) / 2.0, Strs);
}

void HshpSigP(int32_t, const double* Param, const double* AP, const double* F, double* Strs, const tSectPnts* P)
{
  const double h = Param[0], bfs = Param[1], tfs = Param[2], tw = Param[5];
  const double I = AP[iI3], t = P->y3p;
  // Two parts lie above the centroid: the top flange's first moment spread over the web thickness,
  // and the web piece between flange and centroid, where tw cancels.
  const double tau = (F[1] / I) * ((t - tfs / 2.0) * tfs * bfs / tw + (t - tfs) * (t - tfs) / 2.0);
  SigP(F, AP[iA1], I, t, h, tau, Strs);
}

void BoxdSigP(int32_t, const double* Param, const double* AP, const double* F, double* Strs, const tSectPnts* P)
{
  const double b = Param[0], h = Param[1], tfs = Param[2], tw = Param[4];
  const double I = AP[iI3], t = P->y3p;
  // The closing division by 2 covers both terms: the flange moment is shared by two webs, and the
  // web term is (t - tfs)^2/2, the same in each web.
  const double tau = (F[1] / I) * ((t - tfs / 2.0) * tfs * b / tw + (t - tfs) * (t - tfs)) / 2.0;
  SigP(F, AP[iA1], I, t, h, tau, Strs);
}

void HvarSigP(int32_t iEnd, const double* Param, const double* AP, const double* F, double* Strs, const tSectPnts*)
{
  const double bf = Param[2], tf = Param[3], tw = Param[4];
  double h, A, I;
  HvarEnd(iEnd, Param, AP, h, A, I);
  // Here the flange acts at the full arm h/2 and the web runs the whole half height; unlike in
  // HshpSigP, no flange thickness is taken off.
  const double tau = (F[1] / I) * (tf * bf * (h / 2.0) / tw + (h / 2.0) * (h / 2.0) / 2.0);
  SigP(F, A, I, h / 2.0, h, tau, Strs);
}

// Point sets.

void RectPnts2(int32_t, const double* Param, const double* AP, const double* F, double* Strs, double* Work,
               const tSectPnts*)
{
  const double h = Param[1], A = AP[iA1];
  // Rows must follow the order FillStrs expects: first the sigma-only points (top, bottom), then
  // the shear points (centroid).
  const double pt[3][2] = {{0.0, h / 2.0}, {0.0, -h / 2.0}, {0.0, 0.0}};
  const double tau[1] = {1.5 * F[1] / A};
  FillStrs(2, 1, pt, tau, tPlanBend{F[0], A, F[2], AP[iI3]}, Strs, Work);
}

void RvarPnts2(int32_t iEnd, const double* Param, const double* AP, const double* F, double* Strs, double* Work,
               const tSectPnts*)
{
  double h, A, I;
  RvarEnd(iEnd, Param, AP, h, A, I);
  const double pt[3][2] = {{0.0, h / 2.0}, {0.0, -h / 2.0}, {0.0, 0.0}};
  const double tau[1] = {1.5 * F[1] / A};
  FillStrs(2, 1, pt, tau, tPlanBend{F[0], A, F[2], I}, Strs, Work);
}

void TubePnts2(int32_t, const double* Param, const double* AP, const double* F, double* Strs, double* Work,
               const tSectPnts*)
{
  const double Ri = Param[0], Re = Param[1], I = AP[iI3];
  // The shear point sits on the outer surface at the horizontal diameter; its y3 is 0, so its
  // normal stress is just N/A.
  const double pt[3][2] = {{0.0, Re}, {0.0, -Re}, {Re, 0.0}};
  const double tau[1] = {TubeTau(Ri, Re, F[1], I)};
  FillStrs(2, 1, pt, tau, tPlanBend{F[0], AP[iA1], F[2], I}, Strs, Work);
}

void TshpPnts2(int32_t, const double* Param, const double* AP, const double* F, double* Strs, double* Work,
               const tSectPnts* P)
{
  const double h = Param[0], bf = Param[1], tf = Param[2], tw = Param[3];
  const double I = AP[iI3], t = P->y3p, u = h - t, df = t - tf / 2.0, VI = F[1] / I;
  const double pt[5][2] = {{0.0, t}, {0.0, -u}, {tw / 2.0, t}, {0.0, t - tf}, {0.0, 0.0}};
  // In order: flange at the web face, web just under the flange, centroid. The first uses one
  // outstand (bf - tw)/2, and its thickness cancels; the second puts the whole flange's first
  // moment on tw. With bf = 0.3 and tw = 0.1 the outstand is 0.1.
  const double tau[3] = {-((bf - tw) / 2.0) * VI * df, VI * bf * tf * df / tw, VI * u * u / 2.0};
  FillStrs(2, 3, pt, tau, tPlanBend{F[0], AP[iA1], F[2], I}, Strs, Work);
}

void HshpPnts2(int32_t, const double* Param, const double* AP, const double* F, double* Strs, double* Work,
               const tSectPnts* P)
{
  const double h = Param[0], bfs = Param[1], tfs = Param[2], bfi = Param[3], tfi = Param[4], tw = Param[5];
  const double I = AP[iI3], t = P->y3p, u = h - t, VI = F[1] / I;
  const double ds = t - tfs / 2.0, di = u - tfi / 2.0;
  const double tau1 = VI * bfs * tfs * ds / tw;
  const double pt[7][2] = {{0.0, t},         {0.0, -u},           {-tw / 2.0, t}, {0.0, t - tfs},
                           {0.0, 0.0},       {0.0, -(u - tfi)},   {-tw / 2.0, -u}};
  // Entries run down the section: top flange, web top, centroid, web bottom, bottom flange. The
  // web bottom is worked out from the bottom flange alone, not carried down from the centroid. The
  // flange values have opposite signs because the flow on the same side reverses between the
  // flanges.
  const double tau[5] = {-((bfs - tw) / 2.0) * VI * ds, tau1, tau1 + VI * (t - tfs) * (t - tfs) / 2.0,
                         VI * bfi * tfi * di / tw, ((bfi - tw) / 2.0) * VI * di};
  FillStrs(2, 5, pt, tau, tPlanBend{F[0], AP[iA1], F[2], I}, Strs, Work);
}

void BoxdPnts2(int32_t, const double* Param, const double* AP, const double* F, double* Strs, double* Work,
               const tSectPnts* P)
{
  const double b = Param[0], h = Param[1], tfs = Param[2], tfi = Param[3], tw = Param[4];
  const double I = AP[iI3], t = P->y3p, u = h - t, VI = F[1] / I;
  const double bi = b - 2.0 * tw, ds = t - tfs / 2.0, di = u - tfi / 2.0;
  const double tau1 = VI * b * tfs * ds / (2.0 * tw);
  const double pt[7][2] = {{0.0, t},          {0.0, -u},          {-bi / 2.0, t}, {-b / 2.0, t - tfs},
                           {-b / 2.0, 0.0},   {-b / 2.0, -(u - tfi)}, {-bi / 2.0, -u}};
  // By symmetry the flange flow is zero at mid-width and grows towards the webs, so the flange arm
  // is bi/2: b = 0.4 and tw = 0.05 give 0.15. Each web then takes half of the flange's first
  // moment, hence 2*tw in tau1.
  const double tau[5] = {(bi / 2.0) * VI * ds, tau1, tau1 + VI * (t - tfs) * (t - tfs) / 2.0,
                         VI * b * tfi * di / (2.0 * tw), -(bi / 2.0) * VI * di};
  FillStrs(2, 5, pt, tau, tPlanBend{F[0], AP[iA1], F[2], I}, Strs, Work);
}

void HvarPnts2(int32_t iEnd, const double* Param, const double* AP, const double* F, double* Strs, double* Work,
               const tSectPnts*)
{
  const double bf = Param[2], tf = Param[3], tw = Param[4];
  double h, A, I;
  HvarEnd(iEnd, Param, AP, h, A, I);
  const double VI = F[1] / I, h2 = h / 2.0;
  const double tau1 = VI * bf * tf * h2 / tw;
  // Flange and web top share one position, as do web bottom and bottom flange, because thickness
  // is ignored in the coordinates. The pairs carry equal normal stress but different shear. These
  // points already include the extreme fibres, so there are no sigma-only points.
  const double pt[5][2] = {{0.0, h2}, {0.0, h2}, {0.0, 0.0}, {0.0, -h2}, {0.0, -h2}};
  const double tau[5] = {-(bf / 2.0) * VI * h2, tau1, tau1 + VI * h2 * h2 / 2.0, tau1, (bf / 2.0) * VI * h2};
  FillStrs(0, 5, pt, tau, tPlanBend{F[0], A, F[2], I}, Strs, Work);
}

}  // namespace

tSectStrsSigP SectStrsSigPOfType(int32_t iSectType)
{
  switch (iSectType) {
    case iSectBoxd: return BoxdSigP;
    // Circ shares the tube evaluator, so its Param row is read as inner radius, then outer radius.
    case iSectCirc:
    case iSectTube: return TubeSigP;
    case iSectHshp: return HshpSigP;
    case iSectHvar: return HvarSigP;
    case iSectRect: return RectSigP;
    case iSectRvar: return RvarSigP;
    case iSectTshp: return TshpSigP;
    default: return nullptr;
  }
}

tSectStrsPnts SectStrsPnts2D(int32_t iSectType)
{
  switch (iSectType) {
    case iSectBoxd: return BoxdPnts2;
    case iSectCirc:
    case iSectTube: return TubePnts2;
    case iSectHshp: return HshpPnts2;
    case iSectHvar: return HvarPnts2;
    case iSectRect: return RectPnts2;
    case iSectRvar: return RvarPnts2;
    case iSectTshp: return TshpPnts2;
    default: return nullptr;
  }
}
