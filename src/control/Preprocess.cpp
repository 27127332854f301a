#include "control/Preprocess.h"

#include <cctype>
#include <iostream>

#include "base/ErrorExit.h"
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

}  // namespace

void PreprocessInput(const std::string& datName, const std::string& iinName, std::ifstream& inp,
                     std::ofstream& out)
{
  inp.open(datName);
  if (!inp) {
    std::cerr << "File " << datName << " was not found.";
    ExitDirect(ExitCode::FileNotFound);
  }
  out.open(iinName);

  std::string line, name;
  for (long nLine = 1;; ++nLine) {
    std::getline(inp, line);
    const bool atEnd = inp.eof() || inp.fail();
    if (line.size() > cReader::nMaxmLineChars) {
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
  out.close();
  inp.close();
  inp.clear();
  out.clear();
}
