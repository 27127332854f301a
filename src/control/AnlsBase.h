#pragma once
// Interface of an analysis: the second pass over the input, the input
// listing, the results file and the run sequence that calls them.

class cAnlsBase {
public:
  virtual ~cAnlsBase() = default;
  virtual void ReadModel() = 0;
  virtual void WriteListing() = 0;
  virtual void WriteResults() = 0;
  virtual void Run(int argCount) = 0;
};
