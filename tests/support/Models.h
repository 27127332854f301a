#pragma once
// Small input models shared by the end-to-end tests.
#include <cstdio>
#include <string>

namespace Models {

// A portal-like plane frame: column 1-2, beam 2-3, fixed at 1 and 3, a
// horizontal force of 10 at node 2.
inline const std::string PlaneFrame = R"(:PARM
LinrStat Fram_2D_ 64 0 1 1
Portal frame
kN m s C
:PLOT
None
:NODE
3
::COOR 1.0
1 0.0 0.0
2 0.0 3.0
3 4.0 3.0
::RSTR
1 1 1 1
3 1 1 1
0
::BCNF 1 1
1
2 1 10.0
0
::END
:MATE
1
1 1 ElasLinrIsot
1 2.0e8 0.3 0.0 0.0 0.0
:SECT
1 0
1 1 Rect 0 0
1 1 0 0.3 0.5
0
:BARR
1 BarrMatrAnls
1 BarrFram 1 0 0
::CONN
1 1 2 1 0
2 2 3 1 0
0
::END
:END
)";

// The :NODE and :MATE blocks of a two-node plane truss, for tests of the
// parameter pass that only need the mandatory blocks after :PARM.
inline const std::string TrussNodeMate = R"(:NODE
2
::COOR 1.0
1 0.0 0.0
2 1.0 0.0
::END
:MATE
1
1 1 ElasLinrIsot
1 1.0 0.3 0.0 0.0 0.0
)";

// A real number written with all its digits, for model texts.
inline std::string Num(double x)
{
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", x);
  return buf;
}

// '::CONN' lines of a chain of frame elements: element e from node e to node
// e+1, section 1, no release, for e = 1 .. nElems.
inline std::string ChainConn(int nElems)
{
  std::string s;
  for (int e = 1; e <= nElems; ++e)
    s += std::to_string(e) + " " + std::to_string(e) + " " + std::to_string(e + 1) + " 1 0\n";
  return s;
}

// A :PARM block with the given data line.
inline std::string Parm(const std::string& line) { return ":PARM\n" + line + "\nTitle\nkN m s C\n"; }

}  // namespace Models
