// KaViZvAbrechnMand: the settlement of an enforcement file's claims account with the client.
// Items (fields of the calling mask unless said otherwise): 0 the transfer definition of the
// account's entry (its first 4 bytes name the account), 1 that of the booking-symbol record (its
// first 8 characters), 2 the claim account, 3 the debtor, 4 to 10 the sums (classes 3, A, B, C;
// classes 4 to 7; state 2; state 3; net, VAT and gross of the fixed costs), 11 the mode (a
// literal: 2 writes the document tables), 12 the rate text, 13 the mask's VAT rate, 14
// optionally a flag that leaves the fixed costs of a cost-fixing decision out; 15 in mode 2 the
// document view, else optionally the gross of the offsets with VAT; 16 in mode 2 the print
// currency (which it keeps), else optionally the fee amounts of the offset invoices; 17
// optionally the open amounts, in mode 2 then the first date of a fixed cost; 18 optionally the
// net of the fixed costs with VAT, in mode 2 then their last date; 19 optionally the gross of
// the fixed costs at another rate than the mask's, with 20 the last such rate.
//
// The result is 0, or 1000 when the account has no entry, a read fails, an input is refused or
// an amount does not fit its column; then no field is changed and no table made.
#include <cstring>
#include <string>
#include <vector>

#include "common/frame.h"
#include "common/record_access.h"
#include "enforce32/claims_account/settings_call.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "enforce32/settlement/client_settlement.h"
#include "history32/history32.h"
#include "officecore3/database.h"

namespace kvi::zv {

namespace {

constexpr int kTabellenModus = 2;
constexpr int kSymbolPraefix = 8;

// The print currency of item 16; the office's own currency when the item is missing or blank.
std::string Druckwaehrung(CKVI_Window* mask, const Args& args) {
  std::string waehrung = Gegeben(args, 16) ? ReadText(mask, 0, args.Field(16), 5) : "";
  while (!waehrung.empty() && waehrung.back() == ' ') waehrung.pop_back();
  while (!waehrung.empty() && waehrung.front() == ' ') waehrung.erase(0, 1);
  if (waehrung.empty()) {
    char buecher[8] = {};
    waehrung = KVI_GetCurrency(buecher);
  }
  return waehrung;
}

int ZuBreit(CKVI_Window* mask, const std::string& was) {
  const std::string text = "Der Betrag " + was +
                           " passt nicht in seine Spalte der Abrechnung. Es wurde nichts "
                           "geändert.";
  MessageWithCaption(mask, text.c_str(), "Fehler");
  return kFailed;
}

int MitMandantAbrechnen(CKVI_Window* mask, const Args& args) {
  auto feld = [&](int item) { return args.Has(item) ? args.Field(item) : 0; };
  if (mask->KVI_GetRecordLng("ZVSYM", "ZVSYMS") <= 0 ||
      mask->KVI_GetRecordLng("MAND3", "MAND3SA") <= 0)
    return Report(mask, kMsgSecondBuffer, " ", kDone);
  std::vector<char> symbol, eintrag;
  if (!Gebunden(mask, args.Text(1), symbol, kSymbolPraefix) ||
      !Gebunden(mask, args.Text(0), eintrag, 4))
    return Report(mask, kMsgNoTableMapping, " ", kDone);

  MandantenAbrechnung a;
  std::memcpy(&a.auswahl.konto, eintrag.data(), 4);
  a.auswahl.praefix.assign(symbol.data(), kSymbolPraefix);
  a.auswahl.forderungskonto = ReadText(mask, 0, feld(2), 3);
  a.auswahl.forderungskonto.resize(2, ' ');
  a.auswahl.schuldner = ReadLong(mask, 0, feld(3));
  a.auswahl.ohneFestgesetzte = Gegeben(args, 14) && ReadLong(mask, 0, feld(14)) != 0;
  a.maskenSatz = ReadDouble(mask, 0, feld(13));
  if (!ZahlImBereich(mask, "Der Umsatzsteuersatz", a.maskenSatz, 0, 100)) return kFailed;
  const bool tabellen = args.Long(11) == kTabellenModus;

  TDocView* view = nullptr;
  std::string waehrung;
  if (tabellen) {
    view = FieldObject<TDocView>(mask, 0, feld(15));
    if (!view)
      return MessageWithCaption(mask,
                                "Das Dokument für die Abrechnung ist nicht geöffnet. Es wurde "
                                "nichts geändert.",
                                "Fehler"),
             kFailed;
    waehrung = Druckwaehrung(mask, args);
    if (waehrung != "DM" && waehrung != "EUR") {
      const std::string text =
          "Die Druckwährung \"" + waehrung + "\" ist weder DM noch EUR. Es wurde nichts geändert.";
      MessageWithCaption(mask, text.c_str(), "Fehler");
      return kFailed;
    }
  }
  if (Gegeben(args, 19) && !Gegeben(args, 20)) {
    MessageWithCaption(mask,
                       "Zum Feld der Bruttosumme mit anderem Steuersatz fehlt das Feld des "
                       "Steuersatzes. Es wurde nichts geändert.",
                       "Fehler");
    return kFailed;
  }

  MandantenErgebnis r;
  const int status = MandantAbrechnen(mask, a, r);
  if (status == kKeineEintraege) return kFailed;
  if (status == kZuBreit) return ZuBreit(mask, r.zuBreit);
  if (status != 0) return Report(mask, kMsgNotFound, TabelleMitUrsache("MAND3", status).c_str());

  // The rows of the three tables are made whole before the first is sent, so that an amount
  // that does not fit in EUR leaves the document as it was.
  struct Tabelle {
    const char* name;
    const std::vector<AbrechnungsReihe>& reihen;
    std::vector<std::string> befehle;
  };
  std::vector<Tabelle> tabellenListe = {
      {"TABELLE2", r.abzuege, {}}, {"TABELLE3", r.offenePosten, {}}, {"TABELLE11", r.kosten, {}}};
  if (tabellen) {
    for (Tabelle& t : tabellenListe)
      for (const auto& [typ, zeile] : t.reihen)
        if (!AbrechnungsBefehle(zeile, typ, waehrung, t.befehle)) return ZuBreit(mask, "in EUR");
    for (Tabelle& t : tabellenListe) {
      const int nummer = view->CreateTable(t.name);
      for (const std::string& befehl : t.befehle) view->AddToTable(nummer, befehl.c_str());
    }
  }

  WriteDouble(mask, 0, feld(4), r.klassen.klassen3ABC);
  WriteDouble(mask, 0, feld(5), r.klassen.klassen4bis7);
  WriteDouble(mask, 0, feld(6), r.klassen.stand2);
  WriteDouble(mask, 0, feld(7), r.klassen.stand3);
  WriteDouble(mask, 0, feld(8), r.netto);
  WriteDouble(mask, 0, feld(9), r.ust);
  if (Gegeben(args, 15) && !tabellen) WriteDouble(mask, 0, feld(15), r.verrechnetMitUst);
  // In mode 2 item 16 is the print currency: it keeps it, so that the next print reads it.
  if (Gegeben(args, 16) && !tabellen) WriteDouble(mask, 0, feld(16), r.gebuehren);
  if (Gegeben(args, 17)) WriteDouble(mask, 0, feld(17), r.offen);
  if (Gegeben(args, 18)) WriteDouble(mask, 0, feld(18), r.nettoMitUst);
  if (Gegeben(args, 19)) {
    WriteDouble(mask, 0, feld(19), r.bruttoAndererSatz);
    WriteDouble(mask, 0, feld(20), r.letzterAndererSatz);
  }
  WriteDouble(mask, 0, feld(10), r.brutto);
  if (tabellen) {
    if (Gegeben(args, 17)) WriteText(mask, 0, feld(17), r.ersterTag);
    if (Gegeben(args, 18)) WriteText(mask, 0, feld(18), r.letzterTag);
  }
  WriteText(mask, 0, feld(12), r.satzText);
  return kDone;
}

}  // namespace

}  // namespace kvi::zv

KVI_EXPORT int KaViZvAbrechnMand(CKVI_Window* mask, int, const char* args) {
  return kvi::zv::Geschuetzt(mask, kvi::kDone,
                             [&] { return kvi::zv::MitMandantAbrechnen(mask, kvi::Args(args)); });
}
