/*
 * Bounds further allocation by the system's available memory and by the address-space limit less
 * what is mapped. The sources mark "unknown" differently, 0 for the system and the largest
 * uint64_t for no limit, and AvailableMemory reconciles them. RefuseMemory compares nothing; it
 * reports and exits.
 */
#include "base/MemAvail.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>

#include <sys/resource.h>
#include <unistd.h>

#include "base/ErrorExit.h"

namespace {

// "MemAvailable:  123456 kB" of /proc/meminfo, in bytes; 0 when missing.
uint64_t MemAvailable()
{
  std::ifstream f("/proc/meminfo");
  std::string key;
  uint64_t kB = 0;
  std::string unit;
  // Each pass takes key, number and unit, so this relies on MemAvailable preceding the entries
  // without a unit.
  while (f >> key >> kB >> unit)
    if (key == "MemAvailable:") return kB * 1024u;
  return 0;
}

}  // namespace

uint64_t AddressSpaceRoom()
{
  rlimit r{};
  if (getrlimit(RLIMIT_AS, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return std::numeric_limits<uint64_t>::max();
  uint64_t nPages = 0;
  std::ifstream f("/proc/self/statm");
  f >> nPages;
  const uint64_t used = nPages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  // Unsigned subtraction would wrap to a huge room if usage exceeded the limit.
  return r.rlim_cur > used ? r.rlim_cur - used : 0;
}

uint64_t AvailableMemory()
{
  const uint64_t sys = MemAvailable();
  const uint64_t room = AddressSpaceRoom();
  // The limit alone decides here; "no limit" must become 0, or it would pass for a real amount.
  if (sys == 0) return room == std::numeric_limits<uint64_t>::max() ? 0 : room;
  return sys < room ? sys : room;
}

std::string MemText(uint64_t nBytes)
{
  char buf[32];
  const double gb = static_cast<double>(nBytes) / 1e9;
  if (gb >= 1.0)
    std::snprintf(buf, sizeof buf, "%.3g GB", gb);
  else
    std::snprintf(buf, sizeof buf, "%.3g MB", static_cast<double>(nBytes) / 1e6);
  return buf;
}

void RefuseMemory(std::string_view what, uint64_t nNeed, uint64_t nAvail)
{
  std::cout << "\nERROR: not enough memory for " << what << ": it needs about " << nNeed << " bytes ("
            << MemText(nNeed) << "), and " << nAvail << " bytes (" << MemText(nAvail) << ") are available."
            << std::endl;
  ErrorExit(ExitCode::InputData);
}
