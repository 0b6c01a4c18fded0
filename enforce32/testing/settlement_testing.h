// What the tests of the settlements with the client share: a calling mask over account 5 with
// its transfer definitions (items 0 and 1), claim account "01" (field 3), debtor 1 (field 4),
// result fields 5 to 11, the rate text (12), the mask's rate 16 (13) and the flag (14); the
// fields of mode 1 or of mode 2 (document view in 15, print currency in 16); claim and offset
// entries of the account in the fixture format; and the rows of the three-cell tables.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/testing/right_aligned.h"
#include "history32/history32.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"

namespace kvi::testing {

// A claim entry of account 5: booked ("B"), open ("1"), claim account "01", debtor 1, unless
// `weiter` says otherwise (a field named twice takes its last value).
inline std::string E(const char* datum, int zaehler, const char* symbol, const char* betrag,
                     const std::string& weiter = "") {
  return std::string("D_KTONR=5 D_BELDAT=") + datum + " D_ZAEHLER=" + std::to_string(zaehler) +
         " D_ZINSSYMB=\"" + symbol + "\" D_BSTFRA2=" + betrag +
         " D_FORDSTAT=1 D_FORDKONR=01 D_FORDKESA=B D_BETKONTO=1 " + weiter + "\n";
}

// A fee invoice offset against the client's money.
inline std::string Rmz(const char* datum, int zaehler, const char* nummer, const char* betrag,
                       const char* satz, const char* storno = "N") {
  return std::string("D_KTONR=5 D_BELDAT=") + datum + " D_ZAEHLER=" + std::to_string(zaehler) +
         " D_BUCHSYMB=RMZ D_BUCHSTAT=1 D_BUCHSTO=" + storno + " D_TEXT=\"Rechnung " + nummer +
         "\" D_BRECHNR=" + nummer + " D_BSTFRA2=" + betrag + " D_USTSATZ=" + satz + "\n";
}

// A row of three cells (51, 16 and 16 characters).
inline std::string Drei(std::string eins, std::string zwei = "", std::string drei = "") {
  eins.resize(51, ' ');
  zwei.resize(16, ' ');
  drei.resize(16, ' ');
  return "Daten," + eins + "|" + zwei + "|" + drei + "|";
}
// The rows of a table of three cells: its header, then `reihen`.
inline std::vector<std::string> DreiTabelle(std::vector<std::string> reihen) {
  reihen.insert(reihen.begin(),
                {"Spalten,3", "SpaltenBreite,10.4,3.2,3.1", "SpaltenFormat,\\ql,\\qr,\\qr"});
  return reihen;
}
// An amount of a cell with its label "DM".
inline std::string DM(const char* betrag) {
  return Rechts(betrag, 13) + " DM";
}

using Abrechnungsfunktion = int (*)(CKVI_Window*, int, const char*);

struct Abrechnungsmaske {
  TestOffice office;
  CKVI_Window mask{office.Db()};
  TDocView view;
  int32_t viewHandle = 0;

  // `tabellen`: symbols, receivables and whatever else the account needs.
  Abrechnungsmaske(const std::string& tabellen, const std::string& eintraege,
                   const char* buero = "DM")
      : office(std::string("table BUERO\nD_OF_KO_WAEHRUNG=") + buero + "\n" + tabellen +
               "table MAND3 record MAND3INC\nD_KTONR=5 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=30\n"
               "table MAND3\n" +
               eintraege) {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::Text, 8);
    mask.AddField(3, FieldKind::Text, 3);
    mask.AddField(4, FieldKind::Long);
    for (int f = 5; f <= 11; ++f) mask.AddField(f, FieldKind::Double);
    mask.AddField(12, FieldKind::Text, 15);
    mask.AddField(13, FieldKind::Double);
    mask.AddField(14, FieldKind::Long);
    mask.AddTransferDefinition({"KONTO", "MAND3", "MAND3SA", {{1, "D_KTONR"}}});
    mask.AddTransferDefinition({"SYM", "ZVSYM", "ZVSYMS", {{2, "D_ZVKZFU"}}});
    kvi::WriteLong(&mask, 0, 1, 5);
    kvi::WriteText(&mask, 0, 2, "!!ZVKZ!!");
    kvi::WriteText(&mask, 0, 3, "01");
    kvi::WriteLong(&mask, 0, 4, 1);
    kvi::WriteDouble(&mask, 0, 13, 16);
    Journal::Instance().Clear();
  }
  ~Abrechnungsmaske() {
    if (viewHandle) kvi::ReleaseCarried(viewHandle);
    Journal::Instance().Clear();
  }

  // Mode 1: fields 15 to 20 hold doubles.
  void Summenfelder() {
    for (int f = 15; f <= 20; ++f) mask.AddField(f, FieldKind::Double);
  }
  // Mode 2: the document view in 15, the print currency in 16, texts in 17 to 20.
  void Dokumentfelder(const char* waehrung) {
    mask.AddField(15, FieldKind::Long);
    mask.AddField(16, FieldKind::Text, 4);
    for (int f = 17; f <= 20; ++f) mask.AddField(f, FieldKind::Text, 10);
    viewHandle = kvi::CarryRef(&view);
    kvi::WriteLong(&mask, 0, 15, viewHandle);
    kvi::WriteText(&mask, 0, 16, waehrung);
  }

  // The call with `args`, in which "%d" stands for the mode.
  int Rufe(Abrechnungsfunktion funktion, int modus, const char* args) {
    char text[160];
    std::snprintf(text, sizeof text, args, modus);
    return funktion(&mask, 0, text);
  }

  std::string Betrag(int feld) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", kvi::ReadDouble(&mask, 0, feld));
    return text;
  }
  // Fields 5 to 11 (items 4 to 10) and the rate text.
  std::string Summen() {
    std::string s;
    for (int f = 5; f <= 11; ++f) s += Betrag(f) + " ";
    return s + "| " + kvi::ReadText(&mask, 0, 12, 16);
  }
};

}  // namespace kvi::testing
