// The saved findings of the fuzzer (tests/fuzz/fixtures/*.dat, written by
// tools/fuzz and kept for good) and inputs of the same kind: each is run and
// must end with an error status of the program's families and a message,
// without a crash, a hang or a sanitizer report.
//
// A fixture states its sound outcome on comment lines, which the program
// ignores:
//   % expect status: 136
//   % expect output: ERROR: in ':NODE', ...
// The status is the one the shell sees (the code modulo 256); every output
// line must appear in standard output or standard error. The text after a
// line "%% answers" is standard input (answers to the plot menus), not part
// of the model; such a run also gets the PostScript procedure library. The
// text after a line "%% results.dat" (before the answers) is the file
// results.dat of the run (debug option 44). Without expect
// lines (a fresh finding), any status of the error-exit families and any
// "ERROR"/"Error" message is accepted.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunVorel.h"

namespace fs = std::filesystem;

namespace {

struct tFixture {
  fs::path Path;
  std::string Dat;
  std::string Answers;  // standard input, after a line "%% answers"
  bool fAnswers = false;
  std::string Results;  // results.dat, after a line "%% results.dat" (before the answers)
  int Status = -1;                    // -1: any status of the families
  std::vector<std::string> Messages;  // expected parts of the output
};

// Cuts text at its first line `mark`: the rest goes to `rest`.
bool SplitAt(std::string& text, const std::string& mark, std::string& rest)
{
  std::size_t at = text.compare(0, mark.size(), mark) == 0 ? 0 : text.find("\n" + mark);
  if (at == std::string::npos) return false;
  if (at > 0) ++at;
  rest = text.substr(at + mark.size());
  text.erase(at);
  return true;
}

std::vector<tFixture> Fixtures()
{
  std::vector<tFixture> list;
  const fs::path dir = fs::path(VOREL_SOURCE_DIR) / "tests" / "fuzz" / "fixtures";
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".dat") {
      tFixture f;
      f.Path = e.path();
      f.Dat = ReadFile(e.path());
      f.fAnswers = SplitAt(f.Dat, "%% answers\n", f.Answers);
      SplitAt(f.Dat, "%% results.dat\n", f.Results);
      std::istringstream lines(f.Dat);
      const std::string st = "% expect status: ", out = "% expect output: ";
      for (std::string l; std::getline(lines, l);) {
        if (l.rfind(st, 0) == 0) f.Status = std::stoi(l.substr(st.size()));
        if (l.rfind(out, 0) == 0) f.Messages.push_back(l.substr(out.size()));
      }
      list.push_back(f);
    }
  std::sort(list.begin(), list.end(), [](const tFixture& a, const tFixture& b) { return a.Path < b.Path; });
  return list;
}

// 50, 1000 to 1005, 5000, 5001, 5010 and 6000, as the shell sees them.
const std::set<int> ErrorStatuses = {50, 1000 % 256, 1001 % 256, 1002 % 256, 1003 % 256, 1004 % 256, 1005 % 256,
                                     5000 % 256, 5001 % 256, 5010 % 256, 6000 % 256};

}  // namespace

TEST(FuzzFixtures, EveryFixtureEndsWithAnErrorAndAMessage)
{
  const std::vector<tFixture> list = Fixtures();
  ASSERT_FALSE(list.empty());
  for (const auto& f : list) {
    SCOPED_TRACE(f.Path.filename().string());
    tRunInput s;
    s.Dat = f.Dat;
    if (f.fAnswers) {
      s.Stdin = f.Answers;
      s.Files["VorelBsic.eps"] = ReadFile(fs::path(VOREL_SOURCE_DIR) / "resources" / "VorelBsic.eps");
    }
    if (!f.Results.empty()) s.Files["results.dat"] = f.Results;
    s.Shell = "ulimit -t 60";  // a hang ends by a signal and fails below
    tRun r = RunVorel(s);
    const std::string all = r.Out + r.Err;
    EXPECT_NE(r.Status, -1) << "ended by a signal\n" << r.Err;
    EXPECT_EQ(r.Err.find("Sanitizer"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Err.find("runtime error"), std::string::npos) << r.Err;
    if (f.Status >= 0) {
      EXPECT_EQ(r.Status, f.Status) << all;
    } else {
      EXPECT_TRUE(ErrorStatuses.count(r.Status)) << r.Status << "\n" << all;
      EXPECT_TRUE(all.find("ERROR") != std::string::npos || all.find("Error") != std::string::npos) << all;
    }
    for (const auto& m : f.Messages) EXPECT_NE(all.find(m), std::string::npos) << m << "\n---\n" << all;
  }
}
