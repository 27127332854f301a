#include "base/OutFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <vector>

#include "base/ErrorExit.h"

namespace {

std::string Reason(int e) { return e != 0 ? std::strerror(e) : "input/output error"; }

std::string OpenName;  // the output file open now, "" between files

// The file buffer of each output stream, kept for the life of the process
// (a stream may be opened again for the next file; a stream made later at
// the address of one that is gone takes its buffer over).
// With the library's 8 KiB buffer a results file costs as much in write
// calls as in number formatting; 1 MiB makes the write calls few.
constexpr std::size_t OutBufSize = std::size_t(1) << 20;

void SetLargeBuffer(std::ofstream& os)
{
  static std::map<const std::ofstream*, std::vector<char>> buffers;
  std::vector<char>& buf = buffers[&os];
  buf.resize(OutBufSize);
  os.rdbuf()->pubsetbuf(buf.data(), static_cast<std::streamsize>(buf.size()));
}

[[noreturn]] void WriteFailed(const std::string& name, int e)
{
  std::cerr << "ERROR: could not write " << name << ": " << Reason(e) << "." << std::endl;
  ExitDirect(ExitCode::NoOutputFile);
}

}  // namespace

void OutFileFailed() { WriteFailed(OpenName, errno); }

void OpenOutFile(std::ofstream& os, const std::string& name, std::string_view failText, std::ios::openmode mode)
{
  if (!os.is_open()) SetLargeBuffer(os);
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

void CloseChecked(std::ofstream& os, const std::string& fileName)
{
  errno = 0;
  os.flush();
  const bool fWritten = static_cast<bool>(os);
  os.close();
  if (fWritten && os) return;
  const int err = errno;
  std::cerr << "Error: Could not write plot file `" << fileName << "'" << (err != 0 ? ": " : "")
            << (err != 0 ? std::strerror(err) : "") << "; the incomplete file is removed.\n";
  std::remove(fileName.c_str());
  ExitDirect(ExitCode::NoOutputFile);
}
