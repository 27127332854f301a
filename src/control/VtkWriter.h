#pragma once
// The results as a VTK XML UnstructuredGrid file <name>.vtu (option --vtk),
// for ParaView and other VTK readers.
//
// Points are the nodes (z = 0 in plane models; r, z as x, y in axisymmetric
// ones). Cells are the bars as lines, in group order, then the body
// elements as their VTK cell types, with the node order VTK defines (the
// 20- and 27-node hexahedra differ from the program's order; a 5-node
// quadrilateral is drawn by its corners, a 10-node triangle is a cubic
// Lagrange triangle). Point data per loading: displacements (and the
// rotations of frames) and, with the reactions flag, reactions (and
// moments); vectors always have three components. Cell data: the element
// and group numbers and, per loading, what each group hands over: bar end
// forces as listed (N, V, M at end I and J; N, Sig, Eps of truss bars) and
// body stresses (the mean of the element's integration points). A cell
// whose group has no value of a field holds NaN there. Arrays are written
// as inline base64 binary (Float64, Int64, Int32, UInt8).
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "bars/BarrBase.h"
#include "continuum/ElemBase.h"
#include "nodes/NodeSet.h"

// VTK cell type and the program's node of each VTK node position of a body
// element of geometry iGeom with nNodes nodes; type 0 when VTK has none.
int VtkCellType(int iGeom, int nNodes, std::vector<int>& order);

// Writes the file to os; the groups compute their cell values on the way.
void WriteVtu(std::ostream& os, const cNodeSet& nodes, const std::vector<std::unique_ptr<cBarrBase>>& bars,
              const std::vector<std::unique_ptr<cElemBase>>& bodies);

// Writes the file `name` (progress on a terminal); a file that cannot be
// written ends the run with "Error: Could not create vtu file." on standard
// error and code 6000.
void WriteVtuFile(const std::string& name, const cNodeSet& nodes, const std::vector<std::unique_ptr<cBarrBase>>& bars,
                  const std::vector<std::unique_ptr<cElemBase>>& bodies);
