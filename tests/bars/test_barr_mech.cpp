// Bar groups against closed-form mechanics: the model is read by the two
// passes in-process, then profiled, assembled and solved by hand here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "bars/BarrFramElas.h"
#include "bars/BarrGrup.h"
#include "base/AnlsParm.h"
#include "control/AnlsStat.h"
#include "control/ReadParameters.h"
#include "nodes/NodeSet.h"
#include "sections/SectGrupParm.h"
#include "solver/AssmTarg.h"
#include "solver/Skyline.h"

namespace {

struct tSolved {
  std::unique_ptr<cAnlsStat> pAnls;
  std::ifstream inp;
  std::ofstream out;
  std::string Rslt;  // bar result listing
};

// nConstrEqs > 0 gives the node set an (empty) constraint-equation object,
// as a model with constraint equations has.
void Solve(const std::string& dat, tSolved& s, int32_t nConstrEqs = 0)
{
  ResetGlobals();
  ResetSectGlobals();
  ResetBarrGlobals();
  const auto dir = std::filesystem::temp_directory_path() / ("vorel_bars_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  std::ofstream("m.dat") << dat;
  char a0[] = "vorel", a1[] = "m";
  char* argv[] = {a0, a1};
  ReadParameters(s.inp, s.out, 2, argv);
  if (nConstrEqs > 0) {
    ModlSize.nConstrEqs = nConstrEqs;
    ModlSize.nMaxmBetas = 1;
  }
  fNodeUsed.assign(static_cast<std::size_t>(ModlSize.nNodes), 0);
  s.pAnls = std::make_unique<cAnlsStat>(s.inp, s.out);
  s.pAnls->ReadModel();
  cNodeSet& nodes = s.pAnls->NodeSet();
  const int32_t N = nodes.NumberEquations();
  std::vector<int32_t> diag(static_cast<std::size_t>(N) + 1, 0);
  for (auto& g : s.pAnls->BarrGrups()) g->AddProfile(N, diag.data());
  const int32_t size = MakeDiagAddr(diag.data(), N, AnlsParm.nLoads);
  std::vector<double> K(static_cast<std::size_t>(size), 0.0), F(static_cast<std::size_t>(N) * AnlsParm.nLoads, 0.0);
  for (auto& g : s.pAnls->BarrGrups()) g->CalcBarrGeom();
  cSkylTarg targ(K.data(), diag.data(), N, F.data());
  for (auto& g : s.pAnls->BarrGrups()) g->AssmElemMatr(targ);
  nodes.AddNodalLoads(AnlsParm.fReac, N, F.data());
  FactorSkyline(K.data(), diag.data(), N, false);
  SolveSkyline(K.data(), F.data(), diag.data(), N, AnlsParm.nLoads);
  nodes.FillNodalDisp(N, F.data());
  for (auto& g : s.pAnls->BarrGrups()) g->CalcIntrForc(N, F.data());
  std::ostringstream os;
  for (auto& g : s.pAnls->BarrGrups()) g->ListRslt(os);
  s.Rslt = os.str();
}

std::string Head(const std::string& medm, int nLoads)
{
  return ":PARM\nLinrStat " + medm + " 64 0 1 " + std::to_string(nLoads) + "\nT\nkN m s C\n:PLOT\nNone\n";
}

// Cantilever along x, length 2, tip load P = -10 along y; Rect 0.3 x 0.5,
// E = 2e7, nu = 0.25. Without shear deformation v = P L^3 / (3 E I).
std::string Cantilever(bool fShear)
{
  return Head("Fram_2D_", 1) +
         ":NODE\n2\n::COOR 1.0\n1 0 0\n2 2 0\n::RSTR\n1 1 1 1\n0\n::BCNF 1 1\n1\n2 2 -10.0\n0\n::END\n"
         ":MATE\n1\n1 1 ElasLinrIsot\n1 2.0e7 0.25 0 0 0\n"
         ":SECT\n1 3\n1 1 Rect " + std::string(fShear ? "1" : "0") + " 0\n1 1 0 0.3 0.5\n0\n"
         ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n1 1 2 1 0\n0\n::END\n:END\n";
}

}  // namespace

TEST(BarrMech, PlaneCantileverTipDeflectionAndEndForces)
{
  for (bool fShear : {false, true}) {
    tSolved s;
    Solve(Cantilever(fShear), s);
    const double E = 2.0e7, nu = 0.25, I = 0.3 * 0.125 / 12.0, A = 0.15, L = 2.0, P = -10.0;
    const double G = E / (2 * (1 + nu));
    double v = P * L * L * L / (3 * E * I);
    if (fShear) v += P * L / (G * A * 5.0 / 6.0);
    cNodeSet& nodes = s.pAnls->NodeSet();
    EXPECT_NEAR(nodes.Disp(0, 1, 1), v, 1e-12 * std::fabs(v) * 1e3) << fShear;
    EXPECT_NEAR(nodes.Disp(0, 2, 1), P * L * L / (2 * E * I), 1e-9) << fShear;
    const auto& bar = *s.pAnls->BarrGrups()[0];
    // End forces on the element: at J the load P, at I the support force -P
    // and the fixed-end moment -P*L.
    const auto* fr = dynamic_cast<const cBarrFramElas*>(&bar);
    ASSERT_NE(fr, nullptr);
    EXPECT_NEAR(bar.Rslt(1)[fr->RsltAt(0, 0, 1)], P, 1e-9);
    EXPECT_NEAR(bar.Rslt(1)[fr->RsltAt(0, 0, 0)], -P, 1e-9);
    EXPECT_NEAR(bar.Rslt(2)[fr->RsltAt(0, 0, 0)], -P * L, 1e-9);
    EXPECT_NEAR(bar.Rslt(2)[fr->RsltAt(0, 0, 1)], 0.0, 1e-9);
    // Reaction at the support balances the load.
    EXPECT_NEAR(nodes.Reac(0, nodes.DofIndx(1, 0)), -P, 1e-9);
    EXPECT_NEAR(nodes.Reac(0, nodes.DofIndx(2, 0)), -P * L, 1e-9);
    EXPECT_NE(s.Rslt.find("Internal Forces and Moments\n"), std::string::npos);
    EXPECT_NE(s.Rslt.find("Stresses at top, bottom and G fibers:\n"), std::string::npos);
  }
}

// Three bars meeting at node 4 from (-1,1), (0,1), (1,1) to (0,0); load P
// down at node 4. Equal EA: N_mid = P / (1 + 2 cos^3 45), N_side = N_mid cos^2 45.
TEST(BarrMech, IndeterminateThreeBarTruss)
{
  const std::string dat = Head("Trus_2D_", 1) +
                          ":NODE\n4\n::COOR 1.0\n1 -1 1\n2 0 1\n3 1 1\n4 0 0\n::RSTR\n1 1 1\n2 1 1\n3 1 1\n0\n"
                          "::BCNF 1 1\n1\n4 2 -100.0\n0\n::END\n"
                          ":MATE\n1\n1 1 ElasLinrIsot\n1 2.0e8 0.3 0 0 0\n"
                          ":SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.1 0.1\n0\n"
                          ":BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n1 1 4 1\n2 2 4 1\n3 3 4 1\n0\n::END\n:END\n";
  tSolved s;
  Solve(dat, s);
  const double c = std::sqrt(0.5), P = 100.0;
  const double Nmid = P / (1 + 2 * c * c * c), Nside = Nmid * c * c;
  const auto& bar = *s.pAnls->BarrGrups()[0];
  // Bars from the supports down to node 4 are in tension under a downward load.
  EXPECT_NEAR(bar.Rslt(0)[1], Nmid, 1e-9);
  EXPECT_NEAR(bar.Rslt(0)[0], Nside, 1e-9);
  EXPECT_NEAR(bar.Rslt(0)[2], Nside, 1e-9);
  EXPECT_NEAR(bar.Rslt(1)[1], Nmid / 0.01, 1e-6);
  cNodeSet& nodes = s.pAnls->NodeSet();
  double sumY = 0;
  for (int i = 0; i < 3; ++i) sumY += nodes.Reac(0, nodes.DofIndx(1, i));
  EXPECT_NEAR(sumY, P, 1e-9);
  EXPECT_NE(s.Rslt.find(" Elem              N            Sig            Eps\n"), std::string::npos);
}

// A bar of length 2 fixed at node 1 whose node 2 settles by delta across the
// bar (rotation held, axial motion free), lying along global x or global y.
// Fixed-fixed: V_J = 12 EI delta / L^3, M_I = M_J = -6 EI delta / L^2. With
// theta_J released (propped cantilever): V_J = 3 EI delta / L^3,
// M_I = -3 EI delta / L^2, M_J = 0. The end forces are in local axes, so both
// orientations list the same values; the reactions at node 1 are global.
TEST(BarrMech, PlaneBarSettlementWithAndWithoutEndRelease)
{
  struct tCase {
    bool fVert, fRlse;
    double cV, cMI, cMJ;  // V_J / (EI d / L^3), M_I and M_J / (EI d / L^2)
  };
  const tCase cases[] = {
      {false, false, 12.0, -6.0, -6.0},
      {false, true, 3.0, -3.0, 0.0},
      {true, false, 12.0, -6.0, -6.0},
      {true, true, 3.0, -3.0, 0.0},
  };
  const double E = 2.0e7, I = 0.3 * 0.125 / 12.0, L = 2.0, d = 1.0e-3;
  for (const tCase& c : cases) {
    // Local y2 of the vertical bar is global -x.
    const std::string node2 = c.fVert ? "2 0 2\n" : "2 2 0\n";
    const std::string bced = c.fVert ? "2 1 -0.001\n" : "2 2 0.001\n";
    const std::string dat = Head("Fram_2D_", 1) + ":NODE\n2\n::COOR 1.0\n1 0 0\n" + node2 +
                            "::RSTR\n1 1 1 1\n2 0 0 1\n0\n::BCED 1\n" + bced +
                            "::END\n"
                            ":MATE\n1\n1 1 ElasLinrIsot\n1 2.0e7 0.25 0 0 0\n"
                            ":SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.3 0.5\n0\n"
                            ":RLSE\n1\n1 1 6\n1 0 0 0 0 0 1\n"
                            ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 1 0\n::CONN\n1 1 2 1 " +
                            std::string(c.fRlse ? "1" : "0") + "\n0\n::END\n:END\n";
    tSolved s;
    Solve(dat, s);
    const auto& bar = *s.pAnls->BarrGrups()[0];
    const auto* fr = dynamic_cast<const cBarrFramElas*>(&bar);
    ASSERT_NE(fr, nullptr);
    const double V = c.cV * E * I * d / (L * L * L), MI = c.cMI * E * I * d / (L * L),
                 MJ = c.cMJ * E * I * d / (L * L);
    const double tol = 1e-9 * E * I * d;
    const std::string what = std::string(c.fVert ? "vertical" : "horizontal") + (c.fRlse ? " released" : "");
    EXPECT_NEAR(bar.Rslt(0)[fr->RsltAt(0, 0, 0)], 0.0, tol) << what;
    EXPECT_NEAR(bar.Rslt(0)[fr->RsltAt(0, 0, 1)], 0.0, tol) << what;
    EXPECT_NEAR(bar.Rslt(1)[fr->RsltAt(0, 0, 1)], V, tol) << what;
    EXPECT_NEAR(bar.Rslt(1)[fr->RsltAt(0, 0, 0)], -V, tol) << what;
    EXPECT_NEAR(bar.Rslt(2)[fr->RsltAt(0, 0, 0)], MI, tol) << what;
    EXPECT_NEAR(bar.Rslt(2)[fr->RsltAt(0, 0, 1)], MJ, tol) << what;
    // The support at node 1 holds -V along y2 and the moment M_I.
    cNodeSet& nodes = s.pAnls->NodeSet();
    const double Rx = c.fVert ? V : 0.0, Ry = c.fVert ? 0.0 : -V;
    EXPECT_NEAR(nodes.Reac(0, nodes.DofIndx(0, 0)), Rx, tol) << what;
    EXPECT_NEAR(nodes.Reac(0, nodes.DofIndx(1, 0)), Ry, tol) << what;
    EXPECT_NEAR(nodes.Reac(0, nodes.DofIndx(2, 0)), MI, tol) << what;
    // The free axial displacement of node 2 stays zero.
    EXPECT_NEAR(nodes.Disp(0, c.fVert ? 1 : 0, 1), 0.0, 1e-15) << what;
  }
}

TEST(BarrMech, ReactionsWithConstraintEquationsAreRefused)
{
  // Both bar types refuse to add end forces to reactions when the model has
  // constraint equations; the assembly itself goes through the constraint
  // variant without slaves and is unaffected.
  for (bool fTruss : {true, false}) {
    std::string dat = Cantilever(false);
    if (fTruss) {
      dat = Head("Trus_2D_", 1) +
            ":NODE\n2\n::COOR 1\n1 0 0\n2 2 0\n::RSTR\n1 1 1\n2 0 1\n0\n::BCNF 1 1\n1\n2 1 5.0\n0\n::END\n"
            ":MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.25 0 0 0\n:SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.1 0.1\n0\n"
            ":BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n1 1 2 1\n0\n::END\n:END\n";
    }
    EXPECT_EXIT(
        {
          std::freopen("/dev/null", "r", stdin);
          std::cout.rdbuf(std::cerr.rdbuf());
          tSolved s;
          Solve(dat, s, 1);
        },
        ::testing::ExitedWithCode(1000 % 256), "\nERROR: Reactions not implemented for constraint eqns.\n  Error code = 1000")
        << (fTruss ? "truss" : "frame");
  }
}
