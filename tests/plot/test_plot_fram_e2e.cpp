// PostScript documents of bar models: the undeformed-model document with
// its prologue and node part, the result menu with its prompts and range
// checks, the deformed shapes and the internal-force diagrams. Every
// document a test writes is rendered with Ghostscript.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/PlotModels.h"
#include "support/PsRender.h"
#include "support/PsText.h"
#include "support/RunVorel.h"

namespace {

using namespace PsText;

const char* const FramKindMenu =
    "\nChoose element group type:\n  0. END\n  1. BarrTrus\n  2. BarrFram\n  3. BarrTapr\n  4. BarrFlex\n  Enter number: ";

}  // namespace

TEST(PlotFramE2E, ModelDocument)
{
  tRun r = RunWithLibrary(PlotModels::Frame("PS"));
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  EXPECT_TRUE(Has(r.Out, "... writing input data ...\n... writing plot file (frame)  ...\n"
                         "... assembling system matrix and load vector ...\n"));
  // Standard input is empty: the menu ends at once and the run completes.
  EXPECT_TRUE(Has(r.Out, std::string("... plot frame analysis results ...\n") + FramKindMenu +
                             "\nWARNING: standard input has ended; the plot menu ends here.\n"));
  EXPECT_TRUE(Has(r.Out, "\n END \n"));

  const std::string doc = r.File("model-UndfGeom.eps");
  // uu = 20 (250 / 10); the box 90 + 200 by 90 + 80, raised by the room
  // kept above the model (40 points); uf = 2 (250 / (8 * 15)); uq = 10
  // (250 / (8 * 2)).
  const std::string prologue =
      "%!PS-Adobe-2.0\n%%BoundingBox: 0 0 290 210\n%%Pages: 2\n% definition operators\n"
      "/bdef {bind def} bind def\n/ldef {load def} bdef\n/xdef {exch def} bdef\n"
      "% Set scale through unit length\n/uu {20 mul} bdef\n/uf {2 mul} bdef\n/uq {10 mul} bdef\n"
      "/ud {0 mul} bdef\n/uv {0 mul} bdef\n% Set translation shift\n/tx {50} bdef\n/ty {90} bdef\n"
      "/txElem {50} bdef\n/tyElem {90} bdef\n/txNode {50} bdef\n/tyNode {90} bdef\n";
  EXPECT_EQ(doc.substr(0, prologue.size()), prologue);
  EXPECT_EQ(doc.substr(prologue.size(), PsLibrary().size()), PsLibrary());
  EXPECT_EQ(doc.substr(doc.size() - 6), "%%EOF\n");

  const std::string p1 = Page(doc, 1), p2 = Page(doc, 2);
  EXPECT_EQ(p1.substr(0, 22), "%%Page: Loading-1 1\n%\n");
  EXPECT_TRUE(Has(p1, "%\n% Bar elements\ntxElem tyElem translate\n%\n% Element trace - list of coordinates\n"
                      "0 uu 0 uu 0 uu 4 uu 1 1.2 drawBarr\n"));
  EXPECT_TRUE(Has(p1, "(b1.1) (s1.1) 90 4 uu 0 uu 0 uu drawBarrNumber\n"
                      "(b1.2) (s1.1) 0 10 uu 0 uu 4 uu drawBarrNumber\n"
                      "(b1.3) (s1.1) -90 4 uu 10 uu 4 uu drawBarrNumber\n"));
  EXPECT_TRUE(Has(p1, "txNode tyNode translate\n(1) 0 uu 0 uu drawNodeNumber\n(2) 0 uu 4 uu drawNodeNumber\n"));
  // Clamped node 1, rotation-only node 2, pinned node 4.
  EXPECT_TRUE(Has(p1, "%\n% Supports\ngsave\n  0.5 setlinewidth\ntxNode tyNode translate\n0 uu 0 uu drawClampedSupport\n"
                      "0 uu 4 uu drawGrippedSupport\n10 uu 0 uu drawFixedSupport\n"
                      "txNode -1 mul tyNode -1 mul translate\ngrestore\n"));
  EXPECT_TRUE(Has(p1, "1.0 0.0 0.0 setrgbcolor  % set color to red\ntxNode tyNode translate\n"
                      "(15) 15 uf 0 uu 4 uu drawXtriangArrow\n"));
  EXPECT_TRUE(Has(p1, "20 15 moveto\n(Loading 1) show\nshowpage\n"));
  // The beam load belongs to loading 2, the nodal force to loading 1.
  EXPECT_FALSE(Has(p1, "drawDstrForc"));
  EXPECT_TRUE(Has(p2, "0.2 1.0 0.2 setrgbcolor  % set color to green\n(2) -2 uq 0 10 uu 0 uu 4 uu drawDstrForc\n"));
  EXPECT_FALSE(Has(p2, "drawXtriangArrow"));
  EXPECT_FALSE(Has(doc, "Essential BC"));  // no prescribed displacements
  EXPECT_EQ(ExpectDocumentsRender(r.Dir), 1);

  // Without nodal forces the force scale is 0, without distributed loads
  // the load scale 2.
  std::string bare = PlotModels::Frame("PS");
  bare.erase(bare.find("::BCNF"), std::string("::BCNF 1 1\n1\n2 1 15\n0\n").size());
  bare.erase(bare.find("::DSTR"), std::string("::DSTR\n1 1 2\n2\n2 L UNIF 2 -2.0\n0\n").size());
  r = RunWithLibrary(bare);
  ASSERT_EQ(r.Status, 0) << r.Out;
  EXPECT_TRUE(Has(r.File("model-UndfGeom.eps"), "/uf {0 mul} bdef\n/uq {2 mul} bdef\n"));
  EXPECT_FALSE(Has(r.File("model-UndfGeom.eps"), "Natural BC"));
}

TEST(PlotFramE2E, MenusWriteOneDocumentPerChoice)
{
  // Frames: moments, the deformed shape, back; trusses: the deformed
  // shape, back; end.
  tRun r = RunWithLibrary(PlotModels::Frame("PS"), "2 4 1 0 1 1 0 0\n");
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  const std::string framMenu =
      "\n\nChoose plot:\n  0. END\n  1. Deformed configuration\n  2. Normal forces\n  3. Shear forces\n"
      "  4. Bending moments\n  Enter number:   (written)\n  Enter number:   (written)\n  Enter number: ";
  const std::string trusMenu =
      "\n\nChoose plot:\n  0. END\n  1. Deformed configuration\n  2. Normal forces\n  3. Stresses\n"
      "  4. Strains\n  Enter number:   (written)\n  Enter number: ";
  EXPECT_TRUE(Has(r.Out, FramKindMenu + framMenu + FramKindMenu + trusMenu + FramKindMenu +
                             "Destroying analysis object [Stat]"))
      << r.Out;
  for (const char* f : {"model-BFram-M.eps", "model-BFram-D.eps", "model-BTrus-D.eps"}) {
    const std::string doc = r.File(f);
    const std::string name = std::string(f).substr(0, std::string(f).size() - 4);
    EXPECT_TRUE(Has(doc, "%%Page: " + name + "-1 1\n% " + name + "\n")) << f;
    EXPECT_TRUE(Has(doc, "%%Page: " + name + "-2 2\n")) << f;
    EXPECT_TRUE(Has(doc, "(" + name + " 2) show\nshowpage\n%%EOF\n")) << f;
  }
  const std::string M = r.File("model-BFram-M.eps");
  // Loading 1 has no distributed load: every moment is linear; in loading
  // 2 the loaded beam's moment is a parabola.
  EXPECT_EQ(Calls(Page(M, 1), "drawBarrLinrDstr").size(), 3u);
  EXPECT_EQ(Calls(Page(M, 2), "drawBarrLinrDstr").size(), 2u);
  EXPECT_EQ(Calls(Page(M, 2), "drawBarrQuadDstr").size(), 1u);
  EXPECT_TRUE(Has(M, "0.3 setlinewidth\n"));
  EXPECT_TRUE(Has(r.File("model-BFram-D.eps"), " gsave\n 0.5 setlinewidth\n 1.0 0.0 0.0 setrgbcolor\n"
                                               "%\n% Deformed configuration\n"));
  EXPECT_EQ(ExpectDocumentsRender(r.Dir), 4);
}

TEST(PlotFramE2E, MenuAnswersOutsideTheTables)
{
  const struct {
    std::string Stdin;
    std::string Err;  // "" for a run that ends normally
  } cases[] = {
      {"5\n", "ERROR: element type not implemented."},
      {"-1\n", "ERROR: element type not implemented."},
      {"2 5\n", "ERROR: plot description not implemented."},  // stress option 0: no entry 5
      {"2 -3\n", "ERROR: plot description not implemented."},
      {"1 5\n", "ERROR: plot description not implemented."},  // trusses have four entries
      {"2 13\n", "ERROR: plot description not implemented."},
      {"abc 2 x 0 0\n", ""},
      {"2 99999999999 0 0\n", ""},
      {"2\n", ""},  // input ends inside the second menu
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Stdin);
    tRun r = RunWithLibrary(PlotModels::Frame("PS"), c.Stdin);
    if (!c.Err.empty()) {
      EXPECT_EQ(r.Status, 1005 % 256);
      EXPECT_EQ(r.Err, c.Err);
      EXPECT_FALSE(Has(r.Out, "Error code"));
      EXPECT_FALSE(r.Has("model-BFram-N.eps"));
      continue;
    }
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_TRUE(Has(r.Out, "\n END \n"));
    if (Has(c.Stdin, "abc")) {
      EXPECT_TRUE(Has(r.Out, "  Enter number: \nWARNING: [abc] is not a whole number; answer with one of the numbers "
                             "shown.\n\nChoose element group type:"));
      EXPECT_TRUE(Has(r.Out, "  Enter number: \nWARNING: [x] is not a whole number; answer with one of the numbers "
                             "shown.\n\n  Enter number: "));
    }
    if (Has(c.Stdin, "999")) {
      EXPECT_TRUE(Has(r.Out, "WARNING: [99999999999] is not a whole number"));
    }
    EXPECT_EQ(Count(r.Out, "WARNING: standard input has ended"), Has(c.Stdin, " 0 0") ? 0 : 1);
  }
}

TEST(PlotFramE2E, StressEntriesByStressOption)
{
  // Option 1: the extreme stresses are entries 5 to 8.
  tRun r = RunWithLibrary(PlotModels::Frame("PS", 1), "2 5 8 0 0\n");
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  EXPECT_TRUE(Has(r.Out, "  4. Bending moments\n\nExtreme Stresses:\n    5. Max. Sigma\n    6. Min. Sigma\n"
                         "    7. Extreme Tau\n    8. Sigma (Extr. Tau)\n\n  Enter number: "));
  EXPECT_TRUE(r.Has("model-BFram-SigMax.eps"));
  EXPECT_TRUE(r.Has("model-BFram-SigTauExt.eps"));
  EXPECT_EQ(ExpectDocumentsRender(r.Dir), 3);

  // Option 3: the fibre stresses are entries 5 to 8; the bottom fibre is
  // drawn negated, with the stored values as labels.
  r = RunWithLibrary(PlotModels::Frame("PS", 3), "2 5 6 7 8 0 0\n");
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  EXPECT_TRUE(Has(r.Out, "  4. Bending moments\n\nStress:\n    5. Sig'\n    6. Sig''\n    7.  Tau_G\n    8.  Sig_G"
                         "\n  Enter number: "));
  for (const char* f : {"model-BFram-Sig_t.eps", "model-BFram-Sig_b.eps", "model-BFram-Tau_G.eps",
                        "model-BFram-Sig_G.eps"})
    EXPECT_TRUE(r.Has(f)) << f;
  for (const auto& [file, sign] : {std::pair{"model-BFram-Sig_t.eps", 1.0}, std::pair{"model-BFram-Sig_b.eps", -1.0}})
    for (const auto& c : Calls(Page(r.File(file), 1), "drawBarrLinrDstr")) {
      ASSERT_EQ(c.size(), 8u);
      EXPECT_EQ(c[3], sign * c[0]) << file;  // ordinate at I against its label
      EXPECT_EQ(c[4], sign * c[1]) << file;
    }
  EXPECT_EQ(ExpectDocumentsRender(r.Dir), 5);
}

TEST(PlotFramE2E, BeamDiagramsAndDeformedShape)
{
  // Deformed shape first (its numbers in the stream's first format), then
  // the moments.
  tRun r = RunWithLibrary(PlotModels::Beam("PS"), "2 1 4 0 0\n");
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  // End rotations qL^3/(24 EI) = 5.76e-5: uv = NiceScale(250 / (8 * 5.76e-5))
  // = 5e5, uu = NiceScale(250 / 6) = 20. The chord stays, so both inner
  // control points stand s theta L / 3 = 25000 * 5.76e-5 * 2 = 2.88 below it.
  const auto D = Calls(Page(r.File("model-BFram-D.eps"), 1), "drawBarrDfrm");
  ASSERT_EQ(D.size(), 1u);
  const std::vector<double> dfrm = {-2.88, -2.88, 0, 6, 0, 0};
  for (std::size_t k = 0; k < dfrm.size(); ++k) EXPECT_NEAR(D[0][k], dfrm[k], 1e-9) << k;

  // Loading 1: a parabola with its extreme at mid-span, qL^2/8 = 18 (drawn
  // on the negative side: sagging, tension below).
  const std::string M = r.File("model-BFram-M.eps");
  const auto Q = Calls(Page(M, 1), "drawBarrQuadDstr");
  ASSERT_EQ(Q.size(), 1u);
  ASSERT_EQ(Q[0].size(), 13u);
  EXPECT_NEAR(Q[0][2], 18.0, 1e-9);   // |Me| label
  EXPECT_NEAR(Q[0][8], 6.0, 1e-9);    // L
  EXPECT_NEAR(Q[0][9], 3.0, 1e-9);    // xe
  EXPECT_NEAR(Q[0][10], -18.0, 1e-9); // Me
  // The control ordinates of the parabola 0 -> -18 -> 0: -qL^2/6 = -24.
  EXPECT_NEAR(Q[0][4], -24.0, 1e-9);
  EXPECT_NEAR(Q[0][5], -24.0, 1e-9);
  EXPECT_TRUE(Has(M, " -18.0 uv "));  // precision 3 and show-point on the stream
  // Loading 2 (a moment of 10 at node 2): linear from 0 to the moment.
  EXPECT_TRUE(Calls(Page(M, 2), "drawBarrQuadDstr").empty());
  const auto L = Calls(Page(M, 2), "drawBarrLinrDstr");
  ASSERT_EQ(L.size(), 1u);
  EXPECT_NEAR(L[0][1], 10.0, 1e-9);  // |M| at J
  EXPECT_NEAR(L[0][4], -10.0, 1e-9);
  EXPECT_EQ(ExpectDocumentsRender(r.Dir), 3);
}

TEST(PlotFramE2E, KindChoiceDrawsGroupsOfThatKind)
{
  // The tapered portal of the examples with a prismatic brace (group 3).
  std::string dat = ReadFile(std::string(VOREL_SOURCE_DIR) + "/examples/taperedportal.dat");
  const auto edit = [&](const std::string& from, const std::string& to) {
    const auto p = dat.find(from);
    ASSERT_NE(p, std::string::npos) << from;
    dat.replace(p, from.size(), to);
  };
  edit(":PLOT\nNone", ":PLOT\nPS");
  edit(":SECT\n2 0", ":SECT\n3 0");
  edit(":BARR\n2 BarrMatrAnls", ":BARR\n3 BarrMatrAnls");
  dat.replace(dat.find("\n:BARR"), 0, "\n3 1 Rect 0 0\n4 1 0 0.1 0.1\n0");
  dat.replace(dat.find("\n:END"), 0, "\n3 BarrFram 3 0 0\n::CONN\n5 1 4 4 0\n0\n::END");
  for (const auto& [answer, nPerPage] : {std::pair{"3 2 0 0\n", 4u}, std::pair{"2 2 0 0\n", 1u}}) {
    tRun r = RunWithLibrary(dat, answer);
    ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
    const std::string N = r.File("model-BFram-N.eps");  // both kinds write -BFram
    EXPECT_EQ(Calls(Page(N, 1), "drawBarrUnifDstr").size() + Calls(Page(N, 1), "drawBarrLinrDstr").size(), nPerPage)
        << answer;
    EXPECT_EQ(ExpectDocumentsRender(r.Dir), 2);
  }
}

TEST(PlotFramE2E, SpaceFrames)
{
  const std::string dat = PlotModels::SpaceFrame("PS");
  tRun r = RunWithLibrary(dat, "1 1 0 2\n");
  EXPECT_EQ(r.Status, 1005 % 256) << r.Out;
  EXPECT_EQ(r.Err, "ERROR: 3D plot not implemented.");
  const std::string doc = r.File("model-UndfGeom.eps");
  EXPECT_TRUE(Has(doc, "0 uu 0 uu drawClampedSupport\n0 uu 0 uu 0 1 drawLinrSupport\n0 uu 0 uu 0 0 drawAnglSupport\n"
                       "4 uu 0 uu drawFixedSupport\n"));
  EXPECT_TRUE(Has(doc, "(b1.1) (s1.1) 0 0 uu 0 uu 0 uu drawBarrNumber\n"));  // zero length on the page: angle 0
  EXPECT_TRUE(r.Has("model-BTrus-D.eps"));  // every group, drawn straight
  EXPECT_EQ(ExpectDocumentsRender(r.Dir), 2);

  // A lone column seen from above has no extent on the page: drawn at one
  // point per length unit.
  std::string column = dat;
  column.replace(column.find("::COOR"), column.find("::RSTR") - column.find("::COOR"),
                 "::COOR 1\n1 0 0 0\n2 0 0 3\n3 0 0 6\n4 0 0 9\n");
  r = RunWithLibrary(column);
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  EXPECT_TRUE(Has(r.File("model-UndfGeom.eps"), "/uu {1 mul} bdef\n"));
  EXPECT_EQ(ExpectDocumentsRender(r.Dir), 1);
}
