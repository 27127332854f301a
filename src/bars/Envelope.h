#pragma once
// cEnvl: one internal-force envelope of the :ENVL block.
//
// An envelope names one internal force of the bar sections (1-based; its
// name depends on the medium) and, per entry, a loading with two load
// factors: Gamma_Unfv for an unfavourable and Gamma_Fvrb for a favourable
// contribution of that loading. The envelopes are read, checked and listed
// here; their values along the bars are computed by EnvlVals.h.
//
// Block layout: a line with nEnvls; per envelope a line whose first number is
// the internal force number, then entry lines "load Gamma_Unfv Gamma_Fvrb",
// ended by the first 0 that follows at least nLoads entries. The first pass
// (CountEnvlBlock) fills ModlSize.nEnvls and EnvlLoadCount; the analysis
// object creates one cEnvl per envelope with room for its entries.
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "base/AnlsParm.h"

class cReader;

// Entries of each envelope, found by the first pass.
extern int32_t EnvlLoadCount[nMaxmEnvls];

// First pass over :ENVL (stream after the header line). Every error ends the
// run with code 5000.
void CountEnvlBlock(cReader& rd);

class cEnvl {
public:
  explicit cEnvl(int32_t nEntrs);

  // Second pass of envelope k (0-based): the internal force line, the counted
  // entry lines and the closing 0.
  void ReadEnvl(cReader& rd, int32_t k);
  // ">---- Envelope k+1  [name]" and the entry table.
  void ListEnvl(std::ostream& os, int32_t k) const;

  int32_t IntrForc() const { return iIntrForc; }
  int32_t EntryCount() const { return static_cast<int32_t>(iLoad.size()); }
  int32_t Load(int32_t i) const { return iLoad[i]; }  // 0-based loading
  double GamaUnfv(int32_t i) const { return Unfv[i]; }
  double GamaFvrb(int32_t i) const { return Fvrb[i]; }

private:
  int32_t iIntrForc = 0;
  std::vector<int32_t> iLoad;
  std::vector<double> Unfv;
  std::vector<double> Fvrb;
};

// Second pass over :ENVL: reads every envelope and echoes it to standard
// output. A count above what the first pass built is refused.
void ReadEnvlBlock(cReader& rd, std::vector<std::unique_ptr<cEnvl>>& envls);

// Puts EnvlLoadCount back to 0 (unit tests).
void ResetEnvlGlobals();
