#include "sheetcore/mask_helpers/debit_posting.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "sheetcore/bookkeeping/invoice_list_row.h"

namespace kvi::soll {

using buchhaltung::kRzName;
using buchhaltung::kRzNameRest;
using buchhaltung::kRzRest;

namespace {

// Buffer lengths of the text fields (with the closing NUL).
constexpr int kSymbolFeld = 4;
constexpr int kAnfangFeld = 4;

// The placeholder debtor is found by the first 15 characters of its name.
constexpr std::string_view kPlatzhalterSchluessel = "DUMMY-BETEILIGT";
constexpr int kPlatzhalterNamensStelle = 20;

// The amount text of a partner row that is paid off.
constexpr std::string_view kBezahlt = "           0,00";

// The first row of `liste` that begins with `anfang`, letters compared without regard to case
// (as the list control's own search does); -1 when none does.
int ZeileMitAnfang(const TListBox& liste, std::string_view anfang) {
  auto gleich = [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
  };
  const std::vector<std::string>& zeilen = liste.Items();
  for (std::size_t i = 0; i < zeilen.size(); ++i)
    if (zeilen[i].size() >= anfang.size() &&
        std::equal(anfang.begin(), anfang.end(), zeilen[i].begin(), gleich))
      return static_cast<int>(i);
  return -1;
}

}  // namespace

TListBox* Liste(CKVI_Window* mask, int feld) {
  FieldInfo info(mask, 0, feld);
  return info.List();
}

// Two amounts added. Items: 1 and 2 amount fields, 3 the amount field that receives their sum.
// Amounts and a sum that are not finite or lie beyond 999.999.999,99 are refused (1000); the sum
// field then keeps what it held.
int Summe(CKVI_Window* mask, const Args& args) {
  const Geprueft<double> erster = MaskenZahl(mask, 0, args.Field(1), "Der Betrag");
  if (!erster) return AblehnungMelden(mask, erster.Fehler());
  const Geprueft<double> zweiter = MaskenZahl(mask, 0, args.Field(2), "Der Betrag");
  if (!zweiter) return AblehnungMelden(mask, zweiter.Fehler());
  if (!ZahlImBereich(mask, "Der Betrag", *erster + *zweiter, -kHoechsterBetrag, kHoechsterBetrag))
    return kFailed;
  WriteDouble(mask, 0, args.Field(3), *erster + *zweiter);
  return kDone;
}

// Placeholder names out of a list. Items: 1 list field. A row whose debtor name (columns 40-59)
// is exactly the placeholder's gets blanks there and at 115-121; every row is put back in its
// place.
int PlatzhalterEntfernen(CKVI_Window* mask, const Args& args) {
  TListBox* liste = Liste(mask, args.Field(1));
  if (!liste) return kDone;
  JedeZeileUmschreiben(*liste, [](std::string& zeile) {
    if (LineFieldPadded(zeile, kRzName) == kPlatzhalterName) {
      SetLineField(zeile, kRzName, "");
      SetLineField(zeile, kRzNameRest, "");
    }
    return true;
  });
  return kDone;
}

// The booking symbol shown. Items: 1 control field (a combo box), 2 text field of the symbol.
// "RRS" shows as "RRE", "RGE" as "RSC", "RHG" as "RHV", every other symbol as it is.
int BuchSymbolZeigen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  if (!info || !info->control) return kDone;
  std::string symbol = ReadText(mask, 0, args.Field(2), kSymbolFeld);
  if (symbol == "RRS")
    symbol = "RRE";
  else if (symbol == "RGE")
    symbol = "RSC";
  else if (symbol == "RHG")
    symbol = "RHV";
  info->control->SetWindowText(symbol.c_str());
  return kDone;
}

// A row selected by its beginning. Items: 1 list field, 2 text field (3 characters). The first
// row that begins with the text, in any letter case, becomes the selected row; without such a
// row no row is selected.
int ZeileWaehlen(CKVI_Window* mask, const Args& args) {
  TListBox* liste = Liste(mask, args.Field(1));
  if (!liste) return kDone;
  const int index = ZeileMitAnfang(*liste, ReadText(mask, 0, args.Field(2), kAnfangFeld));
  liste->ClearSelection();
  if (index >= 0) liste->SetSelIndex(index);
  return kDone;
}

int PlatzhalterSuchenOderAnlegen(CKVI_Window* mask, const Args& args, int erstes,
                                 std::span<const PlatzhalterWert> werte) {
  Record satz(mask, args.Text(erstes), args.Text(erstes + 1),
              static_cast<int>(args.Long(erstes + 2)));
  auto lesen = [&] {
    satz.FillKey('\0');
    satz.SetKey(0, kPlatzhalterSchluessel);
    return satz.Read(ISAM_GET_EQUAL);
  };
  const int gelesen = lesen();
  // Only a placeholder that is not there is made; a read that fails makes none (reported as a
  // placeholder that can not be written).
  if (gelesen != ISAM_OK && gelesen != ISAM_KEY_NOT_FOUND && gelesen != ISAM_END_OF_FILE)
    return Report(mask, kMsgNotInserted, satz.Table().c_str());
  if (gelesen != ISAM_OK) {
    satz.Clear();
    satz.SetLong(0, 0);  // the database gives the number
    satz.SetBytes(kPlatzhalterNamensStelle, kPlatzhalterName);
    for (const PlatzhalterWert& w : werte) satz.SetLong(w.stelle, w.wert);
    if (satz.Insert() != ISAM_OK || lesen() != ISAM_OK)
      return Report(mask, kMsgNotInserted, satz.Table().c_str());
  }
  WriteLong(mask, 0, args.Field(erstes + 3), SatzKennzahl(satz, 0));
  return kDone;
}

void NachJahrAnhaengen(const TListBox& quelle, TListBox& ziel, ZeileUmschreiben umschreiben) {
  const std::vector<std::string> zeilen = quelle.Items();
  const int n = static_cast<int>(zeilen.size());
  int o = -1;  // the last row before the first of the 1990s
  for (int i = 0; i < n; ++i)
    if (LineChar(zeilen[i], 1) == '9') {
      o = i - 1;
      break;
    }
  for (int i = o; i >= 0; --i) ziel.AddString(umschreiben(zeilen[i]).c_str());
  for (int i = n - 1; i > o; --i) ziel.AddString(umschreiben(zeilen[i]).c_str());
}

std::string RechnungUndBeteiligter(const std::string& zeile) {
  return LineFieldPadded(zeile, buchhaltung::kRzPaar) +
         LineFieldPadded(zeile, buchhaltung::kRzBeteiligter);
}

void ListenAbgleichen(TListBox& eins, TListBox& zwei, PaarSchluessel schluessel) {
  for (int i = 0; i < eins.GetCount();) {
    const std::string paar = schluessel(eins.Items()[i]);
    bool bleibt = false;
    for (int j = 0; j < zwei.GetCount(); ++j) {
      if (schluessel(zwei.Items()[j]) != paar) continue;
      bleibt = LineFieldPadded(zwei.Items()[j], kRzRest) != kBezahlt;
      zwei.DeleteString(j);
      break;
    }
    if (bleibt)
      ++i;
    else
      eins.DeleteString(i);
  }
}

}  // namespace kvi::soll
