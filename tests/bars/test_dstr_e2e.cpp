// Distributed loads on frame bars (::DSTR) run end to end: beams under
// uniform, linear, level-dependent and self-weight loads in local and global
// directions, temperature changes, the listing of the sets, and every
// reading error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// Beam of span L = 4 from node 1 at the origin along the angle th to node 3,
// node 2 at midspan, two elements. Rect 0.3 x 0.5 with E = 1e6: EA = 1.5e5,
// EI = 3125; rho = 2.5 (rho A = 0.375), alpha = 1e-5, T0 = 10, h = 0.5.
const double kL = 4.0, kEA = 1.5e5, kEI = 3125.0, kRhoA = 0.375;

enum eSupp { SS, FF, PF };  // pinned both ends; fixed both ends; fixed, element 2 released at node 3

std::string Parm(int iVers = 64, int nLoads = 1)
{
  return ":PARM\nLinrStat Fram_2D_ " + std::to_string(iVers) + " 0 1 " + std::to_string(nLoads) +
         "\nBeam\nkN m s C\n";
}

const std::string MateSect = ":MATE\n1\n1 1 ElasLinrIsot\n1 1.0e6 0.3 2.5 1.0e-5 10.0\n"
                             ":SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.3 0.5\n0\n";

std::string Beam(double th, eSupp supp, const std::string& sets, const std::string& dstrLine = "1 4 2")
{
  std::string s = Parm() + ":NODE\n3\n::COOR 1.0\n";
  for (int i = 0; i < 3; ++i)
    s += std::to_string(i + 1) + " " + Num(i * kL / 2 * std::cos(th)) + " " + Num(i * kL / 2 * std::sin(th)) + "\n";
  s += supp == SS ? "::RSTR\n1 1 1 0\n3 1 1 0\n0\n::END\n" : "::RSTR\n1 1 1 1\n3 1 1 1\n0\n::END\n";
  s += MateSect;
  if (supp == PF) s += ":RLSE\n1\n1 1 6\n1 0 0 0 0 0 1\n";
  s += ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 " + std::string(supp == PF ? "1" : "0") +
       " 0\n::CONN\n1 1 2 1 0\n2 2 3 1 " + (supp == PF ? "1" : "0") + "\n0\n::DSTR\n" + dstrLine + "\n" + sets +
       "::END\n:END\n";
  return s;
}

// Loads of the whole beam in its local axes: transverse q1 at node 1 to q2
// at node 3, axial a1 to a2.
struct tLoad {
  double q1, q2, a1, a2;
};

// Support reactions (force of the support on the beam: axial, transverse,
// moment) at nodes 1 and 3 and the midspan displacements (axial, transverse)
// by beam theory. Axially the beam is held at both ends.
struct tHand {
  double RI[3], RJ[3], u, v;
};

tHand Hand(eSupp supp, const tLoad& w)
{
  const double L = kL, dq = w.q2 - w.q1, da = w.a2 - w.a1;
  tHand h{};
  h.RI[0] = -L * (w.a1 / 2 + da / 6);
  h.RJ[0] = -L * (w.a1 / 2 + da / 3);
  const double N0 = L * (w.a1 / 2 + da / 6);  // tension at node 1
  h.u = (N0 * L / 2 - w.a1 * L * L / 8 - da * L * L / 48) / kEA;
  if (supp == SS) {
    h.RI[1] = -L * (2 * w.q1 + w.q2) / 6;
    h.RJ[1] = -L * (w.q1 + 2 * w.q2) / 6;
    h.v = 5 * L * L * L * L * (w.q1 + w.q2) / (768 * kEI);
  } else if (supp == FF) {
    h.RI[1] = -L * (w.q1 / 2 + 3 * dq / 20);
    h.RJ[1] = -L * (w.q1 / 2 + 7 * dq / 20);
    h.RI[2] = -L * L * (w.q1 / 12 + dq / 30);
    h.RJ[2] = L * L * (w.q1 / 12 + dq / 20);
    h.v = L * L * L * L * (w.q1 + w.q2) / (768 * kEI);
  } else {  // propped cantilever, uniform load only
    h.RI[1] = -5 * w.q1 * L / 8;
    h.RJ[1] = -3 * w.q1 * L / 8;
    h.RI[2] = -w.q1 * L * L / 8;
    h.v = w.q1 * L * L * L * L / (192 * kEI);
  }
  return h;
}

void ExpectGlobal(const std::vector<double>& row, const double* loc, double th, double tol, const char* what)
{
  ASSERT_EQ(row.size(), 4u) << what;
  const double c = std::cos(th), s = std::sin(th);
  EXPECT_NEAR(row[1], c * loc[0] - s * loc[1], tol) << what;
  EXPECT_NEAR(row[2], s * loc[0] + c * loc[1], tol) << what;
  EXPECT_NEAR(row[3], loc[2], tol) << what;
}

}  // namespace

TEST(DstrE2E, BeamsAgainstBeamTheory)
{
  const double d30 = 30 * kPi / 180, d90 = kPi / 2, s30 = 0.5, c30 = std::sqrt(3.0) / 2;
  struct tCase {
    const char* Name;
    double th;
    eSupp Supp;
    std::string Sets;
    tLoad Load;
  };
  const double wD = -9.81 * kRhoA;  // self weight per unit length
  const tCase cases[] = {
      {"local UNIF", 0, SS, "1\n1 L UNIF 2 -10\n2 L UNIF 2 -10\n0\n", {-10, -10, 0, 0}},
      {"local UNIF generated", 0, SS, "1\n1 L UNIF -2 -10 2 1\n0\n", {-10, -10, 0, 0}},
      {"two lines add up", 0, FF, "1\n1 L UNIF 2 -4\n2 L UNIF 2 -10\n1 L UNIF 2 -6\n0\n", {-10, -10, 0, 0}},
      {"local LINR", 0, FF, "1\n2 L LINR 2 3 6\n1 L LINR 2 0 3\n0\n", {0, 6, 0, 0}},
      {"local axial UNIF, skew", d30, FF, "1\n1 L UNIF 1 3\n2 L UNIF 1 3\n0\n", {0, 0, 3, 3}},
      {"global UNIF on a skew beam", d30, SS, "1\n1 G UNIF -2 -10 2 1\n0\n", {-10 * c30, -10 * c30, -10 * s30, -10 * s30}},
      {"global UNIF on a column", d90, FF, "1\n1 G UNIF -1 5 2 1\n0\n", {-5, -5, 0, 0}},
      {"global LINR on a skew beam", d30, SS, "1\n1 G LINR 1 0 2\n2 G LINR 1 2 4\n0\n", {0, -4 * s30, 0, 4 * c30}},
      {"local DENS", 0, FF, "1\n1 L DENS -2 -9.81 2 1\n0\n", {wD, wD, 0, 0}},
      {"global DENS on a skew beam", d30, SS, "1\n1 G DENS -2 -9.81 2 1\n0\n", {wD * c30, wD * c30, wD * s30, wD * s30}},
      // Water pressure on a column 4 high, surface at the top: 2 + 10 (4 - y).
      {"LEVL on a column", d90, FF, "1\n1 G LEVL 1 2 4 -10\n2 G LEVL 1 2 4 -10\n0\n", {-42, -2, 0, 0}},
      {"LEVL generated: each element its own levels", d90, FF, "1\n1 G LEVL -1 2 4 -10 2 1\n0\n", {-42, -2, 0, 0}},
      {"released end (propped cantilever)", 0, PF, "1\n1 L UNIF -2 -10 2 1\n0\n", {-10, -10, 0, 0}},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const tRun r = RunVorel(Beam(c.th, c.Supp, c.Sets));
    ASSERT_EQ(r.Status, 0) << r.Out;
    const std::string out = r.File("model.out");
    const tHand h = Hand(c.Supp, c.Load);
    const auto reac = NodalRows(out, "Reactions", 1, 3);
    ASSERT_EQ(reac.size(), 3u) << out;
    ExpectGlobal(reac[0], h.RI, c.th, 2e-5, "reaction at node 1");
    ExpectGlobal(reac[2], h.RJ, c.th, 2e-5, "reaction at node 3");
    const double zero[3] = {0, 0, 0};
    ExpectGlobal(reac[1], zero, c.th, 2e-5, "no reaction at the free node 2");
    const auto disp = NodalRows(out, "Displacements", 1, 3);
    ASSERT_EQ(disp.size(), 3u);
    const double mid[3] = {h.u, h.v, disp[1][3]};
    ExpectGlobal(disp[1], mid, c.th, 1e-9, "midspan displacement");
  }
}

// One element of length 4, simply supported, -10 along y2: the listing shows
// the set as read and the local forces; the results V = +qL/2 at both ends
// and no end moments.
TEST(DstrE2E, ListingAndEndForcesOfOneElement)
{
  std::string dat = Parm() +
                    ":NODE\n2\n::COOR 1.0\n1 0 0\n2 4 0\n::RSTR\n1 1 1 0\n2 0 1 0\n0\n::END\n" + MateSect +
                    ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n7 1 2 1 0\n0\n::DSTR 1 3 2\n"
                    "1\n7 L UNIF 2 -6\n7 G DENS 2 -9.81\n7 L UNIF 2 -4\n0\n::END\n:END\n";
  const tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  // Console: the set as read, after the progress text of the block.
  EXPECT_NE(r.Out.find(" BARR, [Loading 1]\n\n"
                       " Elem  Syst  Type  iDir          Val.1          Val.2\n"
                       "    7     L  UNIF     2             -6\n"
                       "    7     G  DENS     2          -9.81\n"
                       "    7     L  UNIF     2             -4\n"
                       " END.\n"),
            std::string::npos)
      << r.Out;
  const std::string lis = r.File("model.lis");
  EXPECT_NE(lis.find(">------------------------------------- Group 1 <-> BarrFram [ 1 ]\n"
                     " Elem   N1   N2   Sect   Rlse\n"
                     "    7    1    2      1      0\n"
                     "\n"
                     "\n>------------------------------------- Distributed load components\n"
                     "\n>------------------------------------- Set 1 [Loading 1]\n\n"
                     " Elem  Syst  Type  iDir          Val.1          Val.2\n"
                     "    7     L  UNIF     2             -6\n"
                     "    7     G  DENS     2          -9.81\n"
                     "    7     L  UNIF     2             -4\n"
                     "\n  Distributed local forces on loaded elements:\n"
                     " Elem             p1             p2            dp1            dp2\n"
                     "    7              0       -13.6788              0              0\n"),
            std::string::npos)
      << lis;
  const std::string out = r.File("model.out");
  const double q = -13.67875, L = 4;
  const auto rows = Rows(After(out, "Internal Forces and Moments\n"), 3);
  ASSERT_EQ(rows.size(), 3u) << out;
  EXPECT_NEAR(rows[1][3], -q * L / 2, 1e-3);
  EXPECT_NEAR(rows[2][2], -q * L / 2, 1e-3);
  EXPECT_NEAR(rows[1][4], 0, 1e-3);
  EXPECT_NEAR(rows[2][3], 0, 1e-3);
}

// Temperatures: Ta = 30 at the top fibre, Tb = 10 at the bottom, T0 = 10.
// The centroid is 10 above T0 (N = EA alpha 10 = 15 when held) and the free
// curvature is k = alpha (Tb - Ta) / h = -4e-4.
TEST(DstrE2E, TemperatureGradient)
{
  const std::string temp = "1\n1 L TEMP -3 30 10 2 1\n0\n";
  const double N = 15, k = -4e-4, L = kL;
  {
    SCOPED_TRACE("fixed beam: no displacement, moment -EI k at both ends");
    const tRun r = RunVorel(Beam(0, FF, temp));
    ASSERT_EQ(r.Status, 0) << r.Out;
    const std::string out = r.File("model.out");
    const auto disp = NodalRows(out, "Displacements", 1, 3);
    ASSERT_EQ(disp.size(), 3u);
    for (const auto& d : disp)
      for (std::size_t j = 1; j < d.size(); ++j) EXPECT_NEAR(d[j], 0, 1e-12);
    const auto rows = Rows(After(out, "Internal Forces and Moments\n"), 6);
    ASSERT_EQ(rows.size(), 6u);
    for (int e = 0; e < 2; ++e) {
      EXPECT_NEAR(rows[3 * e + 1][2], N, 1e-3);  // compression: N > 0 at node I
      EXPECT_NEAR(rows[3 * e + 1][3], 0, 1e-3);
      EXPECT_NEAR(rows[3 * e + 1][4], kEI * k, 1e-4);
      EXPECT_NEAR(rows[3 * e + 2][1], -N, 1e-3);
      EXPECT_NEAR(rows[3 * e + 2][3], -kEI * k, 1e-4);
    }
  }
  {
    SCOPED_TRACE("cantilever: free expansion and curvature");
    std::string dat = Beam(0, FF, temp);
    dat.replace(dat.find("3 1 1 1\n"), 8, "");
    const tRun r = RunVorel(dat);
    ASSERT_EQ(r.Status, 0) << r.Out;
    const auto disp = NodalRows(r.File("model.out"), "Displacements", 1, 3);
    ASSERT_EQ(disp.size(), 3u);
    for (int i = 1; i <= 2; ++i) {
      const double x = i * L / 2;
      EXPECT_NEAR(disp[i][1], 1e-5 * 10 * x, 1e-11);
      EXPECT_NEAR(disp[i][2], k * x * x / 2, 1e-11);
      EXPECT_NEAR(disp[i][3], k * x, 1e-11);
    }
    const auto rows = Rows(After(r.File("model.out"), "Internal Forces and Moments\n"), 6);
    ASSERT_EQ(rows.size(), 6u);
    for (const auto& row : rows) {
      if (row.size() < 4) continue;  // element number
      for (std::size_t j = row.size() - 3; j < row.size(); ++j) EXPECT_NEAR(row[j], 0, 1e-6);
    }
  }
  {
    SCOPED_TRACE("fixed at node 1, released at node 3: the prop takes 3 EI k / 2L");
    const tRun r = RunVorel(Beam(0, PF, temp));
    ASSERT_EQ(r.Status, 0) << r.Out;
    const auto reac = NodalRows(r.File("model.out"), "Reactions", 1, 3);
    ASSERT_EQ(reac.size(), 3u);
    const double RB = -3 * kEI * k / (2 * L);
    const double RI[3] = {N, -RB, -RB * L}, RJ[3] = {-N, RB, 0};
    ExpectGlobal(reac[0], RI, 0, 1e-6, "fixed end");
    ExpectGlobal(reac[2], RJ, 0, 1e-6, "released end");
  }
}

// A space cantilever along global X: the y3 pair (30, 10) bends in the x-y3
// plane (strong axis, EI2) and lengthens the bar; the y2 pair (15, 5), with
// its mean at T0, bends in the x-y2 plane (EI3) only.
TEST(DstrE2E, TemperatureInSpace)
{
  const std::string dat =
      ":PARM\nLinrStat Fram_3D_ 64 0 1 1\nSpace\nkN m s C\n"
      ":NODE\n2\n::COOR 1.0\n1 0 0 0\n2 4 0 0\n::RSTR\n1 1 1 1 1 1 1\n0\n::END\n" +
      MateSect +
      ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n1 1 2 1 0\n0\n::DSTR\n1 2 3\n"
      "1\n1 L TEMP 3 30 10\n1 L TEMP 2 15 5\n0\n::END\n:END\n";
  const tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const auto disp = NodalRows(r.File("model.out"), "Displacements", 1, 2);
  ASSERT_EQ(disp.size(), 2u);
  ASSERT_EQ(disp[1].size(), 7u);
  const double L = 4, k3 = 1e-5 * (10 - 30) / 0.5, k2 = 1e-5 * (5 - 15) / 0.3;
  EXPECT_NEAR(disp[1][1], 1e-5 * 10 * L, 1e-10);
  EXPECT_NEAR(disp[1][2], k2 * L * L / 2, 1e-10);  // v'' = k2
  EXPECT_NEAR(disp[1][6], k2 * L, 1e-10);
  EXPECT_NEAR(disp[1][3], k3 * L * L / 2, 1e-10);  // w'' = k3, theta_y = -w'
  EXPECT_NEAR(disp[1][5], -k3 * L, 1e-10);
  EXPECT_NEAR(disp[1][4], 0, 1e-12);
}

// Two loadings, each with its set; the sets are listed sorted by element once
// prepared; a generation from 1 to 9 step 2 loads 1, 3, 5, 7, 9.
TEST(DstrE2E, SetsPerLoadingAndGeneration)
{
  std::string dat = Parm(64, 2) + ":NODE\n11\n::COOR 1.0\n";
  for (int i = 1; i <= 11; ++i) dat += std::to_string(i) + " " + std::to_string(i - 1) + " 0\n";
  dat += "::RSTR\n1 1 1 1\n11 1 1 1\n0\n::END\n" + MateSect + ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n";
  dat += Models::ChainConn(10);
  dat += "0\n::DSTR\n2 6 2\n2\n9 L UNIF 1 1\n1 L UNIF -2 -1 9 2\n0\n1\n4 L UNIF 2 -2\n0\n::END\n:END\n";
  const tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string lis = r.File("model.lis");
  const std::string set1 = After(lis, "Set 1 [Loading 2]\n\n");
  EXPECT_EQ(set1.rfind(" Elem  Syst  Type  iDir          Val.1          Val.2\n"
                       "    1     L  UNIF     2             -1\n"
                       "    3     L  UNIF     2             -1\n"
                       "    5     L  UNIF     2             -1\n"
                       "    7     L  UNIF     2             -1\n"
                       "    9     L  UNIF     1              1\n"
                       "    9     L  UNIF     2             -1\n",
                       0),
            0u)
      << lis;
  const auto elems = Rows(After(set1, "dp2\n"), 5, true);
  ASSERT_EQ(elems.size(), 5u);
  const double p9[5] = {9, 1, -1, 0, 0};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(elems[4][k], p9[k]);
  EXPECT_NE(lis.find("Set 2 [Loading 1]\n\n Elem  Syst  Type  iDir          Val.1          Val.2\n"
                     "    4     L  UNIF     2             -2\n"),
            std::string::npos);
  // Loading 1 loads element 4 only: the other spans carry no shear.
  const auto rows = Rows(After(r.File("model.out"), "Internal Forces and Moments\n"), 50);
  ASSERT_EQ(rows.size(), 50u);
  double sumV = 0;
  for (int e = 0; e < 10; ++e) sumV += rows[5 * e + 1][3] + rows[5 * e + 2][2];
  EXPECT_NEAR(sumV, 2.0, 1e-3);  // the load of element 4, -2 over a length of 1
}

TEST(DstrE2E, ReadingErrors)
{
  // Plane beam of three elements 1, 2, 3 on nodes 1 to 4.
  auto model = [](const std::string& dstr, const std::string& type = "BarrFram",
                  const std::string& sect = "1 1 Rect 0 0\n1 1 0 0.3 0.5\n") {
    return Parm(64, 2) + ":NODE\n4\n::COOR 1\n1 0 0\n2 1 0\n3 2 0\n4 3 0\n::RSTR\n1 1 1 1\n4 1 1 1\n0\n::END\n" +
           ":MATE\n1\n1 1 ElasLinrIsot\n1 1.0e6 0.3 2.5 1.0e-5 10.0\n:SECT\n1 0\n" + sect + "0\n" +
           ":BARR\n1 BarrMatrAnls\n1 " + type + " 1 0 0\n::CONN\n1 1 2 1 0\n2 2 3 1 0\n3 3 4 1 0\n0\n" + dstr +
           "::END\n:END\n";
  };
  const std::string Probl = "ERROR: problems reading distributed loads.\n";
  // Line (from 1) of the first occurrence of mark.
  const auto lineOf = [](const std::string& text, const std::string& mark) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + text.find(mark), '\n'));
  };
  struct tCase {
    std::string Dat;
    std::string Out;  // expected in standard output, in this order
    std::string Err;  // expected standard error
  };
  const tCase cases[] = {
      // every error of a set, in line order, before the run ends
      {model("::DSTR\n1 9 2\n3\n"
             "9 L UNIF 2 -1\n1 X UNIF 2 -1\n1 L FOOB 2 -1 7 7\n2 L UNIF 0 -1\n1 G TEMP 3 1 2\n2 L TEMP 1 1 2\n"
             "3 L TEMP 2 1 2\n3 L UNIF 3 -1\n1 L UNIF -2 -1 3 0\n0\n"),
       "ERROR: loading number [3] outside allowed range.\n"
       "ERROR: element number [9] outside allowed range.\n"
       "ERROR: coordinate system not implemented.\n"
       "ERROR: load type not implemented.\n"
       "ERROR: load direction [0] outside allowed range.\n"
       "ERROR: temperature must be specified on local system.\n"
       "ERROR: temperature must be specified along direction y2 or y3.\n"
       "ERROR: only grad. along CS direction y3 is allowed in 2D.\n"
       "ERROR: load direction [3] outside allowed range.\n"
       "ERROR: null step not allowed.\n\n  Error code = 5000",
       Probl},
      {model("::DSTR\n1 5 2\n1\n3 L UNIF -2 -1 1 1\n1 L UNIF -2 -1 4 1\n0\n"),
       "ERROR: element number [4] outside allowed range.\n\n  Error code = 5000",
       "ERROR: mismatch in load generation. Element 3\n" + Probl},
      // three generated records in the room of two: standard error names the
      // line of the room and says that generated lines count
      {model("::DSTR\n1 2 2\n1\n1 L UNIF -2 -1 3 1\n0\n"),
       "ERROR: distributed-load set of loading [1] holds more than nMaxmDstrLoads [2] records.\n",
       "model.dat:" + std::to_string(lineOf(model(""), "::END\n:END") + 1) +
           ": the ::DSTR line gives room for 2 load records per set (its second number); the set of loading 1 "
           "holds a 3rd, counting one record for every element a generating line (negative direction) reaches\n" +
           Probl},
      {model("::DSTR\n2 2 2\n1\n1 L UNIF 2 -1\n0\n1\n2 L UNIF 2 -1\n0\n"),
       "ERROR, two or more distributed load sets linked to loading 1.\n\n  Error code = 5000", ""},
      {model("::DSTR\n1 2 3\n1\n1 L LEVL 2 1 0 1\n0\n"),
       "ERROR: LEVL load needs an axis number from 1 to 2 on the '::DSTR' line.\n", Probl},
      {model("::DSTR\n1 2 2\n1\n1 L TEMP 3 20 10\n0\n", "BarrFlex", "1 1 Flex 0 0\n1 1 0 0.1 0.01 1 1\n"),
       "ERROR: temperature load not implemented for BarrFlex.\n  Error code = 5000", ""},
      {model("::DSTR\n1 2 2\n1\n1 L TEMP 3 20 10\n0\n", "BarrFram",
             "1 1 Genr 0 0\n1 1 0 0.1 0 0 0.001 0.001 0.001 0 0 0 0\n"),
       "ERROR: temperature gradient on element [1] needs the section's depth, which a Genr section does not give.\n",
       ""},
  };
  for (const tCase& c : cases) {
    const tRun r = RunVorel(c.Dat);
    EXPECT_EQ(r.Status, 136) << c.Dat << r.Out;
    EXPECT_NE(r.Out.find(c.Out), std::string::npos) << c.Out << "\n----\n" << r.Out;
    EXPECT_EQ(r.Err, c.Err);
  }

  // Counts, order of the sub-commands, elements of another group.
  const std::string dstrFirst = Parm() + ":NODE\n2\n::COOR 1\n1 0 0\n2 1 0\n::END\n" + MateSect +
                                ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::DSTR\n1 1 2\n1\n1 L UNIF 2 1\n0\n"
                                "::CONN\n1 1 2 1 0\n0\n::END\n:END\n";
  const tRun order = RunVorel(dstrFirst);
  EXPECT_EQ(order.Status, 136);
  EXPECT_NE(order.Out.find("ERROR: in ':BARR', '::DSTR' must follow '::CONN' in a bar group."), std::string::npos)
      << order.Out;
  const tRun neg = RunVorel(model("::DSTR\n-1 2 2\n"));
  EXPECT_EQ(neg.Status, 136);
  EXPECT_NE(neg.Out.find("'::DSTR' counts [-1] [2] of bar group 1 are negative."), std::string::npos) << neg.Out;
  // Two lists in one group: the sets of both count against the first pass,
  // which sized the group by the last list.
  const tRun rep = RunVorel(model("::DSTR\n1 2 2\n1\n1 L UNIF 2 -1\n0\n::DSTR\n1 2 2\n2\n1 L UNIF 2 -1\n0\n"));
  EXPECT_EQ(rep.Status, 136);
  EXPECT_NE(rep.Out.find("ERROR: in ':BARR', number of distributed-load sets [2] of bar group 1 greater than in the "
                         "first reading (1)."),
            std::string::npos)
      << rep.Out;
  std::string two = model("::DSTR\n1 2 2\n1\n4 L UNIF 2 -1\n0\n");
  two.replace(two.find("1 BarrMatrAnls\n"), 15, "2 BarrMatrAnls\n");
  two.replace(two.find("::END\n:END\n"), 11, "::END\n2 BarrFram 1 0 0\n::CONN\n4 1 3 1 0\n0\n::END\n:END\n");
  const tRun other = RunVorel(two);
  EXPECT_EQ(other.Status, 136);
  EXPECT_NE(other.Out.find("ERROR: element number [4] not in bar group 1.\n"), std::string::npos) << other.Out;
}
