// Nodal tables of the input (coordinates, DOF codes and equations, springs,
// prescribed displacements, nodal forces) and of the results
// (displacements, reactions and their resultants, spring forces).
#include <iomanip>

#include "base/ParaText.h"
#include "nodes/NodeSet.h"

namespace {

const char* const MinrRulr = ">------------------------------------- ";

// Prints the records from frst up to but not including end, turning the 0-based node and DOF into
// the numbers of the input. An empty range still prints the closing blank line.
void ListNodeDofValues(std::ostream& os, const std::vector<tNodeDofValue>& list, std::size_t frst, std::size_t end)
{
  for (std::size_t k = frst; k < end; ++k)
    os << std::setw(5) << list[k].iNode + 1 << std::setw(5) << list[k].iDof + 1 << std::setw(15) << list[k].Value
       << '\n';
  os << '\n';
}

}  // namespace

void cNodeSet::ListCoor(std::ostream& os) const
{
  os << MinrRulr << "Coordinates" << '\n' << " Node";
  for (int32_t c = 1; c <= nDims; ++c) os << "             " << "X" << c;
  os << '\n';
  // The row function writes only to the stream it is handed and reads only row r, so no row
  // depends on another having been written first. ListDofs and ListLoadBlock keep to the same
  // rule.
  ParaWriteRows(os, nNods, [&](std::ostream& ss, int64_t r) {
    const int32_t i = static_cast<int32_t>(r);
    ss << std::setw(5) << i + 1;
    for (int32_t c = 0; c < nDims; ++c) ss << std::setw(15) << Coor(c, i);
    ss << '\n';
  });
  os << '\n';
}

void cNodeSet::ListDofs(std::ostream& os) const
{
  os << MinrRulr << "DOF List" << '\n' << " Node";
  for (int32_t j = 1; j <= nUnkns; ++j) os << "  ID" << j << "  EQ" << j;
  os << '\n';
  ParaWriteRows(os, nNods, [&](std::ostream& ss, int64_t r) {
    const int32_t i = static_cast<int32_t>(r);
    ss << std::setw(5) << i + 1;
    // The equation entry is padded with underscores to tie it to its code: code 0 with equation 12
    // prints as "    0___12". The fill must go back to a blank, or the next code would be padded
    // with underscores too.
    for (int32_t j = 0; j < nUnkns; ++j)
      ss << std::setw(5) << ID(j, i) << std::setfill('_') << std::setw(5) << EQ(j, i) << std::setfill(' ');
    ss << '\n';
  });
  os << '\n';
}

void cNodeSet::ListSprn(std::ostream& os) const
{
  if (SprnTabl.empty()) return;
  os << MinrRulr << "Spring Coefficients" << '\n' << " Node  DOF " << "          " << " K" << '\n';
  ListNodeDofValues(os, SprnTabl, 0, SprnTabl.size());
}

void cNodeSet::ListBced(std::ostream& os) const
{
  if (BcedTabl.empty()) return;
  os << MinrRulr << "BC Nodal Displacement" << '\n' << " Node  DOF " << "          " << "Displacement" << '\n';
  ListNodeDofValues(os, BcedTabl, 0, BcedTabl.size());
}

void cNodeSet::ListBcnf(std::ostream& os) const
{
  if (nBcnfCmpns.empty()) return;
  os << MinrRulr << "BC Nodal Forces" << '\n';
  for (std::size_t g = 0; g < nBcnfCmpns.size(); ++g) {
    os << MinrRulr << "Loading " << iBcnfLoad[g] + 1 << '\n' << " Node  DOF " << "          " << "Force" << '\n';
    // The sum is formed as std::size_t to match the half-open range that ListNodeDofValues
    // expects.
    ListNodeDofValues(os, BcnfTabl, pBcnfFrst[g], static_cast<std::size_t>(pBcnfFrst[g]) + nBcnfCmpns[g]);
  }
}

void cNodeSet::ListLoadBlock(std::ostream& os, const std::vector<double>& tabl, int32_t L) const
{
  // The precision stays set on the stream, so the resultants and spring forces printed later use
  // it too. In the default format a value such as -1.2345678e-10 takes 14 characters and still
  // leaves a blank in a column of 15.
  os << std::setprecision(8);
  ParaWriteRows(os, nNods, [&](std::ostream& ss, int64_t r) {
    const int32_t i = static_cast<int32_t>(r);
    ss << std::setw(5) << i + 1;
    for (int32_t j = 0; j < nUnkns; ++j) ss << std::setw(15) << tabl[LoadIndx(L, j, i)];
    ss << '\n';
  });
  os << '\n';
}

// Not const, because the reaction resultants are computed and stored while they are being printed.
// It expects the displacements, and the reactions if wanted, to be complete.
void cNodeSet::ListNodalResults(std::ostream& os)
{
  os << ">=============================================== " << "NODAL RESULTS\n\n" << MinrRulr << "Displacements\n";
  for (int32_t L = 0; L < nLods; ++L) {
    os << " ---- Loading " << L + 1 << "\n Node";
    for (int32_t j = 1; j <= nUnkns; ++j) os << "          " << "   D" << j;
    os << '\n';
    ListLoadBlock(os, DispTabl, L);
  }

  // The flag is tested, not the size of the table, so the headings also appear for a model without
  // loadings.
  if (fReacTabl) {
    os << MinrRulr << "Reactions\n";
    for (int32_t L = 0; L < nLods; ++L) {
      os << " ---- Loading " << L + 1 << "\n Node";
      for (int32_t j = 1; j <= nUnkns; ++j) os << "          " << "   R" << j;
      os << '\n';
      ListLoadBlock(os, ReacTabl, L);
    }
    os << MinrRulr << "Reaction-Force Resultant\n" << " Load";
    for (int32_t c = 1; c <= nDims; ++c) os << "          " << "   R" << c;
    os << '\n';
    for (int32_t L = 0; L < nLods; ++L) {
      os << std::setw(5) << L + 1;
      // Only the first nDims DOFs of each node are summed, as the force components; further DOFs
      // do not enter the resultant.
      for (int32_t c = 0; c < nDims; ++c) {
        double sum = 0.0;
        for (int32_t i = 0; i < nNods; ++i) sum += ReacTabl[LoadIndx(L, c, i)];
        ReacRsltTabl[static_cast<std::size_t>(L) * nDims + c] = sum;
        os << std::setw(15) << sum;
      }
      os << '\n';
    }
  }

  if (!SprnTabl.empty()) {
    os << MinrRulr << "Spring Forces\n";
    for (int32_t L = 0; L < nLods; ++L) {
      os << " ---- Loading " << L + 1 << '\n' << " Node   DOF" << "          " << "F/M\n";
      // The force is the coefficient times the displacement of the same DOF and carries the sign
      // of that displacement: 200 with 0.01 prints 2.
      for (const tNodeDofValue& s : SprnTabl)
        os << std::setw(5) << s.iNode + 1 << std::setw(5) << s.iDof + 1 << std::setw(14)
           << s.Value * DispTabl[LoadIndx(L, s.iDof, s.iNode)] << '\n';
      os << '\n';
    }
  }
  os << '\n';
}
