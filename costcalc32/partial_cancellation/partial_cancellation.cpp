// KaViKosTeilStorno: a posted notary cost invoice reduced by a partial amount P. Its debit posting
// is cancelled ("STO", line N - 1) and posted anew with the rest R = gross - P as second amount
// (line N), its receivable lowered to R, a cancellation entry for P added to RENO, the whole
// invoice reversed and R booked again in the month's journal, and the file total at 192 lowered
// by P. Billed items, the time bill and the register stay as they are.
//
// The journal mirrors the booking of the invoice: the whole invoice is reversed on the accounts
// the cancellation uses (BruttoAufteilen, JournalZeilen: the fees on the revenue account of the
// recipient's nation, the taxable disbursements on their own account, each with its VAT), and the
// rest is booked anew on the same accounts in the invoice's own proportion: its disbursements
// keep the part R / gross of their net. Reduced to 0, every account of the invoice stands at 0.
//
// Items: 0 the field with the invoice's list line; 2 the journal folder part; 3 to 17 five groups
// (table, record layout, key number); 18 to 20 the file record; fields: 21 cancellation date, 22
// file reference, 23 the partial amount, 24 the number of the invoice's receivable, 25 mode, 26
// journal code, 27 department, 28/29, 30/31, 32/33, 34/35 code and percentage of shares 1 to 4,
// 36 the text of the RENO entry.
//
// The invoice's steps and its file total run as one unit of work. P of 0 or less or above the
// gross amount is refused before anything is written, and so are a call without a cancellation
// date or without the group of the file's postings (MAND3), an invoice cancelled before and a
// receivable that is not the invoice's. The result is 0, also after a reported failure.
#include <cmath>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "costcalc32/cancellation/notary_cancellation.h"
#include "costcalc32/exports.h"
#include "sheetcore/bookkeeping/invoice_links.h"
#include "sheetcore/bookkeeping/posting_reversal.h"
#include "sheetcore/money/vat.h"

namespace kvi::notarstorno {

using namespace buchhaltung;

namespace {

// Items of the argument string.
constexpr int kZeile = 0;
constexpr int kPraefix = 2;
constexpr int kErsteGruppe = 3;
constexpr int kGruppen = 5;
constexpr int kAkte = 18;
constexpr int kStornoDatum = 21;
constexpr int kAktenzeichen = 22;
constexpr int kTeilbetrag = 23;
constexpr int kForderung = 24;
constexpr int kModus = 25;
constexpr int kCode = 26;
constexpr int kReferat = 27;
constexpr int kAnteile = 28;
constexpr int kEintragText = 36;

constexpr int kZeileFeld = 201;
constexpr int kTextFeld = 151;

constexpr const char* kTeilbetragFalsch =
    "Der Teilbetrag muss größer als 0 und darf nicht größer als der Rechnungsbetrag sein. Es "
    "wurde nichts geändert.";

// What the partial cancellation adds to the values of the invoice.
struct Teil {
  double p = 0;             // the partial amount
  double rest = 0;          // R = gross - P
  int32_t forderung = 0;    // the receivable's number (0: none)
  Aufteilung ganz;          // the split of the whole invoice
  Aufteilung restTeile;     // the split of the rest
  uint16_t neuZaehler = 0;  // line counter N of the posting booked anew
};

Ausgang BuchungsSchritt(const Auftrag& a, const Tripel& t, Rechnung& r, Teil& teil) {
  if (Ausgang e = SchonStorniert(a, t, r); !e.Gut()) return e;
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  Stornierung s;
  s.konto = r.akte;
  s.tag = r.buchTag;
  s.zaehler = r.zaehler;
  s.stornoTag = a.stornoTag;
  s.symbolBeachten = false;
  const TeilStorno storno = BuchungTeilweiseStornieren(satz, s, teil.rest);
  if (!storno.Gut()) return storno;
  r.stornoZaehler = storno.zaehler;
  teil.neuZaehler = storno.neuZaehler;
  return {};
}

// MAHN: the receivable of item 24 lowered to the rest; none or a number of 0 changes nothing. A
// receivable of another invoice or another recipient (its invoice key or debtor not the line's)
// refuses the invoice: it would be lowered to a rest that is not its own.
Ausgang ForderungsSchritt(const Auftrag& a, const Tripel& t, Rechnung& r, const Teil& teil) {
  if (teil.forderung == 0) return {};
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  satz.FillKey('\0');
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&teil.forderung), 4));
  const int status = satz.Read(ISAM_GET_EQUAL);
  if (status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE) return {};
  if (status != ISAM_OK) return Fehler(Schritt::Lesen, status, t.tabelle);
  const std::string welcher = "Forderung " + std::to_string(teil.forderung);
  if (satz.Bytes(mahn::kRechnung, mahn::kRechnungsSchluessel) != RechnungsSchluessel(r.nummer) ||
      SatzKennzahl(satz, mahn::kBeteiligter) != r.empfaenger) {
    r.meldung = "Die " + welcher + " gehört nicht zur Rechnung " + std::string(TrimEnd(r.nummer)) +
                " des Empfängers " + std::to_string(r.empfaenger) +
                "; die Rechnung wird nicht teilstorniert. Es wurde nichts geändert.";
    return Fehler(Schritt::Gemeldet, 0, t.tabelle);
  }
  const double gerichtskosten =
      GespeicherterBetrag(satz, mahn::kGerichtskosten, "Die Gerichtskosten", welcher);
  const double gezahlt = GespeicherterBetrag(satz, mahn::kGezahlt, "Der gezahlte Betrag", welcher);
  satz.SetDouble(mahn::kBetrag, teil.rest);
  satz.SetDouble(mahn::kGesamt, teil.rest);
  satz.SetWord(mahn::kDatum, a.stornoTag);
  satz.SetDouble(mahn::kOffen, Cent(teil.rest + gerichtskosten - gezahlt));
  if (int geaendert = satz.Update(); geaendert != ISAM_OK)
    return Fehler(Schritt::Aendern, geaendert, t.tabelle);
  return {};
}

// RENO: a cancellation entry for the partial amount, taken over from the invoice's entry; an
// invoice without entry gets none.
Ausgang EintragsSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r, const Teil& teil) {
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  satz.FillKey('\0');
  satz.SetKey(0, std::string(1, reno::kSatzArt) + RechnungsNummerFeld(r.nummer));
  satz.SetKey(1 + kRechnungsNummerLaenge,
              std::string_view(reinterpret_cast<const char*>(&r.empfaenger), 4));
  const int status = satz.Read(ISAM_GET_EQUAL);
  if (status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE) return {};
  if (status != ISAM_OK) return Fehler(Schritt::Lesen, status, t.tabelle);

  Record neu(a.mask, t.tabelle, t.satzart, t.schluessel);
  neu.Clear();
  neu.SetBytes(reno::kArt, satz.Bytes(reno::kArt, 1 + kRechnungsNummerLaenge));
  neu.SetLong(reno::kEintrag, kStornoEintrag);
  neu.SetLong(reno::kEmpfaenger, r.empfaenger);
  neu.SetLong(reno::kAkte, SatzKennzahl(satz, reno::kAkte));
  neu.SetDouble(reno::kBetraege, teil.p);
  for (int i = 1; i < reno::kBetraegeAnzahl; ++i) neu.SetDouble(reno::kBetraege + 8 * i, 0.0);
  neu.SetWord(reno::kDatum, a.stornoTag);
  neu.SetBytes(reno::kNotar, satz.Bytes(reno::kNotar, grundb::kKuerzelLaenge));
  neu.SetBytes(reno::kReferat, satz.Bytes(reno::kReferat, grundb::kReferatLaenge));
  neu.SetBytes(reno::kNummer2000, satz.Bytes(reno::kNummer2000, reno::kNummer2000Laenge));
  neu.SetText(reno::kText, reno::kTextLaenge, a.text);
  if (int eingefuegt = neu.Insert(); eingefuegt != ISAM_OK)
    return Fehler(Schritt::Einfuegen, eingefuegt, t.tabelle);
  return {};
}

// MAND4: the accounts of the invoice (of the recipient's nation, as the cancellation reads them),
// and the splits of the whole invoice G and of the rest R, whose disbursements keep the part
// R / G of the invoice's.
Ausgang KontenSchritt(const Auftrag& a, const Tripel& t, Rechnung& r, Teil& teil) {
  if (Ausgang e = KontenLesen(a, t, r, true); !e.Gut()) return e;
  if (a.Modus1()) return {};
  teil.ganz = BruttoAufteilen(r.brutto, r.auslagen, r.ustSatz);
  const double auslagen = teil.ganz.mitAuslagen ? Cent(r.auslagen * teil.rest / r.brutto) : 0.0;
  teil.restTeile = BruttoAufteilen(teil.rest, auslagen, r.ustSatz);
  // The rest books the disbursements of the invoice, with 0 where nothing of them is left, so
  // that their account ends at 0.
  teil.restTeile.mitAuslagen = teil.ganz.mitAuslagen;
  return {};
}

// GRUNDB: the whole invoice reversed under the first numbers (the fees, and the disbursements
// under a number of their own), the rest booked under the next ones alike.
Ausgang GrundbuchSchritt(const Auftrag& a, const Tripel& t, Rechnung& r, const Teil& teil) {
  Grundbuch grundbuch(a.mask, t.tabelle, t.satzart, t.schluessel, a.buchhaltung, a.praefix);
  const int32_t jeTeil = !a.Modus1() && teil.ganz.mitAuslagen ? 2 : 1;
  const JournalNummern nummern = grundbuch.Vergeben(a.stornoTag, 2 * jeTeil, r.nummer);
  if (!nummern.Gut()) return nummern;
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel, nummern.pfad);
  auto zeile = [&](const JournalZeile& z) { return JournalZeileSchreiben(satz, a, r, z); };
  const int32_t erste = nummern.erste;
  const int32_t zweite = nummern.erste + jeTeil;
  const uint16_t alt = r.stornoZaehler;
  if (a.Modus1()) {
    if (Ausgang e = zeile({erste, 0, r.brutto, true, "", alt}); !e.Gut()) return e;
    return zeile({zweite, teil.rest, 0, true, "", teil.neuZaehler, true});
  }
  std::vector<JournalZeile> zeilen = JournalZeilen(r, teil.ganz, erste, alt, false);
  for (const JournalZeile& z : JournalZeilen(r, teil.restTeile, zweite, teil.neuZaehler, true))
    zeilen.push_back(z);
  for (const JournalZeile& z : zeilen)
    if (Ausgang e = zeile(z); !e.Gut()) return e;
  return {};
}

Ausgang Schritte(const Auftrag& a, Rechnung& r, Teil& teil) {
  for (int g = 0; g < kGruppen; ++g) {
    const Tripel t = TripelAb(a.args, kErsteGruppe + 3 * g);
    Ausgang e;
    if (t.tabelle == kvi::tabelle::kMAND3)
      e = BuchungsSchritt(a, t, r, teil);
    else if (t.tabelle == kvi::tabelle::kMAHN)
      e = ForderungsSchritt(a, t, r, teil);
    else if (t.tabelle == kvi::tabelle::kRENO)
      e = EintragsSchritt(a, t, r, teil);
    else if (t.tabelle == kvi::tabelle::kMAND4)
      e = KontenSchritt(a, t, r, teil);
    else if (t.tabelle == kvi::tabelle::kGRUNDB)
      e = GrundbuchSchritt(a, t, r, teil);
    if (!e.Gut()) return e;
  }
  return AkteKorrigieren(a, [&](Record& satz) {
    const double rechnungen = GespeicherterBetrag(satz, stamm::kRechnungen, "Die Rechnungen",
                                                  "Akte " + std::string(TrimEnd(a.aktenzeichen)));
    satz.SetDouble(stamm::kRechnungen, Cent(rechnungen - teil.p));
  });
}

int TeilStornieren(CKVI_Window* mask, const Args& args) {
  Auftrag a = AuftragLesen(mask, args, kPraefix, kStornoDatum, kAktenzeichen, kModus, kCode,
                           kReferat, kAnteile);
  a.text = ReadText(mask, 0, args.Field(kEintragText), kTextFeld);
  a.akte = TripelAb(args, kAkte);
  bool buchungen = false;
  for (int g = 0; g < kGruppen; ++g)
    buchungen |= TripelAb(args, kErsteGruppe + 3 * g).tabelle == kvi::tabelle::kMAND3;
  if (!BuchungenGenannt(mask, buchungen) || !StornoDatumGegeben(a)) return kDone;
  if (a.anteilFehler) return AblehnungMelden(a.mask, *a.anteilFehler, kDone);
  const std::string zeile = ReadText(mask, 0, args.Field(kZeile), kZeileFeld);
  Rechnung r = RechnungAusZeile(zeile, a.Modus1());
  // The refusals before anything is written take the way of the cancellation's: the box says
  // that nothing changed, and the call answers 0 as the mask expects.
  if (const std::string falsch = BetraegeGeprueft(r); !falsch.empty()) {
    NichtsGeaendertMelden(mask, falsch);
    return kDone;
  }
  Teil teil;
  const Geprueft<double> teilbetrag =
      MaskenZahl(mask, 0, args.Field(kTeilbetrag), "Der Teilbetrag");
  teil.p = teilbetrag ? *teilbetrag : 0;
  if (!teilbetrag || teil.p <= 0 || Cent(teil.p) > Cent(r.brutto)) {
    NichtsGeaendertMelden(mask, kTeilbetragFalsch, "Meldung", MB_OK);
    return kDone;
  }
  teil.p = Cent(teil.p);
  teil.rest = Cent(r.brutto - teil.p);
  teil.forderung = MaskenKennzahl(mask, 0, args.Field(kForderung));

  // The recipient decides the accounts of the journal: read before the invoice's records are
  // held.
  if (!EmpfaengerLesen(a, r)) return kDone;
  // The journal's folder part goes into a path: refused before anything is written.
  for (int g = 0; g < kGruppen; ++g) {
    const Tripel t = TripelAb(args, kErsteGruppe + 3 * g);
    if (t.tabelle != kvi::tabelle::kGRUNDB) continue;
    const Grundbuch grundbuch(mask, t.tabelle, t.satzart, t.schluessel, a.buchhaltung, a.praefix);
    if (!grundbuch.PraefixGueltig()) return Melden(mask, grundbuch.PraefixAbgelehnt(), kDone);
  }
  const Ausgang ausgang =
      AlsEinheit(mask, kvi::tabelle::kMAND3, [&] { return Schritte(a, r, teil); });
  if (!ausgang.Gut()) {
    Melden(mask, ausgang, kDone);
    if (!r.meldung.empty()) NichtsGeaendertMelden(mask, r.meldung);
  }
  return kDone;
}

}  // namespace
}  // namespace kvi::notarstorno

using namespace kvi;

// KaViKosTeilStorno: an invoice is reduced once: one cancelled before is refused. The mask expects
// 0 also after a reported failure.
static constexpr Erklaerung kTeilStornoErklaerung{
    Nahme::Einmal, "", "Rechnung -> Teilstorno", Ausnahme::MeldetUndGibtNull,
    "meldet den Fehler und gibt 0, wie die Maske es erwartet"};

KVI_EXPORT int KaViKosTeilStorno(CKVI_Window* mask, int, const char* args) {
  return Guarded(mask, args, kTeilStornoErklaerung, kFailedNegative,
                 [&] { return notarstorno::TeilStornieren(mask, Args(args)); });
}
