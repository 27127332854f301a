// The plane frame variants run end to end: tapered bars against numerical
// integration of their flexibility, bars with flexible connections against
// rigid and hinged joints, a beam on an elastic foundation against the
// solution for a long beam, and the checks of the element types.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/Models.h"
#include "support/RunVorel.h"
#include "support/Tables.h"

namespace {

using Models::Num;
using Tables::After;
using Tables::NodalRows;
using Tables::Rows;

const double kE = 1.0e6;

std::string Head(const std::string& medm = "Fram_2D_")
{
  return ":PARM\nLinrStat " + medm + " 64 0 1 1\nVariant\nkN m s C\n:MATE\n1\n1 1 ElasLinrIsot\n1 " + Num(kE) +
         " 0.3 0.0 0.0 0.0\n";
}

// Simpson's rule with n (even) intervals over [0, L].
double Simpson(const std::function<double(double)>& f, double L, int n = 400)
{
  const double h = L / n;
  double s = f(0) + f(L);
  for (int i = 1; i < n; ++i) s += (i % 2 ? 4 : 2) * f(i * h);
  return s * h / 3;
}

// Section of a tapered bar: relative area and inertia along x, and their
// values at node I, as the element describes them.
struct tTapr {
  std::string Kywd, Params;
  double EA, EI;
  std::function<double(double)> A, I;  // A(x)/A_I, I(x)/I_I
  std::function<double(double)> Asplt;  // relative area that splits axial loads
};

tTapr Rvar(double hI, double hJ, double b, double L)
{
  const double al = (hJ - hI) / hI;
  auto A = [=](double x) { return 1 + al * x / L; };
  return {"Rvar", Num(hI) + " " + Num(hJ) + " " + Num(b), kE * b * hI, kE * b * hI * hI * hI / 12, A,
          [=](double x) { return std::pow(1 + al * x / L, 3); }, A};
}

// Thin H section: hI, hJ clear web heights, flanges bf x tf, web tw. Axial
// loads are split by the area with the web counted between the flange
// centrelines, 2 bf tf + (hI + tf) tw.
tTapr Hvar(double hI, double hJ, double bf, double tf, double tw, double L)
{
  const double AI = 2 * bf * tf + tw * hI;
  const double II = (bf * std::pow(hI + 2 * tf, 3) - (bf - tw) * hI * hI * hI) / 12;
  const double a = (hJ - hI) / ((tf + hI) * L), beta = (tf + hI) * tw / (6 * tf * bf + (tf + hI) * tw);
  const double alA = tw * (hJ - hI) / AI, alS = tw * (hJ - hI) / (2 * bf * tf + (tf + hI) * tw);
  return {"Hvar", Num(hI) + " " + Num(hJ) + " " + Num(bf) + " " + Num(tf) + " " + Num(tw), kE * AI, kE * II,
          [=](double x) { return 1 + alA * x / L; },
          [=](double x) { return (1 + a * x) * (1 + a * x) * (1 + a * beta * x); },
          [=](double x) { return 1 + alS * x / L; }};
}

// One tapered element of length L from node 1 (origin) to node 2 on the x
// axis; node 1 fixed; node 2 fixed too when fFixed, else loaded by `bcnf`.
std::string Tapered(const tTapr& t, double L, bool fFixed, const std::string& bcnf, const std::string& dstr)
{
  return Head() + ":NODE\n2\n::COOR 1.0\n1 0 0\n2 " + Num(L) + " 0\n::RSTR\n1 1 1 1\n" +
         (fFixed ? "2 1 1 1\n" : "") + "0\n" + bcnf + "::END\n:SECT\n1 0\n1 1 " + t.Kywd + " 0 0\n1 1 0 " + t.Params +
         "\n0\n:BARR\n1 BarrMatrAnls\n1 BarrTapr 1 0 0\n::CONN\n1 1 2 1 0\n0\n" + dstr + "::END\n:END\n";
}

}  // namespace

// Tip of a tapered cantilever under (Px, Py, M): u = Px int dx/EA,
// v = Py int (L-x)^2/EI + M int (L-x)/EI, theta = Py int (L-x)/EI + M int 1/EI.
// Large, reversed, small (expanded) and zero tapers of both section types.
TEST(VarnE2E, TaperedCantileverAgainstIntegratedFlexibility)
{
  const double L = 3, Px = 100, Py = 10, M = 5;
  const tTapr cases[] = {
      Rvar(0.4, 0.8, 0.2, L),    Rvar(0.8, 0.4, 0.2, L),          Rvar(0.4, 0.402, 0.2, L),
      Rvar(0.4, 0.4, 0.2, L),    Hvar(0.4, 0.9, 0.3, 0.02, 0.01, L), Hvar(0.4, 0.45, 0.3, 0.02, 0.01, L),
      Hvar(0.9, 0.3, 0.3, 0.02, 0.01, L), Hvar(0.4, 0.40001, 0.3, 0.02, 0.01, L),
  };
  for (const tTapr& t : cases) {
    SCOPED_TRACE(t.Kywd + " " + t.Params);
    const std::string bcnf = "::BCNF 1 3\n1\n2 1 " + Num(Px) + "\n2 2 " + Num(Py) + "\n2 3 " + Num(M) + "\n0\n";
    const tRun r = RunVorel(Tapered(t, L, false, bcnf, ""));
    ASSERT_EQ(r.Status, 0) << r.Out;
    const auto disp = NodalRows(r.File("model.out"), "Displacements", 1, 2);
    ASSERT_EQ(disp.size(), 2u);
    auto EI = [&](double x) { return t.EI * t.I(x); };
    const double fA = Simpson([&](double x) { return 1 / (t.EA * t.A(x)); }, L);
    const double f2 = Simpson([&](double x) { return (L - x) * (L - x) / EI(x); }, L);
    const double f1 = Simpson([&](double x) { return (L - x) / EI(x); }, L);
    const double f0 = Simpson([&](double x) { return 1 / EI(x); }, L);
    const double u = Px * fA, v = Py * f2 + M * f1, th = Py * f1 + M * f0;
    EXPECT_NEAR(disp[1][1], u, 2e-6 * std::fabs(u));
    EXPECT_NEAR(disp[1][2], v, 2e-6 * std::fabs(v));
    EXPECT_NEAR(disp[1][3], th, 2e-6 * std::fabs(th));
  }
  // Zero taper is the prismatic bar: PL^3/3EI and PL^2/2EI.
  const tTapr p = Rvar(0.4, 0.4, 0.2, L);
  const tRun r = RunVorel(Tapered(p, L, false, "::BCNF 1 1\n1\n2 2 10\n0\n", ""));
  const auto disp = NodalRows(r.File("model.out"), "Displacements", 1, 2);
  ASSERT_EQ(disp.size(), 2u);
  EXPECT_NEAR(disp[1][2], 10 * L * L * L / (3 * p.EI), 1e-9);
  EXPECT_NEAR(disp[1][3], 10 * L * L / (2 * p.EI), 1e-9);
}

// A tapered bar fixed at both ends under uniform loads pa (axial) and pt
// (transverse): the supports take the fixed-end forces that make both end
// slopes and deflections of the released cantilever vanish; axially the
// split is at xBar = int x/A / int 1/A. A linear load acts with its node-I
// intensity.
TEST(VarnE2E, TaperedFixedEndForces)
{
  const double L = 3, pa = 2, pt = -6;
  for (const tTapr& t : {Rvar(0.4, 0.8, 0.2, L), Hvar(0.4, 0.9, 0.3, 0.02, 0.01, L)}) {
    for (const std::string& load : {std::string("UNIF 2 ") + Num(pt), std::string("LINR 2 ") + Num(pt) + " 7"}) {
      SCOPED_TRACE(t.Kywd + " " + load);
      const std::string dstr = "::DSTR\n1 2 2\n1\n1 L UNIF 1 " + Num(pa) + "\n1 L " + load + "\n0\n";
      const tRun r = RunVorel(Tapered(t, L, true, "", dstr));
      ASSERT_EQ(r.Status, 0) << r.Out;
      const auto reac = NodalRows(r.File("model.out"), "Reactions", 1, 2);
      ASSERT_EQ(reac.size(), 2u);
      // Cantilever from node 1 under pt, then the J forces R, C that close it.
      auto EI = [&](double x) { return t.EI * t.I(x); };
      auto M0 = [&](double x) { return pt * (L - x) * (L - x) / 2; };
      const double a11 = Simpson([&](double x) { return (L - x) * (L - x) / EI(x); }, L);
      const double a12 = Simpson([&](double x) { return (L - x) / EI(x); }, L);
      const double a22 = Simpson([&](double x) { return 1 / EI(x); }, L);
      const double b1 = Simpson([&](double x) { return (L - x) * M0(x) / EI(x); }, L);
      const double b2 = Simpson([&](double x) { return M0(x) / EI(x); }, L);
      const double det = a11 * a22 - a12 * a12;
      const double R = (-b1 * a22 + b2 * a12) / det, C = (-b2 * a11 + b1 * a12) / det;
      const double xBar =
          Simpson([&](double x) { return x / t.Asplt(x); }, L) / Simpson([&](double x) { return 1 / t.Asplt(x); }, L);
      EXPECT_NEAR(reac[1][1], -pa * (L - xBar), 1e-5);
      EXPECT_NEAR(reac[1][2], R, 1e-5);
      EXPECT_NEAR(reac[1][3], C, 1e-5);
      EXPECT_NEAR(reac[0][1], -pa * xBar, 1e-5);
      EXPECT_NEAR(reac[0][2], -pt * L - R, 1e-5);
      EXPECT_NEAR(reac[0][3], -C - R * L - pt * L * L / 2, 1e-5);
    }
  }
}

// Self-weight of a tapered bar: a DENS line takes rho times the area at
// node I along the whole bar, like the other loads of the type, so the
// supports carry rho g A_I L (the section's first stiffness product is E,
// not E A, and must not stand in for the area).
TEST(VarnE2E, TaperedSelfWeightFromAreaAtNodeI)
{
  const double L = 3, rho = 2.5, g = 9.81;
  struct tCase {
    tTapr Sect;
    double AI;
  };
  const tCase cases[] = {{Rvar(0.4, 0.8, 0.2, L), 0.2 * 0.4},
                         {Hvar(0.4, 0.9, 0.3, 0.02, 0.01, L), 2 * 0.3 * 0.02 + 0.01 * 0.4}};
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Sect.Kywd);
    std::string dat = Tapered(c.Sect, L, true, "", "::DSTR\n1 1 2\n1\n1 G DENS 2 " + Num(-g) + "\n0\n");
    const std::string mate = " 0.3 0.0 0.0 0.0\n";
    dat.replace(dat.find(mate), mate.size(), " 0.3 " + Num(rho) + " 0.0 0.0\n");
    const tRun r = RunVorel(dat);
    ASSERT_EQ(r.Status, 0) << r.Out;
    const auto reac = NodalRows(r.File("model.out"), "Reactions", 1, 2);
    ASSERT_EQ(reac.size(), 2u);
    EXPECT_NEAR(reac[0][2] + reac[1][2], rho * g * c.AI * L, 1e-9);
  }
}

namespace {

// Beam of span 4 on nodes 1, 2, 3 along x; elements 1 and 2 of type `type`
// with sections 1 and 2 of `sect`; supports, nodal forces and ::DSTR as given.
std::string TwoSpans(const std::string& type, const std::string& sect, const std::string& rstr,
                     const std::string& bcnf, const std::string& dstr)
{
  return Head() + ":NODE\n3\n::COOR 1.0\n1 0 0\n2 2 0\n3 4 0\n::RSTR\n" + rstr + "0\n" + bcnf + "::END\n:SECT\n1 0\n" +
         sect + ":BARR\n1 BarrMatrAnls\n1 " + type + " 1 0 0\n::CONN\n1 1 2 1 0\n2 2 3 2 0\n0\n" + dstr +
         "::END\n:END\n";
}

}  // namespace

// Flexible connections: factors 1 give the rigid-jointed beam, a factor 0 a
// hinge, the same as a bar whose end rotation is released.
TEST(VarnE2E, FlexibleConnectionsRigidAndHinged)
{
  const double EI = 1e4, a = 2, P = -12, q = -10, L = 4;
  auto flex = [](const std::string& r1, const std::string& r2) {
    return "1 1 Flex 0 0\n1 1 0 0.1 0.01 " + r1 + "\n2 1 0 0.1 0.01 " + r2 + "\n0\n";
  };
  const std::string fram = "1 1 Genr 0 0\n1 1 0 0.1 0 0 0.01 0.01 0.01 0 0 0 0\n0\n";
  const std::string uniform = "::DSTR\n1 2 2\n1\n1 L UNIF -2 " + Num(q) + " 2 1\n0\n";
  {
    SCOPED_TRACE("rigid factors: simply supported beam under a uniform load, 5qL^4/384EI");
    const std::string dat = TwoSpans("BarrFlex", flex("1 1", "1 1"), "1 1 1 0\n3 0 1 0\n", "", uniform);
    const tRun r = RunVorel(dat);
    ASSERT_EQ(r.Status, 0) << r.Out;
    const auto disp = NodalRows(r.File("model.out"), "Displacements", 1, 3);
    ASSERT_EQ(disp.size(), 3u);
    EXPECT_NEAR(disp[1][2], 5 * q * L * L * L * L / (384 * EI), 1e-10);
    EXPECT_NEAR(disp[0][3], q * L * L * L / (24 * EI), 1e-10);
  }
  {
    SCOPED_TRACE("hinge at node 2 in element 1 of a fixed beam: v2 = P a^3 / 6EI");
    const std::string bcnf = "::BCNF 1 1\n1\n2 2 " + Num(P) + "\n0\n";
    const tRun r = RunVorel(TwoSpans("BarrFlex", flex("1 0", "1 1"), "1 1 1 1\n3 1 1 1\n", bcnf, ""));
    ASSERT_EQ(r.Status, 0) << r.Out;
    const auto disp = NodalRows(r.File("model.out"), "Displacements", 1, 3);
    ASSERT_EQ(disp.size(), 3u);
    EXPECT_NEAR(disp[1][2], P * a * a * a / (6 * EI), 1e-10);
    EXPECT_NEAR(disp[1][3], -(P / 2) * a * a / (2 * EI), 1e-10);
  }
  {
    SCOPED_TRACE("hinge at node 1 under a uniform load: 3qL/8, 5qL/8, qL^2/8; same as a released bar");
    const std::string one = Head() + ":NODE\n2\n::COOR 1.0\n1 0 0\n2 4 0\n::RSTR\n1 1 1 1\n2 1 1 1\n0\n::END\n:SECT\n1 0\n";
    const std::string dstr = "::DSTR\n1 1 2\n1\n1 L UNIF 2 " + Num(q) + "\n0\n";
    const tRun r = RunVorel(one + "1 1 Flex 0 0\n1 1 0 0.1 0.01 0 1\n0\n:BARR\n1 BarrMatrAnls\n1 BarrFlex 1 0 0\n"
                                  "::CONN\n1 1 2 1 0\n0\n" + dstr + "::END\n:END\n");
    const tRun rr = RunVorel(one + fram + ":RLSE\n1\n1 1 6\n1 0 0 1 0 0 0\n:BARR\n1 BarrMatrAnls\n1 BarrFram 1 1 0\n"
                                   "::CONN\n1 1 2 1 1\n0\n" + dstr + "::END\n:END\n");
    ASSERT_EQ(r.Status, 0) << r.Out;
    ASSERT_EQ(rr.Status, 0) << rr.Out;
    const auto reac = NodalRows(r.File("model.out"), "Reactions", 1, 2);
    const auto rrel = NodalRows(rr.File("model.out"), "Reactions", 1, 2);
    ASSERT_EQ(reac.size(), 2u);
    ASSERT_EQ(rrel.size(), 2u);
    const double expected[2][3] = {{0, -3 * q * L / 8, 0}, {0, -5 * q * L / 8, q * L * L / 8}};
    for (int n = 0; n < 2; ++n)
      for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(reac[n][j + 1], expected[n][j], 1e-6) << n << " " << j;
        EXPECT_NEAR(rrel[n][j + 1], expected[n][j], 1e-6) << n << " " << j;
      }
  }
}

// A long beam on an elastic foundation (k2 per unit length) under a point
// load P at its middle: w0 = P beta / 2k and M0 = P / 4 beta under the load,
// beta = (k / 4EI)^(1/4). The foundation is the only support: the reactions,
// which leave the foundation out of the bar forces, add up to the load.
TEST(VarnE2E, BeamOnElasticFoundation)
{
  const int nElems = 60;
  const double h = 0.5, EI = 1e4, k = 1e4, P = -100;  // Rect 0.3 x 0.5 with E = 3.2e6
  const int mid = nElems / 2 + 1;
  std::string dat = ":PARM\nLinrStat Fram_2D_ 64 0 1 1\nWinkler\nkN m s C\n:MATE\n1\n1 1 ElasLinrIsot\n1 3.2e6 0.3 0 0 0\n"
                    ":NODE\n" + std::to_string(nElems + 1) + "\n::COOR 1.0\n";
  for (int i = 0; i <= nElems; ++i) dat += std::to_string(i + 1) + " " + Num(i * h) + " 0\n";
  dat += "::RSTR\n" + std::to_string(mid) + " 1 0 0\n0\n::BCNF 1 1\n1\n" + std::to_string(mid) + " 2 " + Num(P) +
         "\n0\n::END\n:SECT\n1 0\n1 1 Rect 0 1\n1 1 0 0.3 0.5 0 " + Num(k) + " 0 0\n0\n"
         ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n";
  dat += Models::ChainConn(nElems);
  dat += "0\n::END\n:END\n";
  const tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string out = r.File("model.out");
  const double beta = std::pow(k / (4 * EI), 0.25);
  const auto disp = NodalRows(out, "Displacements", 1, nElems + 1);
  ASSERT_EQ(disp.size(), size_t(nElems + 1));
  EXPECT_NEAR(disp[mid - 1][2], P * beta / (2 * k), 1e-3 * std::fabs(P * beta / (2 * k)));
  EXPECT_NEAR(disp[mid - 1][3], 0, 1e-12);
  // Bending moment under the load: the end moment of the element left of it.
  const auto rows = Rows(After(out, "Internal Forces and Moments\n"), 3 * (mid - 1));
  ASSERT_EQ(rows.size(), size_t(3 * (mid - 1)));
  EXPECT_NEAR(rows.back()[3], -P / (4 * beta), 2e-3 * std::fabs(P / (4 * beta)));
  const auto rslt = Rows(After(out, "Reaction-Force Resultant\n"), 1);
  ASSERT_EQ(rslt.size(), 1u);
  EXPECT_NEAR(rslt[0][1], 0, 1e-6);
  EXPECT_NEAR(rslt[0][2], -P, 1e-4);
}

TEST(VarnE2E, ElementTypeChecks)
{
  auto model = [](const std::string& medm, const std::string& type, const std::string& sect) {
    const bool f3 = medm == "Fram_3D_";
    return Head(medm) + ":NODE\n2\n::COOR 1.0\n1 0 0" + (f3 ? " 0" : "") + "\n2 3 0" + (f3 ? " 0" : "") +
           "\n::RSTR\n1 1 1 1" + (f3 ? " 1 1 1" : "") + "\n0\n::END\n:SECT\n1 0\n" + sect +
           "0\n:BARR\n1 BarrMatrAnls\n1 " + type + " 1 0 0\n::CONN\n1 1 2 1 0\n0\n::END\n:END\n";
  };
  const std::string rvar = "1 1 Rvar 0 0\n1 1 0 0.4 0.8 0.2\n", flex = "1 1 Flex 0 0\n1 1 0 0.1 0.01 1 1\n";
  const std::string rect = "1 1 Rect 0 0\n1 1 0 0.3 0.5\n", supp = "1 1 Rect 0 1\n1 1 0 0.3 0.5 1 2 3 4 5 6 0\n";
  struct tCase {
    std::string Dat, Msg;
    int Status;
  } cases[] = {
      {model("Fram_2D_", "BarrTapr", rect), "ERROR, bar type BarrTapr not compatible with CS type Rect.\n", 137},
      {model("Fram_2D_", "BarrFram", rvar), "ERROR, bar type BarrFram not compatible with CS type Rvar.\n", 137},
      {model("Fram_2D_", "BarrFram", flex), "ERROR, bar type BarrFram not compatible with CS type Flex.\n", 137},
      {model("Fram_2D_", "BarrFlex", rvar), "ERROR, bar type BarrFlex not compatible with CS type Rvar.\n", 137},
      {model("Fram_3D_", "BarrTapr", rvar), "ERROR, 3D tapered bars not implemented.\n", 137},
      {model("Fram_3D_", "BarrFram", supp), "ERROR, Winkler bar implemented only for 2D frames.\n", 1000 % 256},
      {model("Fram_2D_", "BarrTapr", "1 1 Rvar 0 0\n1 1 0 0.4 0 0.2\n"),
       "ERROR: tapered bar element [1] needs section heights and widths greater than 0.\n", 136},
      {model("Fram_2D_", "BarrFlex", "1 1 Flex 0 0\n1 1 0 0.1 0.01 1.5 1\n"),
       "ERROR: bar element [1] with connection factors outside 0 to 1.\n", 136},
  };
  for (const tCase& c : cases) {
    const tRun r = RunVorel(c.Dat);
    EXPECT_EQ(r.Status, c.Status) << c.Msg << r.Out;
    EXPECT_NE(r.Out.find(c.Msg + "\n  Error code = "), std::string::npos) << c.Msg << r.Out;
  }
}
