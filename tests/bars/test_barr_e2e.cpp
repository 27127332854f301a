// Bar models run end to end by the built program; the tables of the results
// file are read back and compared with hand calculation and closed-form
// beam theory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/RunVorel.h"
#include "support/Tables.h"

namespace {

using Tables::After;
using Tables::Rows;

const double kPi = 3.14159265358979323846;

std::string Num(double x)
{
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", x);
  return buf;
}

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

// Numbers of the rows of the table of loading l (from 1) of a nodal block.
std::vector<std::vector<double>> NodalRows(const std::string& out, const std::string& title, int l, int nNodes)
{
  const std::string block = After(out, ">------------------------------------- " + title + "\n");
  return Rows(After(block, " ---- Loading " + std::to_string(l) + "\n"), nNodes);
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
