#include "base/OutFile.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "base/ErrorExit.h"

namespace {

std::string Reason(int e) { return e != 0 ? std::strerror(e) : "input/output error"; }

std::string OpenName;  // the output file open now, "" between files

[[noreturn]] void WriteFailed(const std::string& name, int e)
{
  std::cerr << "ERROR: could not write " << name << ": " << Reason(e) << "." << std::endl;
  ExitDirect(ExitCode::NoOutputFile);
}

}  // namespace

void OutFileFailed() { WriteFailed(OpenName, errno); }

void OpenOutFile(std::ofstream& os, const std::string& name, std::string_view failText, std::ios::openmode mode)
{
  errno = 0;
  os.open(name, mode);
  if (os) {
    OpenName = name;
    os.exceptions(std::ios::badbit | std::ios::failbit);
    return;
  }
  const int e = errno;
  std::cerr << failText << " [" << name << ": " << Reason(e) << "]" << std::endl;
  ExitDirect(ExitCode::NoOutputFile);
}

void CloseOutFile(std::ofstream& os, const std::string& name)
{
  // errno keeps the reason of the first failed write only when no later
  // call changed it; a failure found at the close has its own.
  os.exceptions(std::ios::goodbit);
  OpenName.clear();
  int e = errno;
  bool fGood = static_cast<bool>(os);
  if (fGood) {
    errno = 0;
    os.flush();
    fGood = static_cast<bool>(os);
    e = errno;
  }
  if (fGood) {
    errno = 0;
    os.close();
    fGood = !os.fail();
    e = errno;
  } else {
    os.close();
  }
  if (fGood) {
    os.clear();
    return;
  }
  WriteFailed(name, e);
}
