#pragma once
// The memory a run may still take, read before its largest tables (the
// skyline matrix, the sparse factor) are allocated, so that a model too
// large for the machine is refused with its size instead of failing or
// being killed half-way.
//
// AvailableMemory is the smaller of what the system can still give without
// swapping ("MemAvailable" of /proc/meminfo) and what the address-space
// limit of the process (ulimit -v) leaves above what it has mapped; 0 when
// neither is known (no bound is then applied).
#include <cstdint>
#include <string>
#include <string_view>

uint64_t AvailableMemory();
// Room left under the address-space limit; UINT64_MAX when there is none.
uint64_t AddressSpaceRoom();

// "12.3 GB" (decimal units, 3 significant digits), for messages.
std::string MemText(uint64_t nBytes);

// Writes "ERROR: not enough memory for <what>: it needs about <need> bytes
// (<GB>), and <avail> bytes (<GB>) are available." and ends the run with
// code 5000.
[[noreturn]] void RefuseMemory(std::string_view what, uint64_t nNeed, uint64_t nAvail);
