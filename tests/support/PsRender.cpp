/*
 * Runs Ghostscript on a PostScript document through the shell and turns what it leaves on disk
 * into data a test can assert on. One path rasterises the pages onto an oversized sheet and sorts
 * ink pixels into inside and outside the bounding box; the other parses the label log, whose ink
 * boxes are then compared in pairs. Both write their working files beside the document.
 */
#include "support/PsRender.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/RunVorel.h"

namespace fs = std::filesystem;

namespace {

// RenderPs uses it for the sheet size, the shift of the drawing and the box limits; at 36 dpi it
// is 18 pixels.
constexpr int nMrgn = 36;  // points around the box

// A binary PPM file (P6, maximum 255, "#" comment lines in the header):
// width, height and pixels.
bool ReadPpm(const fs::path& p, int& w, int& h, std::string& px)
{
  std::ifstream f(p, std::ios::binary);
  int head[3] = {0, 0, 0};
  std::string word;
  if (!(f >> word) || word != "P6") return false;
  for (int k = 0; k < 3;) {
    if (!(f >> word)) return false;
    if (word[0] == '#') {
      std::getline(f, word);
      continue;
    }
    head[k++] = std::stoi(word);
  }
  // Exactly one whitespace byte separates the header from the pixels; skipping more could swallow
  // pixel bytes that look like blanks.
  f.get();
  w = head[0], h = head[1];
  if (head[2] != 255) return false;
  px.assign(static_cast<std::size_t>(w) * h * 3, '\0');
  return static_cast<bool>(f.read(px.data(), static_cast<std::streamsize>(px.size())));
}

}  // namespace

std::string PsLibrary() { return ReadFile(fs::path(VOREL_SOURCE_DIR) / "resources" / "VorelBsic.eps"); }

tPsRender RenderPs(const fs::path& eps, int res, const std::string& png)
{
  tPsRender r;
  std::istringstream doc(ReadFile(eps));
  std::string line;
  bool fBox = false;
  while (std::getline(doc, line))
    if (line.rfind("%%BoundingBox: ", 0) == 0) {
      std::istringstream b(line.substr(15));
      // Four integers must follow; a deferred box such as (atend) fails here and ends as "no
      // bounding box".
      fBox = static_cast<bool>(b >> r.Box[0] >> r.Box[1] >> r.Box[2] >> r.Box[3]);
      break;
    }
  if (!fBox) {
    r.Log = "no bounding box";
    return r;
  }
  const fs::path dir = eps.parent_path() / (eps.stem().string() + "-render");
  fs::create_directories(dir);
  const int w = r.Box[2] - r.Box[0] + 2 * nMrgn, h = r.Box[3] - r.Box[1] + 2 * nMrgn;
  // BeginPage receives a page count, which is popped, then moves the lower left box corner to
  // (mrgn, mrgn): a box starting at 50 40 with margin 36 is translated by -14 -4. FIXEDMEDIA keeps
  // a page size requested by the document from replacing this sheet.
  const auto gs = [&](const std::string& device, int dpi, int mrgn, const std::string& out) {
    const int pw = r.Box[2] - r.Box[0] + 2 * mrgn, ph = r.Box[3] - r.Box[1] + 2 * mrgn;
    const std::string cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=" + device + " -r" + std::to_string(dpi) +
                            " -dDEVICEWIDTHPOINTS=" + std::to_string(pw) + " -dDEVICEHEIGHTPOINTS=" +
                            std::to_string(ph) + " -dFIXEDMEDIA -sOutputFile='" + out + "' -c '<</BeginPage {pop " +
                            std::to_string(mrgn - r.Box[0]) + " " + std::to_string(mrgn - r.Box[1]) +
                            " translate}>> setpagedevice' -f '" + eps.string() + "' > '" + (dir / "gs.log").string() +
                            "' 2>&1";
    return std::system(cmd.c_str());
  };
  const int rc = gs("ppmraw", res, nMrgn, (dir / "page-%03d.ppm").string());
  r.Log = ReadFile(dir / "gs.log");
  r.Ok = rc == 0 && r.Log.find("Error") == std::string::npos;
  // Pages are numbered from 1 without gaps, so the first file that cannot be read ends the loop.
  for (int k = 1;; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "page-%03d.ppm", k);
    int pw = 0, ph = 0;
    std::string px;
    if (!ReadPpm(dir / name, pw, ph, px)) break;
    // The box in pixels, measured from the top left of the sheet.
    const double s = res / 72.0;
    // For a box 200 points wide at 36 dpi, w is 272 and the limits are 18 and 118.
    const int x0 = static_cast<int>(nMrgn * s), x1 = static_cast<int>((w - nMrgn) * s + 0.5);
    const int y0 = static_cast<int>(nMrgn * s), y1 = static_cast<int>((h - nMrgn) * s + 0.5);
    tPsPage page;
    for (int y = 0; y < ph; ++y)
      for (int x = 0; x < pw; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * pw + x) * 3;
        const bool ink = static_cast<unsigned char>(px[i]) < 250 || static_cast<unsigned char>(px[i + 1]) < 250 ||
                         static_cast<unsigned char>(px[i + 2]) < 250;
        if (!ink) continue;
        // One pixel of tolerance for the rounding of the box. Ink of the
        // page label (at the lower left, below 30 points) is no drawing.
        const double psY = (ph - 1 - y) / s - nMrgn + r.Box[1];
        // Label ink inside the box enters neither total, so a page carrying only its label still
        // counts as empty.
        if (x >= x0 - 1 && x <= x1 + 1 && y >= y0 - 1 && y <= y1 + 1) page.nInk += psY > 30.0 ? 1 : 0;
        else ++page.nInkOutside;
      }
    r.Pages.push_back(page);
  }
  // Log must be read before this second run, which overwrites gs.log. With margin 0 the sheet is
  // the box itself.
  if (!png.empty() && r.Ok) gs("png16m", 100, 0, png + "-%d.png");
  return r;
}

int ExpectDocumentsRender(const fs::path& dir)
{
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    // RunWithLibrary puts the library into the run's directory, where it would otherwise be taken
    // for a document.
    if (e.path().extension() != ".eps" || e.path().filename() == "VorelBsic.eps") continue;
    ++n;
    SCOPED_TRACE(e.path().filename().string());
    const tPsRender r = RenderPs(e.path());
    EXPECT_TRUE(r.Ok) << r.Log;
    EXPECT_FALSE(r.Pages.empty());
    for (std::size_t k = 0; k < r.Pages.size(); ++k) {
      EXPECT_GT(r.Pages[k].nInk, 20) << "page " << k + 1 << " is empty";
      EXPECT_EQ(r.Pages[k].nInkOutside, 0) << "page " << k + 1 << " draws outside its bounding box";
    }
  }
  return n;
}

tPsLabels PsLabels(const fs::path& eps)
{
  tPsLabels r;
  const fs::path log = eps.parent_path() / (eps.stem().string() + "-labels.log");
  const std::string cmd = "gs -q -dNODISPLAY -dSAFER -dBATCH -dNOPAUSE -c '/vbLabelLog true def' -f '" +
                          eps.string() + "' > '" + log.string() + "' 2>&1";
  const int rc = std::system(cmd.c_str());
  r.Log = ReadFile(log);
  r.Ok = rc == 0 && r.Log.find("Error") == std::string::npos;
  std::istringstream s(r.Log);
  // A vbPage line closes a page: labels logged before the first one belong to page 1.
  int page = 1;
  for (std::string line; std::getline(s, line);) {
    std::istringstream w(line);
    std::string word;
    w >> word;
    if (word == "vbPage") {
      ++page;
    } else if (word == "vbLabel") {
      tPsLabel l;
      l.Page = page;
      w >> l.Scale >> l.Angle >> l.Box[0] >> l.Box[1] >> l.Box[2] >> l.Box[3];
      // Drops the single blank after the numbers, so the rest of the line, inner blanks included,
      // becomes the text.
      w.get();
      std::getline(w, l.Text);
      r.Drawn.push_back(l);
    } else if (word == "vbSkip") {
      w.get();
      std::getline(w, word);
      r.Skipped.emplace_back(page, word);
    }
  }
  return r;
}

bool InkOverlap(const tPsLabel& a, const tPsLabel& b, double tol)
{
  // Boxes are left, bottom, right, top. With tol 0.05, spans 0 to 10 and 9.98 to 20 do not
  // overlap, since 9.98 is not below 9.95.
  return a.Box[0] < b.Box[2] - tol && b.Box[0] < a.Box[2] - tol && a.Box[1] < b.Box[3] - tol &&
         b.Box[1] < a.Box[3] - tol;
}

std::vector<std::string> Overprints(const std::vector<tPsLabel>& labels)
{
  std::vector<std::string> bad;
  for (std::size_t i = 0; i < labels.size(); ++i)
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const tPsLabel &a = labels[i], &b = labels[j];
      if (a.Page == b.Page && a.Angle == 0.0 && b.Angle == 0.0 && InkOverlap(a, b))
        bad.push_back("page " + std::to_string(a.Page) + ": " + a.Text + " / " + b.Text);
    }
  return bad;
}

tRun RunWithLibrary(const std::string& dat, const std::string& stdinText)
{
  tRunInput in;
  in.Dat = dat;
  in.Stdin = stdinText;
  in.Files["VorelBsic.eps"] = PsLibrary();
  return RunVorel(in);
}
