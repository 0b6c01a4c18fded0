/*
 * Reads the arguments of a client settlement, turns the status of its walk into the call's result,
 * and writes rows and sums back. AufrufLesen fills the AbrechnungsAufruf from which
 * TabellenSchreiben later takes the view, the account and the print currency, so the document
 * tables need a call read in table mode. The rows and sums themselves come from the caller.
 * Refused input is reported on the mask, and the functions hand back a result code for the caller
 * to return.
 */
#include "enforce32/client_settlement/settlement_call.h"

#include <cstring>

#include "common/gate.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "enforce32/amounts/field_numbers.h"
#include "enforce32/claims_account/settings_call.h"
#include "enforce32/guard.h"
#include "history32/history32.h"
#include "officecore3/database.h"
#include "sheetcore/document_tables/statement_in_letter.h"

namespace kvi::zv {

namespace {

constexpr int kSymbolPraefix = 8;

// The print currency of item 16; the office's own currency when the item is missing or blank.
std::string Druckwaehrung(CKVI_Window* mask, const Args& args) {
  // The field may come padded, and the currency is later compared exactly, so blanks are cut at
  // both ends: " EUR " becomes "EUR".
  std::string waehrung = Gegeben(args, 16) ? ReadText(mask, 0, args.Field(16), 5) : "";
  while (!waehrung.empty() && waehrung.back() == ' ') waehrung.pop_back();
  while (!waehrung.empty() && waehrung.front() == ' ') waehrung.erase(0, 1);
  if (waehrung.empty()) {
    // The currency is copied into the string while the local buffer still exists.
    char buecher[8] = {};
    waehrung = KVI_GetCurrency(buecher);
  }
  return waehrung;
}

// `was`: the amount with its name ("Der Umsatzsteuersatz 100,00").
int ZuBreit(CKVI_Window* mask, const std::string& was) {
  return Abgelehnt(mask,
                   was + " passt nicht in die Spalte der Abrechnung. Es wurde nichts geändert.");
}

}  // namespace

int AufrufLesen(CKVI_Window* mask, const Args& args, bool tabellen, AbrechnungsAufruf& aufruf,
                const std::vector<std::pair<const char*, const char*>>& weitereTabellen) {
  // An item the call leaves out gives field 0, so the readers below need no check of their own.
  auto feld = [&](int item) { return args.Has(item) ? args.Field(item) : 0; };
  if (mask->KVI_GetRecordLng(tabelle::kZVSYM, tabelle::kZVSYMS) <= 0 ||
      mask->KVI_GetRecordLng(tabelle::kMAND3, tabelle::kMAND3SA) <= 0)
    return Abweisen(mask, kMsgSecondBuffer, " ", kDone);
  for (const auto& [tabelle, satzart] : weitereTabellen)
    if (mask->KVI_GetRecordLng(tabelle, satzart) <= 0)
      return Abweisen(mask, kMsgSecondBuffer, " ", kDone);
  std::vector<char> symbol, eintrag;
  // The lengths asked for here are those taken from the buffers below, 8 for the prefix and 4 for
  // the account; change them together.
  if (!Gebunden(mask, args.Text(1), symbol, kSymbolPraefix) ||
      !Gebunden(mask, args.Text(0), eintrag, 4))
    return Abweisen(mask, kMsgNoTableMapping, " ", kDone);

  aufruf.auswahl.konto = GespeicherteKennzahl(std::string_view(eintrag.data(), 4));
  aufruf.auswahl.praefix.assign(symbol.data(), kSymbolPraefix);
  aufruf.auswahl.forderungskonto = ReadText(mask, 0, feld(2), 3);
  // Forces exactly two characters: "7" becomes "7 ", and a longer text is cut.
  aufruf.auswahl.forderungskonto.resize(2, ' ');
  aufruf.auswahl.schuldner = MaskenKennzahl(mask, 0, feld(3));
  aufruf.auswahl.ohneFestgesetzte = Gegeben(args, 14) && MaskenKennzahl(mask, 0, feld(14)) != 0;
  // FeldZahl shows its refusal itself, so only the result is left to return.
  if (!FeldZahl(mask, feld(13), "Der Umsatzsteuersatz", kMwstSatz, aufruf.maskenSatz))
    return kFailed;
  aufruf.tabellen = tabellen;
  // Without tables the document items are not read, so such a call needs no open document and no
  // valid print currency.
  if (!tabellen) return kDone;
  aufruf.view = FieldObject<TDocView>(mask, 0, feld(15));
  if (!aufruf.view)
    return Abgelehnt(mask,
                     "Das Dokument für die Abrechnung ist nicht geöffnet. Es wurde nichts "
                     "geändert.");
  aufruf.waehrung = Druckwaehrung(mask, args);
  // The comparison is exact, so "eur" is refused; the office's own currency passes through the
  // same check.
  if (aufruf.waehrung != "DM" && aufruf.waehrung != "EUR")
    return Abgelehnt(mask, "Die Druckwährung \"" + aufruf.waehrung +
                               "\" ist weder DM noch EUR. Es wurde nichts geändert.");
  return kDone;
}

// A status other than 0, kKeineEintraege and kZuBreit is taken for a failed read of MAND3 and
// reported with its cause. kKeineEintraege ends the call without a message from here.
int WalkEnde(CKVI_Window* mask, int status, const std::string& zuBreit) {
  if (status == 0) return kDone;
  if (status == kKeineEintraege) return kFailed;
  if (status == kZuBreit) return ZuBreit(mask, zuBreit);
  return Report(mask, kMsgNotFound, TabelleMitUrsache(tabelle::kMAND3, status).c_str());
}

// Dereferences `aufruf.view`, so it must not be called unless AufrufLesen has set the view.
std::optional<int> TabellenSchreiben(CKVI_Window* mask, const AbrechnungsAufruf& aufruf,
                                     const std::vector<AbrechnungsReihe>& abzuege,
                                     const std::vector<AbrechnungsReihe>& offenePosten,
                                     const std::vector<AbrechnungsReihe>& kosten) {
  struct Tabelle {
    const char* name;
    const std::vector<AbrechnungsReihe>& reihen;
    std::vector<std::string> befehle;
  };
  std::vector<Tabelle> tabellen = {
      {"TABELLE2", abzuege, {}}, {"TABELLE3", offenePosten, {}}, {"TABELLE11", kosten, {}}};
  // This pass only collects commands; nothing reaches the document until all three lists are
  // complete.
  for (Tabelle& t : tabellen)
    for (const auto& [typ, zeile] : t.reihen)
      if (!AbrechnungsBefehle(zeile, typ, aufruf.waehrung, t.befehle))
        return ZuBreit(mask, "Ein Betrag in EUR");
  switch (AufstellungInsSchreiben(
      mask, *aufruf.view, "ABRECHNUNG", aufruf.auswahl.konto,
      "Die Abrechnung mit dem Mandanten steht bereits in diesem Schreiben. Für eine neue "
      "Abrechnung öffnen Sie bitte ein neues Schreiben.",
      [&] {
        // CreateTable's number ties the commands to their table. A table without rows is still
        // created, just left empty.
        for (Tabelle& t : tabellen) {
          const int nummer = aufruf.view->CreateTable(t.name);
          for (const std::string& befehl : t.befehle)
            aufruf.view->AddToTable(nummer, befehl.c_str());
        }
      })) {
    case BriefAufstellung::Geschrieben:
      return std::nullopt;
    case BriefAufstellung::SchonDa:
      return kDone;
    case BriefAufstellung::Fehler:
      break;
  }
  return kFailed;
}

void SummenSchreiben(CKVI_Window* mask, const Args& args, const AbrechnungsErgebnis& r) {
  // The order is that of items 4 to 9: item 6, for example, writes summen[2], the sum stand2. A
  // new sum needs its place here and a wider loop below.
  const double summen[] = {r.klassen.klassen3ABC,
                           r.klassen.klassen4bis7,
                           r.klassen.stand2,
                           r.klassen.stand3,
                           r.netto,
                           r.ust};
  for (int item = 4; item <= 9; ++item)
    if (args.Has(item)) WriteDouble(mask, 0, args.Field(item), summen[item - 4]);
}

}  // namespace kvi::zv
