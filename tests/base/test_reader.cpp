// Token, number and line reads of the block reader on in-memory text.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "base/Reader.h"

TEST(Reader, NumbersAndLinesKeepTheLineStructure)
{
  std::istringstream s("  12  -3 +4 2.5e3 rest of  line\nnext line\n\n:NODE\n");
  cReader rd(s);
  EXPECT_EQ(rd.Int("a"), 12);
  EXPECT_EQ(rd.Int("b"), -3);
  EXPECT_EQ(rd.Int("c"), 4);
  EXPECT_DOUBLE_EQ(rd.Real("d"), 2500.0);
  EXPECT_EQ(rd.Line("rest"), " rest of  line");
  EXPECT_EQ(rd.Line("next"), "next line");
  EXPECT_EQ(rd.Line("empty"), "");
  std::string name;
  EXPECT_TRUE(rd.NextHeader(name));
  EXPECT_EQ(name, "NODE");
  EXPECT_FALSE(rd.NextHeader(name));
}

// The range is symmetric, so that a number read minus one (a 0-based
// index) always fits.
TEST(Reader, IntegerLimitsAreTheSymmetricSigned32BitRange)
{
  std::istringstream s("2147483647 -2147483647");
  cReader rd(s);
  EXPECT_EQ(rd.Int("max"), 2147483647);
  EXPECT_EQ(rd.Int("min"), -2147483647);
}

namespace {

// Reads one integer from `tok` in a death test, with standard input closed
// and the console text on standard error, where the test can match it.
void ExpectIntError(const char* tok, const std::string& pattern)
{
  std::istringstream s(tok);
  cReader rd(s);
  rd.SetBlock("NODE");
  EXPECT_EXIT(
      {
        std::freopen("/dev/null", "r", stdin);
        std::cout.rdbuf(std::cerr.rdbuf());
        rd.Int("a number");
      },
      ::testing::ExitedWithCode(136), "ERROR: in ':NODE', a number \\[" + pattern)
      << tok;
}

}  // namespace

TEST(ReaderDeath, IntegersOutsideTheRangeAreInputErrors)
{
  for (const char* tok : {"-2147483648", "2147483648", "99999999999999999999"})
    ExpectIntError(tok, std::string(tok) + "\\] is outside the 32-bit integer range.");
}

// An integral value written with a decimal point is that integer; any other
// token where an integer belongs is an input error.
TEST(Reader, IntegralValuesWithADecimalPointAreIntegers)
{
  std::istringstream s("1.0 12. -3.00 +2. 0.0 -0. 2147483647.0");
  cReader rd(s);
  for (int32_t v : {1, 12, -3, 2, 0, 0, 2147483647}) EXPECT_EQ(rd.Int("a"), v);
}

TEST(ReaderDeath, NonIntegralTokensAreInputErrors)
{
  for (const char* tok : {"1.5", "2.50", "1.0e0", "1e3", ".0", "1..0", "1.0.", "-", "x1", "1,0"})
    ExpectIntError(tok, ".*\\] is not an integer number.");
}

TEST(Reader, HeaderAndCommandNamesAreFourCharacters)
{
  EXPECT_TRUE(cReader::IsHeader(":PARMETERS"));
  EXPECT_EQ(cReader::HeaderName(":PARMETERS"), "PARM");
  EXPECT_EQ(cReader::HeaderName(":PAR"), "PAR");
  EXPECT_FALSE(cReader::IsHeader("::COOR"));
  EXPECT_FALSE(cReader::IsHeader("PARM"));
  EXPECT_TRUE(cReader::IsCmnd("::COORDINATES"));
  EXPECT_EQ(cReader::CmndName("::COORDINATES"), "COOR");
  EXPECT_EQ(cReader::CmndName("::"), "");
}

TEST(Reader, HeaderScanSkipsCommandsAndWords)
{
  std::istringstream s("1 2 ::COOR x :XYZW 3 :BARR");
  cReader rd(s);
  std::string name;
  ASSERT_TRUE(rd.NextHeader(name));
  EXPECT_EQ(name, "XYZW");
  ASSERT_TRUE(rd.NextHeader(name));
  EXPECT_EQ(name, "BARR");
}

TEST(Reader, SkipLinesAndColonTokens)
{
  std::istringstream s("a b\nc\nd e ::END");
  cReader rd(s);
  rd.SkipLines(2, "lines");
  EXPECT_EQ(rd.NextColonToken("cmd"), "::END");
  std::string tok;
  EXPECT_FALSE(rd.Token(tok));
}
