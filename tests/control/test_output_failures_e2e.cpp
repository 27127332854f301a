// Output files that cannot be created, written or closed: the run never ends
// with status 0 while <name>.iin, .lis or .out is missing, cut short or left
// from an earlier model. Each failure names the file and the system's reason
// on standard error and ends the run with code 6000 (112 to the shell).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "support/Models.h"
#include "support/RunVorel.h"

namespace fs = std::filesystem;

namespace {

// A stale file that this process cannot overwrite: immutable for root
// (which ignores permission bits), read-only for anyone else. False when
// the file system does not allow it.
bool MakeUnwritable(const fs::path& p)
{
  if (::geteuid() != 0) {
    fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    return true;
  }
  return std::system(("chattr +i '" + p.string() + "' 2>/dev/null").c_str()) == 0;
}

void MakeWritable(const fs::path& p)
{
  if (::geteuid() == 0) std::system(("chattr -i '" + p.string() + "' 2>/dev/null").c_str());
  fs::permissions(p, fs::perms::owner_all);
}

// The portal frame with the force of 10 at node 2 changed to 25: what an
// earlier run left on disk is the model before this edit.
std::string EditedFrame()
{
  std::string dat = Models::PlaneFrame;
  dat.replace(dat.find("2 1 10.0"), 8, "2 1 25.0");
  return dat;
}

}  // namespace

TEST(OutputFailures, EveryOutputFailureIsReportedAndEndsWithCode6000)
{
  struct tCase {
    const char* Name;
    const char* File;  // the output file the case spoils
    enum { Directory, FullDisk, Stale } How;
    std::string Err;   // the start of the message on standard error
  };
  const tCase cases[] = {
      {"converted input is a directory", "model.iin", tCase::Directory,
       "Error: Could not create converted input file. [model.iin: Is a directory]\n"},
      {"converted input on a full disk", "model.iin", tCase::FullDisk,
       "ERROR: could not write model.iin: No space left on device.\n"},
      {"stale converted input", "model.iin", tCase::Stale, "Error: Could not create converted input file. [model.iin: "},
      {"list file is a directory", "model.lis", tCase::Directory,
       "Error: Could not create list file. [model.lis: Is a directory]\n"},
      {"list file on a full disk", "model.lis", tCase::FullDisk,
       "ERROR: could not write model.lis: No space left on device.\n"},
      {"stale list file", "model.lis", tCase::Stale, "Error: Could not create list file. [model.lis: "},
      {"results file is a directory", "model.out", tCase::Directory,
       "Error: Could not create results file. [model.out: Is a directory]\n"},
      {"results file on a full disk", "model.out", tCase::FullDisk,
       "ERROR: could not write model.out: No space left on device.\n"},
      {"stale results file", "model.out", tCase::Stale, "Error: Could not create results file. [model.out: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The earlier run: the unedited model, analysed completely.
    tRunInput s;
    s.Dat = Models::PlaneFrame;
    tRun first = RunVorel(s);
    ASSERT_EQ(first.Status, 0) << first.Out;
    const fs::path spoilt = first.Dir / c.File;
    const std::string before = ReadFile(spoilt);
    bool fStale = false;
    s.Prepare = [&](const fs::path& d) {
      // The second run happens in a directory of its own, holding the
      // first run's files.
      for (const auto& f : {"model.iin", "model.lis", "model.out"}) fs::copy_file(first.Dir / f, d / f);
      const fs::path p = d / c.File;
      if (c.How == tCase::Directory) {
        fs::remove(p);
        fs::create_directories(p / "sub");
      } else if (c.How == tCase::FullDisk) {
        fs::remove(p);
        fs::create_symlink("/dev/full", p);
      } else {
        fStale = MakeUnwritable(p);
      }
    };
    s.Dat = EditedFrame();
    tRun r = RunVorel(s);
    if (c.How == tCase::Stale) MakeWritable(r.Dir / c.File);
    if (c.How == tCase::Stale && !fStale) {
      std::cout << "skipped: the file system cannot make a file unwritable\n";
      continue;
    }
    EXPECT_EQ(r.Status, 112) << r.Out;
    EXPECT_EQ(r.Err.compare(0, c.Err.size(), c.Err), 0) << r.Err;
    EXPECT_EQ(r.Out.find(" END \n"), std::string::npos) << r.Out;
    if (c.How == tCase::Stale) {
      EXPECT_EQ(r.File(c.File), before);
    }
  }
}

// The first write that fails stops the run: a model of twenty million
// loadings, in a process that may write files of 1 MB only, ends with the
// message within a second of processor time (formatting the rest of its
// results, which no longer reach the file, would take several).
TEST(OutputFailures, TheFirstFailedWriteStopsTheRun)
{
  tRunInput s;
  s.Dat = Models::Parm("LinrStat Fram_2D_ 64 0 0 20000000") + ":NODE\n0\n::END\n:MATE\n0\n:END\n";
  s.Shell = "ulimit -f 1024 && ulimit -t 1 && trap '' XFSZ";
  tRun r = RunVorel(s);
  EXPECT_EQ(r.Status, 112) << r.Out << r.Err;
  EXPECT_EQ(r.Err, "ERROR: could not write model.out: File too large.\n");
  EXPECT_LE(fs::file_size(r.Dir / "model.out"), 1024u * 1024u);
}

// A file-size limit in the shell that starts the program (ulimit -f), with
// nothing else changed: the write past the limit fails and is reported like
// a full disk, instead of the system killing the program (status 153, no
// word, a cut list file).
TEST(OutputFailures, AFileSizeLimitIsReportedAsAFailedWrite)
{
  tRunInput s;
  s.Dat = Models::Parm("LinrStat Fram_2D_ 64 0 0 200000") + ":NODE\n0\n::END\n:MATE\n0\n:END\n";
  s.Shell = "ulimit -f 64";
  tRun r = RunVorel(s);
  EXPECT_EQ(r.Status, 112) << r.Out << r.Err;
  EXPECT_EQ(r.Err, "ERROR: could not write model.out: File too large.\n");
}
