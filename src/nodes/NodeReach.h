#pragma once
// tNodeReach: how the element groups hold the nodes, as the groups
// themselves describe it, gathered only to explain a singular stiffness
// matrix (Mechanism.h). Per element: its kind, group and number, and per
// node of the element the DOFs at which the element adds stiffness (bit j
// for DOF j of the node) and those it ties to the ground (a foundation, a
// distributed spring); a truss bar also gives its axis, the one direction
// in which it holds its nodes.
#include <cstdint>
#include <vector>

struct tNodeReach {
  enum tKind : uint8_t { Trus, Fram, Body, Sprn };

  std::vector<uint8_t> Kind;    // per element
  std::vector<int32_t> Grup;    // group number, from 1
  std::vector<int32_t> Elem;    // element number (side number for springs)
  std::vector<int64_t> First;   // per element its first entry below; one more at the end
  std::vector<int32_t> Node;    // per entry: 0-based node
  std::vector<uint32_t> Hold;   // per entry: DOFs stiffened
  std::vector<uint32_t> Grnd;   // per entry: DOFs tied to the ground
  std::vector<double> Axis;     // per element three components (zero but for truss bars)

  tNodeReach() : First{0} {}

  // Opens the record of one element; its nodes follow with AddNode.
  void AddElem(tKind kind, int32_t iGrup, int32_t iElem, const double* axis = nullptr)
  {
    Kind.push_back(kind);
    Grup.push_back(iGrup);
    Elem.push_back(iElem);
    First.push_back(First.back());
    for (int c = 0; c < 3; ++c) Axis.push_back(axis ? axis[c] : 0.0);
  }
  void AddNode(int32_t iNode, uint32_t hold, uint32_t grnd = 0)
  {
    Node.push_back(iNode);
    Hold.push_back(hold);
    Grnd.push_back(grnd);
    ++First.back();
  }
  int32_t ElemCount() const { return static_cast<int32_t>(Kind.size()); }
};
