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

// The text of the procedure library shipped with the sources.
std::string PsLibrary();

struct tRun;
// Runs the program on a model with the procedure library beside it and
// the menu answers on standard input.
tRun RunWithLibrary(const std::string& dat, const std::string& stdinText = "");
