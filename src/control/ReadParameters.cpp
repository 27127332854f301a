/*
 * Makes the first of two passes over the input: it settles the base name of the run, has rank 0
 * write the copy without comments, and walks that copy header by header. The first block of each
 * known name goes through CountBlock to its own routine; those defined here leave their sizes and
 * settings in ModlSize, AnlsParm and RlseGrupParm for later use. Some errors only set fError, so
 * that one run can report several before it ends, while others stop on the spot. On return the
 * stream stands at the start of the copy again, ready for the second pass.
 */
#include "control/ReadParameters.h"

#include <array>
#include <iostream>
#include <string>

#include "bars/BarrGrup.h"
#include "continuum/BodyGrup.h"
#include "continuum/DstrGrup.h"
#include "continuum/SprnGrup.h"
#include "sections/AttrGrup.h"
#include "bars/Envelope.h"
#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/InputLines.h"
#include "base/ParlRun.h"
#include "base/Progress.h"
#include "control/Preprocess.h"
#include "control/RunLock.h"
#include "base/Reader.h"
#include "sections/SectGrupParm.h"
#include "nodes/NodeSet.h"
#include "materials/MateLinrElas.h"
#include "sections/SectGrupParm.h"

namespace {

constexpr std::size_t nMaxmNameChars = 27;
constexpr std::size_t nMaxmUnitChars = 4;

// Codes on one release line of at most 255 characters.
constexpr int32_t nMaxmRlseFlags = 127;

const char* const ErrHead = "ERROR: trying to read ";

struct tMedmKywd {
  const char* Kywd;
  int32_t iMedm;
};
constexpr tMedmKywd MedmKywds[] = {
    {"AxisSymm", iMedmAxisSymm}, {"AxisShel", iMedmAxisShel}, {"Fram_2D_", iMedmFram2D},
    {"Fram_3D_", iMedmFram3D},   {"PlanStrn", iMedmPlanStrn}, {"PlanStrs", iMedmPlanStrs},
    {"Tridimns", iMedmTridimns}, {"Trus_2D_", iMedmTrus2D},   {"Trus_3D_", iMedmTrus3D},
};

struct tPlotKywd {
  const char* Kywd;
  int32_t iPlotType;
  const char* PlotName;
};
constexpr tPlotKywd PlotKywds[] = {
    {"None", 0, "None"}, {"PS", 1, "PS - PostScript"}, {"Skarvo", 2, "Skarvo"},
    {"GiD", 3, "GiD - Barcelona"}, {"DX", 4, "DX - IBM Data Explorer"},
};

// Takes the name from the first positional argument or, without one, from a line of standard
// input, and refuses an unusable name before a file is opened. AnlsParm.FileName is set only after
// the checks have passed.
void FormFileNames(int argCount, char** argVect, std::string& datName, std::string& iinName)
{
  std::string name;
  if (argCount < 2) {
    std::cout << "Input file name (.dat): " << std::flush;
    // One line; what passes the longest name is not kept (the name is
    // refused below), so an endless line costs no memory.
    for (int c = std::cin.get(); c != std::char_traits<char>::eof() && c != '\n'; c = std::cin.get())
      if (name.size() <= nMaxmNameChars) name.push_back(static_cast<char>(c));
  } else {
    name = argVect[1];
  }
  // The prompt keeps up to 28 characters, one more than allowed: a 27-character name with its CR
  // shrinks to a valid length here, while a longer name still fails the length test below.
  if (!name.empty() && name.back() == '\r') name.pop_back();  // a name typed on a terminal that sends CR LF
  // The files of a run live in the working directory: a name that is empty
  // or holds a path would read and write elsewhere (or hidden files ".dat").
  if (name.empty()) {
    std::cout << "\nERROR: no file name given." << std::endl;
    ErrorExit(ExitCode::InputData);
  }
  if (name.find('/') != std::string::npos) {
    std::cout << "\nERROR: file name [" << name << "] holds a '/'; give the name of a file in the working directory."
              << std::endl;
    ErrorExit(ExitCode::InputData);
  }
  if (name.size() > nMaxmNameChars) {
    std::cout << "\nERROR: file name [" << name << "] is longer than " << nMaxmNameChars << " characters."
              << std::endl;
    ErrorExit(ExitCode::InputData);
  }
  AnlsParm.FileName = name;
  datName = name + ".dat";
  iinName = name + ".iin";
  std::cout << "  Filenames: " << datName << "  " << iinName << std::endl;
}

// "%s %s %s %s" into the four unit names; missing words keep the old names.
void ScanUnits(cReader& rd, const std::string& line)
{
  // The words of the line fill these in order, so a line with two words sets UnitForc and UnitLeng
  // and leaves the other two alone.
  std::string* units[] = {&AnlsParm.UnitForc, &AnlsParm.UnitLeng, &AnlsParm.UnitTime, &AnlsParm.UnitTemp};
  std::size_t p = 0;
  for (std::string* unit : units) {
    p = line.find_first_not_of(" \t\r\f\v", p);
    if (p == std::string::npos) return;
    std::size_t e = line.find_first_of(" \t\r\f\v", p);
    if (e == std::string::npos) e = line.size();
    const std::string word = line.substr(p, e - p);
    if (word.size() > nMaxmUnitChars) rd.Fail("unit name [" + word + "] is longer than 4 characters.");
    *unit = word;
    p = e;
  }
}

}  // namespace

void ReadParmBlock(cReader& rd, bool& fError)
{
  const std::string anlsKywd = rd.Word("the analysis type");
  // The line is noted now because the reads that follow move the reader on, and the message about
  // this word comes later.
  const int64_t nAnlsLine = rd.TokenLine();
  const std::string medmKywd = rd.Word("the medium type");
  const int64_t nMedmLine = rd.TokenLine();
  const int32_t iVers = rd.Int("the file version");
  AnlsParm.iDbug = rd.Int("the debug option");

  if (iVers > AnlsParm.iVersProg) {
    std::cout << ErrHead << "':PARM', incorrect version.\n"
              << " Input file version: " << iVers << " (Program's version: " << AnlsParm.iVersProg << " )\n";
    fError = true;
  } else if (iVers < AnlsParm.iVersMinm) {
    std::cout << ErrHead << "':PARM', incorrect version.\n"
              << " Input file version: " << iVers << " (Earlier version still readable: " << AnlsParm.iVersMinm
              << " )\n";
    fError = true;
  } else {
    // The reactions flag is expected only from version 61 on; reading it from an older file would
    // consume the number of loadings instead.
    AnlsParm.iVersFile = iVers;
    if (iVers >= 61) AnlsParm.fReac = rd.Int("the reactions flag");
  }

  // An unknown analysis type ends the run at once, whereas a wrong version or medium only sets
  // fError, so that later blocks are still checked.
  if (anlsKywd != "LinrStat") {
    std::cout << ErrHead << "Analysis type not implemented.\n";
    rd.NoteOn(nAnlsLine, "the analysis type", anlsKywd);
    ErrorExit(ExitCode::AnlsNotImpl);
  }
  AnlsParm.iAnlsType = 1;

  const int32_t nLoads = rd.Int("the number of loadings");
  if (nLoads < 0) rd.Fail("number of loadings [" + std::to_string(nLoads) + "] is negative.");
  AnlsParm.nLoads = nLoads;

  bool known = false;
  for (const auto& m : MedmKywds)
    if (medmKywd == m.Kywd) {
      AnlsParm.iMedm = m.iMedm;
      known = true;
    }
  if (!known) {
    // The message stands on a line of its own, not after the block names.
    std::cout << "\n" << ErrHead << "Medium type " << medmKywd << " not implemented.\n";
    rd.NoteOn(nMedmLine, "the medium type", medmKywd);
    fError = true;
  }

  // The rest of the line with the number of loadings is dropped, so that the next call of Line
  // returns the title.
  rd.SkipLine();
  AnlsParm.Titl = rd.Line("the title line");
  ScanUnits(rd, rd.Line("the units line"));
}

// Matches the keyword exactly, case included, and returns at the first hit; only "None", with type
// 0, sets fPlot to 0. An unknown keyword ends the run.
void ReadPlotBlock(cReader& rd)
{
  const std::string kywd = rd.Word("the plot type");
  for (const auto& p : PlotKywds)
    if (kywd == p.Kywd) {
      AnlsParm.PlotKywd = kywd;
      AnlsParm.iPlotType = p.iPlotType;
      AnlsParm.PlotName = p.PlotName;
      AnlsParm.fPlot = p.iPlotType == 0 ? 0 : 1;
      return;
    }
  std::cerr << "ERROR: plot type not implemented.\n";
  rd.Note();
  ExitDirect(ExitCode::InputData);
}

void CountXZplBlock(cReader& rd)
{
  const int32_t n = rd.Int("the number of planes");
  rd.SkipLine();
  if (n < 1) {
    std::cout << "ERROR, number of planes smaller than one.";
    ErrorExit(ExitCode::InputData);
  }
  ModlSize.nXZpls = n;
  rd.SkipLines(n, "the plane lines");
}

void CountRlseBlock(cReader& rd)
{
  const int32_t n = rd.Int("the number of release groups");
  ModlSize.nRlseGrups = n;
  if (n > nMaxmElemGrups) {
    std::cout << "ERROR: number of release groups " << n << " greater than 'nMaxmElemGrups' (" << nMaxmElemGrups
              << ").";
    ErrorExit(ExitCode::InputData);
  }
  if (n < 0) rd.Fail("number of release groups [" + std::to_string(n) + "] is negative.");
  for (int32_t g = 0; g < n; ++g) {
    const int32_t iGrup = rd.Int("the release group number");
    const int32_t nRlses = rd.Int("the number of release lines");
    const int32_t nRlseFlags = rd.Int("the number of release flags");
    if (iGrup < 1 || iGrup > n) {
      std::cout << "ERROR, release group number [" << iGrup << "] outside range.";
      ErrorExit(ExitCode::InputData);
    }
    // The counts size the group's code table. The release lines must exist
    // (they are skipped below), and a line of at most 255 characters holds a
    // release number and at most nMaxmRlseFlags one-digit codes.
    const std::string grup = " of release group " + std::to_string(iGrup);
    if (nRlses < 0) rd.Fail("number of releases [" + std::to_string(nRlses) + "]" + grup + " is negative.");
    // The upper limit follows from the line length: a one-digit release number and 127 pairs of
    // blank and digit make 1 + 2 * 127 = 255 characters.
    if (nRlseFlags < 0 || nRlseFlags > nMaxmRlseFlags)
      rd.Fail("number of release codes [" + std::to_string(nRlseFlags) + "]" + grup + " outside range 0 to " +
              std::to_string(nMaxmRlseFlags) + ".");
    RlseGrupParm[iGrup - 1].nRlses = nRlses;
    RlseGrupParm[iGrup - 1].nRlseFlags = nRlseFlags;
    rd.SkipLine();
    rd.SkipLines(nRlses, "the release lines");
  }
}

void CountGravBlock(cReader& rd)
{
  ModlSize.nGravs = 0;
  bool fErr = false;
  for (;;) {
    const int32_t iLoad = rd.Int("the loading number of a gravity line");
    rd.SkipLine();
    if (iLoad == 0) break;
    if (iLoad < 0 || iLoad > AnlsParm.nLoads) {
      std::cout << "\nERROR: loading number [" << iLoad << "] outside allowed range in :GRAV.\n";
      fErr = true;
    }
    ++ModlSize.nGravs;
  }
  if (fErr) ErrorExit(ExitCode::InputData);
}

namespace {

// The blocks of the first pass, in the order of their "read" flags.
enum eBlck { bPARM, bNODE, bMATE, bPLOT, bXZPL, bATTR, bSECT, bRLSE, bBARR, bBODY, bSHEL, bSPRN, bDSTR, bGRAV, bENVL, nBlcks };

struct tBlck {
  const char* Name;
  const char* Prog;  // progress text
};
// The entries must stay in the order of eBlck, because ReadParameters finds the index of a block
// here and casts it to that enum.
constexpr std::array<tBlck, nBlcks> Blcks = {{
    {"PARM", "... PARM, "}, {"NODE", "NODE, "}, {"MATE", "MATE, "}, {"PLOT", "PLOT, "}, {"XZPL", "XZPL, "},
    {"ATTR", "ATTR, "},     {"SECT", "SECT, "}, {"RLSE", "RLSE, "}, {"BARR", "BARR, "}, {"BODY", "BODY, "},
    {"SHEL", "SHEL, "},     {"SPRN", "SPRN, "}, {"DSTR", "DSTR, "}, {"GRAV", "GRAV, "}, {"ENVL", ""},
}};

// Kept outside ReadParameters so that BlockWasRead can still answer after the first pass has
// ended.
std::array<bool, nBlcks> fBlckRead{};

void CountBlock(eBlck b, cReader& rd, bool& fError)
{
  switch (b) {
    case bPARM: ReadParmBlock(rd, fError); break;
    case bMATE: cMateLinrElas::CountMateBlock(rd); break;
    case bPLOT: ReadPlotBlock(rd); break;
    case bNODE: cNodeSet::CountNodeBlock(rd, fError, AnlsParm.nLoads); break;
    case bXZPL: CountXZplBlock(rd); break;
    case bSECT: CountSectBlock(rd); break;
    case bRLSE: CountRlseBlock(rd); break;
    case bBARR: CountBarrBlock(rd); break;
    case bGRAV: CountGravBlock(rd); break;
    case bATTR: CountAttrBlock(rd); break;
    case bBODY: CountElemBlock(rd, ModlSize.nBodyGrups); break;
    case bSHEL: CountElemBlock(rd, ModlSize.nShelGrups); break;
    case bDSTR: CountDstrBlock(rd); break;
    case bSPRN: CountSprnBlock(rd); break;
    case bENVL: CountEnvlBlock(rd); break;
    default:
      // Blocks without a counting routine: the loop skips their data up to
      // the next header.
      break;
  }
}

}  // namespace

// Runs the pass in a fixed order: name and copy, header loop, then the checks that need several
// blocks together. Those stand after the loop because only then is it known which blocks the file
// holds.
void ReadParameters(std::ifstream& inp, std::ofstream& out, int argCount, char** argVect)
{
  std::string datName, iinName;
  // In a distributed run rank 0 alone asks for the name and writes
  // <name>.iin; the other ranks wait for it and then read that file.
  if (ParlMain()) {
    FormFileNames(argCount, argVect, datName, iinName);
    PreprocessInput(datName, iinName, inp, out);
  }
  // The other ranks hold no name until this call, so iinName is built again from the shared one.
  // The stream is then opened on rank 0 as well, since PreprocessInput left it closed.
  ParlShareText(AnlsParm.FileName);
  iinName = AnlsParm.FileName + ".iin";

  OpenOwnInput(inp, iinName);

  cReader rd(inp);
  cProgress& prog = cProgress::Term();
  if (prog.Enabled()) rd.ShowProgress(&prog, InputLines.IinLines());
  prog.Begin("counting");
  bool fError = false;
  std::array<bool, nBlcks>& fRead = fBlckRead;
  fRead.fill(false);
  std::string name;
  while (rd.NextHeader(name)) {
    prog.Clear();  // before the console text of the block
    if (name == "END") {
      std::cout << "END.\n";
      break;
    }
    // When no name matches, b ends as nBlcks, which is past the end of fRead, so the test for an
    // unknown header must come before the flag is looked up.
    int b = 0;
    while (b < nBlcks && name != Blcks[b].Name) ++b;
    if (b == nBlcks) {  // unknown header: skipped with its data
      InputLines.NoteIin(rd.TokenLine(), "warning: ':" + name +
                                             "' is not a block name; it is skipped with what follows it up to the "
                                             "next block");
      continue;
    }
    // The first block of a name stands; a repeated one is reported, and its data are passed over
    // when NextHeader looks for the next header.
    if (fRead[b]) {
      std::cout << ErrHead << "':" << Blcks[b].Name << "', block appears twice.\n";
      continue;
    }
    fRead[b] = true;
    std::cout << Blcks[b].Prog;
    rd.SetBlock(Blcks[b].Name);
    CountBlock(static_cast<eBlck>(b), rd, fError);
    rd.SetBlock("");
  }

  prog.End();
  // With numbers from 1 up, ten elements whose highest number is 8 cannot all have a number of
  // their own, so a highest number below the count shows a numbering error.
  if (ModlSize.nMaxmElemNumb < ModlSize.nBodyElems) {
    std::cout << ErrHead << ", check element numbering in element groups.\n";
    fError = true;
  }
  // The second pass reads the same file again through the same stream.
  inp.clear();
  // A seek on a stream whose fail bit is still set does nothing, so the clear above has to come
  // first.
  inp.seekg(0);

  // Sizes counted before a later :PARM are checked again with its values.
  if (fRead[bNODE]) {
    const std::string limit = cNodeSet::NodeLimitError(ModlSize.nNodes, AnlsParm.nLoads);
    if (!limit.empty()) {
      std::cout << "\nERROR: in ':NODE', " << limit << std::endl;
      ErrorExit(ExitCode::InputData);
    }
  }
  // The message gives the index of the block in eBlck: 0 for PARM, 1 for NODE, 2 for MATE.
  for (int b : {bPARM, bNODE, bMATE})
    if (!fRead[b]) {
      std::cout << ErrHead << ", block " << b << " is missing.\n";
      fError = true;
    }
  // BODY and SHEL need ATTR, and BARR needs SECT; a file with none of these three element blocks
  // passes this test.
  if (((fRead[bBODY] || fRead[bSHEL]) && !fRead[bATTR]) || (fRead[bBARR] && !fRead[bSECT])) {
    std::cout << ErrHead << ", missing ATTR or SECT block.\n";
    ErrorExit(ExitCode::InputData);
  }
  // Errors that only set fError during the pass end the run here, after their messages have been
  // written.
  if (fError) ErrorExit(ExitCode::InputData);
}

// Gives the flag left by the last ReadParameters; before that call, and for a name that is not in
// Blcks, the answer is false.
bool BlockWasRead(const std::string& name)
{
  for (int b = 0; b < nBlcks; ++b)
    if (name == Blcks[b].Name) return fBlckRead[b];
  return false;
}
