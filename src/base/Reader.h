#pragma once
// cReader: the lexical layer shared by every block reader of both passes.
//
// It owns nothing but a reference to the input stream and the name of the
// block being read (for messages). Reads follow the stream rules of the
// input format: a token is a run of non-blank characters after skipped white
// space; a number is one whole token; a rest-of-line read keeps the line
// structure that titles, unit lines and counting passes rely on.
//
// Every read that cannot be satisfied (end of file inside a block, a word
// where a number belongs, a number outside its range) writes an "ERROR: "
// message naming the block and the item and ends the run with code 5000.
// Names of blocks and sub-commands are the first four characters after ":"
// or "::".
//
// The reader counts the lines it passes, so that every failure also puts
// one line on standard error that points at the line of <name>.dat being
// read, "<name>.dat:<line>: :<block> <what was read> [<token>]"
// (InputLines.h). The `what` texts name the item read; they must outlive
// the next read (string literals, as everywhere).
#include <cstdint>
#include <functional>
#include <istream>

class cProgress;
#include <string>
#include <string_view>

class cReader {
public:
  static constexpr std::size_t nMaxmLineChars = 255;

  explicit cReader(std::istream& is) : Strm(is) {}

  std::istream& Stream() { return Strm; }

  // Block name used in messages, without the colon ("NODE"); a new block
  // forgets what was read last.
  void SetBlock(std::string_view name);
  // A file other than the input file, named in messages in place of a block
  // (and in the line on standard error in place of <name>.dat).
  void SetFile(std::string_view name) { FileName = name; }
  const std::string& Block() const { return BlckName; }

  // Next token; false when only white space is left.
  bool Token(std::string& tok);
  // Next token; the end of the file is an error.
  std::string Word(std::string_view what);
  // An integer from -2147483647 to 2147483647 written as one token; an
  // integral value with a decimal point ("1.0", "12.") is read as that
  // integer.
  int32_t Int(std::string_view what);
  // A finite real number written as one token.
  double Real(std::string_view what);

  // Discards the rest of the current line (nothing happens at end of file).
  void SkipLine();
  // The rest of the current line; the end of the file is an error.
  std::string Line(std::string_view what);
  // Skips n whole lines; a file that ends first is an error.
  void SkipLines(int64_t n, std::string_view what);

  // Scans tokens up to the next block header; false at end of file.
  bool NextHeader(std::string& name);
  // Scans tokens up to the next one that begins with ':' (a sub-command or a
  // header met too early); the end of the file is an error.
  std::string NextColonToken(std::string_view what);

  static bool IsHeader(std::string_view tok) { return tok.size() >= 1 && tok[0] == ':' && (tok.size() < 2 || tok[1] != ':'); }
  static bool IsCmnd(std::string_view tok) { return tok.size() >= 2 && tok[0] == ':' && tok[1] == ':'; }
  // ":%4s" and "::%4s": up to four characters after the colon(s).
  static std::string HeaderName(std::string_view tok) { return std::string(tok.substr(1, 4)); }
  static std::string CmndName(std::string_view tok) { return tok.size() < 2 ? std::string() : std::string(tok.substr(2, 4)); }

  // A count read by the second pass that says how many items follow: a
  // repeated block is read with the counts it gives, but none may exceed
  // what the first pass built the tables for (nBuilt). Returns n; a larger
  // count writes "<what> [n]<of> greater than in the first reading
  // (nBuilt)." and ends the run with code 5000.
  int32_t RepeatCount(std::string_view what, int32_t n, int32_t nBuilt, std::string_view of = "") const;

  // Writes "\nERROR: in ':<block>', <text>" and ends the run with code 5000.
  [[noreturn]] void Fail(std::string_view text) const;

  // The line of <name>.dat on standard error for the token last read, after
  // a block's own message about it; or, on the line of that token, for the
  // item `what` [item] of the same entry.
  void Note() const { NoteLast(false); }
  void Note(std::string_view what, std::string_view item) const;
  // The same for a token read earlier, on line nIinLine (TokenLine then).
  void NoteOn(int64_t nIinLine, std::string_view what, std::string_view item) const;

  // "<name>.dat:<line>: <note>" on standard error for line nIinLine.
  void NoteLine(int64_t nIinLine, const std::string& note) const;
  // Called when the reader stops the run, before its own line on standard
  // error (a list's summary of what went wrong before); empty: none.
  void SetStopNote(std::function<void()> f) { StopNote = std::move(f); }

  // Line (from 1) of the last token or line read, and of the next character.
  int64_t TokenLine() const { return nTokLine; }
  int64_t NextLine() const { return nLine; }
  // For a reader of text taken from another reader's line: its lines count
  // from line n.
  void SetLine(int64_t n) { nLine = nTokLine = n; }
  // Reports the share of nTotlLines passed to prog (every 1024 lines).
  void ShowProgress(cProgress* prog, int64_t nTotlLines)
  {
    pProg = prog;
    nProgLines = nTotlLines;
  }

private:
  [[noreturn]] void FailEnd(std::string_view what);
  [[noreturn]] void Stop(std::string_view text, bool fEnd) const;
  void NoteLast(bool fEnd) const;
  // A line end was passed.
  void NewLine()
  {
    ++nLine;
    if (pProg && (nLine & 1023) == 0) Tick();
  }
  void Tick() const;

  std::istream& Strm;
  std::string BlckName;
  std::string FileName;
  int64_t nLine = 1;
  int64_t nTokLine = 0;
  std::string Tok;        // the last token read by Word, Int, Real or NextColonToken
  std::string_view What;  // what was being read
  cProgress* pProg = nullptr;
  int64_t nProgLines = 0;
  std::function<void()> StopNote;
};
