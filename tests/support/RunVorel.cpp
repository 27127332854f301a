/*
 * Gives each run its own directory under the system's temporary directory, fills it with the input
 * files, and starts the program there through one shell command. Output and exit status are
 * collected once the command has finished. A static object removes this process's directories at
 * exit, so results can be read from disk until then.
 */
#include "support/RunVorel.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& p, const std::string& text)
{
  std::ofstream f(p, std::ios::binary);
  f << text;
}

fs::path BaseDir() { return fs::temp_directory_path() / "vorel-tests"; }

// Removes this process's run directories when the test process ends; set
// VOREL_KEEP_TEST_DIRS to keep them for a look.
struct tCleanUp {
  ~tCleanUp()
  {
    if (std::getenv("VOREL_KEEP_TEST_DIRS")) return;
    std::error_code ec;
    // The dash keeps process 12 from deleting the directories of process 123.
    const std::string prefix = std::to_string(::getpid()) + "-";
    for (const auto& d : fs::directory_iterator(BaseDir(), ec))
      if (d.path().filename().string().rfind(prefix, 0) == 0) fs::remove_all(d.path(), ec);
  }
} CleanUp;

fs::path FreshDir()
{
  static std::atomic<int> counter{0};
  fs::path base = BaseDir();
  fs::create_directories(base);
  fs::path dir = base / (std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A directory left by an earlier process with the same id would otherwise leak old files into
  // this run.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace

std::string ReadFile(const fs::path& p)
{
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool tRun::Has(const std::string& name) const { return fs::exists(Dir / name); }

std::string tRun::File(const std::string& name) const { return ReadFile(Dir / name); }

tRun RunVorel(const tRunInput& inp)
{
  tRun r;
  r.Dir = FreshDir();
  if (!inp.NoDat) WriteFile(r.Dir / (inp.Name + ".dat"), inp.Dat);
  for (const auto& [name, text] : inp.Files) WriteFile(r.Dir / name, text);
  // Prepare comes after the files are written, so it can see or replace them.
  if (inp.Prepare) inp.Prepare(r.Dir);
  std::string in = inp.Stdin;
  // Without the argument the program asks for the name, so it must be the first input line.
  if (!inp.WithArg) in = inp.Name + "\n" + in;
  WriteFile(r.Dir / "stdin.txt", in);

  // Shell runs in the same shell as the program, so limits it sets carry over; if it fails, the
  // program is not started.
  std::string cmd = "cd '" + r.Dir.string() + "' && " + (inp.Shell.empty() ? "" : inp.Shell + " && ");
  for (const std::string& a : inp.Launcher) cmd += "'" + a + "' ";
  cmd += "'" + (inp.Exe.empty() ? std::string(VOREL_EXE) : inp.Exe) + "'";
  for (const std::string& a : inp.ArgsBefore) cmd += " '" + a + "'";
  if (inp.WithArg) cmd += " '" + inp.Name + "'";
  for (const std::string& a : inp.ArgsAfter) cmd += " '" + a + "'";
  cmd += " < stdin.txt > stdout.txt 2> stderr.txt";
  const int rc = std::system(cmd.c_str());
  // std::system returns a wait status, not an exit code; -1 means the shell did not exit normally.
  r.Status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.Out = ReadFile(r.Dir / "stdout.txt");
  r.Err = ReadFile(r.Dir / "stderr.txt");
  return r;
}

tRun RunVorel(const std::string& dat, const std::string& stdinText)
{
  tRunInput s;
  s.Dat = dat;
  s.Stdin = stdinText;
  return RunVorel(s);
}
