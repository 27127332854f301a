// Stress evaluators checked against beam theory: Navier's normal stress,
// Jourawski's shear stress at the centroid, Bredt's flow in a closed cell.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sections/SectGrupParm.h"
#include "sections/SectStrs.h"

namespace {

constexpr double Pi = 3.141592653589793;

// The three inputs a stress evaluator takes besides the forces: parameters, area properties and
// section points. ap has seven places because the box uses one more than the other shapes.
struct tSect {
  std::vector<double> par;
  double ap[7] = {};
  tSectPnts pt;
};

tSect Make(tSectProp f, std::vector<double> par, int32_t nDimns)
{
  tSect s;
  s.par = par;
  // The calculators and evaluators get a bare pointer without a length, so the row is padded with
  // zeros to 16 values.
  s.par.resize(16, 0.0);
  // The first argument switches shear deformation off, so the shear areas in ap are 0 throughout
  // these tests.
  f(0, 0, nDimns, s.par.data(), s.ap, &s.pt);
  return s;
}

// v holds the nSig normal stresses, then the nTau normal stresses at the shear points, then the
// nTau shear stresses. w holds a (y2, y3) pair per point, normal-stress points first. Shear point
// j thus has its tau at v[nSig + nTau + j] and its place at w[2 * (nSig + j)].
struct tRes {
  std::vector<double> v, w;
};

tRes Pnts(int32_t iType, int32_t nDimns, const tSect& s, std::vector<double> F, int32_t iEnd = 0)
{
  int32_t nSig = 0, nTau = 0;
  EXPECT_TRUE(SectStrsCounts(iType, nDimns, nSig, nTau));
  tRes r;
  // The filler is a value no check expects, so a slot the evaluator fails to write shows up
  // instead of passing as zero.
  r.v.assign(nSig + 2 * nTau, -999.0);
  r.w.assign(2 * (nSig + nTau), -999.0);
  SectStrsPntsOfType(iType, nDimns)(iEnd, s.par.data(), s.ap, F.data(), r.v.data(), r.w.data(), &s.pt);
  return r;
}

}  // namespace

TEST(SectStrs, CountsOfEveryTypeMatchTheLayout)
{
  struct tCase {
    int32_t iType, nDimns, nSig, nTau;
  };
  // These counts fix the offsets used in the tests below: a plane H has 2 + 5 = 7 values before
  // its first shear stress, a space box 4 + 12 = 16. A change here shifts all those indices.
  const tCase cases[] = {{iSectRect, 2, 2, 1},  {iSectRvar, 2, 2, 1}, {iSectCirc, 2, 2, 1}, {iSectTube, 2, 2, 1},
                         {iSectBoxd, 2, 2, 5},  {iSectHshp, 2, 2, 5}, {iSectHvar, 2, 0, 5}, {iSectTshp, 2, 2, 3},
                         {iSectRect, 3, 4, 5},  {iSectCirc, 3, 2, 2}, {iSectTube, 3, 2, 2}, {iSectBoxd, 3, 4, 12},
                         {iSectHshp, 3, 8, 14}, {iSectTshp, 3, 6, 8}};
  for (const tCase& c : cases) {
    // Starting from -1 exposes a count that is never assigned.
    int32_t nSig = -1, nTau = -1;
    EXPECT_TRUE(SectStrsCounts(c.iType, c.nDimns, nSig, nTau)) << c.iType;
    EXPECT_EQ(nSig, c.nSig) << c.iType << " " << c.nDimns;
    EXPECT_EQ(nTau, c.nTau) << c.iType << " " << c.nDimns;
  }
  int32_t a, b;
  // Generic and flexible sections have no shape to take points from, so they have neither counts
  // nor an evaluator.
  for (int32_t t : {iSectGenr, iSectFlex}) {
    EXPECT_FALSE(SectStrsCounts(t, 2, a, b));
    EXPECT_EQ(SectStrsSigPOfType(t), nullptr);
  }
  // The tapered types have points in the plane model only.
  EXPECT_FALSE(SectStrsCounts(iSectHvar, 3, a, b));
  EXPECT_FALSE(SectStrsCounts(iSectRvar, 3, a, b));
}

TEST(SectStrs, RectanglePlaneBendingAndShear)
{
  const double b = 0.2, h = 0.5;
  tSect s = Make(RectSect, {b, h}, 2);
  const double I = b * h * h * h / 12.0, A = b * h, M = 30.0;
  // Forces in the plane are N, V, M. Here sigma is 30 * 0.25 / I = 3600, negative at the top for a
  // positive M.
  tRes r = Pnts(iSectRect, 2, s, {0.0, 0.0, M});
  EXPECT_NEAR(r.v[0], -M * h / (2 * I), 1e-9);  // top fibre in compression
  EXPECT_NEAR(r.v[1], M * h / (2 * I), 1e-9);
  EXPECT_EQ(r.v[2], 0.0);
  EXPECT_EQ(r.v[3], 0.0);
  // Top fibre, bottom fibre, then the shear point at the centroid.
  EXPECT_EQ(r.w, (std::vector<double>{0, h / 2, 0, -h / 2, 0, 0}));
  tRes v = Pnts(iSectRect, 2, s, {10.0, 6.0, 0.0});
  EXPECT_NEAR(v.v[0], 10.0 / A, 1e-12);
  // Parabolic distribution: 1.5 * 6 / 0.1 = 90.
  EXPECT_NEAR(v.v[3], 1.5 * 6.0 / A, 1e-12);

  double sp[4];
  const double F[3] = {10.0, 6.0, M};
  // The short evaluator returns four values: sigma at the top, sigma at the bottom, tau at the
  // centroid and the sigma there. For this load they are -3500, 3700, 90 and 100.
  SectStrsSigPOfType(iSectRect)(0, s.par.data(), s.ap, F, sp, &s.pt);
  EXPECT_NEAR(sp[0], 10.0 / A - M * h / (2 * I), 1e-9);
  EXPECT_NEAR(sp[1], 10.0 / A + M * h / (2 * I), 1e-9);
  EXPECT_NEAR(sp[2], 1.5 * 6.0 / A, 1e-12);
  EXPECT_NEAR(sp[3], 10.0 / A, 1e-12);
}

TEST(SectStrs, CircleAndTubeShearAtTheNeutralAxis)
{
  const double Re = 0.1, V = 5.0;
  // A solid circle is a tube with an inner radius of 0.
  tSect c = Make(TubeSect, {0.0, Re}, 2);
  double sp[4];
  const double F[3] = {0.0, V, 0.0};
  SectStrsSigPOfType(iSectCirc)(0, c.par.data(), c.ap, F, sp, &c.pt);
  EXPECT_NEAR(sp[2], 4.0 * V / (3.0 * c.ap[iA1]), 1e-9);  // solid circle: 4V/3A
  // Thin tube: tau = 2V/A.
  tSect t = Make(TubeSect, {0.995, 1.005}, 2);
  tRes r = Pnts(iSectTube, 2, t, {0.0, V, 0.0});
  // Index 3 is the tau of the only shear point. A wall of 0.01 on a mean radius of 1 is about 2e-5
  // short of the thin-wall limit, hence the loose tolerance.
  EXPECT_NEAR(r.v[5 - 2] / (2 * V / t.ap[iA1]), 1.0, 1e-4);
  EXPECT_EQ(r.w[4], 1.005);  // shear point on the neutral axis
  EXPECT_EQ(r.w[5], 0.0);

  // Space model without bending: points on the y3 axis.
  tSect c3 = Make(TubeSect, {0.0, Re}, 3);
  // Space forces end with T, M2, M3 at indices 3, 4 and 5. Without a bending moment there is no
  // bending direction to follow, and the points fall back to the y3 axis.
  tRes z = Pnts(iSectCirc, 3, c3, {1.0, 0, 0, 0, 0, 0});
  EXPECT_EQ(z.w[0], 0.0);
  EXPECT_EQ(z.w[1], Re);
  EXPECT_EQ(z.w[2], 0.0);
  EXPECT_EQ(z.w[3], -Re);
  // Bending M3 only: extreme fibres on the y2 axis, sigma = -+M3*Re/I.
  tRes m = Pnts(iSectCirc, 3, c3, {0, 0, 0, 0, 0, 2.0});
  const double I = Pi * Re * Re * Re * Re / 4.0;
  // Which of the two fibres comes first is left open, so the next check takes its sign from the
  // point actually returned.
  EXPECT_NEAR(std::fabs(m.w[0]), Re, 1e-15);
  EXPECT_NEAR(m.v[0] - m.v[1], -2 * 2.0 * Re / I * (m.w[0] > 0 ? 1 : -1), 1e-6);
  EXPECT_NEAR(std::fabs(m.v[0]), 2.0 * Re / I, 1e-6);
  // Torsion only: a*Re on both shear points (polar moment IT).
  tRes tt = Pnts(iSectCirc, 3, c3, {0, 0, 0, 3.0, 0, 0});
  // Two normal-stress points and two shear points put the shear stresses at 4 and 5.
  EXPECT_NEAR(tt.v[4], 3.0 * Re / (Pi * Re * Re * Re * Re / 2.0), 1e-9);
  EXPECT_NEAR(tt.v[5], tt.v[4], 1e-12);
}

TEST(SectStrs, HshapeShearAtCentroidAndWebPoints)
{
  const double h = 0.3, bf = 0.2, tf = 0.02, tw = 0.01, V = 100.0;
  tSect s = Make(HshpSect, {h, bf, tf, bf, tf, tw}, 2);
  const double I = s.ap[iI3];
  tRes r = Pnts(iSectHshp, 2, s, {0.0, V, 0.0});
  // First moment of the part above the centroid, Jourawski: V*Q/(I*tw).
  const double Q = bf * tf * (h / 2 - tf / 2) + tw * (h / 2 - tf) * (h / 2 - tf) / 2;
  // Shear point 2 is the centroid, 1 and 3 are the web ends. Q = 0.00056 + 0.0000845 = 0.0006445,
  // which gives about 37533; at the junctions Qf = 0.00056 gives about 32612.
  EXPECT_NEAR(r.v[7 + 2], V * Q / (I * tw), 1e-6);
  // Web-flange junctions: V*Qf/(I*tw), symmetric.
  const double Qf = bf * tf * (h / 2 - tf / 2);
  EXPECT_NEAR(r.v[7 + 1], V * Qf / (I * tw), 1e-6);
  EXPECT_NEAR(r.v[7 + 3], r.v[7 + 1], 1e-6);
  // The web-bottom shear point lies below the centroid.
  EXPECT_NEAR(r.w[2 * 5 + 1], -(h / 2 - tf), 1e-12);
  double sp[4];
  const double F[3] = {0.0, V, 0.0};
  SectStrsSigPOfType(iSectHshp)(0, s.par.data(), s.ap, F, sp, &s.pt);
  EXPECT_NEAR(sp[2], V * Q / (I * tw), 1e-6);
}

TEST(SectStrs, TshapeAndBoxCentroidShear)
{
  const double h = 0.4, bf = 0.3, tf = 0.05, tw = 0.02, V = 50.0;
  tSect t = Make(TshpSect, {h, bf, tf, tw}, 2);
  // y3p runs from the centroid up to the top face, so the rest of the height lies below: 0.4 -
  // 0.08864 = 0.31136.
  const double u = h - t.pt.y3p;  // centroid to the web's bottom end
  double sp[4];
  const double F[3] = {0.0, V, 0.0};
  SectStrsSigPOfType(iSectTshp)(0, t.par.data(), t.ap, F, sp, &t.pt);
  // Cutting below the centroid needs the web rectangle alone; the part above has the same first
  // moment in size.
  EXPECT_NEAR(sp[2], V * (tw * u * u / 2) / (t.ap[iI3] * tw), 1e-6);  // web below the centroid
  tRes r = Pnts(iSectTshp, 2, t, {0.0, V, 0.0});
  EXPECT_NEAR(r.v[5 + 2], sp[2], 1e-9);

  // Symmetric box, two webs: tau = V*Q/(I*2tw) at the centroid.
  const double b = 0.4, hb = 0.6, ft = 0.02, wt = 0.01;
  tSect x = Make(BoxdSect, {b, hb, ft, ft, wt}, 2);
  // Both webs are cut, so their areas and the width in the formula count twice: Q = 0.00232 +
  // 0.000784 = 0.003104.
  const double Q = b * ft * (hb / 2 - ft / 2) + 2 * wt * (hb / 2 - ft) * (hb / 2 - ft) / 2;
  SectStrsSigPOfType(iSectBoxd)(0, x.par.data(), x.ap, F, sp, &x.pt);
  EXPECT_NEAR(sp[2], V * Q / (x.ap[iI3] * 2 * wt), 1e-6);
  tRes bx = Pnts(iSectBoxd, 2, x, {0.0, V, 0.0});
  EXPECT_NEAR(bx.v[7 + 2], sp[2], 1e-6);
}

TEST(SectStrs, SquareRectangleUnderTorsionInSpace)
{
  const double a = 0.3, T = 7.0;
  tSect s = Make(RectSect, {a, a}, 3);
  tRes r = Pnts(iSectRect, 3, s, {0, 0, 0, T, 0, 0});
  const double tauL = T / (0.20855 * a * a * a);
  // The shear stresses start at 4 + 5 = 9. Points 0 and 1 carry opposite signs, as do 2 and 3, and
  // torsion leaves the last point at zero.
  EXPECT_NEAR(r.v[9 + 0], -tauL, 1e-9 * tauL);
  EXPECT_NEAR(r.v[9 + 1], tauL, 1e-9 * tauL);
  EXPECT_NEAR(r.v[9 + 2], -0.999638 * tauL, 1e-9 * tauL);
  EXPECT_NEAR(r.v[9 + 3], 0.999638 * tauL, 1e-9 * tauL);
  EXPECT_EQ(r.v[9 + 4], 0.0);
  // Biaxial bending at the corners: N/A - M3*y2/I3 + M2*y3/I2.
  tRes m = Pnts(iSectRect, 3, s, {0, 0, 0, 0, 2.0, 3.0});
  const double I = a * a * a * a / 12.0;
  // I = 0.000675, so the two moments add 666.7 and 444.4 at this corner; the opposite corner gets
  // the same sum with a minus sign.
  EXPECT_NEAR(m.v[0], 3.0 * (a / 2) / I + 2.0 * (a / 2) / I, 1e-6);  // (-a/2, a/2)
  EXPECT_NEAR(m.v[3], -3.0 * (a / 2) / I - 2.0 * (a / 2) / I, 1e-6);
}

TEST(SectStrs, BoxUnderPureTorsionCarriesBredtFlow)
{
  const double b = 0.4, h = 0.6, tf = 0.02, tw = 0.01, T = 12.0;
  tSect s = Make(BoxdSect, {b, h, tf, tf, tw}, 3);
  tRes r = Pnts(iSectBoxd, 3, s, {0, 0, 0, T, 0, 0});
  // Constant flow around the cell, T over twice the area enclosed by the wall centre lines: 12 /
  // (2 * 0.39 * 0.58) = 26.53. Divided by the wall thickness it gives 1326 in the flanges and 2653
  // in the webs.
  const double qT = T / (2 * (b - tw) * (h - tf));
  const double* tau = r.v.data() + 4 + 12;
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(tau[j], -qT / tf, 1e-9) << j;     // top flange
  for (int j = 9; j < 12; ++j) EXPECT_NEAR(tau[j], qT / tf, 1e-9) << j;     // bottom flange
  // Web points alternate between left and right, with the flow running in opposite directions.
  for (int j : {3, 5, 7}) EXPECT_NEAR(tau[j], -qT / tw, 1e-9) << j;         // left web
  for (int j : {4, 6, 8}) EXPECT_NEAR(tau[j], qT / tw, 1e-9) << j;          // right web
  // Torsion alone must leave all 4 + 12 normal stresses at exactly zero.
  for (double v : std::vector<double>(r.v.begin(), r.v.begin() + 16)) EXPECT_EQ(v, 0.0);
}

TEST(SectStrs, TaperedSectionsUseTheHeightOfTheBarEnd)
{
  const double hI = 0.4, hJ = 0.8, b = 0.2, M = 10.0;
  tSect s = Make(RvarSect, {hI, hJ, b}, 2);
  double sp[4];
  const double F[3] = {0.0, 0.0, M};
  // The area properties in ap belong to the first height, so for bar end 1 the evaluator has to
  // work out the inertia again from hJ. The stress is 468.75 here against 1875 at end 0.
  SectStrsSigPOfType(iSectRvar)(1, s.par.data(), s.ap, F, sp, &s.pt);
  EXPECT_NEAR(sp[1], M * (hJ / 2) / (b * hJ * hJ * hJ / 12.0), 1e-9);
  SectStrsSigPOfType(iSectRvar)(0, s.par.data(), s.ap, F, sp, &s.pt);
  EXPECT_NEAR(sp[1], M * (hI / 2) / (b * hI * hI * hI / 12.0), 1e-9);

  const double bf = 0.2, tf = 0.015, tw = 0.008, V = 40.0;
  tSect hv = Make(HvarSect, {hI, hJ, bf, tf, tw}, 2);
  tRes r = Pnts(iSectHvar, 2, hv, {0.0, V, 0.0}, 1);
  // Web plus two flanges at hJ / 2 from the centroid; the height runs between flange centre lines,
  // so no flange thickness is subtracted.
  const double IJ = (hJ * tw / 12 + bf * tf / 2) * hJ * hJ;
  // No normal-stress points for this type, so the shear stresses start at 5. The bracket is Q / tw
  // at mid-height.
  EXPECT_NEAR(r.v[5 + 2], V / IJ * (bf * tf * hJ / 2 / tw + hJ * hJ / 8), 1e-6);
  EXPECT_EQ(r.w[1], hJ / 2);
}
