// The drawings of every bundled example: run with the plot type PS and the
// answers of its menus (examples/<name>.menu), every page renders with
// Ghostscript without error, inside its box, and no upright label (values,
// node and element numbers) is printed over another.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/PsRender.h"
#include "support/RunVorel.h"

namespace {

namespace fs = std::filesystem;

// The model with the keyword of :PLOT (the line after it) replaced.
std::string WithPlot(const std::string& dat, const std::string& plot)
{
  const auto p = dat.find(":PLOT");
  if (p == std::string::npos) return dat;
  const auto b = dat.find('\n', p) + 1;
  const auto e = dat.find('\n', b);
  return dat.substr(0, b) + plot + dat.substr(e);
}

}  // namespace

TEST(PlotExamplesE2E, EveryPageRendersWithoutOverprint)
{
  const fs::path ex = fs::path(VOREL_SOURCE_DIR) / "examples";
  int nDocs = 0;
  std::size_t nLabels = 0;
  for (const auto& e : fs::directory_iterator(ex)) {
    if (e.path().extension() != ".dat") continue;
    const std::string name = e.path().stem().string();
    SCOPED_TRACE(name);
    fs::path menu = e.path();
    menu.replace_extension(".menu");
    tRun r = RunWithLibrary(WithPlot(ReadFile(e.path()), "PS"), fs::exists(menu) ? ReadFile(menu) : "");
    ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
    nDocs += ExpectDocumentsRender(r.Dir);
    for (const auto& d : fs::directory_iterator(r.Dir)) {
      if (d.path().extension() != ".eps" || d.path().filename() == "VorelBsic.eps") continue;
      SCOPED_TRACE(d.path().filename().string());
      const tPsLabels m = PsLabels(d.path());
      EXPECT_TRUE(m.Ok) << m.Log;
      EXPECT_EQ(Overprints(m.Drawn), std::vector<std::string>());
      nLabels += m.Drawn.size();
    }
  }
  // Every example with a menu draws its results; the others their model.
  EXPECT_GE(nDocs, 40);
  EXPECT_GE(nLabels, 1000u);
}
