// Envelope values along the bars, end to end: the interior extremes of
// loadings that give cubic moments and of Winkler bars against closed
// forms, the ends of every bar type against the listed end forces, and the
// trusses' normal force.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/EnvlFile.h"
#include "support/Models.h"
#include "support/RunVorel.h"
#include "support/Tables.h"

namespace {

using EnvlFile::RowsOf;
using Models::Num;

// An :ENVL block with one envelope per force 1 .. nForc, each with the
// given entry lines.
std::string EnvlBlock(int nForc, const std::string& entries)
{
  std::string s = ":ENVL\n" + std::to_string(nForc) + "\n";
  for (int f = 1; f <= nForc; ++f) s += std::to_string(f) + "\n" + entries + "0\n";
  return s;
}

// Entry lines that take loading l alone, with both factors 1.
std::string Alone(int l, int nLoads)
{
  std::string s;
  for (int k = 1; k <= nLoads; ++k) s += std::to_string(k) + (k == l ? " 1 1\n" : " 0 0\n");
  return s;
}

// The model text with `block` put before its closing ":END".
std::string With(const std::string& dat, const std::string& block)
{
  const auto p = dat.rfind(":END");
  return dat.substr(0, p) + block + dat.substr(p);
}

// End forces of every frame element as listed: elem -> loading -> {I, J}.
using tEndForc = std::map<int, std::map<int, std::vector<std::vector<double>>>>;

tEndForc EndForces(const std::string& out, int nForc)
{
  tEndForc f;
  std::size_t p = 0;
  const std::string mark = "Internal Forces and Moments\n";
  while ((p = out.find(mark, p)) != std::string::npos) {
    p += mark.size();
    std::istringstream s(out.substr(p));
    std::string line;
    std::getline(s, line);  // the header
    int elem = 0, load = 0;
    while (std::getline(s, line) && !line.empty()) {
      const std::vector<double> v = Tables::Nums(line);
      if (v.size() == 1) elem = static_cast<int>(v[0]);
      if (v.size() == static_cast<std::size_t>(nForc) + 2) {
        load = static_cast<int>(v[0]);
        f[elem][load] = {std::vector<double>(v.begin() + 2, v.end())};
      }
      if (v.size() == static_cast<std::size_t>(nForc) + 1) f[elem][load].push_back({v.begin() + 1, v.end()});
    }
  }
  return f;
}

std::string Example(const std::string& name)
{
  return ReadFile(std::filesystem::path(VOREL_SOURCE_DIR) / "examples" / (name + ".dat"));
}

// Head of a plane frame model: E = 1e6, nLoads loadings.
std::string Head(const std::string& medm, int nLoads)
{
  return ":PARM\nLinrStat " + medm + " 64 0 1 " + std::to_string(nLoads) +
         "\nEnvelope values\nkN m s C\n:MATE\n1\n1 1 ElasLinrIsot\n1 1e6 0.3 0 1e-5 0\n";
}

}  // namespace

// A simply supported beam under a load growing from 0 to q0 (LINR): M =
// q0 x (L^2 - x^2) / 6L, largest q0 L^2 / (9 sqrt 3) at x = L / sqrt 3; V2 =
// -dM/dx runs from -q0 L / 6 to q0 L / 3 and has no interior extreme; N1 = 0.
// With the factors 1.35 and 1, Max takes 1.35 where the force is positive.
TEST(EnvlValsE2E, InteriorExtremeOfACubicMoment)
{
  const double L = 6, q0 = 12;
  const std::string dat = Head("Fram_2D_", 1) + ":NODE\n2\n::COOR 1\n1 0 0\n2 " + Num(L) +
                          " 0\n::RSTR\n1 1 1 0\n2 0 1 0\n0\n::END\n:SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.3 0.6\n0\n"
                          ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n1 1 2 1 0\n0\n::DSTR\n1 1 2\n1\n"
                          "1 L LINR 2 0 " + Num(-q0) + "\n0\n::END\n" + EnvlBlock(3, "1 1.35 1.0\n") + ":END\n";
  const tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string env = r.File("model.env");
  const auto N = RowsOf(env, 1, 1), V = RowsOf(env, 2, 1), M = RowsOf(env, 3, 1);
  ASSERT_EQ(N.size(), 2u) << env;
  for (const auto& s : N) {
    EXPECT_EQ(s.Max, 0.0);
    EXPECT_EQ(s.PattMax + s.PattMin, "--");
  }
  ASSERT_EQ(V.size(), 2u) << env;
  EXPECT_NEAR(V[0].Max, -q0 * L / 6, 1e-4 * q0 * L / 6);
  EXPECT_NEAR(V[0].Min, -1.35 * q0 * L / 6, 1e-4 * q0 * L / 6);
  EXPECT_EQ(V[0].PattMax + V[0].PattMin, "FU");
  EXPECT_NEAR(V[1].Max, 1.35 * q0 * L / 3, 1e-4 * q0 * L / 3);
  EXPECT_EQ(V[1].PattMax + V[1].PattMin, "UF");
  ASSERT_EQ(M.size(), 3u) << env;
  const double Mmax = q0 * L * L / (9 * std::sqrt(3.0));
  EXPECT_NEAR(M[1].t, 1 / std::sqrt(3.0), 1e-5);
  EXPECT_NEAR(M[1].Max, 1.35 * Mmax, 1e-4 * Mmax);
  EXPECT_NEAR(M[1].Min, Mmax, 1e-4 * Mmax);
  EXPECT_EQ(M[1].PattMax + M[1].PattMin, "UF");
  EXPECT_EQ(M[0].Max, 0.0);
  EXPECT_EQ(M[2].Max, 0.0);
}

// Every bar type, every load type: the envelope of one loading with both
// factors 1 is that loading's internal force, and at the ends it is the
// listed end force, negated at node I. At node J this checks the loads
// integrated along the bar: distributed, linear, self-weight and global
// loads, temperatures, tapered and flexible bars (uniform node-I loads),
// Winkler bars (the foundation's reaction, with an axial spring at an
// offset, a rotational spring and a hinge), space frames with the torque of
// an offset shear centre.
TEST(EnvlValsE2E, EndsAreTheListedEndForces)
{
  const std::string winkler =
      Head("Fram_2D_", 2) + ":NODE\n4\n::COOR 1\n1 0 0\n2 2 0\n3 4 0\n4 6 0\n::RSTR\n1 1 0 0\n0\n::BCNF 1 1\n1\n"
      "3 2 -50\n0\n::END\n:SECT\n1 0\n1 1 Rect 0 1\n1 1 0 0.3 0.5 800 2000 30 0.2\n0\n:RLSE\n1\n1 1 6\n"
      "1 0 0 0 0 0 1\n:BARR\n1 BarrMatrAnls\n1 BarrFram 1 1 0\n::CONN\n1 1 2 1 0\n2 2 3 1 1\n3 3 4 1 0\n0\n"
      "::DSTR\n1 2 2\n2\n1 L LINR 2 -10 -30\n2 L LINR 1 5 -5\n0\n::END\n:END\n";
  const std::string flex =
      Head("Fram_2D_", 1) + ":NODE\n3\n::COOR 1\n1 0 0\n2 4 0\n3 8 0\n::RSTR\n1 1 1 1\n2 0 1 0\n3 1 1 1\n0\n::END\n"
      ":SECT\n1 0\n1 1 Flex 0 0\n1 1 0 100 10 0.4 0.8\n0\n:BARR\n1 BarrMatrAnls\n1 BarrFlex 1 0 0\n::CONN\n"
      "1 1 2 1 0\n2 2 3 1 0\n0\n::DSTR\n1 2 2\n1\n1 L LINR 2 -6 -2\n2 G UNIF 2 -3\n0\n::END\n:END\n";
  // A T-section cantilever along X, its shear centre offset along y3, under
  // loads along both transverse axes.
  const std::string tee =
      Head("Fram_3D_", 1) + ":NODE\n3\n::COOR 1\n1 0 0 0\n2 2 0 0\n3 4 0 0\n::RSTR\n1 1 1 1 1 1 1\n0\n::END\n"
      ":SECT\n1 0\n1 1 Tshp 0 0\n1 1 0 0.4 0.3 0.03 0.02\n0\n:BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n"
      "1 1 2 1 0\n2 2 3 1 0\n0\n::DSTR\n1 2 2\n1\n1 L LINR 2 -4 -8\n2 L LINR 3 3 -1\n0\n::END\n:END\n";
  struct tCase {
    std::string Name, Dat;
    int nLoads, nForc;
  } cases[] = {
      {"contbeam", Example("contbeam"), 3, 3},       {"taperedportal", Example("taperedportal"), 2, 3},
      {"winkler", Example("winkler"), 1, 3},         {"frame", Example("frame"), 2, 3},
      {"spaceframe", Example("spaceframe"), 2, 6},
      {"Winkler, hinge, offset spring", winkler, 2, 3}, {"flexible bars", flex, 1, 3},
      {"T-section in space", tee, 1, 6},
  };
  for (const tCase& c : cases)
    for (int l = 1; l <= c.nLoads; ++l) {
      SCOPED_TRACE(c.Name + ", loading " + std::to_string(l));
      const tRun r = RunVorel(With(c.Dat, EnvlBlock(c.nForc, Alone(l, c.nLoads))));
      ASSERT_EQ(r.Status, 0) << r.Out;
      const tEndForc ends = EndForces(r.File("model.out"), c.nForc);
      const std::string env = r.File("model.env");
      ASSERT_FALSE(ends.empty());
      double scale = 0;  // the largest end force of the loading
      for (const auto& [elem, byLoad] : ends)
        for (const auto& IJ : byLoad.at(l))
          for (double v : IJ) scale = std::fmax(scale, std::fabs(v));
      for (const auto& [elem, byLoad] : ends) {
        const auto& IJ = byLoad.at(l);
        ASSERT_EQ(IJ.size(), 2u);
        for (int f = 0; f < c.nForc; ++f) {
          const auto rows = RowsOf(env, f + 1, elem);
          ASSERT_GE(rows.size(), 2u) << elem;
          // Five digits in both files; rounding noise of the size of the
          // largest force.
          const double atI = -IJ[0][f], atJ = IJ[1][f];
          EXPECT_EQ(rows.front().t, 0.0);
          EXPECT_EQ(rows.back().t, 1.0);
          EXPECT_NEAR(rows.front().Max, atI, 1e-4 * std::fabs(atI) + 1e-8 * scale) << elem << " force " << f + 1;
          EXPECT_NEAR(rows.back().Max, atJ, 1e-4 * std::fabs(atJ) + 1e-8 * scale) << elem << " force " << f + 1;
          for (const auto& s : rows) EXPECT_EQ(s.Max, s.Min);
        }
      }
    }
}

// A long beam on a Winkler foundation under a point load P: M = P/(4 beta)
// exp(-beta x) (cos beta x - sin beta x) at the distance x from the load,
// beta = (k / 4EI)^(1/4). Its first extreme beside the load lies at
// beta x = pi/2, -P/(4 beta) exp(-pi/2), inside a bar: the foundation's
// reaction makes the moment of a bar a polynomial of the fifth degree,
// whose extreme is found between the nodes.
TEST(EnvlValsE2E, ExtremeOfAWinklerBarBetweenItsNodes)
{
  const int nElems = 80;
  const double h = 0.5, E = 3e7, k = 5000, P = 100;  // Rect 0.5 x 0.5
  const double EI = E * std::pow(0.5, 4) / 12, beta = std::pow(k / (4 * EI), 0.25);
  const int mid = nElems / 2 + 1;
  std::string dat = ":PARM\nLinrStat Fram_2D_ 64 0 1 1\nWinkler\nkN m s C\n:MATE\n1\n1 1 ElasLinrIsot\n1 " + Num(E) +
                    " 0.2 0 0 0\n:NODE\n" + std::to_string(nElems + 1) + "\n::COOR 1.0\n";
  for (int i = 0; i <= nElems; ++i) dat += std::to_string(i + 1) + " " + Num(i * h) + " 0\n";
  dat += "::RSTR\n1 1 0 0\n0\n::BCNF 1 1\n1\n" + std::to_string(mid) + " 2 " + Num(-P) + "\n0\n::END\n"
         ":SECT\n1 0\n1 1 Rect 0 1\n1 1 0 0.5 0.5 0 " + Num(k) + " 0 0\n0\n"
         ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n" + Models::ChainConn(nElems) + "0\n::END\n" +
         EnvlBlock(3, "1 1 1\n") + ":END\n";
  const tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string env = r.File("model.env");
  const double x = M_PI / (2 * beta), Mext = -P / (4 * beta) * std::exp(-M_PI / 2);
  // The bars right of the load that hold x: its extreme is a station there,
  // and no other station of that bar lies below it.
  const int elem = mid + static_cast<int>(x / h);
  const auto rows = RowsOf(env, 3, elem);
  ASSERT_EQ(rows.size(), 3u) << env;
  const double at = (elem - mid + rows[1].t) * h;
  EXPECT_NEAR(at, x, 0.01 * x);
  EXPECT_NEAR(rows[1].Min, Mext, 2e-3 * std::fabs(Mext));
  EXPECT_LT(rows[1].Min, rows[0].Min);
  EXPECT_LT(rows[1].Min, rows[2].Min);
  // The same to the left of the load, mirrored.
  const auto left = RowsOf(env, 3, mid - 1 - static_cast<int>(x / h));
  ASSERT_EQ(left.size(), 3u) << env;
  EXPECT_NEAR(left[1].Min, rows[1].Min, 1e-4 * std::fabs(Mext));
  EXPECT_NEAR(left[1].t, 1 - rows[1].t, 1e-4);
}

// Trusses carry N1 alone, constant along the bar: a bar pulled by 10 in
// loading 1 and pushed by 4 in loading 2. Max = 1.35 * 10 + 0, Min = 10 +
// 1.5 * (-4). A bar of a truss group in a frame model has no moment.
TEST(EnvlValsE2E, Trusses)
{
  auto model = [](const std::string& medm, const std::string& envl) {
    const bool fFram = medm == "Fram_2D_";
    return Head(medm, 2) + ":NODE\n2\n::COOR 1\n1 0 0\n2 2 0\n::RSTR\n1 1 1" + (fFram ? " 1" : "") + "\n2 0 1" +
           (fFram ? " 1" : "") + "\n0\n::BCNF 2 2\n1\n2 1 10\n0\n2\n2 1 -4\n0\n::END\n:SECT\n1 0\n"
           "1 1 Rect 0 0\n1 1 0 0.1 0.1\n0\n:BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n1 1 2 1\n0\n"
           "::END\n" + envl + ":END\n";
  };
  const std::string entries = "1 1.35 1.0\n2 1.5 0\n0\n";
  for (const std::string medm : {"Trus_2D_", "Fram_2D_"}) {
    SCOPED_TRACE(medm);
    const tRun r = RunVorel(model(medm, ":ENVL\n1\n1\n" + entries));
    ASSERT_EQ(r.Status, 0) << r.Out;
    const auto rows = RowsOf(r.File("model.env"), 1, 1);
    ASSERT_EQ(rows.size(), 2u) << r.File("model.env");
    for (const auto& s : rows) {
      EXPECT_NEAR(s.Max, 13.5, 1e-9);
      EXPECT_NEAR(s.Min, 4.0, 1e-9);
      EXPECT_EQ(s.PattMax + s.PattMin, "UFFU");
    }
  }
  const tRun r = RunVorel(model("Fram_2D_", ":ENVL\n1\n3\n" + entries));
  ASSERT_EQ(r.Status, 0) << r.Out;
  for (const auto& s : RowsOf(r.File("model.env"), 1, 1)) EXPECT_EQ(s.Max - s.Min, 0.0);
}
