#pragma once
// Small models of the plot tests; the plot type is a parameter.
#include <string>

namespace PlotModels {

// A plane frame 10 wide and 4 high from the origin: column 1-2 clamped at
// node 1, beam 2-3, column 3-4 pinned at node 4; the rotation of node 2 is
// held. Loading 1: a force of 15 along x at node 2; loading 2: a uniform
// load of 2 downwards on the beam. Stress option iStrs of the sections.
inline std::string Frame(const std::string& plot, int iStrs = 0)
{
  return R"(:PARM
LinrStat Fram_2D_ 64 0 1 2
Frame 10 x 4
kN m s C
:PLOT
)" + plot + R"(
:NODE
4
::COOR 1
1 0 0
2 0 4
3 10 4
4 10 0
::RSTR
1 1 1 1
2 0 0 1
4 1 1 0
0
::BCNF 1 1
1
2 1 15
0
::END
:MATE
1
1 1 ElasLinrIsot
1 2.0e8 0.3 0.0 0.0 0.0
:SECT
1 )" + std::to_string(iStrs) + R"(
1 1 Rect 0 0
1 1 0 0.3 0.5
0
:BARR
1 BarrMatrAnls
1 BarrFram 1 0 0
::CONN
1 1 2 1 0
2 2 3 1 0
3 3 4 1 0
0
::DSTR
1 1 2
2
2 L UNIF 2 -2.0
0
::END
:END
)";
}

// A simply supported beam of one element, L = 6, EI = 2e8 * 0.3 * 0.5^3 / 12
// (no shear deformation). Loading 1: q = 4 downwards along it; loading 2: a
// moment of 10 at node 2.
inline std::string Beam(const std::string& plot)
{
  return R"(:PARM
LinrStat Fram_2D_ 64 0 1 2
Beam
kN m s C
:PLOT
)" + plot + R"(
:NODE
2
::COOR 1
1 0 0
2 6 0
::RSTR
1 1 1 0
2 0 1 0
0
::BCNF 1 1
2
2 3 10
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
0
::DSTR
1 1 2
1
1 L UNIF 2 -4.0
0
::END
:END
)";
}

// A plane truss triangle: nodes (0,0), (4,0), (4,3); pinned at node 1,
// roller (y) at node 2; a force of -12 along y at node 3. Bars 11 (1-2),
// 12 (2-3, N = -12) and 13 (1-3). In a plane frame medium every rotation
// is held.
inline std::string Truss(const std::string& plot, const std::string& medium = "Trus_2D_")
{
  const bool fFram = medium == "Fram_2D_";
  const std::string rstr = fFram ? "1 1 1 1\n2 0 1 1\n3 0 0 1\n" : "1 1 1\n2 0 1\n";
  return ":PARM\nLinrStat " + medium + " 64 0 1 1\nTruss\nkN m s C\n:PLOT\n" + plot + R"(
:NODE
3
::COOR 1
1 0 0
2 4 0
3 4 3
::RSTR
)" + rstr + R"(0
::BCNF 1 1
1
3 2 -12
0
::END
:MATE
1
1 1 ElasLinrIsot
1 2.0e8 0.3 0.0 0.0 0.0
:SECT
1 0
1 1 Rect 0 0
1 1 0 0.1 0.1
0
:BARR
1 BarrMatrAnls
1 BarrTrus 1 0 0
::CONN
11 1 2 1
12 2 3 1
13 1 3 1
0
::END
:END
)";
}

// A plane-stress plate 2 x 1 of two Quad 4 elements (numbers 101 and 102,
// thickness 0.5, E = 1000, nu = 0.25) pulled by 1 at each node of the edge
// x = 2 (sigma = 2 / (1 * 0.5) = 4): node 1 held in x and y, node 4 in x,
// node 7 (at (3, 3), in no element) held in x and y.
inline std::string Plate(const std::string& plot, const std::string& medium = "PlanStrs")
{
  return ":PARM\nLinrStat " + medium + " 64 0 1 1\nPlate\nN mm s C\n:PLOT\n" + plot + R"(
:NODE
7
::COOR 1
1 0 0
2 1 0
3 2 0
4 0 1
5 1 1
6 2 1
7 3 3
::RSTR
1 1 1
4 1 0
7 1 1
0
::BCNF 1 2
1
3 1 1.0
6 1 1.0
0
::END
:MATE
1
1 1 ElasLinrIsot
1 1000 0.25 0 0 0
:ATTR
1
1 1 1 0 Thick
1 1 0.5
:BODY
1 BodyGenrDisp
1 Quad 4 1 0
::CONN
101 1 2 5 4 1
102 2 3 6 5 1
0
::END
:END
)";
}

}  // namespace PlotModels
