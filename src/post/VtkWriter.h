#pragma once
// The results as VTK XML UnstructuredGrid files (option --vtk), for
// ParaView and other VTK readers: <name>.vtu with every loading in one
// file, and the collection <name>.pvd with one file <name>-load<l>.vtu per
// loading as its time steps (the same array names in every step).
//
// Points: the nodes first, in their order (z = 0 in plane models; r, z as
// x, y in axisymmetric ones), then the stations of every bar. Cells: the
// bars as chains of lines through their own stations (group order, element
// order; every line carries its element's cell data), then the body elements as their VTK cell types, with the node
// order VTK defines (the 20- and 27-node hexahedra differ from the
// program's order; a 5-node quadrilateral is drawn by its corners, a
// 10-node triangle is a cubic Lagrange triangle). A bar has points of its
// own, so that the internal forces of two bars that meet at a node keep
// their own values there.
//
// Point data per loading: the displacements (and rotations of frames) of
// the nodes and along the bars, with the bars' deflection between their
// nodes; with the reactions flag the reactions (and moments) at the nodes;
// the internal forces along the bars; the strains and stresses averaged at
// the nodes of bodies, with the von Mises stress and the principal stresses.
// Per envelope, its maximum and minimum along the bars. Vectors have three
// components. Cell data: the element and group numbers and, per loading,
// what each group hands over (bar end forces as listed; body stresses, the
// mean of the element's integration points, with their von Mises and
// principal stresses). A point or cell that has no value of an array
// holds NaN there. Arrays are written as inline base64 binary.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "bars/BarrBase.h"
#include "bars/Envelope.h"
#include "bars/EnvlVals.h"
#include "continuum/ElemBase.h"
#include "nodes/NodeSet.h"

// VTK cell type and the program's node of each VTK node position of a body
// element of geometry iGeom with nNodes nodes; type 0 when VTK has none.
int VtkCellType(int iGeom, int nNodes, std::vector<int>& order);

struct tVtkModel {
  const cNodeSet& Nodes;
  const std::vector<std::unique_ptr<cBarrBase>>& Bars;
  const std::vector<std::unique_ptr<cElemBase>>& Bodies;
  const std::vector<std::unique_ptr<cEnvl>>& Envls;
  const std::vector<tEnvlVals>& EnvlVals;  // their stations along the bars
};

// Writes the one-file form to os: every loading, its arrays named
// "..., loading l". The groups compute their values on the way.
void WriteVtu(std::ostream& os, const tVtkModel& m);

// Writes <base>.vtu, <base>.pvd and its step files <base>-load<l>.vtu
// (progress on a terminal); a file that cannot be written ends the run with
// "Error: Could not create vtu file." on standard error and code 6000.
void WriteVtkFiles(const std::string& base, const tVtkModel& m);
