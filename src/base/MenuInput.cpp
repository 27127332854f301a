/*
 * Repeats prompt and read until a token parses whole as a 32-bit integer or reading fails; n
 * changes only on success.
 */
#include "base/MenuInput.h"

#include <charconv>
#include <iomanip>
#include <iostream>

bool ReadMenuNumber(std::istream& in, std::ostream& out, const std::string& prompt, int32_t& n)
{
  for (;;) {
    out << prompt << std::flush;
    std::string tok;
    // A token longer than any number is taken in pieces, each refused.
    if (!(in >> std::setw(32) >> tok)) {
      out << "\nWARNING: standard input has ended; the plot menu ends here." << std::endl;
      return false;
    }
    int32_t v = 0;
    const char* end = tok.data() + tok.size();
    // std::from_chars accepts no leading plus, so it is skipped here; a lone "+" stays and is
    // refused.
    const char* from = tok.data() + (tok.size() > 1 && tok[0] == '+' ? 1 : 0);
    const auto [p, ec] = std::from_chars(from, end, v);
    // Overflow sets ec; "2.5" parses as 2 but leaves p before end.
    if (ec == std::errc() && p == end) {
      n = v;
      return true;
    }
    out << "\nWARNING: [" << tok << "] is not a whole number; answer with one of the numbers shown." << std::endl;
  }
}

bool ReadMenuNumber(const std::string& prompt, int32_t& n) { return ReadMenuNumber(std::cin, std::cout, prompt, n); }
