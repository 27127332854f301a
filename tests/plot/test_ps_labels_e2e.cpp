// Labels of the drawings as the procedure library places them: the values
// of two bars at a shared node stand apart, each inside its own bar; the
// labels of a graded mesh are shrunk or left out rather than printed over
// each other; the colour bar of a shaded page shows five values. What was
// drawn is read from the library's own log of its labels (Ghostscript).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "plot/PlotModels.h"
#include "support/PsRender.h"
#include "support/RunVorel.h"

namespace {

namespace fs = std::filesystem;

std::vector<tPsLabel> WithText(const std::vector<tPsLabel>& labels, const std::string& text)
{
  std::vector<tPsLabel> out;
  for (const tPsLabel& l : labels)
    if (l.Text == text) out.push_back(l);
  return out;
}

}  // namespace

// A beam over two spans of 4 under q = 10 on both: the moment over the
// middle support is q L^2 / 8 = 20, the end value of both bars at node 2.
TEST(PsLabelsE2E, ValuesOfTwoBarsAtANodeStandApart)
{
  const std::string dat = PlotModels::Head("Fram_2D_ 64 0 1 1", "PS") + R"(:NODE
3
::COOR 1
1 0 0
2 4 0
3 8 0
::RSTR
1 1 1 0
2 0 1 0
3 0 1 0
0
::END
)" + PlotModels::Bars("BarrFram", "0.3 0.5") +
                          R"(1 1 2 1 0
2 2 3 1 0
0
::DSTR
1 2 2
1
1 L UNIF 2 -10.0
2 L UNIF 2 -10.0
0
::END
:END
)";
  tRun r = RunWithLibrary(dat, "2\n4\n0\n0\n");
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  const tPsLabels m = PsLabels(r.Dir / "model-BFram-M.eps");
  ASSERT_TRUE(m.Ok) << m.Log;
  EXPECT_EQ(Overprints(m.Drawn), std::vector<std::string>());
  // uu = 20 points per unit (250 / 8 = 31.25), node 2 at 50 + 4 * 20.
  const double xNode = 130.0;
  const std::vector<tPsLabel> v = WithText(m.Drawn, "20.0");
  ASSERT_EQ(v.size(), 2u) << m.Log;
  const tPsLabel& left = v[0].Box[0] < v[1].Box[0] ? v[0] : v[1];
  const tPsLabel& right = v[0].Box[0] < v[1].Box[0] ? v[1] : v[0];
  EXPECT_EQ(left.Scale, 1.0);
  EXPECT_EQ(right.Scale, 1.0);
  // Each inside its own bar (bar 1 from x = 50 to 130, bar 2 from 130 on).
  EXPECT_LE(left.Box[2], xNode);
  EXPECT_GT(left.Box[0], 50.0);
  EXPECT_GE(right.Box[0], xNode);
  EXPECT_LT(right.Box[2], 210.0);
  EXPECT_EQ(ExpectDocumentsRender(r.Dir), 2);
}

// A strip of plane elements whose widths halve from 4 to 1/8 (80 points
// down to 2.5 on the page): the labels of the wide elements are drawn
// whole, those of the narrow end are shrunk or left out, and none is
// printed over another.
TEST(PsLabelsE2E, GradedMeshLabelsDoNotOverprint)
{
  const std::vector<double> xs = {0, 4, 6, 7, 7.5, 7.75, 7.875, 8};
  std::string nodes = ":NODE\n" + std::to_string(2 * xs.size()) + "\n::COOR 1\n";
  for (std::size_t i = 0; i < xs.size(); ++i) {
    nodes += std::to_string(2 * i + 1) + " " + std::to_string(xs[i]) + " 0\n";
    nodes += std::to_string(2 * i + 2) + " " + std::to_string(xs[i]) + " 1\n";
  }
  nodes += "::RSTR\n1 1 1\n2 1 1\n0\n::END\n";
  std::string conn;
  for (std::size_t e = 0; e + 1 < xs.size(); ++e) {
    const std::size_t a = 2 * e + 1;
    conn += std::to_string(e + 1) + " " + std::to_string(a) + " " + std::to_string(a + 2) + " " +
            std::to_string(a + 3) + " " + std::to_string(a + 1) + " 1\n";
  }
  const std::string dat = PlotModels::Head("PlanStrs 64 0 1 1", "PS") + nodes +
                          PlotModels::Bodies("Quad 4", "1") + conn + "0\n::END\n:END\n";
  tRun r = RunWithLibrary(dat);
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  const tPsLabels m = PsLabels(r.Dir / "model-UndfGeom.eps");
  ASSERT_TRUE(m.Ok) << m.Log;
  EXPECT_EQ(Overprints(m.Drawn), std::vector<std::string>());
  for (const char* big : {"e.1", "e.2", "e.3", "1", "2", "3", "4"}) {
    const std::vector<tPsLabel> l = WithText(m.Drawn, big);
    ASSERT_EQ(l.size(), 1u) << big << "\n" << m.Log;
    EXPECT_EQ(l[0].Scale, 1.0) << big;
  }
  EXPECT_FALSE(m.Skipped.empty()) << m.Log;
  EXPECT_EQ(ExpectDocumentsRender(r.Dir), 1);
}

// The colour bar labels five values evenly spaced from the smallest to the
// largest (bottom to top), with one number of decimals for all; a field
// without a range gets its one value, ends that are no numbers stay as
// written.
TEST(PsLabelsE2E, ColourBarShowsFiveValues)
{
  struct tCase {
    const char *Lo, *Hi;
    std::vector<std::string> Labels;
  };
  const std::vector<tCase> cases = {
      // step 0.0534: three decimals
      {"-0.0869081", "0.126678", {"-0.087", "-0.034", "0.020", "0.073", "0.127"}},
      {"0", "292", {"0", "73", "146", "219", "292"}},
      {"1", "5", {"1", "2", "3", "4", "5"}},
      {"-1.5e+06", "2.5e+06", {"-1.5e6", "-0.5e6", "0.5e6", "1.5e6", "2.5e6"}},
      {"0.0001", "0.0004", {"1.00e-4", "1.75e-4", "2.50e-4", "3.25e-4", "4.00e-4"}},
      {"0.004", "0.004", {"0.004"}},
      {"nan", "5", {"nan", "5"}},
  };
  const fs::path dir = fs::temp_directory_path() / ("vorel-colourbar-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const tCase& c : cases) {
    SCOPED_TRACE(std::string(c.Lo) + " " + c.Hi);
    const fs::path eps = dir / "bar.eps";
    std::ofstream(eps) << "%!PS-Adobe-2.0\n%%BoundingBox: 0 0 120 100\n" << PsLibrary()
                       << "/Helvetica findfont 10 scalefont setfont\n(S12) (" << c.Lo << ") (" << c.Hi
                       << ") drawShadeScale\nshowpage\n";
    const tPsLabels m = PsLabels(eps);
    ASSERT_TRUE(m.Ok) << m.Log;
    std::vector<std::string> texts;
    for (const tPsLabel& l : m.Drawn) texts.push_back(l.Text);
    EXPECT_EQ(texts, c.Labels);
    for (std::size_t k = 1; k < m.Drawn.size(); ++k) EXPECT_GT(m.Drawn[k].Box[1], m.Drawn[k - 1].Box[3]);
    EXPECT_EQ(RenderPs(eps).Ok, true);
  }
  fs::remove_all(dir);
}
