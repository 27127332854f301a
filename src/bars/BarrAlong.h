#pragma once
// tBarrAlong: the stations along one bar element and its displacements
// there, which a group hands to a writer of result files (the VTK writer
// draws each bar as a chain of lines through these stations; the internal
// forces there come from IntrForc.h).
//
// Stations are fractions x/L of the element's length, ascending, with 0
// (node I) first and 1 (node J) last. Per loading and station: the
// displacement and the rotation in global components (a plane model's
// rotation as the third).
#include <vector>

struct tBarrAlong {
  std::vector<double> Xi;          // stations
  std::vector<double> Disp, Rotn;  // [nLoads][Xi.size()][3]; Rotn empty for trusses
};

// Segments of a frame element between its ends, before the interior
// extremes are added: enough for the deflected shape to look smooth.
constexpr int nBarrAlongSegs = 16;

// Sorts the stations and drops those within 1e-6 of the one before; the
// last station is 1.
void SortStations(std::vector<double>& xi);
