#pragma once
// cRcrdLines: watches a list of fixed-length records that the input format
// wants one to a line (element connectivity: the element number, its nodes
// and its attributes), while the reader takes them as a stream of numbers.
//
// A record that is short by one number takes the first number of the next
// line, and every later record is then out of step: each one gives wrong
// numbers and a message of its own. The first record that leaves its line
// (or that shares its line with the record before, when that one has too
// many numbers) is explained once on standard error, with the line where it
// began:
//
//   m.dat:1139: element 57 of group 2 has 21 numbers on its line, 22 expected
//   (element number, 20 nodes, attribute set); the record continues on line 1140
//
// After it the list's errors keep their messages on standard output, but
// their notes on standard error are left out and counted, and the end of the
// list (or the reader stopping the run inside it) adds one line with their
// count. It changes nothing on standard output or in what is read.
#include <cstdint>
#include <string>

class cReader;

class cRcrdLines {
public:
  // of: the list's records for messages ("of group 2"); nNumbers: the
  // numbers of one record; layout: what they are ("element number, 20
  // nodes, attribute set"). Installs itself as the reader's stop note.
  cRcrdLines(cReader& rd, std::string of, int32_t nNumbers, std::string layout);
  ~cRcrdLines();
  cRcrdLines(const cRcrdLines&) = delete;
  cRcrdLines& operator=(const cRcrdLines&) = delete;

  // After the first number of a record (the element number n) was read.
  void Begin(int32_t n);
  // After each further number of the record was read.
  void Next();
  // After the last number of the record was read.
  void End();

  // Whether the list is out of step: then the caller leaves out its note
  // about an error, which is counted instead.
  bool Hush();
  // At the end of the list: the count of errors left out, if any.
  void Finish();

private:
  void Explain(int64_t nContLine);
  void Stopped();

  cReader& Rd;
  std::string Of, Layout;
  int32_t nNumbers;
  bool fOutOfStep = false;
  bool fBlamedRcrd = false;     // the record being read is the one explained
  int32_t iElem = 0, iPrevElem = 0;
  int32_t iBlamed = 0;          // the element whose record was explained
  int32_t nOnLine = 0;          // numbers of the record on its first line
  int64_t nLine = 0;            // line where the record began (<name>.iin)
  int64_t nPrevLine = 0;        // line where the record before ended
  int64_t nHushed = 0;
};
