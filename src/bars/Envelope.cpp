/*
 * Reads the internal-force envelopes in two passes over the same text and lists them.
 * CountEnvlBlock goes first: it checks the block and leaves the number of envelopes in
 * ModlSize.nEnvls and their entry counts in EnvlLoadCount. The cEnvl objects are sized from those
 * counts, and ReadEnvlBlock then fills and echoes them. The permitted force numbers and their
 * names depend on the model's medium, through LargestIntrForc.
 */
#include "bars/Envelope.h"

#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

#include "bars/IntrForc.h"
#include "base/ErrorExit.h"
#include "base/InputLines.h"
#include "base/Reader.h"

int32_t EnvlLoadCount[nMaxmEnvls] = {};

namespace {

const char* const FramNames[6] = {"Normal force (N1)",   "Shear force (V2)",    "Shear force (V3)",
                                  "Torsion moment (M1)", "Bending moment (M2)", "Bending moment (M3)"};
const char* const Fram2DNames[3] = {"Normal force (N1)", "Shear force (V2)", "Bending moment (M3)"};

// Largest internal force number of the model's medium; other media end the
// run.
int32_t LargestIntrForc()
{
  const int32_t n = IntrForcCount();
  if (n == 0) {
    std::cout << "**Error: Envelope not implemented for this continuum description.\n";
    ErrorExit(ExitCode::InputData);
  }
  return n;
}

// Name of internal force n, "" for a number without a name.
const char* IntrForcName(int32_t n)
{
  const int32_t nMaxm = LargestIntrForc();
  // With a single internal force its name is returned whatever n is; the range check comes after.
  if (nMaxm == 1) return FramNames[0];
  if (n < 1 || n > nMaxm) return "";
  // The same number means different forces in the two tables: 3 is the bending moment M3 with
  // three forces but the shear force V3 with six.
  return nMaxm == 3 ? Fram2DNames[n - 1] : FramNames[n - 1];
}

}  // namespace

void CountEnvlBlock(cReader& rd)
{
  const int32_t nMaxm = LargestIntrForc();
  const int32_t nEnvls = rd.Int("the number of envelopes");
  rd.SkipLine();
  if (nEnvls < 1 || nEnvls > nMaxm) {
    std::cout << "ERROR: incorrect number of envelopes [" << nEnvls << "].";
    ErrorExit(ExitCode::InputData);
  }
  ModlSize.nEnvls = nEnvls;
  // The number of loadings must be known before this pass, as it decides where an envelope ends.
  const int32_t nLoads = AnlsParm.nLoads;
  for (int32_t k = 0; k < nEnvls; ++k) {
    const int32_t iForc = rd.Int("the internal force number of an envelope");
    rd.SkipLine();
    if (iForc > nMaxm) {
      std::cout << "ERROR: internal force number exceeds the number of internal forces [" << iForc << "].";
      ErrorExit(ExitCode::InputData);
    }
    // iOver = 0 and iUndr = 1 stand for no error found; neither can be a faulty number of its
    // kind, since only values above nLoads or below 1 replace them.
    int32_t nEntrs = 0, iOver = 0, iUndr = 1;
    int64_t nOverLine = 0;
    for (;;) {
      const int32_t l = rd.Int("the load number of an envelope entry");
      // The line number is taken before SkipLine moves the reader on.
      if (l > nLoads && iOver == 0) nOverLine = rd.TokenLine();
      rd.SkipLine();
      // A 0 closes the envelope only after nLoads entries; an earlier one counts as an entry. With
      // nLoads = 3, the numbers 1, 2, 0, 3, 0 make four entries, and the first 0 is reported below
      // as a load number under 1.
      if (l == 0 && nEntrs >= nLoads) break;
      ++nEntrs;
      if (l > nLoads && iOver == 0) iOver = l;
      if (l < 1 && iUndr == 1) iUndr = l;
    }
    EnvlLoadCount[k] = nEntrs;
    if (iOver != 0) {
      std::cout << "ERROR: load number exceeds total number of loads, AnlsParm.nLoads [" << iOver << "].";
      rd.NoteOn(nOverLine,
                "envelope " + std::to_string(k + 1) + " names a loading beyond the " + Counted(nLoads, "loading") +
                    " of :PARM",
                std::to_string(iOver));
      ErrorExit(ExitCode::InputData);
    }
    // Every entry must name a loading: a 0 before nLoads entries (an
    // envelope with too few entries) or a negative number has none.
    if (iUndr != 1) {
      std::cout << "ERROR: load number [" << iUndr << "] of envelope " << k + 1 << " is below 1.";
      ErrorExit(ExitCode::InputData);
    }
  }
}

cEnvl::cEnvl(int32_t nEntrs)
    : iLoad(static_cast<std::size_t>(nEntrs), 0), Unfv(static_cast<std::size_t>(nEntrs), 0.0),
      Fvrb(static_cast<std::size_t>(nEntrs), 0.0)
{
}

void cEnvl::ReadEnvl(cReader& rd, int32_t k)
{
  const std::string envl = "envelope " + std::to_string(k + 1);
  iIntrForc = rd.Int("the internal force number of an envelope");
  rd.SkipLine();
  for (std::size_t i = 0; i < iLoad.size(); ++i) {
    // One entry per line, as the first pass counted them; blank lines (left
    // by comments) are passed over.
    std::string line;
    int32_t nToks = 0;
    while (nToks == 0) {
      line = rd.Line("an envelope entry");
      std::istringstream ls(line);
      for (std::string tok; ls >> tok;) ++nToks;
    }
    // The entry is parsed from its own line through a separate reader, so a short line cannot
    // borrow numbers from the next. Tokens after the third are ignored.
    if (nToks < 3) rd.Fail("an entry line of " + envl + " needs a load number and two load factors.");
    std::istringstream es(line);
    cReader er(es);
    // Hands over the block and line, so that the inner reader has the place of the entry in the
    // input.
    er.SetBlock(rd.Block());
    er.SetLine(rd.TokenLine());
    iLoad[i] = er.Int("the load number of an envelope entry") - 1;
    Unfv[i] = er.Real("the factor Gamma_Unfv of an envelope entry");
    Fvrb[i] = er.Real("the factor Gamma_Fvrb of an envelope entry");
  }
  // The loop above reads as many entries as were counted, so anything but 0 here means that the
  // two passes disagree.
  if (rd.Int("the closing 0 of an envelope") != 0)
    rd.Fail(envl + " has more entries than the first reading counted.");
  rd.SkipLine();
}

void cEnvl::ListEnvl(std::ostream& os, int32_t k) const
{
  os << ">------------------------------------- " << "Envelope " << k + 1 << "  [" << IntrForcName(iIntrForc)
     << "]\n Load    Gamma_Unfv    Gamma_Fvrb\n";
  for (std::size_t i = 0; i < iLoad.size(); ++i)
    os << std::setw(5) << iLoad[i] + 1 << std::setw(14) << Unfv[i] << std::setw(14) << Fvrb[i] << '\n';
}

void ReadEnvlBlock(cReader& rd, std::vector<std::unique_ptr<cEnvl>>& envls)
{
  const int32_t n =
      rd.RepeatCount("number of envelopes", rd.Int("the number of envelopes"), static_cast<int32_t>(envls.size()));
  rd.SkipLine();
  for (int32_t k = 0; k < n; ++k) {
    // Each envelope is echoed as soon as it is read, so those before a faulty one are already
    // listed when the reading fails.
    envls[k]->ReadEnvl(rd, k);
    envls[k]->ListEnvl(std::cout, k);
  }
}

void ResetEnvlGlobals()
{
  for (int32_t& n : EnvlLoadCount) n = 0;
  ModlSize.nEnvls = 0;
}
