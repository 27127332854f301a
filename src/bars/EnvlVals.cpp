#include "bars/EnvlVals.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bars/BarrBase.h"
#include "bars/Envelope.h"
#include "base/AnlsParm.h"

namespace {

// Relative size of what counts as rounding noise of the envelope values.
constexpr double RelTol = 1e-9;

// The stations of one bar in the first pass: every candidate with its
// values.
struct tCand {
  std::vector<double> t, Max, Min;
};

std::vector<tIntrForc> ForcOfLoads(const cBarrBase& g, int32_t e)
{
  std::vector<tIntrForc> f(static_cast<std::size_t>(AnlsParm.nLoads));
  for (int32_t l = 0; l < AnlsParm.nLoads; ++l) f[static_cast<std::size_t>(l)] = g.IntrForc(e, l);
  return f;
}

const tBarrPoly& Forc(const cEnvl& env, int32_t i, int32_t iForc, const std::vector<tIntrForc>& forcOfLoad)
{
  return forcOfLoad[static_cast<std::size_t>(env.Load(i))].S[iForc];
}

// The polynomial of Max (fMax) or Min on the piece around station t, where
// no S_L changes sign.
tBarrPoly Piece(const cEnvl& env, int32_t iForc, const std::vector<tIntrForc>& forcOfLoad, double t, bool fMax)
{
  tBarrPoly p;
  for (int32_t i = 0; i < env.EntryCount(); ++i) {
    const tBarrPoly& S = Forc(env, i, iForc, forcOfLoad);
    const double gu = env.GamaUnfv(i), gf = env.GamaFvrb(i);
    const bool fUnfv = ((gu - gf) * S(t) >= 0.0) == fMax;
    p = p + (fUnfv ? gu : gf) * S;
  }
  return p;
}

// Ends, sign changes of the S_L that switch a factor, and the stationary
// points of Max and Min on every piece between them.
std::vector<double> Candidates(const cEnvl& env, int32_t iForc, const std::vector<tIntrForc>& forcOfLoad)
{
  std::vector<double> brk{0.0};
  for (int32_t i = 0; i < env.EntryCount(); ++i)
    if (env.GamaUnfv(i) != env.GamaFvrb(i)) PolyRoots(Forc(env, i, iForc, forcOfLoad), 0.0, 1.0, brk);
  brk.push_back(1.0);
  std::sort(brk.begin(), brk.end());
  brk.erase(std::unique(brk.begin(), brk.end()), brk.end());
  std::vector<double> t = brk;
  for (std::size_t k = 0; k + 1 < brk.size(); ++k) {
    const double a = brk[k], b = brk[k + 1], mid = 0.5 * (a + b);
    for (const bool fMax : {true, false})
      PolyRoots(Piece(env, iForc, forcOfLoad, mid, fMax).Deriv(), a, b, t);
  }
  std::sort(t.begin(), t.end());
  t.erase(std::unique(t.begin(), t.end()), t.end());
  return t;
}

// Marks the interior candidates where sgn*v has a local maximum that rises
// more than tol above both sides. Neighbours within tol of each other form
// one level (a plateau, or rounding noise); a level whose ends both drop by
// more than tol keeps its highest candidate.
void MarkPeaks(const std::vector<double>& v, double sgn, double tol, std::vector<uint8_t>& keep)
{
  const std::size_t n = v.size();
  std::size_t i0 = 0;
  while (i0 < n) {
    std::size_t i1 = i0;
    while (i1 + 1 < n && std::fabs(v[i1 + 1] - v[i1]) <= tol) ++i1;
    if (i0 > 0 && i1 + 1 < n) {
      std::size_t best = i0;
      for (std::size_t k = i0 + 1; k <= i1; ++k)
        if (sgn * v[k] > sgn * v[best]) best = k;
      if (sgn * (v[best] - v[i0 - 1]) > tol && sgn * (v[best] - v[i1 + 1]) > tol) keep[best] = 1;
    }
    i0 = i1 + 1;
  }
}

}  // namespace

int32_t EnvlForcIndx(const cEnvl& env)
{
  const int32_t n = IntrForcCount();
  if (n == 1) return 0;
  const int32_t k = env.IntrForc();
  return k >= 1 && k <= n ? k - 1 : -1;
}

tEnvlStat EnvlAt(const cEnvl& env, int32_t iForc, const std::vector<tIntrForc>& forcOfLoad, double t, double tol)
{
  tEnvlStat s;
  s.t = t;
  for (int32_t i = 0; i < env.EntryCount(); ++i) {
    const double S = Forc(env, i, iForc, forcOfLoad)(t);
    const double u = env.GamaUnfv(i) * S, f = env.GamaFvrb(i) * S;
    s.Max += std::max(u, f);
    s.Min += std::min(u, f);
    const bool fSame = std::fabs(u - f) <= tol;
    s.PattMax += fSame ? '-' : u > f ? 'U' : 'F';
    s.PattMin += fSame ? '-' : u < f ? 'U' : 'F';
  }
  return s;
}

namespace {

// The ends and the extremes of bar e among its candidates, with their
// patterns; values within tol of zero become 0.
tEnvlBarr Stations(const cEnvl& env, int32_t iForc, const cBarrBase& g, int32_t e, const tCand& c, double tol)
{
  std::vector<uint8_t> keep(c.t.size(), 0);
  keep.front() = keep.back() = 1;
  MarkPeaks(c.Max, 1.0, tol, keep);
  MarkPeaks(c.Min, -1.0, tol, keep);
  const std::vector<tIntrForc> forc = ForcOfLoads(g, e);
  tEnvlBarr r;
  r.iGrup = g.Grup();
  r.iElem = e;
  r.ElemNumb = g.ElemNumbers()[static_cast<std::size_t>(e)];
  for (std::size_t k = 0; k < c.t.size(); ++k) {
    if (!keep[k]) continue;
    tEnvlStat s = EnvlAt(env, iForc, forc, c.t[k], tol);
    if (std::fabs(s.Max) <= tol) s.Max = 0.0;
    if (std::fabs(s.Min) <= tol) s.Min = 0.0;
    r.Stats.push_back(std::move(s));
  }
  return r;
}

// The structure's extremes: the first station, in file order, within tol
// of the largest Max and of the smallest Min (values that differ by
// rounding only, as at the two ends of bars that meet, name the first).
void FindExtr(tEnvlVals& v, double tol)
{
  double maxVal = -std::numeric_limits<double>::infinity(), minVal = std::numeric_limits<double>::infinity();
  for (const tEnvlBarr& r : v.Barrs)
    for (const tEnvlStat& s : r.Stats) {
      maxVal = std::max(maxVal, s.Max);
      minVal = std::min(minVal, s.Min);
    }
  for (std::size_t i = 0; i < v.Barrs.size(); ++i)
    for (std::size_t k = 0; k < v.Barrs[i].Stats.size(); ++k) {
      const tEnvlStat& s = v.Barrs[i].Stats[k];
      const tEnvlExtr at{static_cast<int32_t>(i), static_cast<int32_t>(k)};
      if (v.MaxAt.iBarr < 0 && s.Max >= maxVal - tol) v.MaxAt = at;
      if (v.MinAt.iBarr < 0 && s.Min <= minVal + tol) v.MinAt = at;
    }
}

}  // namespace

tEnvlVals CalcEnvlVals(const cEnvl& env, const std::vector<std::unique_ptr<cBarrBase>>& bars)
{
  tEnvlVals v;
  v.iForc = EnvlForcIndx(env);
  if (v.iForc < 0) return v;
  // First pass: the candidates of every bar and the size of the values.
  std::vector<tCand> cand;
  double scale = 0.0;
  for (const auto& g : bars)
    for (int32_t e = 0; e < g->ElemCount(); ++e) {
      const std::vector<tIntrForc> forc = ForcOfLoads(*g, e);
      tCand c;
      c.t = Candidates(env, v.iForc, forc);
      for (const double t : c.t) {
        const tEnvlStat s = EnvlAt(env, v.iForc, forc, t);
        c.Max.push_back(s.Max);
        c.Min.push_back(s.Min);
        // Values that overflowed stay out of the size of the noise (they
        // stay as they are, for the run to stop on them).
        for (const double x : {s.Max, s.Min})
          if (std::isfinite(x)) scale = std::max(scale, std::fabs(x));
      }
      cand.push_back(std::move(c));
    }
  // Second pass, with the size of rounding noise known.
  const double tol = RelTol * scale;
  std::size_t b = 0;
  for (const auto& g : bars)
    for (int32_t e = 0; e < g->ElemCount(); ++e) v.Barrs.push_back(Stations(env, v.iForc, *g, e, cand[b++], tol));
  FindExtr(v, tol);
  return v;
}
