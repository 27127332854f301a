/*
 * Tests the numbers of a run at several stages and stops at the first one found to be inf or nan.
 * The checks scan arrays or ask the assembly target, turn the position of the bad value back into
 * terms of the model, such as loading, node and DOF, and pass a message to Stop, which does not
 * return. Positions are 0-based in the code and 1-based in the messages; equations count from 1
 * throughout, and element numbers are printed as stored.
 */
#include "control/FiniteCheck.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "bars/BarrBase.h"
#include "bars/EnvlVals.h"
#include "base/ErrorExit.h"
#include "nodes/NodeSet.h"
#include "solver/AssmTarg.h"

namespace {

// Node and DOF (both 0-based) of equation q (from 1); false if none has it.
bool EqnNodeDof(const cNodeSet& nodes, int32_t q, int32_t& iNode, int32_t& iDof)
{
  // This search is linear in the nodes and DOFs, which costs little because At is called only
  // after a check has failed.
  for (int32_t i = 0; i < nodes.nNodes(); ++i)
    for (int32_t j = 0; j < nodes.nUnknsPerNode(); ++j)
      if (nodes.EQ(j, i) == q) {
        iNode = i;
        iDof = j;
        return true;
      }
  return false;
}

std::string At(const cNodeSet& nodes, int32_t q)
{
  int32_t i = 0, j = 0;
  if (!EqnNodeDof(nodes, q, i, j)) return "equation [" + std::to_string(q) + "]";
  return "node [" + std::to_string(i + 1) + "] DOF [" + std::to_string(j + 1) + "]";
}

[[noreturn]] void Stop(const std::string& text, int32_t code)
{
  std::cout << "\nERROR: " << text << std::endl;
  ErrorExit(code);
}

}  // namespace

void CheckBarrGeomFinite(const std::vector<std::unique_ptr<cBarrBase>>& pBarrGrup)
{
  for (const auto& b : pBarrGrup) {
    // The components per bar follow from the array size, so 36 values for 4 bars give 9 each; an
    // empty group takes 0 and avoids a division by zero.
    const int32_t nDirc = b->ElemCount() > 0 ? static_cast<int32_t>(b->Directions().size()) / b->ElemCount() : 0;
    for (int32_t e = 0; e < b->ElemCount(); ++e) {
      bool fGood = std::isfinite(b->Lengths()[e]);
      for (int32_t k = 0; k < nDirc; ++k)
        fGood = fGood && std::isfinite(b->Directions()[static_cast<std::size_t>(e) * nDirc + k]);
      if (!fGood)
        Stop("in bar group [" + std::to_string(b->Grup() + 1) + "], the length or the axes of bar [" +
                 std::to_string(b->ElemNumbers()[e]) + "] are not finite (coordinates too large).",
             ExitCode::InputData);
    }
  }
}

void CheckSystemFinite(const cNodeSet& nodes, cAssmTarg& Targ)
{
  if (const int32_t c = Targ.NonFiniteColm(); c > 0)
    Stop("the stiffness matrix is not finite at " + At(nodes, c) + " (an overflow of the element stiffness).",
         ExitCode::NotFinite);
  const int32_t nEquations = Targ.nEqns();
  const double* F = Targ.LoadVecs();
  // The product is formed in 64 bits, since equations times loadings can pass the 32-bit range.
  const int64_t nVals = int64_t{nEquations} * nodes.nLoads();
  const double* f = std::find_if(F, F + nVals, [](double v) { return !std::isfinite(v); });
  if (f != F + nVals) {
    // The load vectors stand one after another, so with 100 equations k = 250 is loading 3,
    // equation 51.
    const int64_t k = f - F;
    Stop("the load vector of loading [" + std::to_string(k / nEquations + 1) + "] is not finite at " +
             At(nodes, static_cast<int32_t>(k % nEquations) + 1) + ".",
         ExitCode::NotFinite);
  }
}

void CheckRsltFinite(const cNodeSet& nodes, const std::vector<std::unique_ptr<cBarrBase>>& pBarrGrup)
{
  const int32_t nNodes = nodes.nNodes(), nUnkns = nodes.nUnknsPerNode();
  for (int32_t L = 0; L < nodes.nLoads(); ++L)
    for (int32_t i = 0; i < nNodes; ++i)
      for (int32_t j = 0; j < nUnkns; ++j)
        if (!std::isfinite(nodes.Disp(L, j, i)))
          Stop("the displacement of loading [" + std::to_string(L + 1) + "] at node [" + std::to_string(i + 1) +
                   "] DOF [" + std::to_string(j + 1) + "] is not finite (the forces are too large for the model).",
               ExitCode::NotFinite);
  CheckReacFinite(nodes);
  for (const auto& b : pBarrGrup)
    for (int32_t c = 0; c < b->RsltCmpns(); ++c)
      if (std::any_of(b->Rslt(c).begin(), b->Rslt(c).end(), [](double v) { return !std::isfinite(v); }))
        Stop("the internal forces of bar group [" + std::to_string(b->Grup() + 1) + "] are not finite.",
             ExitCode::NotFinite);
}

void CheckReacFinite(const cNodeSet& nodes)
{
  const double* R = nodes.Reac();
  if (!R) return;
  const std::size_t nBlck = static_cast<std::size_t>(nodes.nUnknsPerNode()) * nodes.nNodes();
  const std::size_t nReac = static_cast<std::size_t>(nodes.nLoads()) * nBlck;
  for (std::size_t k = 0; k < nReac; ++k)
    if (!std::isfinite(R[k])) {
      // Reactions are ordered by loading, then DOF, then node. With 10 nodes and 3 DOFs a block
      // has 30 values, so k = 47 is loading 2 with nodal = 17, which is node 8, DOF 2.
      const std::size_t nodal = k % nBlck;
      Stop("the reaction of loading [" + std::to_string(k / nBlck + 1) + "] at node [" +
               std::to_string(nodal % nodes.nNodes() + 1) + "] DOF [" + std::to_string(nodal / nodes.nNodes() + 1) +
               "] is not finite.",
           ExitCode::NotFinite);
    }
}

void CheckNodalStrsFinite(const cNodeSet& nodes)
{
  const std::vector<double>& S = nodes.NodalStrs();
  const std::size_t nC = static_cast<std::size_t>(nodes.nNodalStrsCmpns());
  // Without averaged components there is nothing to test, and the division by nC below would be by
  // zero.
  if (nC == 0) return;
  const auto bad = std::find_if(S.begin(), S.end(), [](double v) { return !std::isfinite(v); });
  if (bad == S.end()) return;
  // Here k counts whole nodes, not values: with 6 components and 10 nodes, offset 100 gives k =
  // 16, which is loading 2, node 7.
  const std::size_t k = static_cast<std::size_t>(bad - S.begin()) / nC;
  const std::size_t nNodes = static_cast<std::size_t>(nodes.nNodes());
  Stop("the averaged strains or stresses of loading [" + std::to_string(k / nNodes + 1) + "] at node [" +
           std::to_string(k % nNodes + 1) + "] are not finite.",
       ExitCode::NotFinite);
}

void CheckEnvlFinite(const std::vector<tEnvlVals>& vals)
{
  for (std::size_t k = 0; k < vals.size(); ++k)
    for (const tEnvlBarr& b : vals[k].Barrs)
      for (const tEnvlStat& s : b.Stats)
        if (!std::isfinite(s.Max) || !std::isfinite(s.Min))
          Stop("the values of envelope [" + std::to_string(k + 1) + "] on element [" + std::to_string(b.ElemNumb) +
                   "] are not finite.",
               ExitCode::NotFinite);
}
