// Bar models run end to end by the built program; the tables of the results
// file are read back and compared with hand calculation and closed-form
// beam theory.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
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

const double kPi = 3.14159265358979323846;

std::string Head(const std::string& medm, int iDbug, int nLoads)
{
  return ":PARM\nLinrStat " + medm + " 64 " + std::to_string(iDbug) + " 1 " + std::to_string(nLoads) +
         "\nTest model\nkN m s C\n:PLOT\nNone\n";
}

// E = 1000, nu = 0.25 (G = 400).
const std::string Mate = ":MATE\n1\n1 1 ElasLinrIsot\n1 1000.0 0.25 0.0 0.0 0.0\n";

// One general section: A1 B2 B3 IT I2 I3 and four more values.
std::string Genr(double A, double IT, double I2, double I3)
{
  return ":SECT\n1 0\n1 1 Genr 0 0\n1 1 0 " + Num(A) + " 0 0 " + Num(IT) + " " + Num(I2) + " " + Num(I3) +
         " 0 0 0 0\n0\n";
}

// Plane coordinates turned by alpha about the origin.
void Turn(double alpha, double x, double y, double& X, double& Y)
{
  X = std::cos(alpha) * x - std::sin(alpha) * y;
  Y = std::sin(alpha) * x + std::cos(alpha) * y;
}

// ---------------------------------------------------------------- truss
// Bar 1 from node 1 (0,0) to node 2 (4,0), bar 2 from node 3 (0,3) to node
// 2; nodes 1 and 3 pinned; EA = 1000 * 0.01 = 10.  Loading 1: (0,-10) at
// node 2; loading 2: (5,0).  The whole model may be turned by alpha.
const double kTrusLoad[2][2] = {{0.0, -10.0}, {5.0, 0.0}};
const double kTrusXY[3][2] = {{0, 0}, {4, 0}, {0, 3}};

std::string TwoBarTruss(int nLoads, double alpha, int iDbug = 0)
{
  std::string s = Head("Trus_2D_", iDbug, nLoads) + ":NODE\n3\n::COOR 1.0\n";
  for (int i = 0; i < 3; ++i) {
    double X, Y;
    Turn(alpha, kTrusXY[i][0], kTrusXY[i][1], X, Y);
    s += std::to_string(i + 1) + " " + Num(X) + " " + Num(Y) + "\n";
  }
  s += "::RSTR\n1 1 1\n3 1 1\n0\n::BCNF " + std::to_string(nLoads) + " 4\n";
  for (int l = 0; l < nLoads; ++l) {
    double X, Y;
    Turn(alpha, kTrusLoad[l][0], kTrusLoad[l][1], X, Y);
    s += std::to_string(l + 1) + "\n2 1 " + Num(X) + "\n2 2 " + Num(Y) + "\n0\n";
  }
  s += "::END\n" + Mate + Genr(0.01, 0, 0, 0) +
       ":BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n1 1 2 1\n2 3 2 1\n0\n::END\n:END\n";
  return s;
}

// Hand solution of the two-bar truss in its own (unturned) axes: axial
// forces from the equilibrium of node 2, displacement of node 2 from the
// elongations c_k . d = N_k L_k / EA.
struct tTrusHand {
  double N[2];
  double d[2];
};

tTrusHand TrusHand(int l)
{
  const double c1[2] = {1, 0}, c2[2] = {0.8, -0.6}, L1 = 4, L2 = 5, EA = 10;
  const double Fx = kTrusLoad[l][0], Fy = kTrusLoad[l][1];
  // -N1 c1 - N2 c2 + F = 0
  tTrusHand h;
  h.N[1] = Fy / c2[1];
  h.N[0] = (Fx - h.N[1] * c2[0]) / c1[0];
  const double e1 = h.N[0] * L1 / EA, e2 = h.N[1] * L2 / EA;
  h.d[0] = e1;
  h.d[1] = (e2 - c2[0] * h.d[0]) / c2[1];
  return h;
}

}  // namespace

TEST(BarrE2E, TwoBarTrussForcesDisplacementsReactions)
{
  struct tCase {
    int nLoads;
    double alpha;
  };
  for (const tCase c : {tCase{1, 0.0}, tCase{2, 0.0}, tCase{2, 30.0 * kPi / 180.0}, tCase{1, 123.0 * kPi / 180.0}}) {
    SCOPED_TRACE("nLoads " + std::to_string(c.nLoads) + " alpha " + Num(c.alpha));
    const tRun r = RunVorel(TwoBarTruss(c.nLoads, c.alpha));
    ASSERT_EQ(r.Status, 0) << r.Out;
    const std::string out = r.File("model.out");
    const std::string table = After(out, "\nGroup 1 - Rod element (BarrTrus)\n"
                                         ">------------------------------------- Axial force, Stress and Strain\n");
    ASSERT_FALSE(table.empty()) << out;
    const double A = 0.01, E = 1000.0;
    if (c.nLoads == 1) {
      ASSERT_EQ(table.rfind(" Elem              N            Sig            Eps\n", 0), 0u) << table;
      const auto rows = Rows(table, 2);
      ASSERT_EQ(rows.size(), 2u);
      const tTrusHand h = TrusHand(0);
      for (int e = 0; e < 2; ++e) {
        ASSERT_EQ(rows[e].size(), 4u);
        EXPECT_EQ(rows[e][0], e + 1);
        EXPECT_NEAR(rows[e][1], h.N[e], 1e-6);
        EXPECT_NEAR(rows[e][2], h.N[e] / A, 1e-4);
        EXPECT_NEAR(rows[e][3], h.N[e] / (E * A), 1e-7);
      }
    } else {
      ASSERT_EQ(table.rfind(" Elem Load              N            Sig            Eps\n    1\n         1 ", 0), 0u)
          << table;
      const auto rows = Rows(table, 6);
      ASSERT_EQ(rows.size(), 6u);
      for (int e = 0; e < 2; ++e) {
        EXPECT_EQ(rows[3 * e], std::vector<double>{double(e + 1)});
        for (int l = 0; l < 2; ++l) {
          const auto& row = rows[3 * e + 1 + l];
          ASSERT_EQ(row.size(), 4u);
          const tTrusHand h = TrusHand(l);
          EXPECT_EQ(row[0], l + 1);
          EXPECT_NEAR(row[1], h.N[e], 1e-6);
          EXPECT_NEAR(row[2], h.N[e] / A, 1e-4);
          EXPECT_NEAR(row[3], h.N[e] / (E * A), 1e-7);
        }
      }
    }
    for (int l = 0; l < c.nLoads; ++l) {
      const tTrusHand h = TrusHand(l);
      double dX, dY;
      Turn(c.alpha, h.d[0], h.d[1], dX, dY);
      const auto disp = NodalRows(out, "Displacements", l + 1, 3);
      ASSERT_EQ(disp.size(), 3u);
      for (int n = 0; n < 3; ++n) ASSERT_EQ(disp[n].size(), 3u);
      EXPECT_NEAR(disp[0][1], 0.0, 1e-12);
      EXPECT_NEAR(disp[1][1], dX, 1e-6);
      EXPECT_NEAR(disp[1][2], dY, 1e-6);
      EXPECT_NEAR(disp[2][2], 0.0, 1e-12);
      // Supports hold the bar forces: R = -N c at node 1 (bar 1) and at
      // node 3 (bar 2), with c the unit vector from the support to node 2.
      double c1X, c1Y, c2X, c2Y;
      Turn(c.alpha, 1.0, 0.0, c1X, c1Y);
      Turn(c.alpha, 0.8, -0.6, c2X, c2Y);
      const auto reac = NodalRows(out, "Reactions", l + 1, 3);
      ASSERT_EQ(reac.size(), 3u);
      for (int n = 0; n < 3; ++n) ASSERT_EQ(reac[n].size(), 3u);
      EXPECT_NEAR(reac[0][1], -h.N[0] * c1X, 1e-6);
      EXPECT_NEAR(reac[0][2], -h.N[0] * c1Y, 1e-6);
      EXPECT_NEAR(reac[2][1], -h.N[1] * c2X, 1e-6);
      EXPECT_NEAR(reac[2][2], -h.N[1] * c2Y, 1e-6);
      // The resultant of the reactions is minus the applied load.
      const auto rslt = Rows(After(out, "Reaction-Force Resultant\n"), c.nLoads);
      ASSERT_EQ(rslt.size(), size_t(c.nLoads));
      double FX, FY;
      Turn(c.alpha, kTrusLoad[l][0], kTrusLoad[l][1], FX, FY);
      ASSERT_EQ(rslt[l].size(), 3u);
      EXPECT_EQ(rslt[l][0], l + 1);
      EXPECT_NEAR(rslt[l][1], -FX, 1e-6);
      EXPECT_NEAR(rslt[l][2], -FY, 1e-6);
    }
  }
}

namespace {

// ---------------------------------------------------------------- frames
// Plane cantilever of length 2 along a line turned by alpha, cut into
// nElems equal elements, fixed at node 1, tip force P across the axis.
// EI = 1000 * 0.01 = 10, EA = 10.
const double kEI = 10.0;

std::string PlaneCantilever(int nElems, double alpha, double P)
{
  const double L = 2.0;
  std::string s = Head("Fram_2D_", 0, 1) + ":NODE\n" + std::to_string(nElems + 1) + "\n::COOR 1.0\n";
  for (int i = 0; i <= nElems; ++i) {
    double X, Y;
    Turn(alpha, L * i / nElems, 0.0, X, Y);
    s += std::to_string(i + 1) + " " + Num(X) + " " + Num(Y) + "\n";
  }
  double FX, FY;
  Turn(alpha, 0.0, P, FX, FY);
  const std::string tip = std::to_string(nElems + 1);
  s += "::RSTR\n1 1 1 1\n0\n::BCNF 1 2\n1\n" + tip + " 1 " + Num(FX) + "\n" + tip + " 2 " + Num(FY) + "\n0\n::END\n" +
       Mate + Genr(0.01, 0.01, 0.01, 0.01) + ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n";
  s += Models::ChainConn(nElems);
  return s + "0\n::END\n:END\n";
}

// Rows of the frame result table: per element its number, then per loading
// an I row (loading, node, forces) and a J row (node, forces).
std::vector<std::vector<double>> FramRows(const std::string& out, int nElems, int nLoads)
{
  return Rows(After(out, "Internal Forces and Moments\n"), std::size_t(nElems) * (1 + 2 * nLoads));
}

}  // namespace

TEST(BarrE2E, PlaneCantileverTipLoad)
{
  struct tCase {
    int nElems;
    double alpha;
  };
  const double P = -10.0, L = 2.0;
  for (const tCase c : {tCase{1, 0.0}, tCase{2, 0.0}, tCase{4, 0.0}, tCase{2, 30.0 * kPi / 180.0},
                        tCase{3, -100.0 * kPi / 180.0}}) {
    SCOPED_TRACE("nElems " + std::to_string(c.nElems) + " alpha " + Num(c.alpha));
    const tRun r = RunVorel(PlaneCantilever(c.nElems, c.alpha, P));
    ASSERT_EQ(r.Status, 0) << r.Out;
    const std::string out = r.File("model.out");
    // Deflection and slope along a tip-loaded cantilever:
    // v = P x^2 (3L - x) / 6EI, theta = P x (2L - x) / 2EI.
    const auto disp = NodalRows(out, "Displacements", 1, c.nElems + 1);
    ASSERT_EQ(disp.size(), size_t(c.nElems + 1));
    for (int i = 0; i <= c.nElems; ++i) {
      const double x = L * i / c.nElems;
      const double v = P * x * x * (3 * L - x) / (6 * kEI), th = P * x * (2 * L - x) / (2 * kEI);
      double dX, dY;
      Turn(c.alpha, 0.0, v, dX, dY);
      ASSERT_EQ(disp[i].size(), 4u);
      EXPECT_NEAR(disp[i][1], dX, 1e-6) << i;
      EXPECT_NEAR(disp[i][2], dY, 1e-6) << i;
      EXPECT_NEAR(disp[i][3], th, 1e-6) << i;
    }
    EXPECT_NEAR(disp[c.nElems][2], std::cos(c.alpha) * P * L * L * L / (3 * kEI), 1e-6);
    EXPECT_NEAR(disp[c.nElems][3], P * L * L / (2 * kEI), 1e-6);
    // End forces on each element, in local axes: at I the rest of the beam
    // towards the support pushes with -P and turns with -P (L - xI); at J
    // the tip side acts with P and P (L - xJ).
    const auto rows = FramRows(out, c.nElems, 1);
    ASSERT_EQ(rows.size(), size_t(3 * c.nElems));
    for (int e = 0; e < c.nElems; ++e) {
      const double xI = L * e / c.nElems, xJ = L * (e + 1) / c.nElems;
      const auto &I = rows[3 * e + 1], &J = rows[3 * e + 2];
      EXPECT_EQ(rows[3 * e], std::vector<double>{double(e + 1)});
      ASSERT_EQ(I.size(), 5u);
      ASSERT_EQ(J.size(), 4u);
      EXPECT_EQ(I[0], 1);
      EXPECT_EQ(I[1], e + 1);
      EXPECT_NEAR(I[2], 0.0, 1e-6);
      EXPECT_NEAR(I[3], -P, 1e-3);
      EXPECT_NEAR(I[4], -P * (L - xI), 1e-3);
      EXPECT_EQ(J[0], e + 2);
      EXPECT_NEAR(J[1], 0.0, 1e-6);
      EXPECT_NEAR(J[2], P, 1e-3);
      EXPECT_NEAR(J[3], P * (L - xJ), 1e-3);
    }
    // The support: reaction force -P across the axis, moment -P L.
    const auto reac = NodalRows(out, "Reactions", 1, c.nElems + 1);
    ASSERT_FALSE(reac.empty());
    double RX, RY;
    Turn(c.alpha, 0.0, -P, RX, RY);
    EXPECT_NEAR(reac[0][1], RX, 1e-6);
    EXPECT_NEAR(reac[0][2], RY, 1e-6);
    EXPECT_NEAR(reac[0][3], -P * L, 1e-6);
  }
}

// The text of the frame tables: five significant digits with the decimal
// point, and the eight digits of the nodal tables after them keep it too.
TEST(BarrE2E, PlaneCantileverResultLayout)
{
  const tRun r = RunVorel(PlaneCantilever(2, 0.0, -10.0));
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string out = r.File("model.out");
  const std::string head =
      ">=============================================== BARR RESULTS\n"
      "\nGroup 1 - Beam element (BarrFram)\n"
      ">------------------------------------- Internal Forces and Moments\n"
      " Elem Load  I/J            N            V            M\n"
      "    1\n"
      "         1    1       0.0000       10.000       20.000\n"
      "              2       0.0000      -10.000      -10.000\n"
      "    2\n"
      "         1    2       0.0000       10.000       10.000\n";
  EXPECT_EQ(out.rfind(head, 0), 0u) << out;
  // Tip: v = -10 * 8 / 30, theta = -10 * 4 / 20; the root does not move.
  EXPECT_NE(out.find(" Node             D1             D2             D3\n"
                     "    1      0.0000000      0.0000000      0.0000000\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("    3      0.0000000     -2.6666667     -2.0000000\n"), std::string::npos) << out;
  EXPECT_NE(out.find(" ---- Loading 1\n Node             R1             R2             R3\n"
                     "    1      0.0000000      10.000000      20.000000\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(" Load             R1             R2\n    1      0.0000000      10.000000\n"), std::string::npos)
      << out;
}

// Beam fixed at both ends (nodes 1 and 3, span 2) with a hinge at midspan:
// element 1 releases its end moment at node 2.  A force P at the hinge is
// carried half by each half, a cantilever of length a = 1:
// v2 = (P/2) a^3 / 3EI, theta2 = -(P/2) a^2 / 2EI (from the right half).
TEST(BarrE2E, FixedBeamWithMidspanHinge)
{
  const std::string dat = Head("Fram_2D_", 0, 1) +
                          ":NODE\n3\n::COOR 1.0\n1 0 0\n2 1 0\n3 2 0\n::RSTR\n1 1 1 1\n3 1 1 1\n0\n"
                          "::BCNF 1 1\n1\n2 2 -10.0\n0\n::END\n" +
                          Mate + Genr(0.01, 0.01, 0.01, 0.01) + ":RLSE\n1\n1 1 6\n1 0 0 0 0 0 1\n" +
                          ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 1 0\n::CONN\n1 1 2 1 1\n2 2 3 1 0\n0\n::END\n:END\n";
  const tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string out = r.File("model.out");
  const double P = -10.0, a = 1.0, Q = P / 2;
  const auto disp = NodalRows(out, "Displacements", 1, 3);
  ASSERT_EQ(disp.size(), 3u);
  ASSERT_EQ(disp[1].size(), 4u);
  EXPECT_NEAR(disp[1][1], 0.0, 1e-9);
  EXPECT_NEAR(disp[1][2], Q * a * a * a / (3 * kEI), 1e-6);
  EXPECT_NEAR(disp[1][3], -Q * a * a / (2 * kEI), 1e-6);
  const auto rows = FramRows(out, 2, 1);
  ASSERT_EQ(rows.size(), 6u);
  // Element 1: V = -Q, M = -Q a at node 1; V = Q and no moment at the hinge.
  const std::vector<std::vector<double>> expect = {
      {1, 1, 0, -Q, -Q * a}, {2, 0, Q, 0}, {1, 2, 0, Q, 0}, {3, 0, -Q, Q * a}};
  const std::vector<std::vector<double>> got = {rows[1], rows[2], rows[4], rows[5]};
  for (std::size_t k = 0; k < expect.size(); ++k) {
    ASSERT_EQ(got[k].size(), expect[k].size()) << k;
    for (std::size_t j = 0; j < expect[k].size(); ++j) EXPECT_NEAR(got[k][j], expect[k][j], 1e-3) << k << " " << j;
  }
  const auto reac = NodalRows(out, "Reactions", 1, 3);
  ASSERT_EQ(reac.size(), 3u);
  EXPECT_NEAR(reac[0][2], -Q, 1e-6);
  EXPECT_NEAR(reac[0][3], -Q * a, 1e-6);
  EXPECT_NEAR(reac[2][2], -Q, 1e-6);
  EXPECT_NEAR(reac[2][3], Q * a, 1e-6);
}

// Space cantilever along global x (local y2 = global y, y3 = global z),
// length 2 in nElems elements, tip forces Fy, Fz and torque T.
// EI3 = 1000 * 0.01 = 10, EI2 = 1000 * 0.02 = 20, GIT = 400 * 0.025 = 10.
TEST(BarrE2E, SpaceCantileverBiaxialBendingAndTorsion)
{
  const double L = 2.0, Fy = -3.0, Fz = 6.0, T = 5.0, EI3 = 10, EI2 = 20, GJ = 10;
  for (int nElems : {1, 2}) {
    SCOPED_TRACE(nElems);
    const std::string tip = std::to_string(nElems + 1);
    std::string dat = Head("Fram_3D_", 0, 1) + ":NODE\n" + tip + "\n::COOR 1.0\n";
    for (int i = 0; i <= nElems; ++i) dat += std::to_string(i + 1) + " " + Num(L * i / nElems) + " 0 0\n";
    dat += "::RSTR\n1 1 1 1 1 1 1\n0\n::BCNF 1 3\n1\n" + tip + " 2 " + Num(Fy) + "\n" + tip + " 3 " + Num(Fz) + "\n" +
           tip + " 4 " + Num(T) + "\n0\n::END\n" + Mate + Genr(0.01, 0.025, 0.02, 0.01) +
           ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n";
    dat += Models::ChainConn(nElems);
    dat += "0\n::END\n:END\n";
    const tRun r = RunVorel(dat);
    ASSERT_EQ(r.Status, 0) << r.Out;
    const std::string out = r.File("model.out");
    const auto disp = NodalRows(out, "Displacements", 1, nElems + 1);
    ASSERT_EQ(disp.size(), size_t(nElems + 1));
    for (int i = 0; i <= nElems; ++i) {
      const double x = L * i / nElems;
      const double b = x * x * (3 * L - x) / 6, s = x * (2 * L - x) / 2;
      const std::vector<double> expect = {double(i + 1), 0, Fy * b / EI3, Fz * b / EI2, T * x / GJ,
                                          -Fz * s / EI2, Fy * s / EI3};
      ASSERT_EQ(disp[i].size(), 7u);
      for (int j = 1; j < 7; ++j) EXPECT_NEAR(disp[i][j], expect[j], 1e-6) << i << " " << j;
    }
    // At the tip: v = Fy L^3/3EI3, w = Fz L^3/3EI2, theta_x = T L/GJ.
    EXPECT_NEAR(disp[nElems][2], -0.8, 1e-6);
    EXPECT_NEAR(disp[nElems][3], 0.8, 1e-6);
    EXPECT_NEAR(disp[nElems][4], 1.0, 1e-6);
    // End forces of element 1 at the support: the moment of the tip loads
    // about node 1 is (T, -Fz L, Fy L); the support balances it.
    const std::string table = After(out, "Internal Forces and Moments\n");
    EXPECT_EQ(table.rfind(" Elem Load  I/J            N           Vy           Vz           MT           My           Mz\n",
                          0),
              0u)
        << table;
    const auto rows = FramRows(out, nElems, 1);
    ASSERT_EQ(rows.size(), size_t(3 * nElems));
    const std::vector<double> I = {1, 1, 0, -Fy, -Fz, -T, Fz * L, -Fy * L};
    ASSERT_EQ(rows[1].size(), I.size());
    for (std::size_t j = 0; j < I.size(); ++j) EXPECT_NEAR(rows[1][j], I[j], 1e-3) << j;
    const std::vector<double> J = {double(nElems + 1), 0, Fy, Fz, T, 0, 0};
    const auto& last = rows[3 * nElems - 1];
    ASSERT_EQ(last.size(), J.size());
    for (std::size_t j = 0; j < J.size(); ++j) EXPECT_NEAR(last[j], J[j], 1e-3) << j;
    const auto reac = NodalRows(out, "Reactions", 1, nElems + 1);
    ASSERT_FALSE(reac.empty());
    const std::vector<double> R = {1, 0, -Fy, -Fz, -T, Fz * L, -Fy * L};
    ASSERT_EQ(reac[0].size(), R.size());
    for (std::size_t j = 0; j < R.size(); ++j) EXPECT_NEAR(reac[0][j], R[j], 1e-6) << j;
    const auto rslt = Rows(After(out, " Load             R1             R2             R3\n"), 1);
    ASSERT_EQ(rslt.size(), 1u);
    EXPECT_EQ(rslt[0].size(), 4u);
    EXPECT_NEAR(rslt[0][2], -Fy, 1e-6);
    EXPECT_NEAR(rslt[0][3], -Fz, 1e-6);
  }
}

namespace {

// One horizontal bar 1-2 of length 4 (EA/L = 2.5), node 1 pinned, node 2
// held across the bar; `sprn` is placed in the node block before the
// restraints.
std::string OneBar(const std::string& sprn, const std::string& rstr, int iDbug = 0)
{
  return Head("Trus_2D_", iDbug, 1) + ":NODE\n2\n::COOR 1.0\n1 0 0\n2 4 0\n" + sprn + "::RSTR\n1 1 1\n" + rstr +
         "0\n::BCNF 1 1\n1\n2 1 5.0\n0\n::END\n" + Mate + Genr(0.01, 0, 0, 0) +
         ":BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n1 1 2 1\n0\n::END\n:END\n";
}

}  // namespace

// A spring of 7.5 beside the bar (2.5): u = 5 / 10; the spring takes 3.75,
// the bar 1.25.
TEST(BarrE2E, NodalSpringBesideBar)
{
  const tRun r = RunVorel(OneBar("::SPRN\n2 1 7.5\n0\n", "2 0 1\n"));
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string out = r.File("model.out");
  const auto disp = NodalRows(out, "Displacements", 1, 2);
  ASSERT_EQ(disp.size(), 2u);
  EXPECT_NEAR(disp[1][1], 0.5, 1e-9);
  const auto bar = Rows(After(out, "Axial force, Stress and Strain\n"), 1);
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_NEAR(bar[0][1], 1.25, 1e-9);
  const std::string sprn = After(out, ">------------------------------------- Spring Forces\n ---- Loading 1\n"
                                      " Node   DOF          F/M\n");
  const auto rows = Rows(sprn, 1);
  ASSERT_EQ(rows.size(), 1u) << out;
  ASSERT_EQ(rows[0].size(), 3u);
  EXPECT_EQ(rows[0][0], 2);
  EXPECT_EQ(rows[0][1], 1);
  EXPECT_NEAR(rows[0][2], 3.75, 1e-9);
  const auto reac = NodalRows(out, "Reactions", 1, 2);
  ASSERT_EQ(reac.size(), 2u);
  EXPECT_NEAR(reac[0][1], -1.25, 1e-9);
}

// Springs that end up on restrained DOFs are reported one by one when the
// system is assembled; a good spring between them is not named.
TEST(BarrE2E, SpringOnRestrainedDofStopsAfterList)
{
  const tRun r = RunVorel(OneBar("::SPRN\n1 2 1.0\n2 1 7.5\n2 2 3.0\n0\n", "2 0 1\n"), "0\n");
  EXPECT_EQ(r.Status, 136);
  const std::string a = "\nERROR: node [1] DOF [2] on SPRN list is not free.";
  const std::string b = "\nERROR: node [2] DOF [2] on SPRN list is not free.";
  const auto pa = r.Out.find(a), pb = r.Out.find(b), pc = r.Out.find("\n  Error code = 5000\n");
  ASSERT_NE(pa, std::string::npos) << r.Out;
  ASSERT_NE(pb, std::string::npos) << r.Out;
  ASSERT_NE(pc, std::string::npos) << r.Out;
  EXPECT_LT(pa, pb);
  EXPECT_LT(pb, pc);
  EXPECT_EQ(r.Out.find("node [2] DOF [1] on SPRN"), std::string::npos);
  EXPECT_EQ(r.Out.find("... solving ..."), std::string::npos);
}

// A bar gives no stiffness across itself: node 2 free across the bar is a
// mechanism.  Its equation (index 1 counted from 0, after u2) is the last
// one, or is followed by u3 of a second bar 2-3 in line, whose column
// divides by the zero pivot.
TEST(BarrE2E, MechanismStopsAtZeroPivot)
{
  const std::string chain = Head("Trus_2D_", 0, 1) +
                            ":NODE\n3\n::COOR 1.0\n1 0 0\n2 4 0\n3 8 0\n::RSTR\n1 1 1\n3 0 1\n0\n"
                            "::BCNF 1 1\n1\n3 1 5.0\n0\n::END\n" +
                            Mate + Genr(0.01, 0, 0, 0) +
                            ":BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n1 1 2 1\n2 2 3 1\n0\n::END\n:END\n";
  for (const std::string& dat : {OneBar("", ""), chain}) {
    const tRun r = RunVorel(dat, "0\n");
    EXPECT_EQ(r.Status, 234) << r.Out;
    const auto p = r.Out.find("ERROR, matrix is not positive definite.\nEquation 1, Diagonal term = 0\n");
    ASSERT_NE(p, std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("\n  Error code = 1002\n", p), std::string::npos) << r.Out;
    EXPECT_EQ(r.File("model.out").find("NODAL RESULTS"), std::string::npos);
  }
}

// Debug option 1 dumps the assembled system and the solution.  Node 2 of
// the two-bar truss: bar 1 adds 2.5 [1 0; 0 0], bar 2 (EA/L = 2, c =
// (0.8, -0.6)) adds 2 c c^T, so K = [3.78 -0.96; -0.96 0.72].
TEST(BarrE2E, DebugDumpOfSystem)
{
  const tRun r = RunVorel(TwoBarTruss(2, 0.0, 1));
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string dump =
      "\nStiffness Matrix:\nColuna: 1\n3.78 \nColuna: 2\n0.72 -0.96 "
      "\nForce Vector:\n  Loading 0\n0 -10 \n  Loading 1\n5 0 \n";
  const auto p = r.Out.find(dump);
  ASSERT_NE(p, std::string::npos) << r.Out;
  const auto q = r.Out.find("\nDispl. Vector:\n", p);
  ASSERT_NE(q, std::string::npos) << r.Out;
  EXPECT_LT(r.Out.find("... solving ..."), q);
  const std::string d = After(r.Out, "\nDispl. Vector:\n", p);
  for (int l = 0; l < 2; ++l) {
    const auto rows = Rows(After(d, "  Loading " + std::to_string(l) + "\n"), 1);
    ASSERT_EQ(rows.size(), 1u) << d;
    ASSERT_EQ(rows[0].size(), 2u) << d;
    const tTrusHand h = TrusHand(l);
    EXPECT_NEAR(rows[0][0], h.d[0], 1e-4);
    EXPECT_NEAR(rows[0][1], h.d[1], 1e-4);
  }
}

// Two loadings on a cantilever of two elements: loading 1 pulls the tip
// along the axis with H, loading 2 pushes it across with P.  Each element
// block holds the element line, then I and J lines for each loading.
TEST(BarrE2E, PlaneCantileverTwoLoadings)
{
  const double H = 4.0, P = -10.0, L = 2.0;
  std::string dat = PlaneCantilever(2, 0.0, P);
  dat.replace(dat.find(" 64 0 1 1\n"), 10, " 64 0 1 2\n");
  dat.replace(dat.find("::BCNF 1 2\n1\n"), 13, "::BCNF 2 3\n1\n3 1 " + Num(H) + "\n0\n2\n");
  const tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string out = r.File("model.out");
  const std::string table = After(out, "Internal Forces and Moments\n");
  const auto lines = Tables::Lines(table, 12);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[1], "    1");
  EXPECT_EQ(lines[6], "    2");
  EXPECT_EQ(lines[11], "");
  const auto rows = FramRows(out, 2, 2);
  ASSERT_EQ(rows.size(), 10u);
  for (int e = 0; e < 2; ++e) {
    const double xI = L * e / 2, xJ = L * (e + 1) / 2;
    const std::vector<std::vector<double>> expect = {{double(e + 1)},
                                                     {1, double(e + 1), -H, 0, 0},
                                                     {double(e + 2), H, 0, 0},
                                                     {2, double(e + 1), 0, -P, -P * (L - xI)},
                                                     {double(e + 2), 0, P, P * (L - xJ)}};
    for (int k = 0; k < 5; ++k) {
      const auto& got = rows[5 * e + k];
      ASSERT_EQ(got.size(), expect[k].size()) << e << " " << k;
      for (std::size_t j = 0; j < got.size(); ++j) EXPECT_NEAR(got[j], expect[k][j], 1e-3) << e << " " << k << " " << j;
    }
  }
  // Tip: u = H L / EA with EA = 10 in loading 1.
  const auto d1 = NodalRows(out, "Displacements", 1, 3);
  ASSERT_EQ(d1.size(), 3u);
  EXPECT_NEAR(d1[2][1], H * L / 10.0, 1e-9);
  EXPECT_NEAR(d1[2][2], 0.0, 1e-9);
  const auto d2 = NodalRows(out, "Displacements", 2, 3);
  ASSERT_EQ(d2.size(), 3u);
  EXPECT_NEAR(d2[2][2], P * L * L * L / (3 * kEI), 1e-6);
}

// Prescribed displacements.  Truss: one bar of L = 2, E = 200, A = 5
// (EA = 1000) whose node J is moved 0.01 along it: Eps = 0.005, Sig = 1,
// N = 5.  Frame: a beam of span 2 fixed at both ends whose right support
// settles by D = 0.01 (EI = 10): v = D (3s^2 - 2s^3), end moments
// -6 EI D / L^2 and shears 12 EI D / L^3, no moment at midspan.
TEST(BarrE2E, PrescribedDisplacements)
{
  {
    const std::string dat = Head("Trus_2D_", 0, 2) +
                            ":NODE\n2\n::COOR 1.0\n1 0 0\n2 2 0\n::RSTR\n1 1 1\n2 0 1\n0\n::BCED 1\n2 1 0.01\n::END\n"
                            ":MATE\n1\n1 1 ElasLinrIsot\n1 200.0 0.3 0 0 0\n" +
                            Genr(5.0, 0, 0, 0) +
                            ":BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n1 1 2 1\n0\n::END\n:END\n";
    const tRun r = RunVorel(dat);
    ASSERT_EQ(r.Status, 0) << r.Out;
    const std::string out = r.File("model.out");
    const auto rows = Rows(After(out, "Axial force, Stress and Strain\n"), 3);
    ASSERT_EQ(rows.size(), 3u);
    for (int l = 1; l <= 2; ++l) {
      ASSERT_EQ(rows[l].size(), 4u);
      EXPECT_NEAR(rows[l][1], 5.0, 1e-9) << l;
      EXPECT_NEAR(rows[l][2], 1.0, 1e-9) << l;
      EXPECT_NEAR(rows[l][3], 0.005, 1e-12) << l;
      const auto disp = NodalRows(out, "Displacements", l, 2);
      ASSERT_EQ(disp.size(), 2u);
      EXPECT_NEAR(disp[1][1], 0.01, 1e-12) << l;
      const auto reac = NodalRows(out, "Reactions", l, 2);
      ASSERT_EQ(reac.size(), 2u);
      EXPECT_NEAR(reac[0][1], -5.0, 1e-9) << l;
      EXPECT_NEAR(reac[1][1], 5.0, 1e-9) << l;
    }
  }
  {
    const double D = 0.01, L = 2.0, M = 6 * kEI * D / (L * L), V = 12 * kEI * D / (L * L * L);
    const std::string dat = Head("Fram_2D_", 0, 1) +
                            ":NODE\n3\n::COOR 1.0\n1 0 0\n2 1 0\n3 2 0\n::RSTR\n1 1 1 1\n3 1 0 1\n0\n"
                            "::BCED 1\n3 2 0.01\n::END\n" +
                            Mate + Genr(0.01, 0.01, 0.01, 0.01) +
                            ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n1 1 2 1 0\n2 2 3 1 0\n0\n::END\n:END\n";
    const tRun r = RunVorel(dat);
    ASSERT_EQ(r.Status, 0) << r.Out;
    const std::string out = r.File("model.out");
    const auto disp = NodalRows(out, "Displacements", 1, 3);
    ASSERT_EQ(disp.size(), 3u);
    EXPECT_NEAR(disp[1][2], D / 2, 1e-9);
    EXPECT_NEAR(disp[1][3], 1.5 * D / L, 1e-9);
    EXPECT_NEAR(disp[2][2], D, 1e-12);
    const auto rows = FramRows(out, 2, 1);
    ASSERT_EQ(rows.size(), 6u);
    const std::vector<std::vector<double>> expect = {{1, 1, 0, -V, -M}, {2, 0, V, 0}, {1, 2, 0, -V, 0}, {3, 0, V, -M}};
    const std::vector<std::vector<double>> got = {rows[1], rows[2], rows[4], rows[5]};
    for (std::size_t k = 0; k < expect.size(); ++k) {
      ASSERT_EQ(got[k].size(), expect[k].size()) << k;
      for (std::size_t j = 0; j < expect[k].size(); ++j) EXPECT_NEAR(got[k][j], expect[k][j], 1e-4) << k << " " << j;
    }
    const auto reac = NodalRows(out, "Reactions", 1, 3);
    ASSERT_EQ(reac.size(), 3u);
    EXPECT_NEAR(reac[0][2], -V, 1e-9);
    EXPECT_NEAR(reac[0][3], -M, 1e-9);
    EXPECT_NEAR(reac[2][2], V, 1e-9);
    EXPECT_NEAR(reac[2][3], -M, 1e-9);
  }
}

// A cantilever pulled along its axis by T: N = -T at I, +T at J, and the
// stress table of the top/bottom/centroid option gives T / A in every
// fibre at both ends, no shear.
TEST(BarrE2E, AxialTensionStressTable)
{
  const double T = 20.0, A = 0.2 * 0.5;
  const std::string dat = Head("Fram_2D_", 0, 1) +
                          ":NODE\n2\n::COOR 1.0\n1 0 0\n2 2 0\n::RSTR\n1 1 1 1\n0\n::BCNF 1 1\n1\n2 1 " + Num(T) +
                          "\n0\n::END\n" + Mate + ":SECT\n1 3\n1 1 Rect 0 0\n1 1 0 0.2 0.5\n0\n" +
                          ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n1 1 2 1 0\n0\n::END\n:END\n";
  const tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string out = r.File("model.out");
  const auto frc = FramRows(out, 1, 1);
  ASSERT_EQ(frc.size(), 3u);
  ASSERT_EQ(frc[1].size(), 5u);
  ASSERT_EQ(frc[2].size(), 4u);
  EXPECT_NEAR(frc[1][2], -T, 1e-3);
  EXPECT_NEAR(frc[2][1], T, 1e-3);
  const std::string table = After(out, ">------------------------------------- Stresses at top, bottom and G fibers:\n"
                                       " Elem Load  I/J         Sig'        Sig''        Tau G        Sig G\n");
  ASSERT_FALSE(table.empty()) << out;
  const auto rows = Rows(table, 3);
  ASSERT_EQ(rows.size(), 3u);
  const std::vector<double> I = {1, 1, T / A, T / A, 0, T / A}, J = {2, T / A, T / A, 0, T / A};
  ASSERT_EQ(rows[1].size(), I.size());
  ASSERT_EQ(rows[2].size(), J.size());
  for (std::size_t j = 0; j < I.size(); ++j) EXPECT_NEAR(rows[1][j], I[j], 1e-2) << j;
  for (std::size_t j = 0; j < J.size(); ++j) EXPECT_NEAR(rows[2][j], J[j], 1e-2) << j;
}

namespace {

using tVec = std::array<double, 3>;

tVec Comb(double a, const tVec& x, double b, const tVec& y, double c = 0, const tVec& z = {0, 0, 0})
{
  return {a * x[0] + b * y[0] + c * z[0], a * x[1] + b * y[1] + c * z[1], a * x[2] + b * y[2] + c * z[2]};
}

tVec Cross(const tVec& a, const tVec& b)
{
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace

// The space cantilever laid along other lines: with the bar's local axes
// (x, y2, y3) in global components, loads given as Fy y2 + Fz y3 and a
// torque T x give back the displacements v y2 + w y3 and rotations
// thx x + thy y2 + thz y3 of the cantilever along global x.  A horizontal
// bar has y2 horizontal and y3 up; a vertical one y2 = global 2.
TEST(BarrE2E, SpaceCantileverTurnedCopies)
{
  const double L = 2.0, Fy = -3.0, Fz = 6.0, T = 5.0, EI3 = 10, EI2 = 20, GJ = 10;
  const double c = std::cos(kPi / 6), s = std::sin(kPi / 6), r3 = 1 / std::sqrt(3.0), r2 = 1 / std::sqrt(2.0);
  struct tCase {
    tVec x, y2;
  };
  for (const tCase k : {tCase{{c, s, 0}, {-s, c, 0}}, tCase{{0, -1, 0}, {1, 0, 0}}, tCase{{0, 0, 1}, {0, 1, 0}},
                        tCase{{0, 0, -1}, {0, 1, 0}}, tCase{{r3, r3, r3}, {-r2, r2, 0}}}) {
    const tVec y3 = Cross(k.x, k.y2);
    SCOPED_TRACE(Num(k.x[0]) + " " + Num(k.x[1]) + " " + Num(k.x[2]));
    std::string dat = Head("Fram_3D_", 0, 1) + ":NODE\n2\n::COOR 1.0\n1 0 0 0\n2 " + Num(L * k.x[0]) + " " +
                      Num(L * k.x[1]) + " " + Num(L * k.x[2]) + "\n::RSTR\n1 1 1 1 1 1 1\n0\n::BCNF 1 6\n1\n";
    const tVec F = Comb(Fy, k.y2, Fz, y3), Mo = Comb(T, k.x, 0, k.y2);
    for (int j = 0; j < 3; ++j) dat += "2 " + std::to_string(j + 1) + " " + Num(F[j]) + "\n";
    for (int j = 0; j < 3; ++j) dat += "2 " + std::to_string(j + 4) + " " + Num(Mo[j]) + "\n";
    dat += "0\n::END\n" + Mate + Genr(0.01, 0.025, 0.02, 0.01) +
           ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n1 1 2 1 0\n0\n::END\n:END\n";
    const tRun r = RunVorel(dat);
    ASSERT_EQ(r.Status, 0) << r.Out;
    const std::string out = r.File("model.out");
    const double v = Fy * L * L * L / (3 * EI3), w = Fz * L * L * L / (3 * EI2);
    const double thx = T * L / GJ, thy = -Fz * L * L / (2 * EI2), thz = Fy * L * L / (2 * EI3);
    const tVec d = Comb(v, k.y2, w, y3), th = Comb(thx, k.x, thy, k.y2, thz, y3);
    const auto disp = NodalRows(out, "Displacements", 1, 2);
    ASSERT_EQ(disp.size(), 2u);
    ASSERT_EQ(disp[1].size(), 7u);
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(disp[1][1 + j], d[j], 1e-6) << j;
      EXPECT_NEAR(disp[1][4 + j], th[j], 1e-6) << j;
    }
    // End forces stay those of the cantilever along x, in local axes.
    const auto rows = FramRows(out, 1, 1);
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<double> I = {1, 1, 0, -Fy, -Fz, -T, Fz * L, -Fy * L};
    ASSERT_EQ(rows[1].size(), I.size());
    for (std::size_t j = 0; j < I.size(); ++j) EXPECT_NEAR(rows[1][j], I[j], 1e-3) << j;
  }
}

// Without reactions requested the results hold displacements and bar
// forces but no reaction tables.
TEST(BarrE2E, NoReactionsRequested)
{
  std::string dat = TwoBarTruss(1, 0.0);
  dat.replace(dat.find(" 64 0 1 1\n"), 10, " 64 0 0 1\n");
  const tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string out = r.File("model.out");
  const tTrusHand h = TrusHand(0);
  const auto disp = NodalRows(out, "Displacements", 1, 3);
  ASSERT_EQ(disp.size(), 3u);
  EXPECT_NEAR(disp[1][2], h.d[1], 1e-6);
  const auto bar = Rows(After(out, "Axial force, Stress and Strain\n"), 2);
  ASSERT_EQ(bar.size(), 2u);
  EXPECT_NEAR(bar[1][1], h.N[1], 1e-6);
  EXPECT_EQ(out.find("Reactions"), std::string::npos) << out;
  EXPECT_EQ(out.find("Reaction-Force Resultant"), std::string::npos) << out;
}
