#include "control/Preprocess.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "base/ErrorExit.h"
#include "base/InFile.h"
#include "base/InputLines.h"
#include "base/OutFile.h"
#include "base/Progress.h"
#include "base/Reader.h"
#include "control/RunLock.h"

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

// Standard error hints after "File <name>.dat was not found.": a name given
// with its extension, and (on a terminal) the directory searched.
void NotFoundHints(const std::string& datName)
{
  const std::string ext = ".dat";
  const std::string name = datName.substr(0, datName.size() - ext.size());
  if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
    std::cerr << "\nhint: the name goes without its extension: vorel " << name.substr(0, name.size() - ext.size())
              << '\n';
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::current_path(ec);
  if (!ec && isatty(STDERR_FILENO) == 1) std::cerr << "\nhint: looked for " << datName << " in " << dir.string() << '\n';
}

// A '.' that ends the text of a line beginning with ':' and cuts a number
// there ("::COOR 2.5" read as "::COOR 2") is worth a warning; a '.' after a
// name (":PARM. remark") or before zeros ("::COOR 1.0") changes nothing.
void WarnCutNumber(long nLine, const std::string& kept)
{
  const std::size_t p = kept.find('.');
  if (p == std::string::npos || p == 0 || !std::isdigit(static_cast<unsigned char>(kept[p - 1]))) return;
  if (kept.find_first_of("123456789", p) == std::string::npos) return;
  std::size_t e = kept.find_last_not_of(" \t\r");
  InputLines.NoteDat(nLine, "warning: a '.' ends the text of a line that begins with ':', so \"" +
                                kept.substr(0, e + 1) + "\" is read as \"" + kept.substr(0, p) + "\"");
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
  std::string reason;
  switch (OpenRegularFile(inp, datName, reason)) {
    case tInFile::Opened: return;
    case tInFile::Missing:
      std::cerr << "File " << datName << " was not found.";
      NotFoundHints(datName);
      ExitDirect(ExitCode::FileNotFound);
    case tInFile::NotRegular: CannotRead(datName, "is not a regular file");
    case tInFile::Unreadable: CannotRead(datName, "cannot be read: " + reason);
  }
}

}  // namespace

void PreprocessInput(const std::string& datName, const std::string& iinName, std::ifstream& inp,
                     std::ofstream& out)
{
  OpenInput(datName, inp);
  LockRunFiles(iinName);
  OpenOutFile(out, iinName, "Error: Could not create converted input file.");
  InputLines.Start(datName);
  cProgress& prog = cProgress::Term();
  std::error_code ec;
  const auto nBytes = static_cast<int64_t>(std::filesystem::file_size(datName, ec));
  int64_t nBytesRead = 0;
  prog.Begin("copying " + datName);

  std::string line, name;
  for (long nLine = 1;; ++nLine) {
    const eLine got = ReadLine(inp, line);
    if (inp.bad()) CannotRead(datName, std::string("cannot be read: ") + std::strerror(errno));
    const bool atEnd = got == eLine::End;
    nBytesRead += static_cast<int64_t>(line.size()) + 1;
    if ((nLine & 1023) == 0) prog.Update(nBytesRead, ec ? 0 : nBytes);
    if (got == eLine::TooLong) {
      std::cout << "\nERROR: line " << nLine << " of " << datName
                << " is longer than 255 characters." << std::endl;
      prog.End();
      InputLines.NoteDat(nLine, "the line is longer than 255 characters");
      out.close();
      inp.close();
      ErrorExit(ExitCode::InputData);
    }
    if (line.empty() || line[0] != '%') {
      std::string kept = line.substr(0, line.find('%'));
      if (!kept.empty() && kept[0] == ':') {
        WarnCutNumber(nLine, kept);
        kept = kept.substr(0, kept.find('.'));
        ScanBlockName(kept, name);
      }
      out << kept << '\n';
      InputLines.Keep(nLine);
    }
    if (atEnd || name.compare(0, 3, "END") == 0) break;
  }
  prog.End();
  CloseOutFile(out, iinName);
  inp.close();
  inp.clear();
  out.clear();
}
