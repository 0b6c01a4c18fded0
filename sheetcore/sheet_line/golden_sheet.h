// Golden sheets of the tests: the expected lines of a whole cost sheet kept as a text file beside
// the test, so that a deliberate change of output is reviewed as the diff of that file.
//
// The file is UTF-8 (the sheet's Windows-1252 bytes converted), one sheet line a line between
// '|' marks, so that trailing blanks show: |...150 characters...|. Lines beginning with '#' are
// comments (the worked figures of the case); they stay where they are when the file is rewritten.
//
// With the one update switch of the golden files (KVI_GOLDEN_UPDATE, common/testing/golden_file.h)
// the comparison rewrites the file from the actual sheet instead of comparing, and says so in the
// test output; the diff of the file then shows what changed.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/testing/golden_file.h"
#include "isamdb/cp1252.h"
#include "sheetcore/sheet_line/line_testing.h"

namespace kvi::testing {

// A golden file: its sheet lines (Windows-1252) and, for each, the comment lines before it; the
// comments behind the last line are kept apart.
struct GoldenSheet {
  std::vector<std::string> zeilen;
  std::vector<std::vector<std::string>> kommentare;  // before line i (UTF-8, as written)
  std::vector<std::string> schluss;                  // behind the last line
  bool gelesen = false;
};

inline GoldenSheet GoldenSheetLesen(const std::string& pfad) {
  GoldenSheet g;
  std::ifstream datei(pfad, std::ios::binary);
  if (!datei) return g;
  g.gelesen = true;
  std::vector<std::string> offen;
  std::string zeile;
  while (std::getline(datei, zeile)) {
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    if (zeile.size() >= 2 && zeile.front() == '|' && zeile.back() == '|') {
      g.zeilen.push_back(isam::Utf8ToCp1252(zeile.substr(1, zeile.size() - 2)));
      g.kommentare.push_back(std::move(offen));
      offen.clear();
    } else {
      offen.push_back(zeile);
    }
  }
  g.schluss = std::move(offen);
  return g;
}

// Writes the actual lines into the file, each with the comments that stood before the line of
// the same index.
inline void GoldenSheetSchreiben(const std::string& pfad, const GoldenSheet& alt,
                                 const std::vector<std::string>& zeilen) {
  std::ostringstream text;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    if (i < alt.kommentare.size())
      for (const std::string& k : alt.kommentare[i]) text << k << '\n';
    text << '|' << isam::Cp1252ToUtf8(zeilen[i]) << "|\n";
  }
  for (std::size_t i = zeilen.size(); i < alt.kommentare.size(); ++i)
    for (const std::string& k : alt.kommentare[i]) text << k << '\n';
  for (const std::string& k : alt.schluss) text << k << '\n';
  std::ofstream(pfad, std::ios::binary | std::ios::trunc) << text.str();
}

// Compares a sheet with its golden file (or rewrites the file, see above).
inline void ExpectGoldenSheet(const std::string& pfad, const std::vector<std::string>& actual,
                              const std::string& name) {
  const GoldenSheet golden = GoldenSheetLesen(pfad);
  if (GoldenUpdateRequested()) {
    const bool gleich = golden.gelesen && golden.zeilen == actual;
    if (!gleich) GoldenSheetSchreiben(pfad, golden, actual);
    std::cout << name << ": " << pfad << (gleich ? " unchanged" : " rewritten") << '\n';
    return;
  }
  if (!golden.gelesen) {
    ADD_FAILURE() << name << ": no golden file " << pfad;
    return;
  }
  ExpectSheet(golden.zeilen, actual, name);
}

}  // namespace kvi::testing
