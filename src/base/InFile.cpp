/*
 * Checks the file's status, links followed, before any open, so a refused path is never opened.
 */
#include "base/InFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

tInFile OpenRegularFile(std::ifstream& is, const std::string& name, std::string& reason)
{
  std::error_code ec;
  const auto st = std::filesystem::status(name, ec);
  if (!std::filesystem::exists(st)) return tInFile::Missing;
  if (!std::filesystem::is_regular_file(st)) return tInFile::NotRegular;
  // A stale errno from an earlier call would otherwise be reported as the reason.
  errno = 0;
  is.clear();
  is.open(name, std::ios::binary);
  if (is) return tInFile::Opened;
  reason = errno != 0 ? std::strerror(errno) : "unknown reason";
  return tInFile::Unreadable;
}
