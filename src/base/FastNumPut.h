#pragma once
// cFastNumPut: the number formatting of output streams, made fast. It
// writes exactly the characters that the standard num_put<char> of the "C"
// locale writes (the general format to 15 digits by its own exact
// rounding, the rest by std::to_chars): the general, fixed and scientific
// formats at the stream's precision (a negative one counts as 6),
// showpoint, showpos and uppercase, the field width with the fill
// character and left, right or internal adjustment, and the width reset to
// 0 after each value; -0, infinities and NaNs as printf writes them.
// Integers are written in decimal the same way (with showpos for signed
// types). Hexadecimal floats, precisions above 400, octal and hexadecimal
// integers and every other type go to the standard num_put unchanged.
//
// The facet assumes the "C" punctuation ('.' and no digit grouping);
// ImbueFastNumbers installs it only on a stream whose locale has that.
// UseFastNumbers installs it in the global locale (so that every stream
// created afterwards has it) and on the standard console streams; the
// writers keep writing with operator<< and their manipulators.
#include <ios>
#include <locale>

class cFastNumPut : public std::num_put<char> {
public:
  explicit cFastNumPut(std::size_t refs = 0) : std::num_put<char>(refs) {}

protected:
  using std::num_put<char>::do_put;
  iter_type do_put(iter_type out, std::ios_base& io, char fill, double v) const override;
  iter_type do_put(iter_type out, std::ios_base& io, char fill, long v) const override;
  iter_type do_put(iter_type out, std::ios_base& io, char fill, unsigned long v) const override;
  iter_type do_put(iter_type out, std::ios_base& io, char fill, long long v) const override;
  iter_type do_put(iter_type out, std::ios_base& io, char fill, unsigned long long v) const override;

private:
  template <class tInt>
  iter_type PutInt(iter_type out, std::ios_base& io, char fill, tInt v) const;
  static iter_type Emit(iter_type out, std::ios_base& io, char fill, char* buf, char* e);
  static iter_type EmitPadded(iter_type out, std::ios_base& io, char fill, char* buf, char* e);
};

// Which way cFastNumPut rounds v in the general format at precision prec
// (0 counts as 1): by a power of ten of 64 or 128 bits (Fast), by exact
// integer arithmetic where the fast way is too close to a half unit to
// decide (Exact), or by std::to_chars (Library: subnormals, infinities,
// NaNs, precisions above 15, exponents beyond the tables). For the tests.
enum class eFastNumRoute { Fast, Exact, Library };
eFastNumRoute FastNumRoute(double v, int prec);

// Gives the stream a locale with cFastNumPut, when its punctuation is the
// "C" one; returns whether it did.
bool ImbueFastNumbers(std::ios& s);

// Global locale and std::cout, std::cerr, std::clog.
void UseFastNumbers();
