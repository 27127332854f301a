// cFastNumPut writes byte for byte what the standard facet of the "C"
// locale writes: millions of random and edge values at every precision and
// flag the writers use, every width, fill and adjustment on a sample, and a
// grid of every other format flag.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/FastNumPut.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int nScale = 8;  // the sanitised build runs a sample of the same cases
#else
constexpr int nScale = 1;
#endif

// Random values of every kind: bit patterns over the whole range (with
// subnormals, infinities and NaNs), values of engineering size, binary
// fractions that are exact ties at some decimal digit, integers and their
// neighbours, and a list of edges.
std::vector<double> Values(size_t n, unsigned seed)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> v = {0.0, -0.0, inf, -inf, nan, -nan, DBL_MIN, -DBL_MIN, DBL_MAX, -DBL_MAX,
                           std::numeric_limits<double>::denorm_min(), 1e-5, 9.99995e-5, 1e-4, 0.0001234565, 0.5,
                           1.5, 2.5, 0.125, 0.375, 9.5, 99.5, 999999.5, 99999.95, 9999995.0, 1e15, 1e16, 1e17,
                           123456789012345678.0, 1e-300, 1e300, 1.0 / 3.0, 2.0 / 3.0, 1e21, 1e22, 5e-324};
  std::mt19937_64 gen(seed);
  std::uniform_int_distribution<int> kind(0, 4), expo(-12, 12), q(0, 24), digits(1, 9);
  std::uniform_real_distribution<double> mant(1.0, 10.0);
  while (v.size() < n) {
    double x = 0.0;
    switch (kind(gen)) {
      case 0: {
        const uint64_t bits = gen();
        std::memcpy(&x, &bits, sizeof x);
        break;
      }
      case 1: x = mant(gen) * std::pow(10.0, expo(gen)); break;
      case 2: x = double(gen() % 100000000) / double(uint64_t{1} << q(gen)); break;
      case 3: {
        // Few significant digits: 1 to 9 digits times a power of ten.
        const int d = digits(gen);
        x = double(gen() % uint64_t(std::pow(10.0, d))) * std::pow(10.0, expo(gen));
        break;
      }
      default: x = double(int64_t(gen() % 2000001) - 1000000); break;
    }
    if (gen() % 2) x = -x;
    if (gen() % 4 == 0) x = std::nextafter(x, gen() % 2 ? inf : -inf);
    v.push_back(x);
  }
  return v;
}

struct tFmt {
  std::ios_base::fmtflags Flags;
  int Prec;
  int Wdth;
  char Fill;
};

// Writes all values with the format on a stream of the given locale.
std::string Write(const std::vector<double>& vals, const tFmt& f, const std::locale& loc)
{
  std::ostringstream s;
  s.imbue(loc);
  s.flags(f.Flags);
  s.precision(f.Prec);
  s.fill(f.Fill);
  for (double x : vals) {
    s.width(f.Wdth);
    s << x << '|';
  }
  return s.str();
}

// Compares both facets on every value; names the first value that differs.
void ExpectSame(const std::vector<double>& vals, const tFmt& f)
{
  static const std::locale fast(std::locale::classic(), new cFastNumPut);
  const std::string a = Write(vals, f, fast);
  const std::string b = Write(vals, f, std::locale::classic());
  if (a == b) return;
  for (double x : vals) {
    const std::string ax = Write({x}, f, fast), bx = Write({x}, f, std::locale::classic());
    if (ax != bx) {
      ADD_FAILURE() << std::hexfloat << x << ": flags " << std::hex << f.Flags << std::dec << " precision " << f.Prec
                    << " width " << f.Wdth << " fill '" << f.Fill << "': [" << ax << "] instead of [" << bx << "]";
      return;
    }
  }
}

const std::ios_base::fmtflags gen0 = std::ios_base::dec | std::ios_base::skipws;

// Values at the points where the rounding at P digits or the exponent
// changes, and their neighbours: the doubles nearest to the half units
// d.dd..d5eX (the carries 9.99..95eX among them), to the powers of ten,
// and the ends of every binade (where the estimate of the exponent
// changes).
std::vector<double> BoundaryValues(int P, size_t n, unsigned seed)
{
  std::vector<double> v;
  auto withNeighbours = [&v](double x) {
    const double inf = std::numeric_limits<double>::infinity();
    double lo = x, hi = x;
    v.push_back(x);
    for (int k = 0; k < 2; ++k) {
      lo = std::nextafter(lo, -inf);
      hi = std::nextafter(hi, inf);
      v.push_back(lo);
      v.push_back(hi);
    }
  };
  auto parse = [](const std::string& t) {
    double x = 0.0;
    std::from_chars(t.data(), t.data() + t.size(), x);
    return x;
  };
  for (int X = -40; X <= 40; ++X) withNeighbours(parse("1e" + std::to_string(X)));
  for (int b = -1022; b <= 1023; ++b) {
    const double x = std::ldexp(1.0, b);
    v.push_back(x);
    v.push_back(std::nextafter(x, 0.0));
  }
  std::mt19937_64 gen(seed);
  std::uniform_int_distribution<int> expo(-40, 40);
  while (v.size() < n) {
    std::string digits;
    if (gen() % 8 == 0) digits.assign(static_cast<size_t>(P), '9');
    else
      for (int i = 0; i < P; ++i) digits += static_cast<char>('0' + (i == 0 ? 1 + gen() % 9 : gen() % 10));
    const std::string t = digits.substr(0, 1) + "." + digits.substr(1) + "5e" + std::to_string(expo(gen));
    withNeighbours((gen() % 2 ? -1.0 : 1.0) * parse(t));
  }
  return v;
}

}  // namespace

TEST(FastNumPut, WritersFormatsOnMillionsOfValues)
{
  // The writers use the general format at precisions 3, 5 (with showpoint),
  // 6 (the default) and 8; the rest of the range around them is cheap.
  const std::vector<double> vals = Values(250000 / nScale, 1);
  for (int prec : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17})
    for (bool fShowPnt : {false, true}) {
      std::ios_base::fmtflags fl = gen0;
      if (fShowPnt) fl |= std::ios_base::showpoint;
      ExpectSame(vals, {fl, prec, 15, ' '});
    }
}

TEST(FastNumPut, HalfUnitsAndExponentChanges)
{
  // Byte for byte at every precision of the rounding routes, on the values
  // where a rounding or exponent decision is closest; both routes decide
  // some of them.
  for (int P = 1; P <= 15; ++P) {
    const std::vector<double> vals = BoundaryValues(P, 20000 / nScale, 10 + unsigned(P));
    int nByRoute[3] = {0, 0, 0};
    for (double x : vals) ++nByRoute[static_cast<int>(FastNumRoute(x, P))];
    EXPECT_GT(nByRoute[static_cast<int>(eFastNumRoute::Fast)], 0) << P;
    EXPECT_GT(nByRoute[static_cast<int>(eFastNumRoute::Exact)], 0) << P;
    for (bool fShowPnt : {false, true}) {
      std::ios_base::fmtflags fl = gen0;
      if (fShowPnt) fl |= std::ios_base::showpoint;
      ExpectSame(vals, {fl, P, 0, ' '});
      ExpectSame(vals, {fl, P, 15, ' '});
    }
  }
}

TEST(FastNumPut, RouteOfEachKindOfValue)
{
  // Exact ties go to the exact route, with an exact power of ten (2.5,
  // 0.125) and with a rounded one (1234567850 at 8 digits); so does a
  // power of ten above 10^P, which the rounded power cannot place; the rest
  // is decided fast, out of the tables' range and below the normal numbers
  // the library decides.
  const struct {
    double v;
    int P;
    eFastNumRoute Route;
  } cases[] = {
      {2.5, 1, eFastNumRoute::Exact},          {0.125, 2, eFastNumRoute::Exact},
      {-12345.5, 5, eFastNumRoute::Exact},     {1234567850.0, 8, eFastNumRoute::Exact},
      {123456789012345.5, 15, eFastNumRoute::Exact}, {1e20, 8, eFastNumRoute::Exact},
      {1e20, 12, eFastNumRoute::Exact},        {1.0, 8, eFastNumRoute::Fast},
      {0.1, 8, eFastNumRoute::Fast},           {1.0 / 3.0, 15, eFastNumRoute::Fast},
      {-123.456, 5, eFastNumRoute::Fast},      {1234567851.0, 8, eFastNumRoute::Fast},
      {1e-30, 8, eFastNumRoute::Fast},         {0.0, 8, eFastNumRoute::Fast},
      {1e300, 8, eFastNumRoute::Library},      {1e-60, 8, eFastNumRoute::Library},
      {5e-324, 8, eFastNumRoute::Library},     {0.1, 17, eFastNumRoute::Library},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FastNumRoute(c.v, c.P), c.Route) << c.v << " at " << c.P;
    ExpectSame({c.v}, {gen0, c.P, 0, ' '});
    ExpectSame({c.v}, {gen0 | std::ios_base::showpoint, c.P, 0, ' '});
  }
}

TEST(FastNumPut, EveryWidthFillAndAdjustment)
{
  const std::vector<double> vals = Values(4000 / nScale, 2);
  const std::ios_base::fmtflags adjs[] = {std::ios_base::fmtflags{}, std::ios_base::right, std::ios_base::left,
                                          std::ios_base::internal};
  for (int w : {0, 1, 2, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 20, 24, 30, 60})
    for (char fill : {' ', '_', '*'})
      for (std::ios_base::fmtflags adj : adjs)
        for (int prec : {3, 5, 6, 8})
          for (bool fShowPnt : {false, true}) {
            std::ios_base::fmtflags fl = std::ios_base::dec | adj;
            if (fShowPnt) fl |= std::ios_base::showpoint;
            ExpectSame(vals, {fl, prec, w, fill});
          }
}

TEST(FastNumPut, EveryOtherFormatFlag)
{
  const std::vector<double> vals = Values(6000 / nScale, 3);
  const std::ios_base::fmtflags fields[] = {std::ios_base::fmtflags{}, std::ios_base::fixed,
                                            std::ios_base::scientific,
                                            std::ios_base::fixed | std::ios_base::scientific};
  for (std::ios_base::fmtflags field : fields)
    for (int extra = 0; extra < 8; ++extra)
      for (int prec : {-1, 0, 1, 2, 6, 9, 17, 25, 60})
        for (std::ios_base::fmtflags adj : {std::ios_base::right, std::ios_base::internal}) {
          std::ios_base::fmtflags fl = std::ios_base::dec | field | adj;
          if (extra & 1) fl |= std::ios_base::showpoint;
          if (extra & 2) fl |= std::ios_base::showpos;
          if (extra & 4) fl |= std::ios_base::uppercase;
          ExpectSame(vals, {fl, prec, 12, '#'});
        }
  // Very large precisions in fixed format reach the integer digits of
  // DBL_MAX; above 400 the standard facet formats.
  const std::vector<double> big = {DBL_MAX, -1e300, 1e-300, 0.1, std::numeric_limits<double>::denorm_min()};
  for (int prec : {300, 400, 401, 800}) {
    ExpectSame(big, {std::ios_base::dec | std::ios_base::fixed, prec, 0, ' '});
    ExpectSame(big, {std::ios_base::dec, prec, 0, ' '});
  }
}

TEST(FastNumPut, Integers)
{
  // Every integer type the stream inserters pass on, at every width, fill,
  // adjustment, sign flag and base.
  static const std::locale fast(std::locale::classic(), new cFastNumPut);
  std::mt19937_64 gen(4);
  std::vector<long long> vals = {0, 1, -1, 9, 10, -10, 99999, 100000, std::numeric_limits<long long>::max(),
                                 std::numeric_limits<long long>::min(), std::numeric_limits<int>::min(),
                                 9999999,  10000000, 99999999, 100000000, -99999999, -100000000};
  while (vals.size() < 3000) {
    const int bits = int(gen() % 63) + 1;
    long long v = static_cast<long long>(gen() >> (64 - bits));
    vals.push_back(gen() % 2 ? -v : v);
  }
  const std::ios_base::fmtflags adjs[] = {std::ios_base::fmtflags{}, std::ios_base::right, std::ios_base::left,
                                          std::ios_base::internal};
  const std::ios_base::fmtflags bases[] = {std::ios_base::dec, std::ios_base::fmtflags{}, std::ios_base::hex,
                                           std::ios_base::oct, std::ios_base::hex | std::ios_base::oct};
  for (std::ios_base::fmtflags base : bases)
    for (std::ios_base::fmtflags adj : adjs)
      for (bool fPos : {false, true})
        for (int w : {0, 3, 5, 10, 24})
          for (char fill : {' ', '_'}) {
            auto write = [&](const std::locale& loc) {
              std::ostringstream s;
              s.imbue(loc);
              s.flags(base | adj | (fPos ? std::ios_base::showpos : std::ios_base::fmtflags{}));
              s.fill(fill);
              for (long long v : vals) {
                s << std::setw(w) << static_cast<int>(v) << '|' << std::setw(w) << v << '|' << std::setw(w)
                  << static_cast<unsigned long>(v) << '|' << std::setw(w) << static_cast<long>(v) << '|';
              }
              return s.str();
            };
            EXPECT_EQ(write(fast), write(std::locale::classic())) << std::hex << (base | adj) << " " << fPos << " " << w;
          }
}

TEST(FastNumPut, StreamsOfTheProgram)
{
  // Installed on a stream, it formats through operator<< and the usual
  // manipulators; a precision set stays on the stream; other types are
  // written by the standard facet.
  std::ostringstream s;
  ASSERT_TRUE(ImbueFastNumbers(s));
  s << std::setw(10) << 1.5 << '|' << std::setprecision(8) << std::setw(15) << -0.000123456789 << '|'
    << 2.0 / 3.0 << '|' << std::showpoint << std::setprecision(5) << 3.0 << '|' << std::setw(5)
    << std::setfill('_') << 42 << '|' << true << '|' << 1.25L;
  EXPECT_EQ(s.str(), "       1.5| -0.00012345679|0.66666667|3.0000|___42|1|1.2500");
  // A stream whose locale groups digits keeps the standard facet.
  struct tGroup : std::numpunct<char> {
    std::string do_grouping() const override { return "\3"; }
  };
  std::ostringstream g;
  g.imbue(std::locale(std::locale::classic(), new tGroup));
  EXPECT_FALSE(ImbueFastNumbers(g));
}
