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

fs::path FreshDir()
{
  static std::atomic<int> counter{0};
  fs::path base = fs::temp_directory_path() / "vorel-tests";
  fs::create_directories(base);
  fs::path dir = base / (std::to_string(::getpid()) + "-" + std::to_string(counter++));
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

tRun RunVorel(const tRunSpec& spec)
{
  tRun r;
  r.Dir = FreshDir();
  if (!spec.NoDat) WriteFile(r.Dir / (spec.Name + ".dat"), spec.Dat);
  for (const auto& [name, text] : spec.Files) WriteFile(r.Dir / name, text);
  std::string in = spec.Stdin;
  if (!spec.WithArg) in = spec.Name + "\n" + in;
  WriteFile(r.Dir / "stdin.txt", in);

  std::string cmd = "cd '" + r.Dir.string() + "' && '" + VOREL_EXE + "'";
  if (spec.WithArg) cmd += " '" + spec.Name + "'";
  cmd += " < stdin.txt > stdout.txt 2> stderr.txt";
  const int rc = std::system(cmd.c_str());
  r.Status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.Out = ReadFile(r.Dir / "stdout.txt");
  r.Err = ReadFile(r.Dir / "stderr.txt");
  return r;
}

tRun RunVorel(const std::string& dat, const std::string& stdinText)
{
  tRunSpec s;
  s.Dat = dat;
  s.Stdin = stdinText;
  return RunVorel(s);
}
