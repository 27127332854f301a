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

// The annotated example of the manual: its model runs, and every table
// excerpt quoted after it appears in the listing or the results file (the
// numbers there are checked by hand in the manual's text).
TEST(ExamplesE2E, ManualExampleShowsWhatTheManualQuotes)
{
  const std::string manual = ReadFile(fs::path(VOREL_SOURCE_DIR) / "docs" / "manual.md");
  const auto from = manual.find("### An annotated example");
  ASSERT_NE(from, std::string::npos);
  const auto to = manual.find("\n## ", from);
  std::vector<std::string> blocks;
  for (auto p = manual.find("```\n", from); p < to; p = manual.find("```\n", p)) {
    const auto e = manual.find("```", p + 4);
    blocks.push_back(manual.substr(p + 4, e - p - 4));
    p = e + 4;
  }
  ASSERT_GE(blocks.size(), 5u);
  tRun r = RunVorel(blocks[0]);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string files = r.File("model.lis") + r.File("model.out");
  for (std::size_t b = 1; b < blocks.size(); ++b) {
    std::istringstream s(blocks[b]);
    std::string line, part;
    // Runs of lines between "..." must appear as they stand.
    auto check = [&] {
      if (!part.empty()) {
        EXPECT_NE(files.find(part), std::string::npos) << part;
      }
      part.clear();
    };
    while (std::getline(s, line)) {
      if (line == "...") {
        check();
        continue;
      }
      part += line + "\n";
    }
    check();
  }
}
