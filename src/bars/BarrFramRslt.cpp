// Result listing of the frame group: end forces and section stresses.
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "bars/BarrFramElas.h"
#include "bars/BarrGrup.h"
#include "base/AnlsParm.h"
#include "base/CellField.h"
#include "base/ParaFor.h"
#include "base/ParaText.h"
#include "sections/SectGrup.h"

namespace {
const char* const MinrRulr = ">------------------------------------- ";
}

// Lists the end forces first and then, depending on iStrsCalc, the stresses. The second pass is
// more than output: under options 1 and 3, ListStrs also stores its values in Rslts, so those
// stress entries hold nothing from here until this listing has run.
void cBarrFramElas::ListRslt(std::ostream& os)
{
  const int32_t nd = nDofsPerNode;
  os << "\nGroup " << iGrup + 1 << " - Beam element (" << BarrGrupParm[iGrup].ElemType << ")\n"
     << MinrRulr << "Internal Forces and Moments\n";
  os.precision(5);
  os << std::showpoint;
  if (nDimns == 2)
    os << " Elem Load  I/J            N            V            M\n";
  else
    os << " Elem Load  I/J            N           Vy           Vz" << "           MT           My           Mz\n";
  ParaWriteRows(os, nElems, [&](std::ostream& ss, int64_t ee) {
    const int32_t e = static_cast<int32_t>(ee);
    ss << std::setw(5) << ElemNumb[e] << '\n';
    for (int32_t l = 0; l < nLoads; ++l)
      for (int32_t k = 0; k < 2; ++k) {
        // The loading number appears only on the row of node I. The row of node J pads its node
        // number to 15, the 10 + 5 of the first row, so the columns stay aligned.
        if (k == 0)
          ss << std::setw(10) << l + 1 << std::setw(5) << Conn[2 * static_cast<std::size_t>(e)] + 1;
        else
          ss << std::setw(15) << Conn[2 * static_cast<std::size_t>(e) + 1] + 1;
        // End forces are printed with the signs they are stored with; only the stress evaluation
        // turns them into section forces.
        for (int32_t c = 0; c < nd; ++c) ss << std::setw(13) << Rslts[c][RsltAt(e, l, k)];
        ss << '\n';
      }
  });
  os << '\n';

  const int32_t iStrs = AnlsParm.iStrsCalc;
  // Option 0 ends the listing here, before any stress is evaluated or stored.
  if (iStrs == 0) return;
  const tSectGrupParm& sp = pSect->Parm();
  const int32_t nb = sp.nStrsPntsSig, ns = sp.nStrsPntsTau;
  if (iStrs == 3) {
    os << MinrRulr << "Stresses at top, bottom and G fibers:\n"
       << " Elem Load  I/J         Sig'        Sig''        Tau G        Sig G\n";
  } else if (iStrs == 1) {
    os << MinrRulr << "Stress (extreme values)\n"
       << " Elem Load  I/J    Sigma Max    Sigma Min     Tau Extr      (Sigma)\n";
  } else {
    os << MinrRulr << "Stresses at CS Points\n"
       << " Elem Load  I/J " << std::setw(12 * nb) << "Sigma |" << std::setw(12 * ns) << " Sigma/Tau" << '\n'
       << std::setw(15) << "";
    for (int32_t b = 1; b <= nb; ++b) os << "          b" << b;
    os << "|";
    // One blank fewer from s10 on keeps each heading 12 characters wide, matching the setw(12)
    // values below.
    for (int32_t s = 1; s <= ns; ++s) os << (s < 10 ? "          s" : "         s") << s;
    os << '\n';
  }
  // Each thread evaluates its elements' stresses with a work array of its
  // own; an element's stresses go to its own places of the results.
  std::vector<std::vector<double>> work(static_cast<std::size_t>(ParaThreads()),
                                        std::vector<double>(pSect->StrsWorkSize(), 0.0));
  constexpr int64_t nPerBlck = 256;
  // The index t selects the work array, so it must stay below ParaThreads(), the number of arrays
  // made above.
  ParaWrite(os, nElems, nPerBlck, nPerBlck * 8 * ParaThreads(), [&](std::ostream& ss, int64_t i0, int64_t i1, int32_t t) {
    for (int64_t ee = i0; ee < i1; ++ee) {
      const int32_t e = static_cast<int32_t>(ee);
      ss << std::setw(5) << ElemNumb[e] << '\n';
      for (int32_t l = 0; l < nLoads; ++l)
        for (int32_t k = 0; k < 2; ++k) ListStrs(ss, e, l, k, work[static_cast<std::size_t>(t)].data());
    }
  });
}

// Runs concurrently for different elements, so it may write only to the Rslts entries of its own
// e, l and k, and must leave the scratch space of other threads alone.
void cBarrFramElas::ListStrs(std::ostream& os, int32_t e, int32_t l, int32_t k, double* work)
{
  const int32_t nd = nDofsPerNode;
  if (k == 0)
    os << std::setw(10) << l + 1 << std::setw(5) << Conn[2 * static_cast<std::size_t>(e)] + 1;
  else
    os << std::setw(15) << Conn[2 * static_cast<std::size_t>(e) + 1] + 1;
  // Internal forces of the section: end forces negated at node I.
  double F[6];
  for (int32_t c = 0; c < nd; ++c) F[c] = k == 0 ? -Rslts[c][RsltAt(e, l, k)] : Rslts[c][RsltAt(e, l, k)];
  const int32_t row = SectRow(e);
  const tSectGrupParm& sp = pSect->Parm();
  const int32_t iStrs = AnlsParm.iStrsCalc;
  if (iStrs == 3 || iStrs == 1) {
    // The fixed array avoids a heap allocation per row; only sections with more than 64 values
    // need the vector. Being zeroed and never shorter than four, it keeps the reads of out[0] to
    // out[3] below defined.
    double Strs[64] = {};
    std::vector<double> big;
    double* out = Strs;
    if (sp.nStrsVals > 64) {
      big.assign(static_cast<std::size_t>(sp.nStrsVals), 0.0);
      out = big.data();
    }
    double y2[3] = {}, y3[3] = {};
    if (iStrs == 3)
      pSect->SectStrsSigP(row, k, F, out);
    else
      pSect->SectStrsExtr(F, row, k, out, y2, y3, work);
    // The four stresses follow the nd force components, so they go to Rslts[3] to Rslts[6] in a
    // plane frame and Rslts[6] to Rslts[9] in a space frame.
    for (int32_t c = 0; c < 4; ++c) {
      os << std::setw(13) << out[c];
      Rslts[nd + c][RsltAt(e, l, k)] = out[c];
    }
    os << '\n';
    // Only SectStrsExtr is handed y2 and y3; under option 3 they would still be zero.
    if (iStrs == 1) {
      os << std::setw(24) << " y2= " << std::setw(7) << y2[0] << std::setw(13) << y2[1] << std::setw(13) << y2[2]
         << '\n';
      os << std::setw(24) << " y3= " << std::setw(7) << y3[0] << std::setw(13) << y3[1] << std::setw(13) << y3[2]
         << '\n';
    }
    return;
  }
  const int32_t nb = sp.nStrsPntsSig, ns = sp.nStrsPntsTau;
  // The values lie as nb, then ns, then ns again. With nb = 4 and ns = 2 the first row prints
  // out[0] to out[5] and the second out[6] and out[7], so nStrsVals must be at least nb + 2 ns.
  // Nothing is stored in Rslts here.
  std::vector<double> out(static_cast<std::size_t>(sp.nStrsVals), 0.0);
  pSect->SectStrsPnts(row, k, F, out.data(), work);
  for (int32_t b = 0; b < nb; ++b) os << std::setw(12) << out[b];
  os << "|";
  for (int32_t s = 0; s < ns; ++s) os << std::setw(12) << out[nb + s];
  os << '\n' << std::setw(15) << "";
  // Blanks under the nb columns put the second group of ns values beneath the first.
  for (int32_t b = 0; b < nb; ++b) os << std::setw(12) << "";
  os << "|";
  for (int32_t s = 0; s < ns; ++s) os << std::setw(12) << out[nb + ns + s];
  os << '\n';
}

void cBarrFramElas::CellFields(std::vector<tCellField>& out) const
{
  // The listed end forces in local axes, end I and end J.
  const int32_t nd = nDofsPerNode;
  const std::vector<std::string> cmpns =
      nDimns == 2 ? std::vector<std::string>{"N", "V", "M"} : std::vector<std::string>{"N", "Vy", "Vz", "MT", "My", "Mz"};
  for (int32_t k = 0; k < 2; ++k) {
    tCellField f{k == 0 ? "End forces I" : "End forces J", cmpns, {}};
    f.Vals.resize(static_cast<std::size_t>(nLoads) * nElems * nd);
    // The order changes from Rslts, where the element runs slowest, to one block per loading. With
    // 10 elements and nd = 3, component 1 of element 2 in loading 1 goes to (1*10 + 2)*3 + 1 = 37.
    // Signs are kept, also at end I.
    for (int32_t l = 0; l < nLoads; ++l)
      for (int32_t e = 0; e < nElems; ++e)
        for (int32_t c = 0; c < nd; ++c)
          f.Vals[(static_cast<std::size_t>(l) * nElems + e) * nd + c] = Rslts[c][RsltAt(e, l, k)];
    out.push_back(std::move(f));
  }
}
