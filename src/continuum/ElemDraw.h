#pragma once
// Outline routines of the body drawings and the component prompt of the
// body result plots.
//
// An outline walks the element boundary backwards from the last corner, so
// that the drawing procedure, which takes the points from the top of the
// PostScript stack, draws it counter-clockwise. Element coordinates are
// direction-major (x of node k at k, y at nNodesPerElem + k); every point
// is written "x uu y uu ", with vals also the node's value ("x uu y uu v ").
#include <cstdint>
#include <ostream>
#include <string>

// Corners only (two nodes per side).
void DrawEdge2(std::ostream& os, int32_t nNodesPerElem, int32_t nVrtxs, const double* coor, const double* vals = nullptr);
// Each side's middle node before its first corner (three nodes per side).
void DrawEdge3(std::ostream& os, int32_t nNodesPerElem, int32_t nVrtxs, const double* coor, const double* vals = nullptr);
// Each side's two inner nodes, in reverse, before its first corner.
void DrawEdge4(std::ostream& os, int32_t nNodesPerElem, int32_t nVrtxs, const double* coor, const double* vals = nullptr);

// Asks for the strain or stress component of a two-dimensional result plot.
// fileName already ends in "-E" or "-S" and iRow is the first row of that
// kind; 11, 22 and 12 append their digits and add 0, 1 and 2 to iRow. 33
// warns and asks again; any other number ends the run (1005). Returns false
// when standard input has ended.
bool AskStrnStrsCmpn(int32_t nDimns, std::string& fileName, int32_t& iRow);
