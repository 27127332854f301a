#pragma once
// tBarrAlong: the values along one bar element that a group hands to a
// writer of result files (the VTK writer draws each bar as a polyline
// through these stations).
//
// Stations are fractions x/L of the element's length, ascending, with 0
// (node I) first and 1 (node J) last. Per loading and station: the
// displacement and the rotation in global components (a plane model's
// rotation as the third), and the internal forces of the section in local
// axes (N tension positive; at node I the end forces negated, at node J as
// listed): plane frames N, V, M; space frames N, V2, V3, M1, M2, M3;
// trusses N.
#include <string>
#include <vector>

struct tBarrAlong {
  std::vector<double> Xi;          // stations
  std::vector<double> Disp, Rotn;  // [nLoads][Xi.size()][3]
  std::vector<double> Forc;        // [nLoads][Xi.size()][Cmpns.size()]
  std::vector<std::string> Cmpns;  // names of the internal forces
};

// Segments of a frame element between its ends, before the interior
// extremes are added: enough for the deflected shape to look smooth.
constexpr int nBarrAlongSegs = 16;
