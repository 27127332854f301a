#include "control/Preprocess.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "base/ErrorExit.h"
#include "base/OutFile.h"
#include "base/Reader.h"

namespace {

// The ":%4s" scan of a line: white space after the colon is skipped, then up
// to four non-blank characters are taken. False when nothing is found.
bool ScanBlockName(const std::string& text, std::string& name)
{
  std::size_t p = 1;
  while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
  std::size_t e = p;
  while (e < text.size() && e - p < 4 && !std::isspace(static_cast<unsigned char>(text[e]))) ++e;
  if (e == p) return false;
  name = text.substr(p, e - p);
  return true;
}

enum class eLine { Full, End, TooLong };

// One line up to its line end (consumed) or the end of the file. Reading
// stops once the line passes nMaxmLineChars, so that a file without line
// ends is never read whole into one line.
eLine ReadLine(std::istream& is, std::string& line)
{
  line.clear();
  char c = 0;
  while (is.get(c)) {
    if (c == '\n') return eLine::Full;
    if (line.size() == cReader::nMaxmLineChars) return eLine::TooLong;
    line.push_back(c);
  }
  return eLine::End;
}

[[noreturn]] void CannotRead(const std::string& datName, const std::string& reason)
{
  std::cerr << "File " << datName << " " << reason << ".";
  ExitDirect(ExitCode::FileNotFound);
}

// Only a regular file (or a link to one) is read: a directory, a device
// or a pipe is refused before anything is read from it.
void OpenInput(const std::string& datName, std::ifstream& inp)
{
  std::error_code ec;
  const auto st = std::filesystem::status(datName, ec);
  if (!std::filesystem::exists(st)) {
    std::cerr << "File " << datName << " was not found.";
    ExitDirect(ExitCode::FileNotFound);
  }
  if (!std::filesystem::is_regular_file(st)) CannotRead(datName, "is not a regular file");
  errno = 0;
  inp.open(datName);
  if (!inp) CannotRead(datName, std::string("cannot be read: ") + (errno != 0 ? std::strerror(errno) : "unknown reason"));
}

}  // namespace

void PreprocessInput(const std::string& datName, const std::string& iinName, std::ifstream& inp,
                     std::ofstream& out)
{
  OpenInput(datName, inp);
  OpenOutFile(out, iinName, "Error: Could not create converted input file.");

  std::string line, name;
  for (long nLine = 1;; ++nLine) {
    const eLine got = ReadLine(inp, line);
    if (inp.bad()) CannotRead(datName, std::string("cannot be read: ") + std::strerror(errno));
    const bool atEnd = got == eLine::End;
    if (got == eLine::TooLong) {
      std::cout << "\nERROR: line " << nLine << " of " << datName
                << " is longer than 255 characters." << std::endl;
      out.close();
      inp.close();
      ErrorExit(ExitCode::InputData);
    }
    if (line.empty() || line[0] != '%') {
      std::string kept = line.substr(0, line.find('%'));
      if (!kept.empty() && kept[0] == ':') {
        kept = kept.substr(0, kept.find('.'));
        ScanBlockName(kept, name);
      }
      out << kept << '\n';
    }
    if (atEnd || name.compare(0, 3, "END") == 0) break;
  }
  CloseOutFile(out, iinName);
  inp.close();
  inp.clear();
  out.clear();
}
