#include "base/ErrorExit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "base/ParlRun.h"
#include "base/Progress.h"

void ErrorExit(int32_t code)
{
  cProgress::Term().End();
  std::cout << "\n  Error code = " << code << std::endl;
  // The user acknowledges with a number; a closed or non-numeric standard
  // input lets the process end at once.
  int32_t ack = 0;
  std::cin >> ack;
  ExitDirect(code);
}

void ExitDirect(int32_t code)
{
  cProgress::Term().End();
  std::cout.flush();
  std::cerr.flush();
  if (ParlActive()) ParlAbort(code);  // ends every rank of a distributed run
  std::exit(code);
}
