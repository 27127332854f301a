#pragma once
// Renders a PostScript document of the program with Ghostscript and looks
// at the pixels: every page is drawn on a sheet larger than the document's
// bounding box by a margin, so that ink the box would cut off is seen.
#include <filesystem>
#include <string>
#include <vector>

struct tPsPage {
  long nInk = 0;         // non-white pixels of the drawing (the box above the page label)
  long nInkOutside = 0;  // non-white pixels outside it
};

struct tPsRender {
  bool Ok = false;          // Ghostscript ran and reported no error
  std::string Log;          // what it wrote
  int Box[4] = {0, 0, 0, 0};
  std::vector<tPsPage> Pages;
};

// res: dots per inch of the check; png, when given, also writes the pages
// as PNG files <png>-<page>.png, cropped to the box.
tPsRender RenderPs(const std::filesystem::path& eps, int res = 36, const std::string& png = "");

// Runs RenderPs on every .eps file of dir except the procedure library and
// adds a test failure for each document that fails to render, has a page
// without ink or ink outside its box. Returns the number of documents.
int ExpectDocumentsRender(const std::filesystem::path& dir);

// The labels the procedure library drew on the pages of a document, as it
// logs them (Ghostscript without display): page (from 1), text, the scale
// of its font (1, or smaller where it was shrunk to fit), the direction of
// its baseline on the page (degrees) and its ink box in page points.
// Skipped holds the labels left out, by page.
struct tPsLabel {
  int Page = 0;
  std::string Text;
  double Scale = 1.0, Angle = 0.0;
  double Box[4] = {0.0, 0.0, 0.0, 0.0};
};
struct tPsLabels {
  bool Ok = false;  // Ghostscript ran and reported no error
  std::string Log;
  std::vector<tPsLabel> Drawn;
  std::vector<std::pair<int, std::string>> Skipped;
};
tPsLabels PsLabels(const std::filesystem::path& eps);

// True when the ink boxes of two labels overlap (by more than tol points).
bool InkOverlap(const tPsLabel& a, const tPsLabel& b, double tol = 0.05);

// The pairs of upright labels of one page whose ink overlaps, as
// "page <k>: <text> / <text>" (labels along inclined bars have no upright
// box and are not compared).
std::vector<std::string> Overprints(const std::vector<tPsLabel>& labels);

// The text of the procedure library shipped with the sources.
std::string PsLibrary();

struct tRun;
// Runs the program on a model with the procedure library beside it and
// the menu answers on standard input.
tRun RunWithLibrary(const std::string& dat, const std::string& stdinText = "");
