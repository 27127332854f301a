#include "base/RcrdLines.h"

#include "base/InputLines.h"
#include "base/Reader.h"

cRcrdLines::cRcrdLines(cReader& rd, std::string of, int32_t nNumbers, std::string layout)
    : Rd(rd), Of(std::move(of)), Layout(std::move(layout)), nNumbers(nNumbers)
{
  Rd.SetStopNote([this] { Stopped(); });
}

cRcrdLines::~cRcrdLines() { Rd.SetStopNote({}); }

void cRcrdLines::Begin(int32_t n)
{
  iElem = n;
  nLine = Rd.TokenLine();
  nOnLine = 1;
  // The record before had more numbers than its line should hold.
  if (!fOutOfStep && nPrevLine == nLine) {
    fOutOfStep = true;
    iBlamed = iPrevElem;
    Rd.NoteLine(nLine, "element " + std::to_string(iPrevElem) + " " + Of + " has more numbers on its line than the " +
                           std::to_string(nNumbers) + " expected (" + Layout +
                           "); the next record begins on the same line");
  }
}

void cRcrdLines::Next()
{
  if (Rd.TokenLine() == nLine) {
    ++nOnLine;
    return;
  }
  if (!fOutOfStep) Explain(Rd.TokenLine());
}

void cRcrdLines::End()
{
  fBlamedRcrd = false;
  nPrevLine = Rd.TokenLine();
  iPrevElem = iElem;
}

bool cRcrdLines::Hush()
{
  // The explained record's own errors are not counted as further ones.
  if (fOutOfStep && !fBlamedRcrd) ++nHushed;
  return fOutOfStep;
}

void cRcrdLines::Finish()
{
  if (nHushed == 0) return;
  Rd.NoteLine(Rd.TokenLine(), std::to_string(nHushed) + " further " + (nHushed == 1 ? "error" : "errors") +
                                  " in this list " + (nHushed == 1 ? "is" : "are") +
                                  " not pointed at: " + (nHushed == 1 ? "it is" : "they are") +
                                  " likely to follow from the record of element " + std::to_string(iBlamed));
  nHushed = 0;
}

// The record began on line nLine and takes numbers from line nContLine.
void cRcrdLines::Explain(int64_t nContLine)
{
  fOutOfStep = true;
  fBlamedRcrd = true;
  iBlamed = iElem;
  Rd.NoteLine(nLine, "element " + std::to_string(iElem) + " " + Of + " has " + Counted(nOnLine, "number") +
                         " on its line, " + std::to_string(nNumbers) + " expected (" + Layout +
                         "); the record continues on line " + std::to_string(InputLines.DatLine(nContLine)));
}

// The reader ends the run inside the list: the count of the errors left
// out comes before the reader's own line.
void cRcrdLines::Stopped() { Finish(); }
