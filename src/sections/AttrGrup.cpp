/*
 * Reads the attribute groups in two passes. CountAttrBlock stores each group's size, material
 * group and value name in AttrGrupParm and skips the set lines; the cAttrGrup constructor sizes
 * its tables from that record, and ReadAttr fills them. The number of material groups must be
 * known before the first pass, and the MateGrup records before the second. Numbers out of range
 * are reported as they are met and end the run only after the block or group.
 */
#include "sections/AttrGrup.h"

#include <iomanip>
#include <iostream>

#include "base/ErrorExit.h"
#include "base/Reader.h"
#include "materials/MateGrup.h"

tAttrGrupParm AttrGrupParm[nMaxmAttrGrups];

namespace {

constexpr std::size_t nMaxmNameChars = 31;

}  // namespace

void CountAttrBlock(cReader& rd)
{
  const int32_t nGrups = rd.Int("the number of attribute groups");
  if (nGrups > nMaxmAttrGrups) {
    std::cout << "ERROR: number of attributes groups " << nGrups << " greater than 'nMaxmAttrGrups' ("
              << nMaxmAttrGrups << ").";
    ErrorExit(ExitCode::InputData);
  }
  ModlSize.nAttrGrups = nGrups > 0 ? nGrups : 0;
  if (nGrups < 1) return;
  rd.SkipLine();

  bool fError = false;
  for (int32_t n = 0; n < nGrups; ++n) {
    const int32_t g = rd.Int("the attribute group number");
    const int32_t nAttrs = rd.Int("the number of attribute sets");
    const int32_t m = rd.Int("the material group number of an attribute group");
    const int32_t f = rd.Int("the stress flag");
    const std::string word = rd.Word("the name of the attribute value");
    if (nAttrs < 0) rd.Fail("number of attribute sets [" + std::to_string(nAttrs) + "] is negative.");
    if (word.size() > nMaxmNameChars) rd.Fail("attribute name [" + word + "] is longer than 31 characters.");
    bool fGood = true;
    if (g < 1 || g > nGrups) {
      std::cout << "ERROR, Attributes group number " << g << " outside range.";
      fGood = false;
    }
    if (m < 1 || m > ModlSize.nMateGrups) {
      std::cout << "ERROR, material group number " << m << " outside range.\n";
      fGood = false;
    }
    if (f != 0 && f != 1) {
      std::cout << "ERROR, stress flag " << f << " not implemented.";
      fGood = false;
    }
    // A wrong g is only reported above, so it must be kept from indexing the table here. A group
    // number given twice keeps the later record.
    if (g >= 1 && g <= nGrups) {
      tAttrGrupParm& p = AttrGrupParm[g - 1];
      p.nAttrs = nAttrs;
      p.iMateGrup = m - 1;
      p.AttrName = word;
      p.fStrsFlag = f;
    }
    if (!fGood) fError = true;
    // The set lines are passed over even after a fault, so that the next group starts at its own
    // header and its errors are reported too.
    rd.SkipLine();
    rd.SkipLines(nAttrs, "the attribute set lines");
  }
  if (fError) ErrorExit(ExitCode::InputData);
}

void ResetAttrGlobals()
{
  for (auto& r : AttrGrupParm) r = tAttrGrupParm();
}

// The vectors are sized from the member nAttrs, which works because the class declares nAttrs
// before them.
cAttrGrup::cAttrGrup(int32_t iAttrGrup, cMateBase* pMate)
    : pMate(pMate),
      nAttrs(AttrGrupParm[iAttrGrup].nAttrs),
      iAttrGrup(iAttrGrup),
      iMate(static_cast<std::size_t>(nAttrs), 0),
      AttrValue(static_cast<std::size_t>(nAttrs), 0.0)
{
}

void cAttrGrup::ReadAttr(cReader& rd, int32_t nLines)
{
  const int32_t m = AttrGrupParm[iAttrGrup].iMateGrup;
  // A material group index outside the table counts as zero materials, so the check below rejects
  // every material number.
  const int32_t nMates = m >= 0 && m < nMaxmMateGrups ? MateGrup[m].nMates : 0;
  bool fError = false;
  for (int32_t l = 0; l < nLines && l < nAttrs; ++l) {
    int32_t a = rd.Int("an attribute set number");
    if (a < 1 || a > nAttrs) {
      std::cout << "ERROR: Attribute set number [" << a << "] outside range.\n";
      fError = true;
      // The loop runs only with nAttrs of at least 1, so this substitute is a valid row and
      // reading can go on.
      a = nAttrs;
    }
    int32_t i = rd.Int("the material number of an attribute set");
    const double v = rd.Real("the attribute value");
    if (i < 1 || i > nMates) {
      std::cout << "ERROR: Attribute set [" << a << "] with material number [" << i << "] outside range.\n";
      fError = true;
      i = nMates > 0 ? nMates : 1;
    }
    // The value is the thickness of plane-stress bodies: one that is not
    // positive turns the stiffness and every reaction over.
    if (AnlsParm.iMedm == iMedmPlanStrs && !(v > 0.0)) {
      // The negated comparison also catches a NaN.
      std::cout << "ERROR: attribute set [" << a << "] of attribute group [" << iAttrGrup + 1 << "] has the thickness ["
                << v << "]; a plane-stress thickness must be positive.\n";
      fError = true;
    }
    iMate[a - 1] = i - 1;
    AttrValue[a - 1] = v;
  }
  // The table is listed before the run ends on an error; a set that got no line shows material 1
  // and value 0.
  ListAttr(std::cout);
  if (fError) ErrorExit(ExitCode::InputData);
}

void cAttrGrup::ListAttr(std::ostream& os) const
{
  os << '\n' << "  Attr.  iMate  " << AttrGrupParm[iAttrGrup].AttrName << '\n';
  for (int32_t a = 0; a < nAttrs; ++a)
    os << std::setw(7) << a + 1 << std::setw(7) << iMate[a] + 1 << std::setw(12) << AttrValue[a] << '\n';
}
