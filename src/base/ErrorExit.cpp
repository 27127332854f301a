#include "base/ErrorExit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "base/ParlRun.h"
#include "base/Progress.h"

namespace {

std::function<void()> ExitHook;

void RunExitHook()
{
  if (!ExitHook) return;
  const std::function<void()> f = std::move(ExitHook);
  ExitHook = nullptr;
  f();
}

}  // namespace

void SetExitHook(std::function<void()> hook) { ExitHook = std::move(hook); }

void ErrorExit(int32_t code)
{
  RunExitHook();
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
  RunExitHook();
  cProgress::Term().End();
  std::cout.flush();
  std::cerr.flush();
  if (ParlActive()) ParlAbort(code);  // ends every rank of a distributed run
  std::exit(code);
}
