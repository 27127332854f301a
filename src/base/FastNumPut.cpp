#include "base/FastNumPut.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <type_traits>

namespace {

constexpr int nMaxmPrec = 400;  // above this the standard facet formats
constexpr int nBufr = 1024;     // holds 309 integer digits + 400 decimals
constexpr int nRoom = 64;       // padding written in place around the text
constexpr int nFillAhead = 32;  // fill characters put before the text in advance

// Writes v as printf's "%.<prec>{g,f,e}" with the '#' flag when fShowPnt;
// returns the end of the text, or nullptr when to_chars could not.
char* Format(char* p, char* end, double v, std::ios_base::fmtflags field, int prec, bool fShowPnt)
{
  const bool fFinite = std::isfinite(v);
  if (field == std::ios_base::fixed || field == std::ios_base::scientific) {
    const auto fmt = field == std::ios_base::fixed ? std::chars_format::fixed : std::chars_format::scientific;
    const auto r = std::to_chars(p, end, v, fmt, prec);
    if (r.ec != std::errc{}) return nullptr;
    char* e = r.ptr;
    if (fShowPnt && prec == 0 && fFinite) {
      // "%#.0f" ends in a point; "%#.0e" has it after the one digit.
      char* at = field == std::ios_base::fixed ? e : std::find(p, e, 'e');
      if (e == end) return nullptr;
      std::memmove(at + 1, at, static_cast<size_t>(e - at));
      *at = '.';
      ++e;
    }
    return e;
  }
  // General format.
  const int P = prec == 0 ? 1 : prec;
  if (!fShowPnt || !fFinite) {
    const auto r = std::to_chars(p, end, v, std::chars_format::general, P);
    return r.ec == std::errc{} ? r.ptr : nullptr;
  }
  // "%#.Pg": the exponent X of "%.(P-1)e" chooses fixed with P-1-X
  // decimals (when P > X >= -4) or that scientific form; trailing zeros and
  // the point stay.
  const auto rs = std::to_chars(p, end, v, std::chars_format::scientific, P - 1);
  if (rs.ec != std::errc{}) return nullptr;
  char* ePos = std::find(p, rs.ptr, 'e');
  int X = 0;
  std::from_chars(ePos + (ePos[1] == '+' ? 2 : 1), rs.ptr, X);
  // The C library chooses the form by the exponent before rounding. When
  // that is P-1 and the rounding carries to 10^P, it writes "1.e+P" with
  // no zeros: the streams have always written that, so this does too. The
  // exponent before rounding is read from 40 digits, which never carry
  // for a double.
  bool fCarry = false;
  if (X == P && ePos - p >= 1) {
    const char* m = p + (*p == '-' ? 1 : 0);
    fCarry = *m == '1' && std::all_of(m + 1, static_cast<const char*>(ePos), [](char c) { return c == '0' || c == '.'; });
    if (fCarry) {
      char wide[64];
      const auto rw = std::to_chars(wide, wide + sizeof wide, v, std::chars_format::scientific, 40);
      int X0 = 0;
      const char* we = std::find(wide, rw.ptr, 'e');
      std::from_chars(we + (we[1] == '+' ? 2 : 1), rw.ptr, X0);
      fCarry = X0 == P - 1;
    }
  }
  if (fCarry) {
    const auto r1 = std::to_chars(p, end, v, std::chars_format::scientific, 0);
    char* e1 = std::find(p, r1.ptr, 'e');
    std::memmove(e1 + 1, e1, static_cast<size_t>(r1.ptr - e1));
    *e1 = '.';
    return r1.ptr + 1;
  }
  if (X < -4 || X >= P) {
    if (P == 1) {
      if (rs.ptr == end) return nullptr;
      std::memmove(ePos + 1, ePos, static_cast<size_t>(rs.ptr - ePos));
      *ePos = '.';
      return rs.ptr + 1;
    }
    return rs.ptr;
  }
  const auto rf = std::to_chars(p, end, v, std::chars_format::fixed, P - 1 - X);
  if (rf.ec != std::errc{}) return nullptr;
  if (P - 1 - X == 0) {
    if (rf.ptr == end) return nullptr;
    *rf.ptr = '.';
    return rf.ptr + 1;
  }
  return rf.ptr;
}

using tU128 = unsigned __int128;

constexpr int BitLen(tU128 x)
{
  const uint64_t hi = static_cast<uint64_t>(x >> 64);
  if (hi) return 128 - __builtin_clzll(hi);
  const uint64_t lo = static_cast<uint64_t>(x);
  return lo ? 64 - __builtin_clzll(lo) : 0;
}

constexpr int nMaxmPow5 = 55;  // 5^55 < 2^128
constexpr auto Pow5 = [] {
  std::array<tU128, nMaxmPow5 + 1> t{};
  t[0] = 1;
  for (int i = 1; i <= nMaxmPow5; ++i) t[i] = t[i - 1] * 5;
  return t;
}();
constexpr auto Pow10 = [] {
  std::array<uint64_t, 17> t{};
  t[0] = 1;
  for (int i = 1; i <= 16; ++i) t[i] = t[i - 1] * 10;
  return t;
}();

constexpr auto Pow10Dbl = [] {  // 10^k for k = -31 .. 30, at [k + 31]
  std::array<double, 62> t{};
  t[31] = 1.0;
  for (int k = 1; k <= 30; ++k) t[31 + k] = t[30 + k] * 10.0;
  for (int k = 1; k <= 31; ++k) t[31 - k] = t[32 - k] / 10.0;
  return t;
}();

// 10^k as M * 2^Exp2 with 2^127 <= M < 2^128 (M = Hi 2^64 + Lo), M rounded
// up: exact for 0 <= k <= 55 (10^k = 5^k 2^k), above 10^k by less than
// 2^-127 relative for k < 0.
struct tPow10Wide {
  uint64_t Hi, Lo;
  int Exp2;
};
constexpr int nMinmKWide = -54, nMaxmKWide = nMaxmPow5;
constexpr auto Pow10Wide = [] {
  std::array<tPow10Wide, nMaxmKWide - nMinmKWide + 1> t{};
  for (int k = nMinmKWide; k <= nMaxmKWide; ++k) {
    const int m = k < 0 ? -k : k;
    const tU128 p5 = Pow5[m];
    const int nBits = BitLen(p5);
    tU128 M = 0;
    int x = 0;
    if (k >= 0) {
      M = p5 << (128 - nBits);
      x = k - (128 - nBits);
    } else {
      // M = ceil(2^(127+nBits) / 5^m) by long division, one bit at a time
      // (5^54 < 2^126, so the remainder doubled still fits).
      tU128 q = 0, r = 0;
      for (int i = 127 + nBits; i >= 0; --i) {
        r = (r << 1) | tU128{i == 127 + nBits};
        q <<= 1;
        if (r >= p5) {
          r -= p5;
          q |= 1;
        }
      }
      M = q + tU128{r != 0};
      x = -m - 127 - nBits;
    }
    t[static_cast<size_t>(k - nMinmKWide)] = {static_cast<uint64_t>(M >> 64), static_cast<uint64_t>(M), x};
  }
  return t;
}();

// 10^k rounded up to 64 bits, as M * 2^Exp2: exact for 0 <= k <= 27
// (5^k < 2^64), above 10^k by less than 2^-63 relative otherwise.
struct tPow10Narrow {
  uint64_t M;
  int Exp2;
  bool fExact;
};
constexpr auto Pow10Narrow = [] {
  std::array<tPow10Narrow, Pow10Wide.size()> t{};
  for (size_t i = 0; i < t.size(); ++i) {
    const tPow10Wide& w = Pow10Wide[i];
    if (w.Lo != 0 && w.Hi == ~uint64_t{0}) throw "a power of ten that rounds up to 2^64";  // fails the build
    t[i] = {w.Hi + (w.Lo != 0), w.Exp2 + 64, w.Lo == 0};
  }
  return t;
}();

// The decimal exponent X0 of |v| = f 2^e (2^52 <= f < 2^53) and the P
// significant digits N = |v| 10^(P-1-X0) rounded to nearest, ties to even
// (N may be 10^P when the rounding carries). The outcome of each route: it
// decided, or the number is too close to a point where the decision
// changes (only the exact route decides there), or out of its range.
enum class eRound { Done, Near, Range };

// The fast route, P <= 15. X0 is floor((e+52) log10 2) or one more, so
// with k = P-1-floor((e+52) log10 2) the product Z = f 2^e 10^k lies in
// [10^(P-1), 10^(P+1)). Z is formed with 60 fraction bits as W =
// floor(f M 2^(e+Exp2+60)) from two 64 x 64 bit products (the bits below
// the upper 128 of the 192-bit product only ever shorten W's fraction, which
// the floor does anyway). With M exact, Z 2^60 lies in [W, W+1); with M
// rounded up (by less than Z 2^-127 < 2^-73), in (W - 2^-13, W + 1). So,
// unless W is a whole number with an inexact M, floor(Z) is W's integer
// part T, Z's exponent is X0 + (T >= 10^P), and the rounding of Z (or of
// Z / 10) is decided by the fraction F alone, except at exactly half a unit
// (F = 2^59, or last digit 5 with F = 0), where a tie is possible.
[[gnu::noinline]] eRound RoundFast(uint64_t f, int e, int P, int& X0, uint64_t& N)
{
  const int X = ((e + 52) * 78913) >> 18;  // floor((e+52) log10 2) for |e+52| < 1650
  const int k = P - 1 - X;
  if (k < nMinmKWide || k > nMaxmKWide) return eRound::Range;
  const tPow10Wide& m = Pow10Wide[static_cast<size_t>(k - nMinmKWide)];
  const tU128 upper = tU128{f} * m.Hi + ((tU128{f} * m.Lo) >> 64);  // f M / 2^64, in [2^115, 2^117)
  const int s = -(124 + e + m.Exp2);                                  // W = upper >> s, in [2^60, 2^114)
  if (s < 0 || s > 127) return eRound::Range;
  const tU128 W = upper >> s;
  const uint64_t T = static_cast<uint64_t>(W >> 60);
  const uint64_t F = static_cast<uint64_t>(W) & ((uint64_t{1} << 60) - 1);
  constexpr uint64_t half = uint64_t{1} << 59;
  const bool fExact = k >= 0;
  if ((F == 0 && !fExact) || T < Pow10[P - 1] || T >= Pow10[P + 1]) return eRound::Near;
  // Z < 10^P: N = T rounded by F; otherwise N = T / 10 rounded by its last
  // digit and F.
  const bool fBig = T >= Pow10[P];
  const uint64_t q = T / 10, r = T - 10 * q;
  if (fBig ? r == 5 && F == 0 : F == half) return eRound::Near;
  N = fBig ? q + (r > 5 || (r == 5 && F != 0)) : T + (F > half);
  X0 = X + fBig;
  return eRound::Done;
}

// The fast route for P <= 8, where Z < 10^(P+1) <= 10^9 < 2^30 leaves
// room for a power of ten of 64 bits: Z' = f M 2^(e+Exp2) is one 64 x 64
// bit product, above Z by less than Z 2^-63 < 2 10^(P+1) 2^-64 (or equal
// to it when M is exact). T is its integer part and F the upper 64 bits of
// its fraction, so Z 2^64 lies in (T 2^64 + F - w, T 2^64 + F + 1) with w
// = 2 10^(P+1) + 1. Where F is within w of a whole number or of a half
// (about 1 of 2^31 numbers at 8 digits), or at them with an exact M, the
// exact route decides; elsewhere floor(Z) = T and F rounds. Z and Z / 10
// (from 10^(k-1)) are formed side by side, and Z / 10 is the one when Z >=
// 10^P: that choice is the last step before N.
struct tScaled {
  uint64_t T, F;
  bool fExact, fShift;  // fShift: the shift was within [1, 63]
};
inline tScaled Scale8(uint64_t f, int e, const tPow10Narrow& m)
{
  const tU128 prod = tU128{f} * m.M;  // in [2^115, 2^117)
  const int sh = -(e + m.Exp2) - 64;  // Z' = prod / 2^(64+sh), sh in [22, 56]
  const uint64_t hi = static_cast<uint64_t>(prod >> 64), lo = static_cast<uint64_t>(prod);
  const int s = sh & 63;
  return {hi >> s, (hi << ((64 - s) & 63)) | (lo >> s), m.fExact, sh >= 1 && sh <= 63};
}

inline bool Near8(const tScaled& z, uint64_t w)
{
  constexpr uint64_t half = uint64_t{1} << 63;
  return z.fExact ? z.F == half : (z.F < w) | (z.F - half < w);
}

inline eRound RoundFast8(uint64_t f, int e, int P, int& X0, uint64_t& N)
{
  const int X = ((e + 52) * 78913) >> 18;  // floor((e+52) log10 2) for |e+52| < 1650
  const int k = P - 1 - X;
  if (k - 1 < nMinmKWide || k > nMaxmKWide) return eRound::Range;
  const size_t i = static_cast<size_t>(k - nMinmKWide);
  // The shifts are within [22, 56] for every f, e and P <= 8 that give
  // this k (Z' in [10^(P-1), 10^(P+1)), prod in [2^115, 2^117)).
  const tScaled a = Scale8(f, e, Pow10Narrow[i]), b = Scale8(f, e, Pow10Narrow[i - 1]);
  if (!a.fShift || !b.fShift) return eRound::Range;
  // Z >= 10^P (for about one number in six): Z / 10 rounds.
  const bool fBig = a.T >= Pow10[P];
  const tScaled& z = fBig ? b : a;
  if (Near8(z, 2 * Pow10[P + 1] + 1) || z.T < Pow10[P - 1] || z.T >= Pow10[P]) return eRound::Near;
  N = z.T + (z.F >> 63);
  X0 = X + fBig;
  return eRound::Done;
}

// T = floor(f * 2^e * 10^k) and N = that value rounded to nearest, ties to
// even, in exact integer arithmetic. False where the operands would not
// fit in 128 bits (or T not in 64).
bool ScaleRound(uint64_t f, int e, int k, uint64_t& T, uint64_t& N)
{
  tU128 q = 0, rem = 0, den = 0;
  if (k >= 0) {
    if (k > 32) return false;  // f * 5^k < 2^53 * 2^75
    const tU128 a = tU128{f} * Pow5[static_cast<size_t>(k)];
    const int s = e + k;
    if (s >= 0) {
      if (s > 127 - BitLen(a)) return false;
      q = a << s;
      rem = 0;
      den = 1;
    } else {
      if (-s > 127) return false;
      den = tU128{1} << -s;
      q = a >> -s;
      rem = a & (den - 1);
    }
  } else {
    if (-k > nMaxmPow5) return false;
    const tU128 d5 = Pow5[static_cast<size_t>(-k)];
    const int s = e + k;  // f * 2^s / 5^-k
    if (s >= 0) {
      if (s > 127 - 53) return false;
      const tU128 a = tU128{f} << s;
      den = d5;
      q = a / den;
      rem = a % den;
    } else {
      if (-s > 127 - BitLen(d5)) return false;
      den = d5 << -s;
      q = tU128{f} / den;
      rem = tU128{f} % den;
    }
  }
  if (q >> 63) return false;
  T = static_cast<uint64_t>(q);
  const tU128 rest = den - rem;  // rem compared with den / 2 without overflow
  N = T + static_cast<uint64_t>((rem > rest) | ((rem == rest) & (T & 1)));
  return true;
}

// The exact route: the exponent is estimated (a compare with 10^(X0+1), a
// hint since the powers below 1 are not exact), then corrected on the
// truncated P digits.
[[gnu::noinline]] eRound RoundExact(double v, uint64_t f, int e, int P, int& X0, uint64_t& N)
{
  int X = ((e + 52) * 78913) >> 18;
  if (X >= -30 && X < 30) X += std::fabs(v) >= Pow10Dbl[static_cast<size_t>(X + 31)];
  uint64_t T = 0;
  for (int iter = 0;; ++iter) {
    if (iter > 3 || !ScaleRound(f, e, P - 1 - X, T, N)) return eRound::Range;
    if (T >= Pow10[P]) ++X;
    else if (T < Pow10[P - 1]) --X;
    else break;
  }
  X0 = X;
  return eRound::Done;
}

constexpr char Pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The eight digits of x < 10^8 at a, in two independent groups of four.
inline void Put8(char* a, uint32_t x)
{
  const uint32_t hi = x / 10000, lo = x % 10000;
  std::memcpy(a, Pairs + 2 * (hi / 100), 2);
  std::memcpy(a + 2, Pairs + 2 * (hi % 100), 2);
  std::memcpy(a + 4, Pairs + 2 * (lo / 100), 2);
  std::memcpy(a + 6, Pairs + 2 * (lo % 100), 2);
}

// The number of '0' characters that end the eight at a (8 if all are).
inline int TrailingZeros8(const char* a)
{
  int n = 0;
  while (n < 8 && a[7 - n] == '0') ++n;
  return n;
}

// Eight ASCII digits of x < 10^8 in one word, the first in the lowest
// byte: y = x 2^48 / 10^6 (rounded up, which stays below the next digit for
// x < 10^8) holds the first pair in its integer part and the other six
// digits in its fraction, which is multiplied by 100 for each next pair.
inline uint64_t Digits8(uint32_t x)
{
  constexpr uint64_t mask = (uint64_t{1} << 48) - 1;
  const uint64_t y0 = uint64_t{x} * 281474977;  // ceil(2^48 / 10^6)
  const uint64_t y1 = (y0 & mask) * 100, y2 = (y1 & mask) * 100, y3 = (y2 & mask) * 100;
  uint16_t d0, d1, d2, d3;
  std::memcpy(&d0, Pairs + 2 * (y0 >> 48), 2);
  std::memcpy(&d1, Pairs + 2 * (y1 >> 48), 2);
  std::memcpy(&d2, Pairs + 2 * (y2 >> 48), 2);
  std::memcpy(&d3, Pairs + 2 * (y3 >> 48), 2);
  return uint64_t{d0} | uint64_t{d1} << 16 | uint64_t{d2} << 32 | uint64_t{d3} << 48;
}

constexpr bool fLittle = std::endian::native == std::endian::little;

// The general format for P <= 8 from the digits of N < 10^P and the
// exponent X of the rounded value. One layout serves the three forms,
// without a branch on the form: a lead word (the digits, or "0.000000"
// for 0.000ddd), the point after the nInt characters before it, a word of
// the digits after it, and the exponent in the scientific form; the words
// are written whole, each over the end of the one before. nShown digits
// are shown in all (showpoint keeps the trailing zeros), the point when
// digits follow it or with showpoint. p needs 24 characters more than the
// text.
template <bool fShowPnt>
char* LayOutShort(char* p, bool fNeg, uint64_t N, int X, int P)
{
  // The choices are made with masks: the forms follow each other at
  // random in a table, where a branch on them would often be mispredicted.
  const uint64_t w = Digits8(static_cast<uint32_t>(N));
  int nTrail = 0;  // with showpoint the trailing zeros stay
  if constexpr (!fShowPnt) {
    const uint64_t z = w ^ 0x3030303030303030u;  // the last digit is the high byte
    nTrail = std::min(z ? __builtin_clzll(z) >> 3 : 8, P - 1);
  }
  const uint64_t D = w >> (8 * (8 - P));  // the P digits, the first in the lowest byte
  const int mSci = -static_cast<int>(X < -4 || X >= P);
  const int mSmall = ~mSci & (X >> 31);  // 0.000ddd
  const int nZero = -X & mSmall;
  const int nInt = 1 + ((X & ~(mSci | mSmall)));
  const int nShown = nZero + P - nTrail;
  const int nFrac = std::max(nShown - nInt, 0);
  const uint64_t m64Small = static_cast<uint64_t>(static_cast<int64_t>(mSmall));
  const uint64_t lead = D ^ ((D ^ 0x3030303030302e30u) & m64Small);  // "0.000000"
  const uint64_t rest = (D >> (8 * nInt - 1)) >> 1;                   // nInt <= 8
  const uint64_t frac = rest ^ ((rest ^ D) & m64Small);
  const int atFrac = nInt + 1 + ((nZero - 1) & mSmall);
  *p = '-';
  p += fNeg;
  std::memcpy(p, &lead, sizeof lead);
  p[nInt] = '.';
  std::memcpy(p + atFrac, &frac, sizeof frac);
  p += nInt + (nFrac > 0 || fShowPnt) + nFrac;
  const int a = X < 0 ? -X : X;
  const int fHund = a >= 100;
  uint16_t pair;
  std::memcpy(&pair, Pairs + 2 * (a % 100), 2);
  const uint64_t ex = 'e' | uint64_t(X < 0 ? 0x2d : 0x2b) << 8 |
                      (fHund ? uint64_t{'0' + static_cast<unsigned>(a / 100)} << 16 | uint64_t{pair} << 24
                             : uint64_t{pair} << 16);
  std::memcpy(p, &ex, sizeof ex);
  return p + ((4 + fHund) & mSci);
}

// The same for 8 < P <= 15 (or any P where the words are not little
// endian), through a buffer of digits.
[[gnu::noinline]] char* LayOutLong(char* p, bool fNeg, uint64_t N, int X, int P, bool fShowPnt)
{
  // dg: 16 '0', the 16 digits of N (with leading zeros), 32 '0'. The P
  // significant digits end at dg + 32; the zeros on both sides let the
  // layout copy 16 or 32 characters at a time and cut the ends.
  char dg[64];
  std::memset(dg, '0', sizeof dg);
  Put8(dg + 24, static_cast<uint32_t>(N % 100000000));
  Put8(dg + 16, static_cast<uint32_t>(N / 100000000));
  int nTrail = TrailingZeros8(dg + 24);
  if (nTrail == 8) nTrail += TrailingZeros8(dg + 16);
  nTrail = std::min(nTrail, P - 1);
  const bool fSci = X < -4 || X >= P;
  const int nZero = !fSci && X < 0 ? -X : 0;
  const int nInt = fSci || X < 0 ? 1 : X + 1;
  const char* D = dg + 32 - P - nZero;
  const int nShown = nZero + (fShowPnt ? P : P - nTrail);
  const int nFrac = nShown > nInt ? nShown - nInt : 0;
  *p = '-';
  p += fNeg;
  std::memcpy(p, D, 16);
  p[nInt] = '.';
  std::memcpy(p + nInt + 1, D + nInt, 32);
  p += nInt + (nFrac > 0 || fShowPnt) + nFrac;
  if (!fSci) return p;
  const int a = X < 0 ? -X : X;
  *p++ = 'e';
  *p++ = X < 0 ? '-' : '+';
  if (a >= 100) *p++ = static_cast<char>('0' + a / 100);
  std::memcpy(p, Pairs + 2 * (a % 100), 2);
  return p + 2;
}

// The rounding of a normal number v = +-f 2^e to P <= 15 digits: by the
// fast route, or by the exact one where that cannot decide.
inline eFastNumRoute RoundGeneral(double v, uint64_t f, int e, int P, int& X0, uint64_t& N)
{
  if ((P <= 8 ? RoundFast8(f, e, P, X0, N) : RoundFast(f, e, P, X0, N)) == eRound::Done) return eFastNumRoute::Fast;
  return RoundExact(v, f, e, P, X0, N) == eRound::Done ? eFastNumRoute::Exact : eFastNumRoute::Library;
}

// The general format at precision P <= 15 of a normal number or zero,
// rounded exactly (by the fast route, or the exact one where that cannot
// decide); nullptr for other numbers and outside the range of both
// routes. p needs 64 characters more than the text.
inline char* FormatGeneral(char* p, double v, int P, bool fShowPnt)
{
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const bool fNeg = bits >> 63;
  const int be = static_cast<int>((bits >> 52) & 0x7ff);
  int X = 0;
  uint64_t N = 0;  // zero: "0" and the exponent 0
  if (be != 0) {
    if (be == 0x7ff) return nullptr;
    const uint64_t f = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int e = be - 1075;  // |v| = f * 2^e, 2^52 <= f < 2^53
    int X0 = 0;
    if (RoundGeneral(v, f, e, P, X0, N) == eFastNumRoute::Library) return nullptr;
    X = X0;
    if (N == Pow10[P]) {
      // The rounding carried to 10^(X0+1). The C library chooses the form
      // by X0; when that is P-1 it writes "1.e+P" with no zeros even with
      // showpoint, which the streams have always written, so this does
      // too.
      X = X0 + 1;
      if (fShowPnt && X0 == P - 1) {
        *p = '-';
        p += fNeg;
        std::memcpy(p, "1.e+", 4);
        p += 4;
        if (X >= 100) *p++ = static_cast<char>('0' + X / 100);
        std::memcpy(p, Pairs + 2 * (X % 100), 2);
        return p + 2;
      }
      N = Pow10[P - 1];
    }
  } else if (bits << 1) {
    return nullptr;  // subnormal
  }
  if (fLittle && P <= 8) return fShowPnt ? LayOutShort<true>(p, fNeg, N, X, P) : LayOutShort<false>(p, fNeg, N, X, P);
  return LayOutLong(p, fNeg, N, X, P, fShowPnt);
}

}  // namespace

// The field of text buf .. e, padded as io asks. A field that needs no
// padding, or right-adjusted padding within the fill characters already
// before the text (the usual case), goes to the stream in one copy; the
// others go through EmitPadded. The text has nRoom free characters on
// each side, the last nFillAhead before it already fill characters.
inline cFastNumPut::iter_type cFastNumPut::Emit(iter_type out, std::ios_base& io, char fill, char* buf, char* e)
{
  const std::streamsize len = e - buf, w = io.width();
  const std::ios_base::fmtflags adj = io.flags() & std::ios_base::adjustfield;
  if (w <= len || (w - len <= nFillAhead && adj != std::ios_base::left && adj != std::ios_base::internal)) {
    io.width(0);
    return std::copy(static_cast<const char*>(w > len ? e - w : buf), static_cast<const char*>(e), out);
  }
  return EmitPadded(out, io, fill, buf, e);
}

cFastNumPut::iter_type cFastNumPut::do_put(iter_type out, std::ios_base& io, char fill, double v) const
{
  const std::ios_base::fmtflags flags = io.flags();
  // The writers' case first, in short: the general format to 15 digits,
  // without showpos or uppercase, padded before the text (or not at all).
  constexpr std::ios_base::fmtflags other = std::ios_base::floatfield | std::ios_base::showpos |
                                            std::ios_base::uppercase | std::ios_base::left | std::ios_base::internal;
  if (!(flags & other) && io.precision() >= 0 && io.precision() <= 15) {
    char room[nFillAhead + 80];
    char* buf = room + nFillAhead;
    std::memset(room, fill, nFillAhead);
    const int P = io.precision() == 0 ? 1 : static_cast<int>(io.precision());
    if (char* e = FormatGeneral(buf, v, P, (flags & std::ios_base::showpoint) != 0)) {
      const std::streamsize len = e - buf, w = io.width();
      io.width(0);
      const std::streamsize nPad = w > len ? w - len : 0;
      if (nPad <= nFillAhead) return std::copy(static_cast<const char*>(buf - nPad), static_cast<const char*>(e), out);
      return std::copy(static_cast<const char*>(buf), static_cast<const char*>(e), std::fill_n(out, nPad, fill));
    }
  }
  const std::ios_base::fmtflags field = flags & std::ios_base::floatfield;
  const int prec = io.precision() < 0 ? 6 : static_cast<int>(std::min<std::streamsize>(io.precision(), nMaxmPrec + 1));
  if (field == (std::ios_base::fixed | std::ios_base::scientific) || prec > nMaxmPrec)
    return std::num_put<char>::do_put(out, io, fill, v);

  char room[nRoom + nBufr + nRoom];  // the text with room for padding on both sides
  char* buf = room + nRoom;
  std::memset(buf - nFillAhead, fill, nFillAhead);
  char* p = buf;
  if ((flags & std::ios_base::showpos) && !std::signbit(v)) *p++ = '+';
  const bool fShowPnt = (flags & std::ios_base::showpoint) != 0;
  char* e = nullptr;
  if (field == std::ios_base::fmtflags{} && prec <= 15) e = FormatGeneral(p, v, prec == 0 ? 1 : prec, fShowPnt);
  if (!e) e = Format(p, buf + nBufr, v, field, prec, fShowPnt);
  if (!e) return std::num_put<char>::do_put(out, io, fill, v);
  // Upper case as "%E", "%G"; the fixed format stays "%f" (the standard
  // facet never writes "%F"), so its "inf" and "nan" stay lower case.
  if ((flags & std::ios_base::uppercase) && field != std::ios_base::fixed)
    for (char* c = p; c < e; ++c)
      if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');

  return Emit(out, io, fill, buf, e);
}

cFastNumPut::iter_type cFastNumPut::do_put(iter_type out, std::ios_base& io, char fill, long v) const
{
  return PutInt(out, io, fill, v);
}

cFastNumPut::iter_type cFastNumPut::do_put(iter_type out, std::ios_base& io, char fill, unsigned long v) const
{
  return PutInt(out, io, fill, v);
}

cFastNumPut::iter_type cFastNumPut::do_put(iter_type out, std::ios_base& io, char fill, long long v) const
{
  return PutInt(out, io, fill, v);
}

cFastNumPut::iter_type cFastNumPut::do_put(iter_type out, std::ios_base& io, char fill,
                                           unsigned long long v) const
{
  return PutInt(out, io, fill, v);
}

template <class tInt>
cFastNumPut::iter_type cFastNumPut::PutInt(iter_type out, std::ios_base& io, char fill, tInt v) const
{
  // Decimal unless the base field is exactly oct or hex, as the standard
  // facet decides; a plus sign only for signed types.
  const std::ios_base::fmtflags flags = io.flags();
  const std::ios_base::fmtflags base = flags & std::ios_base::basefield;
  if (base == std::ios_base::oct || base == std::ios_base::hex) return std::num_put<char>::do_put(out, io, fill, v);
  char room[nRoom + 48 + nRoom];
  char* buf = room + nRoom;
  std::memset(buf - nFillAhead, fill, nFillAhead);
  char* p = buf;
  if (std::is_signed_v<tInt> && (flags & std::ios_base::showpos) && v >= 0) *p++ = '+';
  // Below 10^8 the digits come in one word; the leading zeros (its low
  // bytes) are cut.
  using tUns = std::make_unsigned_t<tInt>;
  bool fNeg = false;
  if constexpr (std::is_signed_v<tInt>) fNeg = v < 0;
  const tUns u = fNeg ? tUns(tUns{0} - static_cast<tUns>(v)) : static_cast<tUns>(v);
  char* e = nullptr;
  if (fLittle && u < 100000000) {
    *p = '-';
    p += fNeg;
    const uint64_t w = Digits8(static_cast<uint32_t>(u));
    const uint64_t z = w ^ 0x3030303030303030u;
    const int nLead = z ? std::min(__builtin_ctzll(z) >> 3, 7) : 7;
    const uint64_t d = w >> (8 * nLead);
    std::memcpy(p, &d, sizeof d);
    e = p + 8 - nLead;
  } else {
    e = std::to_chars(p, buf + 48, v).ptr;
  }
  return Emit(out, io, fill, buf, e);
}

cFastNumPut::iter_type cFastNumPut::EmitPadded(iter_type out, std::ios_base& io, char fill, char* buf, char* e)
{
  // Padding as the standard facet pads: fill after the text for left,
  // after a leading sign for internal, before it otherwise; the width
  // goes back to 0. The text has nRoom free characters on each side, the
  // last nFillAhead before it already fill characters (Emit has written
  // the fields that need no more than those).
  const std::streamsize len = e - buf;
  const std::streamsize w = io.width();
  io.width(0);
  const std::streamsize nPad = w - len;
  const std::ios_base::fmtflags adj = io.flags() & std::ios_base::adjustfield;
  const bool fSign = adj == std::ios_base::internal && (buf[0] == '-' || buf[0] == '+');
  if (nPad > nRoom) {
    if (adj == std::ios_base::left) return std::fill_n(std::copy(static_cast<const char*>(buf), static_cast<const char*>(e), out), nPad, fill);
    if (fSign) *out++ = *buf++;
    return std::copy(static_cast<const char*>(buf), static_cast<const char*>(e), std::fill_n(out, nPad, fill));
  }
  if (adj == std::ios_base::left) {
    std::memset(e, fill, static_cast<size_t>(nPad));
    return std::copy(static_cast<const char*>(buf), static_cast<const char*>(e + nPad), out);
  }
  char* b = buf - nPad;
  if (fSign) {
    b[0] = buf[0];
    std::memset(b + 1, fill, static_cast<size_t>(nPad));
  } else {
    std::memset(b, fill, static_cast<size_t>(nPad));
  }
  return std::copy(static_cast<const char*>(b), static_cast<const char*>(e), out);
}

eFastNumRoute FastNumRoute(double v, int prec)
{
  const int P = prec < 0 ? 6 : prec == 0 ? 1 : prec;
  if (P > 15 || !std::isfinite(v) || (v != 0.0 && !std::isnormal(v))) return eFastNumRoute::Library;
  if (v == 0.0) return eFastNumRoute::Fast;
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const uint64_t f = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int e = static_cast<int>((bits >> 52) & 0x7ff) - 1075;
  int X0 = 0;
  uint64_t N = 0;
  return RoundGeneral(v, f, e, P, X0, N);
}

bool ImbueFastNumbers(std::ios& s)
{
  const std::locale loc = s.getloc();
  const auto& punct = std::use_facet<std::numpunct<char>>(loc);
  if (punct.decimal_point() != '.' || !punct.grouping().empty()) return false;
  s.imbue(std::locale(loc, new cFastNumPut));
  return true;
}

void UseFastNumbers()
{
  const std::locale glob;
  const auto& punct = std::use_facet<std::numpunct<char>>(glob);
  if (punct.decimal_point() == '.' && punct.grouping().empty()) std::locale::global(std::locale(glob, new cFastNumPut));
  ImbueFastNumbers(std::cout);
  ImbueFastNumbers(std::cerr);
  ImbueFastNumbers(std::clog);
}
