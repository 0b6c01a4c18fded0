// The modes of KaViKorEconsult.
#include "feecalc32/insurer_billing/econsult_masks.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/insurer_billing/insurer_invoice.h"
#include "feecalc32/insurer_billing/insurer_positions.h"
#include "feecalc32/insurer_billing/insurer_step.h"
#include "feecalc32/records/party_line.h"
#include "feecalc32/records/record_lookups.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi::versicherer {
namespace {

constexpr int kLeereZeile = 200;  // the empty first entry of mode 1
constexpr int kSchadenLaenge = 31;
constexpr int kVersichererLaenge = 6;

// A text field of at most `hoechstens` characters.
std::string Text(CKVI_Window* mask, const Args& a, int item, int hoechstens) {
  return ReadText(mask, 0, a.Field(item), hoechstens + 1);
}

std::string Getrimmt(std::string_view zeile, Spalte spalte) {
  return std::string(Trim(LineField(zeile, spalte)));
}

}  // namespace

// Mode 0: the party list of a file narrowed to its legal-expenses insurers (sub-mode 0), or the
// link of the insurer when the list holds one (sub-mode 1).
// Items: 1 party list, 2 sub-mode (0 or 1). Sub-mode 0: 3 text field of a party code (up to 5
// characters). Sub-mode 1: 3 and 4 integer fields of the file number and of the number that
// follows it in the key of the link look-up, 5 integer field of the number of lines, and for a
// list of one line: 6 party number (integer), 7 party code, 8 name, 9 claim number (texts),
// 10 link number (integer).
int VersichererListe(CKVI_Window* mask, const Args& a) {
  FieldInfo feld(mask, 0, a.Field(1));
  TListBox* liste = feld.List();
  if (!liste && a.Long(2) == 1) return ListeFehlt(mask, 1, 0, kDone);
  if (!liste) return kDone;
  if (a.Long(2) == 0) {
    const std::string filter(Trim(Text(mask, a, 3, 5)));
    RemoveListLines(*liste, [&](const std::string& zeile) {
      const std::string code = Getrimmt(zeile, partei::kCode);
      return LineField(zeile, partei::kRolle) != partei::kRechtsschutzVersicherer || code.empty() ||
             (!filter.empty() && code != filter);
    });
    return kDone;
  }
  if (a.Long(2) != 1) return kDone;
  const auto akte = static_cast<uint32_t>(MaskenKennzahl(mask, 0, a.Field(3)));
  const auto zweite = static_cast<uint32_t>(MaskenKennzahl(mask, 0, a.Field(4)));
  const int anzahl = liste->GetCount();
  int32_t nummer = 0;
  std::string code, name;
  char schaden[kSchadenLaenge] = "";
  uint32_t verknuepfung = 0;
  for (int i = 0; i < anzahl; ++i) {
    const std::string zeile = ReadListLine(*liste, i);
    nummer = static_cast<int32_t>(
        ZeilenAnzahl(zeile, partei::kNummer, "Die Nummer des Versicherers", kJedeNummer).Wert());
    code = Getrimmt(zeile, partei::kCode);
    name = Getrimmt(zeile, partei::kName);
    schaden[0] = '\0';
    verknuepfung = 0;
    char versicherer[kVersichererLaenge] = "";
    VersichererSchadenLesen(mask, akte, zweite, static_cast<uint32_t>(nummer), schaden,
                            sizeof schaden, &verknuepfung, versicherer, sizeof versicherer);
  }
  WriteLong(mask, 0, a.Field(5), anzahl);
  if (anzahl != 1) return kDone;
  WriteLong(mask, 0, a.Field(6), nummer);
  WriteText(mask, 0, a.Field(7), code);
  WriteText(mask, 0, a.Field(8), name);
  WriteText(mask, 0, a.Field(9), schaden);
  WriteLong(mask, 0, a.Field(10), static_cast<int32_t>(verknuepfung));
  return kDone;
}

// Mode 1: every line of the first list appended to the second, then a line of 200 blanks put
// first into the second list and selected.
// Items: 1 source list, 2 target list.
int ListeMitLeererZeile(CKVI_Window* mask, const Args& a) {
  FieldInfo quellFeld(mask, 0, a.Field(1));
  FieldInfo zielFeld(mask, 0, a.Field(2));
  TListBox* quelle = quellFeld.List();
  TListBox* ziel = zielFeld.List();
  if (!quelle || !ziel) return kDone;
  const int anzahl = quelle->GetCount();
  for (int i = 0; i < anzahl; ++i) ziel->AddString(ReadListLine(*quelle, i).c_str());
  ziel->InsertString(std::string(kLeereZeile, ' ').c_str(), 0);
  ziel->SetSelIndex(0);
  return kDone;
}

// Mode 2: one invoice to the insurer stored in one step: the file's insurer link written or
// completed, the invoice header, its positions from the cost sheet and their count; the link's
// number into item 2 (a new link's number, so that the next call names it) and the header number
// into item 25. An invoice is stored once for its insurer: the header of its number under the
// link of item 2 (with none, under a link of the file to the insurer of item 4), read in the
// unit of work that writes, is the invoice stored before; the call then writes nothing, puts
// that link's and that header's numbers into items 2 and 25 and says so. A link of item 2 that
// belongs to another insurer or another file is refused before anything is written.
// Items: 1 cost-sheet list; integer fields: 2 insurer link (0 for a new one), 3 file number,
// 4 address number of the insurer, 5 of the client; text fields (with their most characters):
// 6 mail text, also the reference and subject of the link (115), 7 contact of the office (115),
// 8 account holder (115), 9 bank (40), 10 bank code (12), 11 account number (24), 12 IBAN (35),
// 13 BIC (35), 14 insurer number (5), 15 policy number (30), 16 claim number (30), 17 invoice
// number (10), 18 not used (12), 19 invoice kind (2); 20 invoice total (double), 21 invoice date,
// 22 start of the service period (day numbers), 23 VAT figure of the sheet (double), 24 its
// currency (text, "EUR" or "DM"), 25 integer field of the new header number.
int RechnungSpeichern(CKVI_Window* mask, const Args& a) {
  FieldInfo feld(mask, 0, a.Field(1));
  TListBox* liste = feld.List();
  if (!liste) return ListeFehlt(mask, 1, 0, kFailedNegative);

  VersichererVerknuepfung v;
  v.nummer = MaskenKennzahl(mask, 0, a.Field(2));
  v.akte = MaskenKennzahl(mask, 0, a.Field(3));
  v.versicherer = MaskenKennzahl(mask, 0, a.Field(4));
  HonorarKopf k;
  k.mandant = MaskenKennzahl(mask, 0, a.Field(5));
  k.mailText = Text(mask, a, 6, 115);
  k.kontakt = Text(mask, a, 7, 115);
  k.inhaber = Text(mask, a, 8, 115);
  k.bank = Text(mask, a, 9, 40);
  k.bankleitzahl = Text(mask, a, 10, 12);
  k.konto = Text(mask, a, 11, 24);
  k.iban = Text(mask, a, 12, 35);
  k.bic = Text(mask, a, 13, 35);
  v.versichererNummer = Text(mask, a, 14, 5);
  v.police = Text(mask, a, 15, 30);
  v.schaden = Text(mask, a, 16, 30);
  k.rechnungsNummer = Text(mask, a, 17, 10);
  k.rechnungsArt = Text(mask, a, 19, 2);
  k.summe = MaskenZahl(mask, 0, a.Field(20), "Der Betrag").Wert();
  k.datum = ReadDate(mask, 0, a.Field(21));
  k.beginn = ReadDate(mask, 0, a.Field(22));
  // The sheet's VAT figure is only asked whether it is above 0 (the positions before the VAT
  // line are then VAT-liable): the host may hand over the VAT amount as well as the rate, so it
  // is read as any amount, not as a rate of 0 to 100.
  const double mwst =
      MaskenZahl(mask, 0, a.Field(23), "Die Umsatzsteuer des Kostenblatts", kJederBetrag).Wert();
  const std::string waehrung = Text(mask, a, 24, 3);
  v.betreff = k.mailText;

  const HWND owner = Owner(mask);
  // The invoice number is what the insurer bills by and what finds an invoice stored before:
  // without it the invoice would be stored anew on each call. Refused before anything is written.
  if (Trim(k.rechnungsNummer, kBlanksAndNuls).empty())
    return SchrittAbbrechen(mask, owner,
                            "Die Rechnung hat keine Rechnungsnummer; ohne sie wird sie nicht an "
                            "den Versicherer gespeichert. Es wurde nichts geändert.");
  // The transaction runs before the first read: a second workstation storing the same invoice
  // at the same moment waits for this one and finds its header.
  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler())
    return SchrittMeldung(owner,
                          MitFehlercode("CMTOGDV konnte nicht geschrieben werden.\r\nErrorcode: ",
                                        transaktion.Fehler()));
  // The link named is this invoice's: of its file and its insurer (or of none yet, to be
  // completed). Another insurer's link would send the invoice to that insurer.
  if (v.nummer != 0) {
    int32_t akte = 0, versicherer = 0;
    const int status = VerknuepfungLesen(mask, v.nummer, akte, versicherer);
    const std::string nummer = std::to_string(v.nummer);
    if (status == ISAM_OK && versicherer != 0 && versicherer != v.versicherer)
      return SchrittAbbrechen(
          mask, owner,
          "Die Verknüpfung " + nummer + " gehört zum Versicherer " + std::to_string(versicherer) +
              ", die Rechnung an den Versicherer " + std::to_string(v.versicherer) +
              "; unter ihr ginge die Rechnung an den falschen Versicherer. Es "
              "wurde nichts geändert.");
    if (status == ISAM_OK && akte != 0 && akte != v.akte)
      return SchrittAbbrechen(mask, owner,
                              "Die Verknüpfung " + nummer + " gehört zur Akte " +
                                  std::to_string(akte) + ", die Rechnung zur Akte " +
                                  std::to_string(v.akte) + ". Es wurde nichts geändert.");
  }
  {
    std::vector<int32_t> verknuepfungen = {v.nummer};
    int status = ISAM_OK;
    if (v.nummer == 0)
      status = VerknuepfungenDesVersicherers(mask, v.akte, v.versicherer, verknuepfungen);
    int32_t kopf = 0, verknuepfung = 0;
    for (std::size_t i = 0; status == ISAM_OK && kopf == 0 && i < verknuepfungen.size(); ++i) {
      verknuepfung = verknuepfungen[i];
      status = HonorarKopfSuchen(mask, verknuepfung, k.rechnungsNummer, kopf);
    }
    if (status != ISAM_OK)
      return SchrittAbbrechen(
          mask, owner,
          MitFehlercode("RVGTOGDV konnte nicht gelesen werden.\r\nErrorcode: ", status));
    if (kopf != 0) {
      WriteLong(mask, 0, a.Field(2), verknuepfung);
      WriteLong(mask, 0, a.Field(25), kopf);
      // Only informs: the mask takes the numbers of the invoice stored before.
      HinweisMelden(mask,
                    "Die Rechnung " + std::string(Trim(k.rechnungsNummer)) +
                        " ist für diesen Versicherer bereits gespeichert.",
                    "Systemmeldung", MB_OK | MB_ICONWARNING);
      return kDone;
    }
  }
  v.beteiligung = static_cast<int32_t>(AdressVerknuepfungSuchen(
      mask, static_cast<uint32_t>(v.akte), static_cast<uint32_t>(v.versicherer),
      static_cast<uint32_t>(k.mandant)));
  const bool neu = v.nummer == 0;
  if (int status = VersichererVerknuepfungSchreiben(mask, v); status != ISAM_OK)
    return SchrittAbbrechen(
        mask, owner,
        MitFehlercode(neu ? "CMTOGDV konnte nicht geschrieben werden.\r\nErrorcode: "
                          : "CMTOGDV konnte nicht upgedatet werden.\r\nErrorcode: ",
                      status));

  k.verknuepfung = v.nummer;
  k.wert = LetztenWertLesen(liste);
  int32_t kopf = 0;
  if (int status = HonorarKopfSchreiben(mask, k, kopf); status != ISAM_OK)
    return SchrittAbbrechen(
        mask, owner,
        MitFehlercode("RVGTOGDV konnte nicht geschrieben werden.\r\nErrorcode: ", status));

  const int positionen = VersichererPositionenSchreiben(mask, liste, kopf, mwst, waehrung);
  if (positionen == kPositionenFehlgeschlagen) return kFailedNegative;  // shown and aborted
  if (int status = PositionsAnzahlSetzen(mask, kopf, positionen); status != ISAM_OK)
    return SchrittAbbrechen(
        mask, owner,
        MitFehlercode("RVGTOGDV konnte nicht upgedatet werden.\r\nErrorcode: ", status));

  if (int status = transaktion.Abschliessen(); status != ISAM_OK)
    return SchrittMeldung(
        owner, MitFehlercode("RVGTOGDV konnte nicht geschrieben werden.\r\nErrorcode: ", status));
  WriteLong(mask, 0, a.Field(2), v.nummer);
  WriteLong(mask, 0, a.Field(25), kopf);
  return kDone;
}

// Mode 3: the insurer number of the file's first link in the line of business "070" (or in
// none); an empty text when no link qualifies.
// Items: 1 integer field of the file number, 2 text field of the insurer number.
int VersichererNummerLesen(CKVI_Window* mask, const Args& a) {
  const auto akte = static_cast<uint32_t>(MaskenKennzahl(mask, 0, a.Field(1)));
  CKVI_ClassBase satz(mask->KVI_ReturnDatabasePointer(), kvi::tabelle::kCMTOGDV,
                      kvi::tabelle::kCMTOGDVSA);
  std::vector<char> schluessel = NummernSchluessel({akte});
  std::string nummer;
  if (satz.Record()) {
    for (int status = satz.DoRecord(schluessel.data(), "I_CMGDV_AZ_AUTO", ISAM_GET_EQUAL);
         status == ISAM_OK;
         status = satz.DoRecord(schluessel.data(), "I_CMGDV_AZ_AUTO", ISAM_GET_NEXT)) {
      long datei = 0;
      satz.GetLongField(&datei, "D_CMGDV_AZ_AUTO");
      if (static_cast<uint32_t>(datei) != akte) break;
      const std::string sparte(Trim(TextFeld(satz, "D_CMGDV_SPARTE"), kBlanksAndNuls));
      if (sparte.empty() || sparte.starts_with("070")) {
        nummer = TextFeld(satz, "D_CMGDV_VUNR");
        break;
      }
    }
  }
  WriteText(mask, 0, a.Field(2), nummer);
  return kDone;
}

}  // namespace kvi::versicherer
