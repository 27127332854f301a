/*
 * Turns the input stream into words, numbers and whole lines, and ends the run when a requested
 * one is missing or malformed. Word, Int and Real take their text from Token; What, Tok and
 * nTokLine hold the latest request, its text and its line. A failure goes through Fail or FailEnd
 * to Stop, which reports from that state, so Word, Int, Real and Line set What before they read.
 * Notes on single items use the same line numbers but let the run go on.
 */
#include "base/Reader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>

#include "base/ErrorExit.h"
#include "base/InputLines.h"
#include "base/Progress.h"

namespace {

// The cast would turn end of file into 255, so Token tests for the end first.
bool IsBlank(int c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Drops one leading '+', which the stream extraction accepts and
// std::from_chars does not.
std::string_view Unsigned(std::string_view s)
{
  // A second sign keeps the '+', so "+-5" is still rejected by the conversion.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

// An integral value written with a decimal point ("12.", "1.00") loses
// its point and zeros; any other text is returned unchanged.
std::string_view IntegralPart(std::string_view s)
{
  const std::size_t p = s.find('.');
  if (p == std::string_view::npos || p == 0 || !std::isdigit(static_cast<unsigned char>(s[p - 1]))) return s;
  // "12.00" becomes "12", but "12.50" stays whole and Int then rejects it at the point.
  for (std::size_t k = p + 1; k < s.size(); ++k)
    if (s[k] != '0') return s;
  return s.substr(0, p);
}

// " [item]", cut after 40 characters.
void AppendItem(std::string& note, std::string_view item)
{
  note.append(" [").append(item.substr(0, 40)).append(item.size() > 40 ? "...]" : "]");
}

}  // namespace

bool cReader::Token(std::string& tok)
{
  tok.clear();
  int c = Strm.peek();
  while (c != std::char_traits<char>::eof() && IsBlank(c)) {
    if (Strm.get() == '\n') NewLine();
    c = Strm.peek();
  }
  // Set only when a word follows: at the end of the file the line of the last word stays, and the
  // error points there.
  if (c != std::char_traits<char>::eof()) nTokLine = nLine;
  while (c != std::char_traits<char>::eof() && !IsBlank(c)) {
    if (tok.size() == nMaxmLineChars) Fail("a word is longer than 255 characters.");
    tok.push_back(static_cast<char>(Strm.get()));
    // The blank after the word stays unread, even a line end, so SkipLine or Line called next
    // works on the rest of the same line.
    c = Strm.peek();
  }
  // Peeking again once the end was reached sets failbit; only eofbit is left to tell of the end.
  if (c == std::char_traits<char>::eof()) Strm.clear(Strm.rdstate() & ~std::ios::failbit);
  return !tok.empty();
}

std::string cReader::Word(std::string_view what)
{
  What = what;
  if (!Token(Tok)) FailEnd(what);
  return Tok;
}

int32_t cReader::Int(std::string_view what)
{
  What = what;
  if (!Token(Tok)) FailEnd(what);
  const std::string& tok = Tok;
  const std::string_view s = IntegralPart(Unsigned(tok));
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The range is symmetric: a number minus one (a 0-based index) and its
  // negation always fit.
  if (ec == std::errc() && end == s.data() + s.size() && v >= -std::numeric_limits<int32_t>::max() &&
      v <= std::numeric_limits<int32_t>::max())
    return static_cast<int32_t>(v);
  // 3000000000 fits v but not 32 bits, and a longer number overflows v too; in both cases all
  // digits were consumed, which tells them from text such as "12x".
  if ((ec == std::errc::result_out_of_range || ec == std::errc()) && end == s.data() + s.size())
    Fail(std::string(what) + " [" + tok + "] is outside the 32-bit integer range.");
  Fail(std::string(what) + " [" + tok + "] is not an integer number.");
}

double cReader::Real(std::string_view what)
{
  What = what;
  if (!Token(Tok)) FailEnd(what);
  const std::string& tok = Tok;
  const std::string_view s = Unsigned(tok);
  double v = 0.0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // from_chars also accepts "inf" and "nan", which the isfinite test turns away.
  if (ec == std::errc() && end == s.data() + s.size() && std::isfinite(v)) return v;
  Fail(std::string(what) + " [" + tok + "] is not a finite real number.");
}

void cReader::SkipLine()
{
  Strm.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  // The line end was consumed unless the file ended first.
  if (Strm.gcount() > 0 && !Strm.eof()) NewLine();
  Strm.clear(Strm.rdstate() & ~std::ios::failbit);
}

std::string cReader::Line(std::string_view what)
{
  std::string line;
  What = what;
  // Line does not use Tok, so an older word must not appear in its error note.
  Tok.clear();
  if (Strm.peek() == std::char_traits<char>::eof()) FailEnd(what);
  // Saved before the line end is counted, so that a note names the line read and not the one after
  // it.
  nTokLine = nLine;
  std::getline(Strm, line);
  if (!Strm.eof()) NewLine();
  Strm.clear(Strm.rdstate() & ~std::ios::failbit);
  if (line.size() > nMaxmLineChars) Fail(std::string(what) + ": the line is longer than 255 characters.");
  return line;
}

void cReader::SkipLines(int64_t n, std::string_view what)
{
  for (int64_t i = 0; i < n; ++i) {
    // Tested for each line, so that a file with fewer than n lines left ends the run instead of
    // passing unnoticed.
    if (Strm.peek() == std::char_traits<char>::eof()) FailEnd(what);
    nTokLine = nLine;
    SkipLine();
  }
}

bool cReader::NextHeader(std::string& name)
{
  // Reads into a local string and returns false at the end of the file, leaving Tok and name as
  // they were.
  std::string tok;
  while (Token(tok)) {
    if (IsHeader(tok)) {
      name = HeaderName(tok);
      return true;
    }
  }
  return false;
}

std::string cReader::NextColonToken(std::string_view what)
{
  What = what;
  while (Token(Tok))
    if (Tok[0] == ':') return Tok;
  FailEnd(what);
}

int32_t cReader::RepeatCount(std::string_view what, int32_t n, int32_t nBuilt, std::string_view of) const
{
  // A smaller count passes; 12 against 10 from the first reading ends the run.
  if (n > nBuilt)
    Fail(std::string(what) + " [" + std::to_string(n) + "]" + std::string(of) + " greater than in the first reading (" +
         std::to_string(nBuilt) + ").");
  return n;
}

void cReader::SetBlock(std::string_view name)
{
  BlckName = name;
  // An error before the block's first read must not cite words of the block before.
  What = {};
  Tok.clear();
}

void cReader::Fail(std::string_view text) const { Stop(text, false); }

void cReader::FailEnd(std::string_view what)
{
  What = what;
  Stop("the file ends while reading " + std::string(what) + ".", true);
}

void cReader::Stop(std::string_view text, bool fEnd) const
{
  // The progress line is cleared first, so that it does not mix with the message.
  cProgress::Term().End();
  std::cout << "\nERROR: in ";
  if (!FileName.empty())
    std::cout << "`" << FileName << "'";
  else if (BlckName.empty())
    std::cout << "the input file";
  else
    std::cout << "':" << BlckName << "'";
  std::cout << ", " << text << std::endl;

  if (StopNote) StopNote();
  NoteLast(fEnd);
  // Control must not come back from here: Int, Real and NextColonToken have no value to return
  // after a failure.
  ErrorExit(ExitCode::InputData);
}

// The line of <name>.dat being read: the block, what was being read and the
// token that was read (or that the file ended there).
void cReader::NoteLast(bool fEnd) const
{
  std::string note;
  if (!BlckName.empty()) note.append(":").append(BlckName);
  if (!What.empty()) note.append(note.empty() ? "" : " ").append(What);
  // In block "abc", reading "node" from the word "x7" gives ":abc node [x7]"; at the end of the
  // file the word is left out.
  if (fEnd)
    note.append(": the file ends after this line");
  else if (!Tok.empty())
    AppendItem(note, Tok);
  if (note.empty()) note = "the input file";
  NoteLine(nTokLine, note);
}

void cReader::Note(std::string_view what, std::string_view item) const { NoteOn(nTokLine, what, item); }

// Takes the line from the caller, for an error found after the reader has moved on.
void cReader::NoteOn(int64_t nIinLine, std::string_view what, std::string_view item) const
{
  std::string note;
  if (!BlckName.empty()) note.append(":").append(BlckName).append(" ");
  AppendItem(note.append(what), item);
  NoteLine(nIinLine, note);
}

// "<file>:<line>: <note>" for the line of the last token: a line of
// <name>.iin is counted in <name>.dat, a file of its own in itself.
void cReader::NoteLine(int64_t nTok, const std::string& note) const
{
  // A line of 0 or less means none is known, and the current line is used.
  const int64_t n = nTok > 0 ? nTok : nLine;
  if (FileName.empty())
    InputLines.NoteIin(n, note);
  else
    std::cerr << FileName << ':' << n << ": " << note << std::endl;
}

// pProg must be set before this call; with nProgLines 0 the phase is drawn as complete.
void cReader::Tick() const { pProg->Update(nLine, nProgLines); }
