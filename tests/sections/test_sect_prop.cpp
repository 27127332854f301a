// Property calculators checked against closed-form mechanics of the shapes
// (composite areas, parallel axes, thin-walled torsion and shear centres).
#include <gtest/gtest.h>

#include <cmath>

#include "sections/SectProp.h"

namespace {

constexpr double Pi = 3.141592653589793;

struct tOut {
  double ap[7] = {};
  tSectPnts pt;
};

tOut Calc(tSectProp f, std::initializer_list<double> par, int32_t nDimns, uint8_t fShearDefr = 0)
{
  double p[16] = {};
  int i = 0;
  for (double v : par) p[i++] = v;
  tOut o;
  f(fShearDefr, 0, nDimns, p, o.ap, &o.pt);
  return o;
}

void ExpectRel(double got, double want, double tol = 1e-12)
{
  EXPECT_NEAR(got, want, tol * std::fabs(want)) << "got " << got << " want " << want;
}

}  // namespace

TEST(SectProp, RectangleAreaInertiasTorsionAndAxes)
{
  const double b = 0.2, h = 0.5;
  tOut s = Calc(RectSect, {b, h}, 3);
  ExpectRel(s.ap[iA1], 0.1);
  ExpectRel(s.ap[iI2], 0.2 * 0.125 / 12.0);  // height as lever arm
  ExpectRel(s.ap[iI3], 0.5 * 0.008 / 12.0);
  EXPECT_EQ(s.ap[iB2], 0.0);
  EXPECT_EQ(s.ap[iB3], 0.0);
  // Torsion polynomial at r = 0.4, worked by hand: 0.04*0.25*0.4*0.24906848.
  ExpectRel(s.ap[iIT], 0.00099627392, 1e-10);
  // Saint-Venant's coefficient for b/h = 2.5 is about 0.249: J ~ 0.249*h*b^3.
  EXPECT_NEAR(s.ap[iIT] / (h * b * b * b), 0.249, 0.002);
  EXPECT_EQ(s.pt.bb, b);
  EXPECT_EQ(s.pt.hh, h);
  EXPECT_EQ(s.pt.y2r, 0.1);
  EXPECT_EQ(s.pt.y3p, 0.25);
  EXPECT_EQ(s.pt.fShearCntr, 0);

  tOut p = Calc(RectSect, {b, h}, 2);  // plane model: the inertias change places
  EXPECT_EQ(p.ap[iI3], s.ap[iI2]);
  EXPECT_EQ(p.ap[iI2], s.ap[iI3]);

  tOut sw = Calc(RectSect, {h, b}, 3);  // swapping the sides swaps I2 and I3
  ExpectRel(sw.ap[iI2], s.ap[iI3]);
  ExpectRel(sw.ap[iI3], s.ap[iI2]);
  ExpectRel(sw.ap[iIT], s.ap[iIT]);
}

TEST(SectProp, RectangleTorsionLimitsAndShearAreas)
{
  const double a = 0.3;
  ExpectRel(Calc(RectSect, {a, a}, 3).ap[iIT], 0.14087 * a * a * a * a, 1e-12);
  // Thin strip: close to b*h^3/3.
  tOut t = Calc(RectSect, {100.0, 1.0}, 3);
  EXPECT_NEAR(t.ap[iIT] / (100.0 / 3.0), 1.0, 0.01);
  // Shear deformation: B2 = B3 = 5/6 of the area.
  tOut s = Calc(RectSect, {0.3, 0.6}, 2, 1);
  ExpectRel(s.ap[iB2], 0.18 * 5.0 / 6.0, 1e-15);
  ExpectRel(s.ap[iB3], 0.18 * 5.0 / 6.0, 1e-15);
}

TEST(SectProp, TubeAndSolidCircle)
{
  const double Ri = 0.1, Re = 0.2;
  tOut t = Calc(TubeSect, {Ri, Re}, 3);
  ExpectRel(t.ap[iA1], Pi * (0.04 - 0.01));
  ExpectRel(t.ap[iIT], Pi / 2.0 * (0.0016 - 0.0001));  // polar moment
  ExpectRel(t.ap[iI2], Pi / 4.0 * (0.0016 - 0.0001));
  ExpectRel(t.ap[iI3], t.ap[iI2]);
  EXPECT_EQ(t.pt.bb, 0.4);
  EXPECT_EQ(t.pt.y3p, 0.2);
  tOut c = Calc(TubeSect, {0.0, Re}, 2);
  ExpectRel(c.ap[iIT], Pi * Re * Re * Re * Re / 2.0);
  ExpectRel(c.ap[iI3], Pi * Re * Re * Re * Re / 4.0);
}

TEST(SectProp, TshapeCentroidInertiaAndShearCentre)
{
  // h 0.4, flange 0.3 x 0.05 on top, web 0.02 thick.
  const double h = 0.4, bf = 0.3, tf = 0.05, tw = 0.02, hw = h - tf;
  tOut s = Calc(TshpSect, {h, bf, tf, tw}, 3);
  const double Af = bf * tf, Aw = tw * hw, A = Af + Aw;
  const double yTop = (Af * tf / 2.0 + Aw * (tf + hw / 2.0)) / A;  // centroid below the top face
  const double Is = bf * tf * tf * tf / 12.0 + Af * (yTop - tf / 2.0) * (yTop - tf / 2.0) +
                    tw * hw * hw * hw / 12.0 + Aw * (tf + hw / 2.0 - yTop) * (tf + hw / 2.0 - yTop);
  ExpectRel(s.ap[iA1], A);
  ExpectRel(s.pt.y3p, yTop, 1e-12);
  ExpectRel(s.ap[iI2], Is, 1e-12);
  ExpectRel(s.ap[iI3], (tf * bf * bf * bf + hw * tw * tw * tw) / 12.0);
  // Shear centre at the flange mid-plane, measured from the centroid.
  ExpectRel(s.pt.y3Cv, yTop - tf / 2.0, 1e-12);
  EXPECT_EQ(s.pt.fShearCntr, 1);
  EXPECT_EQ(s.pt.bb, bf);
}

TEST(SectProp, HshapeEqualAndUnequalFlanges)
{
  // Equal flanges: double symmetry, shear centre at the centroid.
  const double h = 0.3, bf = 0.2, tf = 0.02, tw = 0.01, hw = h - 2 * tf;
  tOut e = Calc(HshpSect, {h, bf, tf, bf, tf, tw}, 2);
  ExpectRel(e.ap[iA1], 2 * bf * tf + tw * hw);
  ExpectRel(e.ap[iI3], (bf * h * h * h - (bf - tw) * hw * hw * hw) / 12.0, 1e-12);
  ExpectRel(e.ap[iI2], (2 * tf * bf * bf * bf + hw * tw * tw * tw) / 12.0);
  ExpectRel(e.ap[iIT], (2 * bf * tf * tf * tf + (h - tf) * tw * tw * tw) / 3.0);
  ExpectRel(e.pt.y3p, h / 2.0, 1e-12);
  EXPECT_NEAR(e.pt.y3Cv, 0.0, 1e-15);
  tOut e3 = Calc(HshpSect, {h, bf, tf, bf, tf, tw}, 3);
  EXPECT_EQ(e3.ap[iI2], e.ap[iI3]);
  EXPECT_EQ(e3.ap[iI3], e.ap[iI2]);

  // Unequal flanges: top 0.3 x 0.03, bottom 0.15 x 0.02, web 0.012, h 0.5.
  const double bs = 0.3, ts = 0.03, bi = 0.15, ti = 0.02, w = 0.012, H = 0.5, hw2 = H - ts - ti;
  tOut u = Calc(HshpSect, {H, bs, ts, bi, ti, w}, 3);
  const double As = bs * ts, Aw = w * hw2, Ai = bi * ti, A = As + Aw + Ai;
  const double ys = H - ts / 2.0, yw = ti + hw2 / 2.0, yi = ti / 2.0;  // from the bottom face
  const double yc = (As * ys + Aw * yw + Ai * yi) / A;
  const double I = bs * ts * ts * ts / 12.0 + As * (ys - yc) * (ys - yc) + w * hw2 * hw2 * hw2 / 12.0 +
                   Aw * (yw - yc) * (yw - yc) + bi * ti * ti * ti / 12.0 + Ai * (yi - yc) * (yi - yc);
  ExpectRel(u.ap[iA1], A);
  ExpectRel(u.pt.y3p, H - yc, 1e-12);
  ExpectRel(u.ap[iI2], I, 1e-12);
  EXPECT_EQ(u.pt.bb, bs);
  // Thin-walled shear centre: between the flange mid-planes, at distance
  // d*Ii/(Is+Ii) below the top one (flange inertias t*b^3/12).
  const double d = ys - yi, Ifs = ts * bs * bs * bs / 12.0, Ifi = ti * bi * bi * bi / 12.0;
  ExpectRel(u.pt.y3Cv, (ys - yc) - d * Ifi / (Ifs + Ifi), 1e-12);
}

TEST(SectProp, BoxClosedCellBredtAndSymmetry)
{
  const double b = 0.4, h = 0.6, t = 0.02, tw = 0.01;
  tOut s = Calc(BoxdSect, {b, h, t, t, tw}, 3);
  const double bi = b - 2 * tw, hi = h - 2 * t, bm = b - tw, hm = h - t;
  ExpectRel(s.ap[iA1], b * h - bi * hi);
  ExpectRel(s.ap[iI2], (b * h * h * h - bi * hi * hi * hi) / 12.0, 1e-12);
  ExpectRel(s.ap[iI3], (h * b * b * b - hi * bi * bi * bi) / 12.0);
  // Bredt: 4 Am^2 / (sum of wall length / thickness).
  ExpectRel(s.ap[iIT], 4 * bm * hm * bm * hm / (2 * bm / t + 2 * hm / tw), 1e-12);
  ExpectRel(s.pt.y3p, h / 2.0, 1e-12);
  EXPECT_NEAR(s.ap[iBoxdQ], 0.0, 1e-18);
  EXPECT_NEAR(s.pt.y3Cv, 0.0, 1e-15);
  EXPECT_EQ(s.pt.fShearCntr, 1);

  // Thicker bottom flange: centroid from composite areas.
  tOut u = Calc(BoxdSect, {b, h, 0.02, 0.04, tw}, 2);
  const double hi2 = h - 0.06;
  const double A = b * h - bi * hi2;
  const double yc = (b * h * h / 2.0 - bi * hi2 * (0.04 + hi2 / 2.0)) / A;  // from the bottom
  const double yc2 = (b * 0.02 * (h - 0.01) + b * 0.04 * 0.02 + 2 * tw * hi2 * (0.04 + hi2 / 2.0)) / A;
  ExpectRel(yc, yc2, 1e-12);
  ExpectRel(u.pt.y3p, h - yc, 1e-12);
}

TEST(SectProp, GenericFlexibleAndTaperedTypes)
{
  double g[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  GenrSect(0, 0, 3, g, g, nullptr);
  EXPECT_EQ(g[iB2], 0.0);
  EXPECT_EQ(g[iB3], 0.0);
  EXPECT_EQ(g[iIT], 4.0);
  EXPECT_EQ(g[9], 10.0);
  double g2[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  GenrSect(1, 0, 3, g2, g2, nullptr);
  EXPECT_EQ(g2[iB2], 2.0);

  tOut f = Calc(FlexSect, {0.01, 2e-4, 1e5, 2e5}, 2);
  EXPECT_EQ(f.ap[iA1], 0.01);
  EXPECT_EQ(f.ap[iI3], 2e-4);
  EXPECT_EQ(f.ap[iI2], 0.0);
  EXPECT_EQ(f.ap[iIT], 0.0);

  // Rvar: a rectangle b x hI.
  tOut r = Calc(RvarSect, {0.5, 0.8, 0.2}, 2);
  tOut rr = Calc(RectSect, {0.2, 0.5}, 2);
  for (int j = 0; j < 6; ++j) EXPECT_EQ(r.ap[j], rr.ap[j]);
  EXPECT_EQ(r.pt.y3p, 0.25);

  // Hvar: thin-walled H, h between flange centre lines.
  const double h = 0.6, bf = 0.2, tf = 0.015, tw = 0.008;
  tOut hv = Calc(HvarSect, {h, 0.9, bf, tf, tw}, 2);
  ExpectRel(hv.ap[iA1], 2 * bf * tf + tw * h);
  ExpectRel(hv.ap[iI3], tw * h * h * h / 12.0 + 2 * bf * tf * (h / 2) * (h / 2), 1e-12);
  ExpectRel(hv.ap[iI2], 2 * tf * bf * bf * bf / 12.0, 1e-12);
  EXPECT_EQ(hv.pt.y3p, 0.3);
  EXPECT_EQ(hv.pt.y2r, 0.1);
}
