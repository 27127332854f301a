#pragma once
// Small models of the plot tests; the plot type is a parameter.
#include <string>

namespace PlotModels {

// :PARM and :PLOT: "<medium> 64 <debug> <reactions> <loadings>".
inline std::string Head(const std::string& parm, const std::string& plot)
{
  return ":PARM\nLinrStat " + parm + "\nModel\nkN m s C\n:PLOT\n" + plot + "\n";
}

// :MATE (E = 2e8, nu = 0.3, no density), :SECT with one Rect section b x h
// (no shear deformation; stress option iStrs) and :BARR with one group of
// type `type` on it, up to and with its "::CONN" line.
inline std::string Bars(const std::string& type, const std::string& bh, int iStrs = 0)
{
  return ":MATE\n1\n1 1 ElasLinrIsot\n1 2.0e8 0.3 0.0 0.0 0.0\n:SECT\n1 " + std::to_string(iStrs) +
         "\n1 1 Rect 0 0\n1 1 0 " + bh + "\n0\n:BARR\n1 BarrMatrAnls\n1 " + type + " 1 0 0\n::CONN\n";
}

// :MATE (E = 1000, nu = 0.25), :ATTR (one set of value t: the thickness of
// plane stress) and :BODY with one group of the kind "<geometry> <nodes>",
// up to and with its "::CONN" line.
inline std::string Bodies(const std::string& kind, const std::string& t)
{
  return ":MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.25 0 0 0\n:ATTR\n1\n1 1 1 0 Thick\n1 1 " + t +
         "\n:BODY\n1 BodyGenrDisp\n1 " + kind + " 1 0\n::CONN\n";
}

// A plane frame 10 wide and 4 high from the origin: column 1-2 clamped at
// node 1, beam 2-3, column 3-4 pinned at node 4; the rotation of node 2 is
// held. Loading 1: a force of 15 along x at node 2; loading 2: a uniform
// load of 2 downwards on the beam. Stress option iStrs of the sections.
inline std::string Frame(const std::string& plot, int iStrs = 0)
{
  return Head("Fram_2D_ 64 0 1 2", plot) + R"(:NODE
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
)" + Bars("BarrFram", "0.3 0.5", iStrs) +
         R"(1 1 2 1 0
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
  return Head("Fram_2D_ 64 0 1 2", plot) + R"(:NODE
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
)" + Bars("BarrFram", "0.3 0.5") +
         R"(1 1 2 1 0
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

// A space frame: two columns along z (seen end-on from above, of length 0
// on the page) and a beam along x; clamped at node 1, node 2 held in y and
// about z only, node 4 held in x, y and z; a force of 5 along x at node 3.
inline std::string SpaceFrame(const std::string& plot)
{
  return Head("Fram_3D_ 64 0 0 1", plot) + R"(:NODE
4
::COOR 1
1 0 0 0
2 0 0 3
3 4 0 3
4 4 0 0
::RSTR
1 1 1 1 1 1 1
2 0 1 0 0 0 1
4 1 1 1 0 0 0
0
::BCNF 1 1
1
3 1 5
0
::END
)" + Bars("BarrFram", "0.3 0.3") +
         R"(1 1 2 1 0
2 2 3 1 0
3 3 4 1 0
0
::END
:END
)";
}

// A cantilever column along z, 3 long, clamped at its foot, with the forces
// (5, -3, 0) at its top.
inline std::string SpaceColumn(const std::string& plot)
{
  return Head("Fram_3D_ 64 0 0 1", plot) + R"(:NODE
2
::COOR 1
1 0 0 0
2 0 0 3
::RSTR
1 1 1 1 1 1 1
0
::BCNF 1 2
1
2 1 5
2 2 -3
0
::END
)" + Bars("BarrFram", "0.3 0.3") +
         R"(1 1 2 1 0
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
  return Head(medium + " 64 0 1 1", plot) + R"(:NODE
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
)" + Bars("BarrTrus", "0.1 0.1") +
         R"(11 1 2 1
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
  return Head(medium + " 64 0 1 1", plot) + R"(:NODE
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
)" + Bodies("Quad 4", "0.5") +
         R"(101 1 2 5 4 1
102 2 3 6 5 1
0
::END
:END
)";
}

// One Quad 8 element 2 x 2 in plane stress, pulled at its edge x = 2.
inline std::string Quad8(const std::string& plot)
{
  return Head("PlanStrs 64 0 0 1", plot) + R"(:NODE
8
::COOR 1
1 0 0
2 2 0
3 2 2
4 0 2
5 1 0
6 2 1
7 1 2
8 0 1
::RSTR
1 1 1
4 1 0
8 1 0
0
::BCNF 1 1
1
6 1 1
0
::END
)" + Bodies("Quad 8", "1") +
         R"(1 1 2 3 4 5 6 7 8 1
0
::END
:END
)";
}

// A unit cube of one Hexa 8 element, pressed at its top.
inline std::string Cube(const std::string& plot)
{
  return Head("Tridimns 64 0 1 1", plot) + R"(:NODE
8
::COOR 1
1 0 0 0
2 1 0 0
3 1 1 0
4 0 1 0
5 0 0 1
6 1 0 1
7 1 1 1
8 0 1 1
::RSTR
1 1 1 1
2 0 1 1
3 0 0 1
4 1 0 1
0
::BCNF 1 4
1
5 3 1
6 3 1
7 3 1
8 3 1
0
::END
)" + Bodies("Hexa 8", "0") +
         R"(1 1 2 3 4 5 6 7 8 1
0
::END
:END
)";
}

}  // namespace PlotModels
