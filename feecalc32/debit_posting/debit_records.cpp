// The modes of the debit-posting masks that read or write records: the placeholder debtor in
// the office's participant layout, the fields of a record, the receivable and the revenue of an
// invoice, the posting details of the rows.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/record_access.h"
#include "feecalc32/bookkeeping/revenue_entries.h"
#include "feecalc32/copies/attached_entries.h"
#include "feecalc32/debit_posting/debit_posting.h"
#include "feecalc32/fees/rounding.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"
#include "sheetcore/bookkeeping/invoice_list_row.h"
#include "sheetcore/bookkeeping/receivables.h"

namespace kvi::soll {

using namespace buchhaltung;

namespace {

// Buffer lengths of the text fields (with the closing NUL).
constexpr int kRechnungsNummerFeld = 11;
constexpr int kSchluesselTextFeld = 13;
constexpr int kZeilenFeld = 200;

// The placeholder debtor of the office's participant layout carries 1 at 384 and 0 at ten
// places (every other byte blank).
constexpr PlatzhalterWert kPlatzhalterWerte[] = {{384, 1}, {378, 0}, {427, 0}, {440, 0},
                                                 {445, 0}, {457, 0}, {509, 0}, {513, 0},
                                                 {517, 0}, {521, 0}, {525, 0}};

// The record whose name begins with "STEUERBERATUNG", found from this key on.
constexpr std::string_view kSteuerberatungSchluessel = "STEUERBERATUNG     ";
constexpr std::string_view kSteuerberatung = "STEUERBERATUNG";

Record SatzDerItems(CKVI_Window* mask, const Args& args, int erstes) {
  return Record(mask, args.Text(erstes), args.Text(erstes + 1),
                static_cast<int>(args.Long(erstes + 2)));
}

// A double field named by number; false after a message when it is no 8-byte field.
bool BetragsFeld(CKVI_Window* mask, const Record& satz, long nummer, TRECORDFIELD& feld) {
  if (!FeldAusArgument(mask, satz, nummer, sizeof(double), feld)) return false;
  if (feld.length == sizeof(double)) return true;
  FeldUnbekannt(mask, satz, nummer, sizeof(double), kFailed);
  return false;
}

bool GleichOhneGrossKlein(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

// Mode 2: the placeholder debtor. Items: 1 table, 2 record definition, 3 key number, 4 integer
// field that receives its number. Found by "DUMMY-BETEILIGT", made when it is missing.
int Platzhalter(CKVI_Window* mask, const Args& args) {
  return PlatzhalterSuchenOderAnlegen(mask, args, 1, kPlatzhalterWerte);
}

// Mode 4: fields of one record by a text key. Items: 1 flag, 2 table, 3 record definition, 4 key
// number, 5 text field of the key text (12 characters), 6 to 10 field numbers, 7 or 11 to 15
// text fields. The key is the record kind of the record definition followed by the key text;
// with the flag not 0 the field of item 6 goes into item 7, with 0 the fields of items 6 to 10
// into items 11 to 15, each as the text of its bytes.
int FelderDesSatzes(CKVI_Window* mask, const Args& args) {
  Record satz = SatzDerItems(mask, args, 2);
  const bool einzeln = args.Long(1) != 0;
  const int anzahl = einzeln ? 1 : 5;
  const int erstesZiel = einzeln ? 7 : 11;
  TRECORDFIELD felder[5]{};
  for (int i = 0; i < anzahl; ++i)
    if (!FeldAusArgument(mask, satz, args.Long(6 + i), 0, felder[i])) return kFailed;

  satz.FillKey(' ');
  satz.SetKey(0, satz.KeyPrefix() + ReadText(mask, 0, args.Field(5), kSchluesselTextFeld));
  if (satz.Read(ISAM_GET_EQUAL) != ISAM_OK)
    return Abweisen(mask, kMsgNotFound, satz.Table().c_str(), kDone);
  for (int i = 0; i < anzahl; ++i)
    WriteText(mask, 0, args.Field(erstesZiel + i), std::string(satz.Text(felder[i])).c_str());
  return kDone;
}

// Mode 6: the receivable of an invoice row. Items: 1 text field holding the row, 2 table, 3
// record definition, 4 key number, 5 integer field. The receivable of the row's invoice whose
// debtor and amount (to cents) are the row's gives its number; 0 when none of the invoice's
// receivables matches, and when the invoice has none (the number of another row's receivable,
// left standing, was once taken for this invoice's by the partial cancellation).
int ForderungDerZeile(CKVI_Window* mask, const Args& args) {
  const std::string zeile = ReadText(mask, 0, args.Field(1), kZeilenFeld);
  const std::string nummer = LineFieldPadded(zeile, kRzRechnungsNummer);
  const int32_t beteiligter = static_cast<int32_t>(
      ZeilenAnzahl(zeile, kRzBeteiligter, "Der Beteiligte", kJedeNummer).Wert());
  const double betrag = ZeilenZahl(zeile, kRzBrutto, "Der Betrag der Rechnung").Wert();
  Record satz = SatzDerItems(mask, args, 2);
  int32_t gefunden = 0;
  ForderungenDurchgehen(satz, RechnungsSchluessel(nummer), [&] {
    if (SatzKennzahl(satz, mahn::kBeteiligter) != beteiligter ||
        DezimalRunden(
            SatzZahl(satz, mahn::kBetrag, "Der Betrag", kJederBetrag, "Rechnung " + nummer).Wert(),
            2) != betrag)
      return false;
    gefunden = SatzKennzahl(satz, mahn::kNummer);
    return true;
  });
  WriteLong(mask, 0, args.Field(5), gefunden);
  return kDone;
}

// Mode 8: the revenue entries of an invoice and debtor deleted. Items: 1 table, 2 record
// definition, 3 key number, 4 text field of the invoice number, 5 integer field of the debtor.
// From the first entry found ('E', 'V', 'Z') to the end of the index, every entry of the invoice
// and debtor is deleted, all or none.
int ErloeseLoeschen(CKVI_Window* mask, const Args& args) {
  Record satz = SatzDerItems(mask, args, 1);
  const std::string nummer = ReadText(mask, 0, args.Field(4), kRechnungsNummerFeld);
  const int32_t beteiligter = MaskenKennzahl(mask, 0, args.Field(5));
  if (!ErloesSuchen(satz, nummer, beteiligter)) return kDone;
  const std::string rechnung = std::string(satz.Bytes(hono::kRechnung, kRechnungsNummerLaenge));

  MaskenTransaktion transaktion(mask);
  if (int status = transaktion.Fehler())
    return Abweisen(mask, kMsgNotDeleted, TabelleMitUrsache(satz.Table(), status).c_str(), kDone);
  for (int status = ISAM_OK; status == ISAM_OK; status = satz.Read(ISAM_GET_NEXT)) {
    if (satz.Bytes(hono::kRechnung, kRechnungsNummerLaenge) != rechnung ||
        SatzKennzahl(satz, hono::kBeteiligter) != beteiligter)
      continue;
    if (satz.Delete() != ISAM_OK)
      return Abweisen(mask, kMsgNotDeleted, satz.Table().c_str(), kDone);
  }
  if (transaktion.Abschliessen() != ISAM_OK)
    return Abweisen(mask, kMsgNotDeleted, satz.Table().c_str(), kDone);
  return kDone;
}

// Mode 9: the posting of each row into the row. Items: 1 list field, 2 table, 3 record
// definition, 4 key number, 5 field number of the amount (a double), 6 field number of the
// account, 7 integer field of the file's account number. The posting of the row's date (columns
// 90-99) and line counter (100-109) gives its amount (columns 157-168) and the first five
// characters of its account (169-173); a row without posting stays as it is.
int BuchungInZeilen(CKVI_Window* mask, const Args& args) {
  TListBox* liste = Liste(mask, args.Field(1));
  if (!liste) return kDone;
  Record satz = SatzDerItems(mask, args, 2);
  TRECORDFIELD betrag{}, konto{};
  if (!BetragsFeld(mask, satz, args.Long(5), betrag) ||
      !FeldAusArgument(mask, satz, args.Long(6), 0, konto))
    return kFailed;
  const int32_t aktenKonto = MaskenKennzahl(mask, 0, args.Field(7));
  // A row whose posting date or counter the gate refuses refuses the list: it is put back.
  for (int i = 0; i < liste->GetCount(); ++i) {
    std::string zeile = liste->Items()[i];
    const unsigned short tag = ZeilenDatum(zeile, kRzBuchDatum, "Das Buchungsdatum").Wert();
    const auto zaehler = static_cast<uint16_t>(
        ZeilenAnzahl(zeile, kRzBuchZaehler, "Die Buchungsnummer", {0, UINT16_MAX}).Wert());
    BuchungsSchluessel(satz, aktenKonto, tag, zaehler);
    if (satz.Read(ISAM_GET_EQUAL) != ISAM_OK) continue;
    // A posting whose amount is none, or does not fit the row's column, refuses the list.
    const std::string welcher =
        "Konto " + std::to_string(aktenKonto) + ", Buchung " + std::to_string(zaehler);
    const double verrechnung =
        SatzZahl(satz, betrag.offset, "Der Betrag", kJederBetrag, welcher).Wert();
    if (Einwand e = ZeilenZahlSetzen(zeile, kRzVerrechnung, verrechnung, "Der Betrag"))
      throw Verweigert(*e);
    SetLineField(zeile, kRzVerrechnungsKonto, satz.Text(konto));
    ReplaceListLine(*liste, i, zeile);
  }
  return kDone;
}

// Mode 11: the net revenue amount of an invoice. Items: 1 table, 2 record definition, 3 key
// number, 4 text field of the invoice number, 5 integer field of the debtor, 6 amount field. The
// net amount of the invoice's own entry, 0 for a cancellation or credit-note entry, and 0 when
// the invoice has no entry for the debtor (the net amount of another invoice or debtor, left
// standing, was taken for this one's).
int ErloesNetto(CKVI_Window* mask, const Args& args) {
  Record satz = SatzDerItems(mask, args, 1);
  const std::string nummer = ReadText(mask, 0, args.Field(4), kRechnungsNummerFeld);
  if (!ErloesSuchen(satz, nummer, MaskenKennzahl(mask, 0, args.Field(5)))) {
    WriteDouble(mask, 0, args.Field(6), 0.0);
    return kDone;
  }
  const Geprueft<double> netto =
      SatzKennzahl(satz, hono::kStorno) == 0
          ? SatzZahl(satz, hono::kNetto, "Der Nettobetrag", kJederBetrag, "Rechnung " + nummer)
          : Geprueft<double>(0.0);
  if (!netto) return AblehnungMelden(mask, netto.Fehler());
  WriteDouble(mask, 0, args.Field(6), *netto);
  return kDone;
}

// Mode 15: the record of tax advice. Items: 1 table, 2 record definition, 3 key number, 4
// integer field. The first record from the key "STEUERBERATUNG" on gives its number when its
// D_CMSC_NAME begins with "STEUERBERATUNG" in any letter case; otherwise 0.
int Steuerberatung(CKVI_Window* mask, const Args& args) {
  Record satz = SatzDerItems(mask, args, 1);
  TRECORDFIELD name{};
  int32_t nummer = 0;
  satz.FillKey('\0');
  satz.SetKey(0, kSteuerberatungSchluessel);
  if (satz.Read(ISAM_GET_GREATER_OR_EQUAL) == ISAM_OK && satz.FieldByName("D_CMSC_NAME", name) &&
      GleichOhneGrossKlein(satz.Text(name).substr(0, kSteuerberatung.size()), kSteuerberatung))
    nummer = SatzKennzahl(satz, 0);
  WriteLong(mask, 0, args.Field(4), nummer);
  return kDone;
}

// Mode 18: the net revenue amount of each row's invoice into the row. Items: 1 list field, 2
// table, 3 record definition, 4 key number, 5 integer field of the debtor. The rows begin with
// the invoice number; the net amount of its own 'E' entry goes into columns 150-161 of a row
// that reaches them (a shorter row is put back unchanged).
int ErloesNettoInZeilen(CKVI_Window* mask, const Args& args) {
  TListBox* liste = Liste(mask, args.Field(1));
  if (!liste) return kDone;
  Record satz = SatzDerItems(mask, args, 2);
  const int32_t beteiligter = MaskenKennzahl(mask, 0, args.Field(5));
  // An entry whose net amount is none, or does not fit the row's column, refuses the call: the
  // guard puts the list back.
  for (int i = 0; i < liste->GetCount(); ++i) {
    std::string zeile = liste->Items()[i];
    const std::string nummer = LineFieldPadded(zeile, kRzNummerVorn);
    if (!ErloesLesen(satz, 'E', nummer, beteiligter) || SatzKennzahl(satz, hono::kStorno) != 0)
      continue;
    if (zeile.size() >= static_cast<std::size_t>(kRzErloesNetto.start)) {
      const double netto =
          SatzZahl(satz, hono::kNetto, "Der Nettobetrag", kJederBetrag, "Rechnung " + nummer)
              .Wert();
      if (Einwand e = ZeilenZahlSetzen(zeile, kRzErloesNetto, netto, "Der Nettobetrag"))
        throw Verweigert(*e);
    }
    ReplaceListLine(*liste, i, zeile);
  }
  return kDone;
}

}  // namespace kvi::soll
