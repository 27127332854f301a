#pragma once
// cAnlsStat: the linear static analysis. It owns every model object and the
// equation system from construction to destruction, reads the model in the
// second pass over <name>.iin and runs the fixed sequence of stages of one
// analysis. It borrows the run's input and output file streams from the
// entry point. Run is not repeatable.
#include <fstream>
#include <memory>
#include <vector>

#include "control/AnlsBase.h"
#include "control/GravTabl.h"
#include "nodes/NodeSet.h"

class cReader;

class cAnlsStat : public cAnlsBase {
public:
  cAnlsStat(std::ifstream& inp, std::ofstream& out);
  ~cAnlsStat() override;

  void ReadModel() override;
  void WriteListing() override;
  void WriteResults() override;
  void Run(int argCount) override;

private:
  void SkipParmBlock(cReader& rd);
  void ReadGravBlock(cReader& rd);

  std::ifstream& Inp;
  std::ofstream& Out;

  std::unique_ptr<tGravTabl> pGravTabl;
  std::unique_ptr<cNodeSet> pNodeSet;
};
