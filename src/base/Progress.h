#pragma once
// cProgress: a one-line progress indicator for the long phases of a run
// (copying and reading the input, the factorisation, writing the results):
// the phase, the percentage of its work done and the time since the phase
// began, for example "factorising  42 %  3.1 s".
//
// It writes to standard error, and only when standard error is a terminal
// that understands the usual control sequences (TERM set and not "dumb");
// otherwise every call does nothing, so that files and pipes receive exactly
// what they receive without it. The line is drawn at the cursor without
// moving it (save cursor, clear to the end of the line, text, restore
// cursor), so that what the run writes to standard output next simply
// overwrites it; it is redrawn at most ten times a second and cleared when
// the phase ends. One phase at a time; not for use from several threads.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

class cProgress {
public:
  // The run's indicator on standard error (enabled as described above).
  static cProgress& Term();

  // An indicator on os with the clock `now` (seconds); os null disables it.
  cProgress(std::ostream* os, std::function<double()> now);

  bool Enabled() const { return pOs != nullptr; }

  // Starts a phase and draws it at 0 %; fPercent false shows the elapsed
  // time only (work that cannot be measured while it runs).
  void Begin(std::string_view phase, bool fPercent = true);
  // The fraction of the phase's work done (0 to 1); redraws when a tenth of
  // a second has passed since the last drawing.
  void Update(double fraction);
  void Update(int64_t nDone, int64_t nTotl) { Update(nTotl > 0 ? double(nDone) / double(nTotl) : 1.0); }
  // Removes the line from the screen (the next drawing puts it back).
  void Clear();
  // Ends the phase and clears the line.
  void End();

  // The text drawn for a fraction and an elapsed time.
  std::string Text(double fraction, double seconds) const;

private:
  void Draw(double fraction, double t);

  std::ostream* pOs;
  std::function<double()> Now;
  std::string Phase;
  bool fPercent = true;
  bool fActive = false;
  bool fShown = false;
  double tBegin = 0.0;
  double tDrawn = 0.0;
};
