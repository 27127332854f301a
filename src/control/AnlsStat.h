#pragma once
// cAnlsStat: the linear static analysis. It owns the model objects and the
// equation system from construction to destruction and runs the fixed
// sequence of stages of one analysis. It borrows the run's input and output
// file streams from the entry point.
#include <fstream>

#include "control/AnlsBase.h"

class cAnlsStat : public cAnlsBase {
public:
  cAnlsStat(std::ifstream& inp, std::ofstream& out);
  ~cAnlsStat() override;

  void ReadModel() override;
  void WriteListing() override;
  void WriteResults() override;
  void Run(int argCount) override;

private:
  std::ifstream& Inp;
  std::ofstream& Out;
};
