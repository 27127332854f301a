/*
 * Builds the objects of the analysis from the counts of a first pass over the input, then reads
 * the same input again to fill them. The constructor creates the groups in order of dependence, so
 * that each one can be handed pointers to those it uses. ReadModel then walks through the block
 * headers and passes each block to a reader, which picks the object by its number in the file and
 * lets it read its own lines. Since the tables already have their sizes, the readers check counts
 * and group numbers against what was built before anything is stored.
 */
#include "control/AnlsStat.h"

#include <iostream>
#include <string>

#include "bars/BarrFramElas.h"
#include "bars/BarrGrup.h"
#include "bars/BarrTrusElas.h"
#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/InputLines.h"
#include "base/Progress.h"
#include "base/Reader.h"
#include "materials/MateGrup.h"
#include "materials/MateLinrElas.h"

// Materials and the XZPL object come before the sections that point to them, and the node set,
// sections and releases before the bars. No group data is read here; that is left to ReadModel.
cAnlsStat::cAnlsStat(std::ifstream& inp, std::ofstream& out) : Inp(inp), Out(out)
{
  // Sets the unknowns per node and the dimensions from the medium; the section groups and the
  // gravity table below take their sizes from them.
  MediumSizes(AnlsParm.iMedm, ModlSize.nUnknsPerNode, ModlSize.nDimns);

  for (int32_t g = 0; g < ModlSize.nMateGrups; ++g) {
    const std::string& kywd = MateGrup[g].MateType;
    // Both accepted keywords lead to the same class; any other type ends the run here, before the
    // model is read.
    if (kywd != "ElasLinrIsot" && kywd != "ElasLinrTiso") {
      std::cout << "ERROR: Material type not implemented, " << kywd;
      ExitDirect(ExitCode::TypeNotImpl);
    }
    pMate.push_back(std::make_unique<cMateLinrElas>(g));
  }

  if (ModlSize.nXZpls > 0) pXZpl = std::make_unique<cXZpl>(ModlSize.nXZpls);

  if (ModlSize.nSectGrups > 0) {
    AllocSectNumbTables();
    for (int32_t g = 0; g < ModlSize.nSectGrups; ++g) {
      const std::size_t m = static_cast<std::size_t>(SectGrupParm[g].iMateGrup);
      // The cast turns a negative group number into a huge one, so this single comparison catches
      // both ends: -1 becomes the largest std::size_t and yields a null material.
      cMateBase* mate = m < pMate.size() ? pMate[m].get() : nullptr;
      pSectGrup.push_back(std::make_unique<cSectGrup>(g, ModlSize.nDimns, mate, pXZpl.get()));
    }
  }

  CreateAttrGrups();
  if (ModlSize.nGravs > 0) pGravTabl = std::make_unique<tGravTabl>(ModlSize.nGravs, ModlSize.nDimns);
  pNodeSet = std::make_unique<cNodeSet>(AnlsParm.iPlotType == 3, AnlsParm.fReac);

  for (int32_t g = 0; g < ModlSize.nRlseGrups; ++g)
    pRlseGrup.push_back(std::make_unique<cRlseGrup>(g, RlseGrupParm[g].nRlses, RlseGrupParm[g].nRlseFlags));

  if (ModlSize.nBarrGrups >= 1) {
    CreateBarrNumbTables();
    for (int32_t g = 0; g < ModlSize.nBarrGrups; ++g) {
      const tBarrGrupParm& p = BarrGrupParm[g];
      // Group numbers out of range are reported when the group reads its data.
      cSectGrup* pSect =
          p.iSectGrup >= 0 && p.iSectGrup < static_cast<int32_t>(pSectGrup.size()) ? pSectGrup[p.iSectGrup].get() : nullptr;
      if (p.ElemType == "BarrTrus") {
        pBarrGrup.push_back(std::make_unique<cBarrTrusElas>(g, *pNodeSet, pSect));
      } else if (p.ElemType == "BarrFram" || p.ElemType == "BarrTapr" || p.ElemType == "BarrFlex") {
        // A bar group need not have releases: a number outside the list gives a null pointer,
        // which is passed on to the element group.
        cRlseGrup* pRlse = p.iRlseGrup >= 0 && p.iRlseGrup < static_cast<int32_t>(pRlseGrup.size())
                               ? pRlseGrup[p.iRlseGrup].get()
                               : nullptr;
        pBarrGrup.push_back(std::make_unique<cBarrFramElas>(g, *pNodeSet, pSect, pRlse));
      } else {
        std::cout << "ERROR: Element type not implemented, " << p.ElemType;
        ErrorExit(ExitCode::TypeNotImpl);
      }
    }
  }
  // These three stay at the end: envelopes check that bar groups exist, and the plot objects
  // collect pointers to the finished bar and body groups.
  CreateEnvelopes();
  CreateBodyGrups();
  CreatePlots();
}

// Envelopes name internal forces of bar sections: a model without bar
// groups has none to name.
void cAnlsStat::CreateEnvelopes()
{
  if (ModlSize.nEnvls < 1) return;
  if (pBarrGrup.empty()) {
    std::cout << "ERROR: internal force envelopes (':ENVL') need bar element groups.\n";
    ErrorExit(ExitCode::InputData);
  }
  for (int32_t k = 0; k < ModlSize.nEnvls; ++k) pEnvl.push_back(std::make_unique<cEnvl>(EnvlLoadCount[k]));
}

cAnlsStat::~cAnlsStat()
{
  // A std::thread destroyed while still joinable terminates the program, so the hint thread is
  // joined before the members go.
  FinishHint();
  std::cout << "Destroying analysis object [Stat]";
}

// The parameters are already in AnlsParm, so the values are read and dropped just to bring the
// reader to the end of the block. The calls must follow the order of the fields in the file.
void cAnlsStat::SkipParmBlock(cReader& rd)
{
  rd.Word("the analysis type");
  rd.Word("the medium type");
  const int32_t iVers = rd.Int("the file version");
  rd.Int("the debug option");
  // Files from version 61 on carry this extra field. In a version 60 file the next number is
  // already the number of loadings, or the rest of the line.
  if (iVers >= 61) rd.Int("the reactions flag");
  if (AnlsParm.iAnlsType == 1) rd.Int("the number of loadings");
  rd.SkipLine();
  rd.Line("the title line");
  rd.Line("the units line");
}

// Entries up to the loading number 0, as the first pass counted them; each
// occurrence of the block is checked and gives the table its entries.
void cAnlsStat::ReadGravBlock(cReader& rd)
{
  // Without a table the limit is 0, so the first entry is refused below and pGravTabl is not
  // dereferenced while null.
  const int32_t nBuilt = pGravTabl ? pGravTabl->nGravs : 0;
  bool fErr = false;
  int32_t n = 0;
  for (;;) {
    const int32_t L = rd.Int("the loading number of a gravity line");
    if (L == 0) break;
    // The check counts the entry about to be stored: with 3 entries built, a fourth asks for 4 and
    // is refused before its row is touched.
    rd.RepeatCount("number of gravity lines", n + 1, nBuilt);
    // A wrong loading number is noted and reading continues, so that further ones are reported
    // too; the run ends after the loop, before the table is used.
    if (L < 1 || L > AnlsParm.nLoads) {
      std::cout << "\nERROR: loading number [" << L << "] outside allowed range in :GRAV.\n";
      fErr = true;
    }
    tGravTabl& g = *pGravTabl;
    // Loading 3 of the file is stored as 2; the listing adds the 1 again.
    g.iLoad[n] = L - 1;
    double* a = g.Row(n);
    for (int32_t d = 0; d < g.nDimns; ++d) a[d] = rd.Real("an acceleration");
    ++n;
  }
  if (fErr) ErrorExit(ExitCode::InputData);
  // Keeps the number of entries really read, which is what later loops over the table run to.
  if (pGravTabl) pGravTabl->nGravs = n;
}

// The second pass reads every occurrence of a block with the counts it
// gives (a repeated block updates what it names); group lines select the
// object by number. A count above what the first pass built is refused.
void cAnlsStat::ReadMateBlock(cReader& rd)
{
  const int32_t n = rd.RepeatCount("number of material groups", rd.Int("the number of material groups"),
                                   ModlSize.nMateGrups);
  rd.SkipLine();
  for (int32_t i = 0; i < n; ++i) {
    const int32_t g = rd.Int("the material group number");
    const int32_t nMates = rd.Int("the number of materials");
    const std::string kywd = rd.Word("the material type");
    rd.SkipLine();
    // This must come before the lines below, which index MateGrup and pMate with g - 1.
    if (g < 1 || g > ModlSize.nMateGrups) rd.Fail("material group number [" + std::to_string(g) + "] outside range.");
    const std::string grup = " of material group [" + std::to_string(g) + "]";
    rd.RepeatCount("number of materials", nMates, MateGrup[g - 1].nMates, grup);
    // The keyword was checked and the object built from the first pass, so a different type now
    // would not fit what exists.
    if (kywd != MateGrup[g - 1].MateType)
      rd.Fail("material group [" + std::to_string(g) + "] differs from the first reading.");
    pMate[g - 1]->ReadMate(rd, nMates);
  }
}

void cAnlsStat::ReadRlseBlock(cReader& rd)
{
  const int32_t n = rd.RepeatCount("number of release groups", rd.Int("the number of release groups"),
                                   ModlSize.nRlseGrups);
  rd.SkipLine();
  for (int32_t i = 0; i < n; ++i) {
    const int32_t g = rd.Int("the release group number");
    const int32_t nRlses = rd.Int("the number of release lines");
    const int32_t nRlseFlags = rd.Int("the number of release flags");
    rd.SkipLine();
    if (g < 1 || g > ModlSize.nRlseGrups) rd.Fail("release group number [" + std::to_string(g) + "] outside range.");
    cRlseGrup& grup = *pRlseGrup[g - 1];
    const std::string of = " of release group [" + std::to_string(g) + "]";
    // Both counts are compared with the sizes the group was constructed with, since ReadRlse fills
    // tables of that size.
    rd.RepeatCount("number of releases", nRlses, grup.NumRlses(), of);
    rd.RepeatCount("number of release codes", nRlseFlags, grup.NumRlseFlags(), of);
    grup.ReadRlse(rd, nRlses, nRlseFlags);
  }
}

// Group lines select the section group by number; the group reads its
// section lines.
void cAnlsStat::ReadSectBlock(cReader& rd)
{
  const int32_t n = rd.RepeatCount("number of section groups", rd.Int("the number of section groups"),
                                   ModlSize.nSectGrups);
  rd.SkipLine();
  for (int32_t i = 0; i < n; ++i) {
    const int32_t g = rd.Int("the section group number");
    rd.SkipLine();
    if (g < 1 || g > ModlSize.nSectGrups) rd.Fail("section group number [" + std::to_string(g) + "] outside range.");
    pSectGrup[g - 1]->ReadSect(rd);
  }
}

void cAnlsStat::ReadBarrBlock(cReader& rd)
{
  // The limit is the number of groups actually built; the group then reads its data through its
  // own class, truss or frame.
  const int32_t n = rd.RepeatCount("number of bar groups", rd.Int("the number of bar groups"),
                                   static_cast<int32_t>(pBarrGrup.size()));
  rd.SkipLine();
  for (int32_t k = 0; k < n; ++k) {
    const int32_t g = rd.Int("a bar group number");
    rd.SkipLine();
    if (g < 1 || g > static_cast<int32_t>(pBarrGrup.size()))
      rd.Fail("bar group number [" + std::to_string(g) + "] outside range.");
    pBarrGrup[g - 1]->ReadGrupData(rd);
  }
}

namespace {

bool IsKnownBlock(const std::string& name)
{
  for (const char* b : {"PARM", "PLOT", "NODE", "MATE", "XZPL", "ATTR", "SECT", "RLSE", "BARR", "BODY", "SHEL",
                        "SPRN", "DSTR", "GRAV", "ENVL", "END"})
    if (name == b) return true;
  return false;
}

}  // namespace

// Blocks are handled in the order of the file, not in a fixed one. Each reader must leave the
// stream at the end of its data, from where NextHeader looks for the next block.
void cAnlsStat::ReadModel()
{
  // The stream the first pass read, rewound (RunLock.h).
  if (!Inp.is_open()) {
    std::cout << "Error: Could not open converted input file.";
    ExitDirect(ExitCode::InputData);
  }
  // The first pass may have left the stream in a failed state, in which seekg would do nothing, so
  // the flags are cleared first.
  Inp.clear();
  Inp.seekg(0);
  cReader rd(Inp);
  cProgress& prog = cProgress::Term();
  if (prog.Enabled()) rd.ShowProgress(&prog, InputLines.IinLines());
  prog.Begin("reading");
  std::string name;
  while (rd.NextHeader(name)) {
    if (!IsKnownBlock(name)) continue;  // skipped with its data, like text between blocks
    prog.Clear();                       // before the console text of the block
    rd.SkipLine();
    rd.SetBlock(name);
    if (name == "PARM") {
      std::cout << "... PARM,";
      SkipParmBlock(rd);
    } else if (name == "PLOT") {
      std::cout << " PLOT,";
      rd.Word("the plot type");
    } else if (name == "NODE") {
      std::cout << " NODE,";
      pNodeSet->ReadNodeBlock(rd);
    } else if (name == "MATE") {
      std::cout << " MATE,\n";
      ReadMateBlock(rd);
    } else if (name == "SECT") {
      std::cout << " SECT,";
      ReadSectBlock(rd);
    } else if (name == "XZPL") {
      std::cout << " XZPL,";
      // The object exists when the first pass counted such a block; without this check the call
      // below would go through a null pointer.
      if (!pXZpl) rd.Fail("the block was not counted in the first reading.");
      pXZpl->ReadXZpl(rd);
    } else if (name == "RLSE") {
      std::cout << " RLSE,";
      ReadRlseBlock(rd);
    } else if (name == "BARR") {
      std::cout << " BARR,";
      ReadBarrBlock(rd);
    } else if (name == "ATTR") {
      std::cout << " ATTR,";
      ReadAttrBlock(rd);
    } else if (name == "BODY") {
      std::cout << " BODY,";
      ReadBodyBlock(rd);
    } else if (name == "DSTR") {
      std::cout << " DSTR,";
      ReadDstrBlock(rd);
    } else if (name == "SPRN") {
      std::cout << " SPRN,";
      ReadSprnBlock(rd);
    } else if (name == "ENVL") {
      ReadEnvlBlock(rd, pEnvl);
    } else if (name == "GRAV") {
      std::cout << " GRAV,";
      ReadGravBlock(rd);
    } else if (name == "END") {
      std::cout << " END.\n";
      // Leaves the loop at once, so text after the END block is not read.
      break;
    }
    rd.SetBlock("");
  }
  prog.End();
  Inp.close();
  Inp.clear();
}

