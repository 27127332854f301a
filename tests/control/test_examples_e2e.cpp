// The bundled example models and the model of the README run to their end,
// and none of them writes a decimal point on a line that starts with a colon
// (where a "." ends the useful text).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunVorel.h"

namespace {

namespace fs = std::filesystem;

// Lines that start with a colon and hold a "." before any comment.
std::vector<std::string> ColonLinesWithPoint(const std::string& text)
{
  std::vector<std::string> bad;
  std::istringstream s(text);
  std::string line;
  while (std::getline(s, line)) {
    const std::string kept = line.substr(0, line.find('%'));
    if (!kept.empty() && kept[0] == ':' && kept.find('.') != std::string::npos) bad.push_back(line);
  }
  return bad;
}

void CheckModel(const std::string& what, const std::string& dat)
{
  SCOPED_TRACE(what);
  EXPECT_EQ(ColonLinesWithPoint(dat), std::vector<std::string>());
  tRun r = RunVorel(dat);
  EXPECT_EQ(r.Status, 0) << r.Out;
  EXPECT_EQ(r.Out.find("ERROR"), std::string::npos) << r.Out;
  EXPECT_NE(r.File("model.out").find("NODAL RESULTS"), std::string::npos);
}

}  // namespace

TEST(ExamplesE2E, BundledExamplesRun)
{
  int n = 0;
  for (const auto& e : fs::directory_iterator(fs::path(VOREL_SOURCE_DIR) / "examples"))
    if (e.path().extension() == ".dat") {
      CheckModel(e.path().filename().string(), ReadFile(e.path()));
      ++n;
    }
  EXPECT_GE(n, 3);
}

TEST(ExamplesE2E, ReadmeModelRuns)
{
  const std::string readme = ReadFile(fs::path(VOREL_SOURCE_DIR) / "README.md");
  const std::string mark = "A minimal plane frame:\n\n```\n";
  const auto p = readme.find(mark);
  ASSERT_NE(p, std::string::npos);
  const auto e = readme.find("```", p + mark.size());
  ASSERT_NE(e, std::string::npos);
  CheckModel("README", readme.substr(p + mark.size(), e - p - mark.size()));
}
