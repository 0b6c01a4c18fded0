// Modes 15 and 16 ("NACHBUCHEN"): the claim entry of the mask posted for the one debtor chosen
// in the list. Items: 2 key number, 3 the mask's transfer definition (table, record definition
// and bound fields of the entry), 4 data path, 5 (mode 16) a date field.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/record_access.h"
#include "enforce32/claim_entry_lists/list_modes.h"
#include "enforce32/claims_account/account_entry.h"
#include "enforce32/claims_account/account_header.h"
#include "enforce32/taken_once/taken_once.h"

namespace kvi::zv {

namespace {

constexpr char kNachbuchen[] = "NACHBUCHEN";

// The preparation both modes share, and the chosen debtor line; a failure is reported and its
// result given in `ergebnis`.
struct Buchung {
  EinstellAufruf c;
  std::string schuldner;  // the debtor line
  int32_t nummer = 0;     // its number, checked as it enters
  int ergebnis = kDone;

  explicit Buchung(const ListenAufruf& l)
      : c(l.Mask(), l.Argumente(), 2, 3, l.Argumente().Text(4)) {
    if ((ergebnis = c.Fehler()) != kDone) return;
    const int schluesselLaenge =
        c.Mask()->KVI_GetIndexLng(c.Tabelle().c_str(), c.SchluesselNummer());
    if (schluesselLaenge <= 0) {
      ergebnis = Report(c.Mask(), kMsgNoKeyBuffer, " ", -1);
      return;
    }
    c.KopfInSchluessel(schluesselLaenge);
    const std::vector<int> gewaehlt = SelectedLines(*l.Liste());
    if (gewaehlt.size() != 1) {
      ergebnis = Verweigern(l.Mask(),
                            gewaehlt.empty() ? "Kein Schuldner ausgewählt"
                                             : "Nur ein Schuldner darf ausgewählt werden",
                            kFailed, kNachbuchen);
      return;
    }
    schuldner = ReadListLine(*l.Liste(), gewaehlt.front());
    const Geprueft<long> gelesen =
        ZeilenAnzahl(schuldner, spalte::kSchuldnerNummer, "Die Nummer des Schuldners");
    if (!gelesen) {
      ergebnis = AblehnungMelden(l.Mask(), gelesen.Fehler());
      return;
    }
    nummer = static_cast<int32_t>(*gelesen);
  }

  // The debtor's number, and unless the entry's symbol is "ii" or "ST" its name as the text.
  void SchuldnerEintragen() const {
    char* satz = c.Satz();
    if (c.Laenge() < eintrag::kText + spalte::kSchuldnerName.breite) return;
    std::memcpy(satz + eintrag::kSchuldner, &nummer, 4);
    const std::string symbol(satz + eintrag::kSymbol, 2);
    if (symbol != "ii" && symbol != "ST")
      std::memcpy(satz + eintrag::kText, LineFieldPadded(schuldner, spalte::kSchuldnerName).data(),
                  spalte::kSchuldnerName.breite);
  }
};

}  // namespace

// Mode 15: the entry inserted, and the account header raised to its counter (never lowered: a
// header below a counter in use would hand it out again); an account without header gets one.
// Entry and header are one step: a failure is reported and nothing stays written.
int ForderungNachbuchen(const ListenAufruf& l) {
  if (!l.Liste()) return kDone;
  Buchung b(l);
  if (b.ergebnis != kDone) return b.ergebnis;
  const EinstellAufruf& c = b.c;
  const uint16_t zaehler = WortKennzahl(c.Satz(), eintrag::kZaehler);
  const int32_t konto = KontoNummer(c.Satz());
  b.SchuldnerEintragen();
  const char* tabelle = c.Tabelle().c_str();
  KontoKopf kopf(c, konto);
  if (kopf.Laenge() == 0) return Report(c.Mask(), kMsgSecondBuffer, " ");
  MaskenTransaktion schritt(c.Mask());
  if (schritt.Fehler()) return Report(c.Mask(), kMsgNotInserted, tabelle, -1);
  const std::vector<char> gebucht(c.Satz(), c.Satz() + c.Laenge());
  if (const int eingefuegt = c.Operation(ISAM_INSERT); eingefuegt != ISAM_OK) {
    // The same entry posted for the same debtor already (a repeated call): nothing new.
    std::vector<char> da(gebucht.size() + 1, '\0');
    if (eingefuegt == ISAM_DUPLICATE_KEY &&
        c.Operation(ISAM_GET_EQUAL, da.data(), static_cast<int>(gebucht.size())) == ISAM_OK &&
        std::memcmp(da.data(), gebucht.data(), gebucht.size()) == 0) {
      einmal::NichtsNeues(c.Mask(), "Die Forderung ist für diesen Schuldner bereits gebucht.");
      return kDone;
    }
    return Report(c.Mask(), kMsgNotInserted, tabelle, -1);
  }
  const int status = kopf.Lesen();
  if (status == ISAM_OK) {
    if (kopf.Zaehler() < zaehler && kopf.Aendern(zaehler) != ISAM_OK)
      return Report(c.Mask(), kMsgNotUpdated, tabelle);
  } else if (status == ISAM_KEY_NOT_FOUND) {
    if (kopf.Einfuegen(zaehler) != ISAM_OK) return Report(c.Mask(), kMsgNotInserted, tabelle);
  } else {
    return Report(c.Mask(), kMsgNotFound, tabelle);
  }
  if (schritt.Abschliessen() != ISAM_OK) return Report(c.Mask(), kMsgNotInserted, tabelle);
  return kDone;
}

// Mode 16: the stored entry read at the date of field item 5, the mask's bound fields and the
// debtor taken into it, updated.
int ForderungUmbuchen(const ListenAufruf& l) {
  if (!l.Liste()) return kDone;
  Buchung b(l);
  if (b.ergebnis != kDone) return b.ergebnis;
  const EinstellAufruf& c = b.c;
  const unsigned short tag = ReadDate(c.Mask(), 0, c.Feld(5));
  std::memcpy(c.Satz() + eintrag::kTag, &tag, 2);
  c.KopfInSchluessel(c.Mask()->KVI_GetIndexLng(c.Tabelle().c_str(), c.SchluesselNummer()));
  const char* tabelle = c.Tabelle().c_str();
  if (c.Lesen() != ISAM_OK) return Report(c.Mask(), kMsgNotFound, tabelle);
  c.MaskeInSatz();
  b.SchuldnerEintragen();
  if (c.Operation(ISAM_UPDATE) != ISAM_OK) return Report(c.Mask(), kMsgNotUpdated, tabelle);
  return kDone;
}

}  // namespace kvi::zv
