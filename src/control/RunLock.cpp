/*
 * Serialises runs through an exclusive lock on the .iin file and later proves, by device and inode
 * number, that its path still leads to the locked file. LockRunFiles must come first, as it leaves
 * in LockFd the descriptor that OpenOwnInput compares against; without a descriptor that
 * comparison is skipped.
 */
#include "control/RunLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "base/ErrorExit.h"

namespace {

int LockFd = -1;  // the locked <name>.iin, open until the process ends

}  // namespace

void LockRunFiles(const std::string& iinName)
{
  if (LockFd >= 0) ::close(LockFd);  // an earlier run in this process (tests)
  LockFd = ::open(iinName.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
  if (LockFd < 0) return;
  if (::flock(LockFd, LOCK_EX | LOCK_NB) == 0) return;
  if (errno == EWOULDBLOCK)
    std::cerr << "waiting: another run of " << iinName.substr(0, iinName.size() - 4)
              << " in this directory is writing its files; this run starts when it ends.\n"
              << std::flush;
  // A signal can interrupt the blocking wait with EINTR, which is retried; any other failure ends
  // the loop.
  while (::flock(LockFd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

void OpenOwnInput(std::ifstream& inp, const std::string& iinName)
{
  inp.open(iinName);
  struct stat own {}, now {};
  const bool fSame = LockFd < 0 || (::fstat(LockFd, &own) == 0 && ::stat(iinName.c_str(), &now) == 0 &&
                                    own.st_dev == now.st_dev && own.st_ino == now.st_ino);
  if (!inp || !fSame) {
    std::cout << "Error: Could not open converted input file.";
    if (inp && !fSame) std::cout << " [" << iinName << " was replaced by another program during the run]";
    ExitDirect(ExitCode::InputData);
  }
}
