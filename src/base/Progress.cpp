/*
 * Draws and erases a status line on a stream without moving the cursor. Begin records the phase
 * and its start time and draws at once; Update draws again only when enough clock time has passed
 * since tDrawn; End erases through Clear and makes further updates do nothing until the next
 * Begin. With a null stream these four return before they read the clock or write.
 */
#include "base/Progress.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

constexpr double tRedraw = 0.1;  // seconds between two drawings

// Save cursor, clear to the end of the line; restore cursor.
const char* const SaveClear = "\0337\033[K";
const char* const Restore = "\0338";

bool TermWanted()
{
  if (isatty(STDERR_FILENO) != 1) return false;
  const char* term = std::getenv("TERM");
  return term && *term && std::strcmp(term, "dumb") != 0;
}

double SteadySeconds()
{
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

cProgress& cProgress::Term()
{
  // The terminal test runs once, at the first call, and its answer holds for the rest of the run.
  static cProgress prog(TermWanted() ? &std::cerr : nullptr, SteadySeconds);
  return prog;
}

cProgress::cProgress(std::ostream* os, std::function<double()> now) : pOs(os), Now(std::move(now)) {}

std::string cProgress::Text(double fraction, double seconds) const
{
  char buf[64];
  if (fPercent) {
    // Rounds down, so 0.999 shows 99 % and 100 % appears only when the fraction reaches 1.
    const int pct = static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100.0));
    std::snprintf(buf, sizeof buf, " %3d %%  %.1f s", pct, seconds);
  } else {
    std::snprintf(buf, sizeof buf, "  %.1f s", seconds);
  }
  return Phase + buf;
}

void cProgress::Draw(double fraction, double t)
{
  // Standard output first, so that the line lands after what it wrote.
  std::cout.flush();
  *pOs << SaveClear << Text(fraction, t - tBegin) << Restore << std::flush;
  tDrawn = t;
  fShown = true;
}

void cProgress::Begin(std::string_view phase, bool fPrct)
{
  if (!pOs) return;
  if (fActive) End();
  Phase = phase;
  fPercent = fPrct;
  fActive = true;
  tBegin = Now();
  Draw(0.0, tBegin);
}

void cProgress::Update(double fraction)
{
  if (!pOs || !fActive) return;
  const double t = Now();
  if (t - tDrawn >= tRedraw) Draw(fraction, t);
}

void cProgress::Clear()
{
  // Tests fShown, not fActive: a phase whose line was cleared stays active, and a later Update may
  // draw it again.
  if (!pOs || !fShown) return;
  std::cout.flush();
  *pOs << SaveClear << Restore << std::flush;
  fShown = false;
}

void cProgress::End()
{
  if (!pOs || !fActive) return;
  Clear();
  fActive = false;
}
