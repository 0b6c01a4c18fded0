// The table commands: cell texts that can not change their row, and column commands that pass
// only the alignments the document view knows.
#include "sheetcore/document_tables/table_commands.h"

#include <gtest/gtest.h>

#include "history32/history32.h"

namespace {

TEST(TabellenBefehl, CellTextAndColumnCommands) {
  struct Case {
    const char* text;
    std::string erwartet;
  } cases[] = {
      {"a|b", "a¦b"},
      {"{\\ul x}", "\\{\\\\ul x\\}"},
      {"Zeile 1\r\nZeile 2\tx", "Zeile 1  Zeile 2 x"},
  };
  for (const Case& c : cases) EXPECT_EQ(kvi::ZellText(c.text), c.erwartet) << c.text;
  // Only the known alignment codes reach the command; anything else is left alignment.
  EXPECT_EQ(kvi::SpaltenBefehle({1.5, 2, 3, 4, 5}, {"qr", "}{", "qc", "QR", "q\\"}),
            (std::vector<std::string>{"Spalten,5", "SpaltenBreite,1.50,2.00,3.00,4.00,5.00",
                                      "SpaltenFormat,\\qr,\\ql,\\qc,\\ql,\\ql"}));
}

TEST(TabellenBefehl, TableRowsInTheOrderSent) {
  TDocView view;
  kvi::DokumentTabelle tabelle(view, "TABELLE");
  tabelle.SpaltenSetzen({10.4, 3.2}, {"ql", "qr"});
  tabelle.Zeile({"Text", "{\\ul 1,00}"});
  tabelle.LeereZeile();
  tabelle.Seitenumbruch();
  EXPECT_EQ(
      view.Lines("TABELLE"),
      (std::vector<std::string>{"Spalten,2", "SpaltenBreite,10.40,3.20", "SpaltenFormat,\\ql,\\qr",
                                "Daten,Text|{\\ul 1,00}", "Daten, ", "Daten,[SeitenUmbruch]"}));
}

}  // namespace
