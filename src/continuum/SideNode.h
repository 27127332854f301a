#pragma once
// Reading the node numbers of one loaded or sprung side, shared by the
// side-load and distributed-spring groups. The numbers are checked against
// the node count and stored 0-based; a number out of range is reported
// (naming the side as the group numbers it) and stored as node 0, so that
// the reader can go on to the end of its list before the run stops.
#include <cstdint>
#include <string_view>

class cReader;

// Reads n node numbers into c[0..n-1]; returns false when one is out of
// range (its message has been written).
bool ReadSideNodes(cReader& rd, int32_t nNodes, int32_t n, int32_t* c, int32_t iSideLabl, std::string_view what);
