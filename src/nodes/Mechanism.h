#pragma once
// Explains a factorisation that stopped at a zero or non-positive pivot in
// the terms of the model: the node and DOF of the failing equation, in
// words ("node 12, DOF 3 (rotation about z)"), and the likely cause when
// one of these can be told from the model:
//   - the node is reached only by bars released at it (or by truss bars),
//     so that nothing holds its rotation;
//   - the node is held only by truss bars (and supports) that all lie on one
//     line, or in one plane in space, so that nothing holds it across;
//   - the part of the model connected to the node has no support in a
//     direction, or is supported at one node only: it can move, or turn, as
//     a whole.
// The element groups describe how they hold their nodes (tNodeReach); the
// node set gives the equation numbering, the supports and the springs. The
// text goes to `os` (standard error in the program).
#include <cstdint>
#include <ostream>
#include <string>

#include "nodes/NodeReach.h"

class cNodeSet;

// The DOF j (0-based) of a node of medium iMedm in words: "displacement in
// x", "rotation about z", ...
std::string DofInWords(int32_t iMedm, int32_t nDimns, int32_t j);

// Writes the explanation of equation iEqun (from 0) for a model of medium
// iMedm, beginning "<lead> node <n>, DOF <j> (<words>)." Nothing is written
// when no DOF has that equation.
void ExplainPivot(const cNodeSet& nodes, const tNodeReach& reach, int32_t iMedm, int32_t iEqun, std::ostream& os,
                  const char* lead = "The equation that failed is");
