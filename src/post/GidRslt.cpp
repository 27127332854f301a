/*
 * Writes nodal results as text blocks, one per loading, each with a description of its components
 * followed by one line per node. Displacements and reactions share WriteNodalLines and differ only
 * in the headings and the value function passed to it. Strains and stresses come from a separate
 * table whose component count depends on the medium, and zeros are put in where a component is not
 * stored. The descriptions and the value lines must agree in number and order of components.
 */
#include "post/GidRslt.h"

#include <iostream>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "nodes/NodeSet.h"

namespace {

// The value lines of one loading of a nodal table laid out like Disp.
template <class tValue>
void WriteNodalLines(std::ostream& os, const cNodeSet& nodes, tValue value)
{
  // value(j, n) gives unknown j of node n, translations first and rotations after them. In two
  // dimensions a zero fills the third translation, so a plane frame node with 0.1, 0.2 and
  // rotation 0.3 becomes "1 0.1 0.2 0 0.3 ".
  const int32_t nDimns = nodes.nDimns();
  os << "Values\n";
  for (int32_t n = 0; n < nodes.nNodes(); ++n) {
    os << n + 1 << " ";
    for (int32_t j = 0; j < nDimns; ++j) os << value(j, n) << " ";
    if (nDimns == 2) os << "0 ";
    for (int32_t j = nDimns; j < nodes.nUnknsPerNode(); ++j) os << value(j, n) << " ";
    os << "\n";
  }
  os << "End Values\n\n";
}

}  // namespace

void WriteGidNodalDisp(std::ostream& os, const cNodeSet& nodes)
{
  for (int32_t l = 0; l < nodes.nLoads(); ++l) {
    os << "ResultGroup \"Load\" " << l + 1 << " OnNodes \"Nodal_Disp\"\n"
       << "ResultDescription \"Displacements\" Vector\n" << "  ComponentNames \"D1\", \"D2\", \"D3\"\n";
    // The rotation heading must match the unknowns left after the translations: one scalar for a
    // plane frame, a vector of three for a space frame, none otherwise.
    if (AnlsParm.iMedm == iMedmFram2D)
      os << "ResultDescription \"Rotation\" Scalar\n" << "# iElem  D1 D2 D3  R3\n";
    else if (AnlsParm.iMedm == iMedmFram3D)
      os << "ResultDescription \"Rotations\" Vector\n" << "  ComponentNames \"R1\", \"R2\", \"R3\"\n"
         << "# iElem  D1 D2 D3  R1 R2 R3\n";
    else
      os << "# iElem  D1 D2 D3\n";
    WriteNodalLines(os, nodes, [&](int32_t j, int32_t n) { return nodes.Disp(l, j, n); });
  }
}

void WriteGidNodalReac(std::ostream& os, const cNodeSet& nodes)
{
  // A null table means that there are no reactions, and no block is written.
  if (!nodes.Reac()) return;
  for (int32_t l = 0; l < nodes.nLoads(); ++l) {
    os << "ResultGroup \"Load\" " << l + 1 << " OnNodes \"Nodal_Reac\"\n"
       << "ResultDescription \"Reaction Forces\" Vector\n" << "  ComponentNames \"RF1\", \"RF2\", \"RF3\"\n";
    if (AnlsParm.iMedm == iMedmFram2D)
      os << "ResultDescription \"Reaction Moment\" Scalar\n" << "# iElem  RF1 RF2 RF3  RM3\n";
    else if (AnlsParm.iMedm == iMedmFram3D)
      os << "ResultDescription \"Reaction Moments\" Vector\n" << "  ComponentNames \"RM1\", \"RM2\", \"RM3\"\n"
         << "# iElem  RF1 RF2 RF3  RM1 RM2 RM3\n";
    else
      os << "# iElem  RF1 RF2 RF3\n";
    // The table holds one run of unknowns times nodes per loading, and DofIndx gives the place
    // within a run. With 3 unknowns and 10 nodes the second loading starts at 30.
    const double* R = nodes.Reac() + static_cast<std::size_t>(l) * nodes.nUnknsPerNode() * nodes.nNodes();
    WriteNodalLines(os, nodes, [&](int32_t j, int32_t n) { return R[nodes.DofIndx(j, n)]; });
  }
}

void WriteGidNodalStrs(std::ostream& os, const cNodeSet& nodes)
{
  const int32_t nCmpns = nodes.nNodalStrsCmpns();
  const std::vector<double>& S = nodes.NodalStrs();
  // The table exists for continuum media with GiD plots, the only callers.
  if (S.size() != static_cast<std::size_t>(nodes.nLoads()) * nodes.nNodes() * nCmpns) return;
  for (int32_t l = 0; l < nodes.nLoads(); ++l) {
    os << "ResultGroup \"Load\" " << l + 1 << " OnNodes\n";
    if (nodes.nDimns() == 2) {
      os << "ResultDescription \"Strain_Nodl\" PlainDeformationMatrix\n"
         << "ResultDescription \"Stress_Nodl\" PlainDeformationMatrix\n"
         << "# iElem  E11 E22 E12 E33   S11 S22 S12 S33\n" << "# iElem  Err Ezz Erz Ett   Srr Szz Srz Stt\n";
    } else if (nodes.nDimns() == 3) {
      os << "ResultDescription \"Strain_Nodl\" Matrix\n" << "ResultDescription \"Stress_Nodl\" Matrix\n"
         << "# iElem  E11 E22 E33 E12 E23 E31   S11 S22 S33 S12 S23 S31\n";
    } else {
      std::cout << "\nERROR: Problem type not implemented.";
      ErrorExit(ExitCode::NotAvailable);
    }
    os << "Values\n";
    for (int32_t n = 0; n < nodes.nNodes(); ++n) {
      // Loadings run outermost, then nodes, then components: with 10 nodes and 7 components, the
      // third node of the second loading starts at (10 + 2) * 7 = 84.
      const double* v = &S[(static_cast<std::size_t>(l) * nodes.nNodes() + n) * nCmpns];
      const auto vals = [&](int32_t from, int32_t to) {
        for (int32_t c = from; c < to; ++c) os << " " << v[c];
      };
      os << n + 1;
      switch (AnlsParm.iMedm) {
        // Plane strain stores three strains and four stresses; the zero between them is E33, which
        // makes up the four values of the strain matrix.
        case iMedmPlanStrn: vals(0, 3), os << " 0", vals(3, 7), os << "\n"; break;
        // Plane stress stores four strains and three stresses, so the zero goes last, as S33.
        case iMedmPlanStrs: vals(0, 7), os << " 0\n"; break;
        // Here the stored components already fill both matrices and go out unchanged.
        case iMedmAxisSymm:
        case iMedmTridimns: vals(0, nCmpns), os << "\n"; break;
        default: std::cout << "ERROR: continuum model description not implemented."; ErrorExit(ExitCode::NotAvailable);
      }
    }
    os << "End Values\n\n";
  }
}
