// Fuzzing target: runs the whole program (preprocessing, both passes,
// solution, listing and results) on one input file, as `vorel model` would
// in a fresh directory of its own.
//
// Built by tools/fuzz with AFL++ instrumentation and the address and
// undefined-behaviour sanitizers; AFL++ starts it in fork-server mode with
// the input file as its one argument. Each run copies the input to
// model.dat in the directory VOREL_FUZZ_DIR/run-<pid> (VOREL_FUZZ_DIR
// defaults to the system's temporary directory), runs there and removes
// the directory when the process ends, also through the error exit; the
// directories of runs that were killed (hangs, crashes) are removed by the
// next run. Nothing is written anywhere else; standard input is empty, so
// the error exit's wait ends at once.
//
// The run directory also gets the PostScript procedure library of the
// sources, so that plots are fuzzed too. An input may carry answers to the
// plot menus: the text after a line "%% answers" is the program's standard
// input and not part of model.dat; without it standard input is empty.
// VOREL_FUZZ_OPTS adds command-line options before the name (for instance
// "--solver=sparse").
//
// Files may grow to 64 MB (RLIMIT_FSIZE, with SIGXFSZ ignored): a model
// whose output would be larger meets a write that fails, as on a full disk,
// which the program must report.
//
// The program's own entry point is compiled into this target under another
// name, so that the target follows whatever the entry point does.
#define main VorelMain
#include "control/main.cpp"
#undef main

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::filesystem::path RunDir;

void RemoveRunDir()
{
  std::error_code ec;
  if (!RunDir.empty()) std::filesystem::remove_all(RunDir, ec);
}

// Removes the run directories whose process no longer exists.
void RemoveDeadRunDirs(const std::filesystem::path& baseDir)
{
  std::error_code ec;
  for (const auto& d : std::filesystem::directory_iterator(baseDir, ec)) {
    const std::string name = d.path().filename().string();
    if (name.rfind("run-", 0) != 0) continue;
    const long pid = std::strtol(name.c_str() + 4, nullptr, 10);
    if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0) std::filesystem::remove_all(d.path(), ec);
  }
}

// Splits an input at its first line `mark` ("%% answers\n"): the text
// before it stays in text, the text after it is returned.
std::string SplitAt(std::string& text, const std::string& mark)
{
  std::size_t at = text.compare(0, mark.size(), mark) == 0 ? 0 : text.find("\n" + mark);
  if (at == std::string::npos) return "";
  if (at > 0) ++at;  // the model keeps its last line end
  std::string rest = text.substr(at + mark.size());
  text.erase(at);
  return rest;
}

}  // namespace

int main(int argc, char** argv)
{
  namespace fs = std::filesystem;
  if (argc != 2) {
    std::cerr << "usage: vorel_fuzz <input file>\n";
    return 2;
  }
  std::string text;
  {
    std::ifstream f(argv[1], std::ios::binary);
    if (!f) {
      std::cerr << "vorel_fuzz: cannot read " << argv[1] << "\n";
      return 2;
    }
    std::ostringstream s;
    s << f.rdbuf();
    text = s.str();
  }

  const char* base = std::getenv("VOREL_FUZZ_DIR");
  const fs::path baseDir = base && *base ? fs::path(base) : fs::temp_directory_path();
  RunDir = baseDir / ("run-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::create_directories(baseDir, ec);
  RemoveDeadRunDirs(baseDir);
  fs::remove_all(RunDir, ec);
  fs::create_directories(RunDir);
  fs::current_path(RunDir);
  std::atexit(RemoveRunDir);
  // The answers to the menus come last; before them, after a line
  // "%% results.dat", may stand the displacements of debug option 44.
  const std::string answers = SplitAt(text, "%% answers\n");
  const std::string results = SplitAt(text, "%% results.dat\n");
  {
    std::ofstream f("model.dat", std::ios::binary);
    f << text;
    std::ofstream a("answers", std::ios::binary);
    a << answers;
    if (!results.empty()) std::ofstream("results.dat", std::ios::binary) << results;
  }
  // The PostScript procedure library, which plots need beside the model.
  fs::copy_file(fs::path(VOREL_SOURCE_DIR) / "resources" / "VorelBsic.eps", "VorelBsic.eps", ec);
  if (!std::freopen("answers", "r", stdin)) return 2;
  const rlimit fsize{64u << 20, 64u << 20};
  ::setrlimit(RLIMIT_FSIZE, &fsize);
  ::signal(SIGXFSZ, SIG_IGN);

  // Options of the command line (VOREL_FUZZ_OPTS, e.g. "--solver=sparse")
  // come before the name.
  std::vector<std::string> words{"vorel"};
  if (const char* opts = std::getenv("VOREL_FUZZ_OPTS")) {
    std::istringstream is(opts);
    for (std::string w; is >> w;) words.push_back(w);
  }
  words.push_back("model");
  std::vector<char*> args;
  for (auto& w : words) args.push_back(w.data());
  args.push_back(nullptr);
  return VorelMain(static_cast<int>(words.size()), args.data());
}
