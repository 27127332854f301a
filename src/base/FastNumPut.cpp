#include "base/FastNumPut.h"

#include <algorithm>
#include <array>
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

// Lays out the general format from the rounded significant digits d[0..k)
// (no more than P <= 15) and the exponent X of the rounded value. d has
// nDigBufr characters; the words are moved in copies of 16 characters
// whose ends are then cut, which spares a branch per digit; p needs 32
// characters more than the text.
constexpr int nDigBufr = 32;
char* LayOutGeneral(char* p, bool fNeg, char* d, int k, int X, int P, bool fShowPnt)
{
  std::memset(d + k, '0', static_cast<size_t>(nDigBufr - k));
  int nDig = fShowPnt ? P : k;  // with showpoint the trailing zeros stay
  if (!fShowPnt)
    while (nDig > 1 && d[nDig - 1] == '0') --nDig;
  *p = '-';
  p += fNeg;
  if (X < -4 || X >= P) {
    *p++ = d[0];
    *p = '.';
    p += nDig > 1 || fShowPnt;
    std::memcpy(p, d + 1, 16);
    p += nDig - 1;
    *p++ = 'e';
    *p++ = X < 0 ? '-' : '+';
    const int a = X < 0 ? -X : X;
    if (a >= 100) *p++ = static_cast<char>('0' + a / 100);
    *p++ = static_cast<char>('0' + a / 10 % 10);
    *p++ = static_cast<char>('0' + a % 10);
  } else if (X >= 0) {
    std::memcpy(p, d, 16);  // beyond nDig the digits are '0'
    p += X + 1;
    *p = '.';
    p += nDig > X + 1 || fShowPnt;
    std::memcpy(p, d + X + 1, 16);
    p += nDig > X + 1 ? nDig - X - 1 : 0;
  } else {
    std::memcpy(p, "0.0000", 6);
    p += 1 - X;  // "0." and -X-1 zeros
    std::memcpy(p, d, 16);
    p += nDig;
  }
  return p;
}

using tU128 = unsigned __int128;

constexpr int nMaxmPow5 = 55;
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

inline int BitLen(tU128 x)
{
  const uint64_t hi = static_cast<uint64_t>(x >> 64);
  if (hi) return 128 - __builtin_clzll(hi);
  const uint64_t lo = static_cast<uint64_t>(x);
  return lo ? 64 - __builtin_clzll(lo) : 0;
}

// T = floor(f * 2^e * 10^k) and N = that value rounded to nearest, ties to
// even, in exact integer arithmetic. False where the operands would not
// fit in 128 bits (or T not in 64).
bool ScaleRound(uint64_t f, int e, int k, uint64_t& T, uint64_t& N)
{
  tU128 q = 0, rem = 0, den = 0;
  if (k >= 0) {
    if (k > 32) return false;  // f * 5^k < 2^53 * 2^75
    const tU128 a = tU128{f} * Pow5[k];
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
    const tU128 d5 = Pow5[-k];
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

// The general format at precision P <= 15 of a normal number or zero, with
// the rounding done exactly in integers (v * 10^(P-1-X) rounded to P
// digits). Returns nullptr outside the range that the integers cover.
char* FormatGeneral(char* p, double v, int P, bool fShowPnt)
{
  const bool fNeg = std::signbit(v);
  char d[nDigBufr];
  if (v == 0.0) {
    d[0] = '0';
    return LayOutGeneral(p, fNeg, d, 1, 0, P, fShowPnt);
  }
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int be = static_cast<int>((bits >> 52) & 0x7ff);
  const uint64_t f = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int e = be - 1075;  // |v| = f * 2^e, 2^52 <= f < 2^53
  // Decimal exponent X0 of |v|: estimate, then correct on the truncated
  // P digits.
  // |v| lies in [2^(e+52), 2^(e+53)), so X0 is est or est + 1; a compare
  // with 10^(est+1) (a hint: the powers below 1 are not exact) picks one.
  int X0 = ((e + 52) * 78913) >> 18;  // floor((e+52) log10 2), |e| small enough
  if (X0 >= -30 && X0 < 30) X0 += std::fabs(v) >= Pow10Dbl[X0 + 31];
  uint64_t T = 0, N = 0;
  for (int iter = 0;; ++iter) {
    if (iter > 3 || !ScaleRound(f, e, P - 1 - X0, T, N)) return nullptr;
    if (T >= Pow10[P]) ++X0;
    else if (T < Pow10[P - 1]) --X0;
    else break;
  }
  int X = X0;
  if (N == Pow10[P]) {
    // The rounding carried to 10^(X0+1). The C library chooses the form by
    // X0; when that is P-1 it writes "1.e+P" with no zeros even with
    // showpoint, which the streams have always written, so this does too.
    X = X0 + 1;
    if (fShowPnt && X0 == P - 1) {
      if (fNeg) *p++ = '-';
      *p++ = '1';
      *p++ = '.';
      *p++ = 'e';
      *p++ = '+';
      if (X >= 100) *p++ = static_cast<char>('0' + X / 100);
      *p++ = static_cast<char>('0' + X / 10 % 10);
      *p++ = static_cast<char>('0' + X % 10);
      return p;
    }
    N = Pow10[P - 1];
  }
  static constexpr char Pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  // Sixteen digits of N in four independent groups of four; the last P of
  // them are the digits (with room after them for the layout).
  char all[16 + nDigBufr];
  const uint32_t hi = static_cast<uint32_t>(N / 100000000), lo = static_cast<uint32_t>(N % 100000000);
  const uint32_t q[4] = {hi / 10000, hi % 10000, lo / 10000, lo % 10000};
  for (int g = 0; g < 4; ++g) {
    std::memcpy(all + 4 * g, Pairs + 2 * (q[g] / 100), 2);
    std::memcpy(all + 4 * g + 2, Pairs + 2 * (q[g] % 100), 2);
  }
  char* dig = all + 16 - P;
  return LayOutGeneral(p, fNeg, dig, P, X, P, fShowPnt);
}

}  // namespace

cFastNumPut::iter_type cFastNumPut::do_put(iter_type out, std::ios_base& io, char fill, double v) const
{
  const std::ios_base::fmtflags flags = io.flags();
  const std::ios_base::fmtflags field = flags & std::ios_base::floatfield;
  const int prec = io.precision() < 0 ? 6 : static_cast<int>(io.precision());
  if (field == (std::ios_base::fixed | std::ios_base::scientific) || prec > nMaxmPrec)
    return std::num_put<char>::do_put(out, io, fill, v);

  char room[nRoom + nBufr + nRoom];  // the text with room for padding on both sides
  char* buf = room + nRoom;
  char* p = buf;
  if ((flags & std::ios_base::showpos) && !std::signbit(v)) *p++ = '+';
  const bool fShowPnt = (flags & std::ios_base::showpoint) != 0;
  char* e = nullptr;
  if (field == std::ios_base::fmtflags{} && prec <= 15 && (std::isnormal(v) || v == 0.0))
    e = FormatGeneral(p, v, prec == 0 ? 1 : prec, fShowPnt);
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
  char* p = buf;
  if (std::is_signed_v<tInt> && (flags & std::ios_base::showpos) && v >= 0) *p++ = '+';
  char* e = std::to_chars(p, buf + 48, v).ptr;
  return Emit(out, io, fill, buf, e);
}

cFastNumPut::iter_type cFastNumPut::Emit(iter_type out, std::ios_base& io, char fill, char* buf, char* e)
{
  // Padding as the standard facet pads: fill after the text for left,
  // after a leading sign for internal, before it otherwise; the width
  // goes back to 0. The text has nRoom free characters on each side, so
  // that a usual field is padded in place and written at once.
  const std::streamsize len = e - buf;
  const std::streamsize w = io.width();
  io.width(0);
  if (w <= len) return std::copy(static_cast<const char*>(buf), static_cast<const char*>(e), out);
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
