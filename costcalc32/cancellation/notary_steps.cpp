/*
 * Undoes what a posted notary invoice left in the office's tables, one argument group at a time.
 * GruppenSchritt picks the step by the group's table name, and the steps pass their findings on
 * through the shared Rechnung: the reversed posting gives the counter and first amount, the
 * deleted receivable gives its number, and the RENO entry gives the link and the invoice taking
 * over. Later steps read these, so postings, receivables and entries must be handled before the
 * journal, the dunning totals, the file's sums and the billed items. A failure travels back as an
 * Ausgang naming step, status and table.
 */
#include "costcalc32/cancellation/notary_steps.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/exports.h"
#include "sheetcore/bookkeeping/invoice_links.h"
#include "sheetcore/bookkeeping/item_release.h"
#include "sheetcore/bookkeeping/posting_reversal.h"
#include "sheetcore/bookkeeping/receivables.h"
#include "sheetcore/bookkeeping/time_bill_reversal.h"
#include "sheetcore/money/cents.h"
#include "sheetcore/money/vat.h"

namespace kvi::notarstorno {

using namespace buchhaltung;

namespace {

// New travel-cost lines are inserted under key number 1.
constexpr int kEinfuegeSchluessel = 1;
// The invoice number of a line of RECHMB, 10 characters.
constexpr int kTreuhandRechnung = 4;

// Both statuses are the normal end of a walk along a key: an equal read without a match, or a next
// read past the last record. Callers take them as "no more lines" and report other statuses as
// errors.
bool NichtGefunden(int status) {
  return status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE;
}

// A failed delete of a line that links an invoice to what it billed is reported as "not found".
Ausgang LoeschenAlsLesen(Ausgang e, const std::string& tabelle) {
  // Only a failed delete in the link table itself is relabelled. A failed delete or update in the
  // table it points to keeps its own step, so the report still tells the two apart.
  if (e.schritt == Schritt::Loeschen && e.tabelle == tabelle) e.schritt = Schritt::Lesen;
  return e;
}

// The key of the entries of an invoice and recipient in RENO: 'N', number, recipient.
void EintragsSchluessel(Record& satz, const std::string& nummer, int32_t empfaenger) {
  // Filling with zero bytes first leaves whatever part of the key lies behind the recipient at
  // zero.
  satz.FillKey('\0');
  satz.SetKey(0, std::string(1, reno::kSatzArt) + RechnungsNummerFeld(nummer));
  // The recipient goes into the key as the four raw bytes of the number, not as digits, directly
  // behind the type character and the fixed-width invoice number.
  satz.SetKey(1 + kRechnungsNummerLaenge,
              std::string_view(reinterpret_cast<const char*>(&empfaenger), 4));
}

// RECHMB: each escrow movement billed by the invoice (its key D_MB_IDX_MASSE in the table of the
// following group) whose billed flag D_MBBEABG is '1' gets a blank there, and its RECHMB line
// goes; a movement not marked billed keeps its line.
Ausgang TreuhandSchritt(const Auftrag& a, const Tripel& t, const Tripel& bewegungen,
                        const Rechnung& r) {
  Record link(a.mask, t.tabelle, t.satzart, t.schluessel);
  Record bewegung(a.mask, bewegungen.tabelle, bewegungen.satzart, bewegungen.schluessel);
  TRECORDFIELD masse, abgerechnet;
  // The movement number is read as a 4-byte integer below, so a field of another length is refused
  // here instead of being misread.
  if (!link.FieldByName("D_MB_IDX_MASSE", masse) || masse.length != 4 ||
      !bewegung.FieldByName("D_MBBEABG", abgerechnet))
    return Fehler(Schritt::Lesen, ISAM_UNKNOWN_NAME, bewegungen.tabelle);
  const std::string nummer = RechnungsNummerFeld(r.nummer);
  return RechnungsSaetze(link, kTreuhandRechnung, nummer, [&](Record& zeile) {
    NummerSchluessel(bewegung, SatzKennzahl(zeile, masse.offset), '\0');
    // A link whose movement is missing ends the step with an error; unlike the end of a walk, "not
    // found" is not tolerated here.
    if (int status = bewegung.Read(ISAM_GET_EQUAL); status != ISAM_OK)
      return Fehler(Schritt::Lesen, status, bewegungen.tabelle);
    // The empty Ausgang counts as success, so the walk goes on. With links to movement 5 (flag
    // '1') and movement 6 (blank), 5 is released and loses its link while 6 and its link stay.
    if (bewegung.Text(abgerechnet).substr(0, 1) != "1") return Ausgang{};
    // The flag is cleared before the link is deleted: if the update fails, the step ends with the
    // link still there to lead to the movement.
    bewegung.SetText(abgerechnet.offset, abgerechnet.length, " ");
    if (int status = bewegung.Update(); status != ISAM_OK)
      return Fehler(Schritt::Aendern, status, bewegungen.tabelle);
    // Reported as a read error on purpose, by the same convention that LoeschenAlsLesen applies to
    // the other link tables.
    if (int status = zeile.Delete(); status != ISAM_OK)
      return Fehler(Schritt::Lesen, status, t.tabelle);
    return Ausgang{};
  });
}

}  // namespace

// Deletes the register entries of the invoice, but only if the order asks for it; otherwise it
// succeeds without opening the table.
Ausgang RegisterLoeschen(const Auftrag& a, const Tripel& t, const Rechnung& r) {
  if (!a.registerLoeschen) return {};
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  TRECORDFIELD feld;
  if (!satz.FieldByName("D_NOJARNR", feld))
    return Fehler(Schritt::Lesen, ISAM_UNKNOWN_NAME, t.tabelle);
  const std::string nummer = RechnungsNummerFeld(r.nummer);
  satz.FillKey(' ');
  satz.SetKey(0, nummer);
  int status = satz.Read(ISAM_GET_EQUAL);
  // The lines of one invoice lie together in key order, so the first other number ends the loop.
  // With two entries for 0000101/09 followed by one for 0000102/09, two are deleted and the third
  // stops it. Reading on after a delete relies on the position in the key surviving it.
  for (; status == ISAM_OK && satz.Bytes(feld.offset, kRechnungsNummerLaenge) == nummer;
       status = satz.Read(ISAM_GET_NEXT))
    if (int geloescht = satz.Delete(); geloescht != ISAM_OK)
      return Fehler(Schritt::Loeschen, geloescht, t.tabelle);
  if (status != ISAM_OK && !NichtGefunden(status)) return Fehler(Schritt::Lesen, status, t.tabelle);
  return {};
}

namespace {

// The month and four-digit year texts of a day number ("  " and "    " for no date).
void MonatUndJahr(unsigned short tag, std::string& monat, std::string& jahr) {
  // The text is cut by position as dd.mm.yyyy: "16.03.2009" gives month "03" from offset 3 and
  // year "2009" from offset 6. The zeroed buffer stays empty for no date, and anything shorter
  // than 10 characters yields blanks.
  char text[16] = {};
  if (tag != KVI_NO_DATE) JulianDateToString(text, 10, tag);
  const std::string datum = text;
  monat = datum.size() >= 10 ? datum.substr(3, 2) : "  ";
  jahr = datum.size() >= 10 ? datum.substr(6, 4) : "    ";
}

// The statistics of one time-sheet entry moved back out of its billing: for the months of its
// dates and then for their years, the owner out of the work month ("-"), the sales user out of
// it ("-KUM", another user only), the owner out of the billing month ("+") and the sales user
// ("+KUM"), each as a reversal (kind 2) through the time billing's UpdateStatisticsBRAGO.
int StatistikZurueck(CKVI_Window* mask, const Tripel& t, const ZeitEintrag& e) {
  // If owner and sales user are the same person, both "KUM" bookings are left out and the last
  // argument tells UpdateStatisticsBRAGO so.
  constexpr int kStorno = 2;
  const bool gleich = e.eigner == e.umsatz;
  std::string arbeitMonat, arbeitJahr, abrechnungMonat, abrechnungJahr;
  MonatUndJahr(e.leistung, arbeitMonat, arbeitJahr);
  MonatUndJahr(e.abrechnung, abrechnungMonat, abrechnungJahr);
  auto buchen = [&](const std::string& monat, const std::string& jahr, int32_t benutzer,
                    const char* zeichen) {
    return UpdateStatisticsBRAGO(mask, t.tabelle.c_str(), t.satzart.c_str(), t.schluessel,
                                 monat.c_str(), jahr.c_str(), benutzer, e.betrag, e.abBetrag,
                                 e.einheit, e.abEinheit, kStorno, zeichen, gleich ? 1 : 0);
  };
  // The first pass books the months, the second the year's line, which has month "00". An entry
  // worked on 12.02.2009 by owner 5 for sales user 6 and billed on 16.03.2009 makes four bookings
  // (02 for 5 and 6, 03 for 5 and 6) and then four more on "00" of 2009. The first failure stops
  // the sequence, with the earlier bookings already made.
  for (bool jahresSatz : {false, true}) {
    const std::string von = jahresSatz ? "00" : arbeitMonat;
    const std::string bis = jahresSatz ? "00" : abrechnungMonat;
    if (int s = buchen(von, arbeitJahr, e.eigner, "-"); s != kDone) return s;
    if (!gleich)
      if (int s = buchen(von, arbeitJahr, e.umsatz, "-KUM"); s != kDone) return s;
    if (int s = buchen(bis, abrechnungJahr, e.eigner, "+"); s != kDone) return s;
    if (!gleich)
      if (int s = buchen(bis, abrechnungJahr, e.umsatz, "+KUM"); s != kDone) return s;
  }
  return kDone;
}

// Supplies ZeitRechnungAufloesen with the services it calls back: two existing functions and a
// binding of StatistikZurueck to this mask. The lambda holds the order by reference, so it must
// not outlive this call.
Ausgang ZeitRechnungSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r) {
  const ZeitDienste dienste{&DeleteSP, &UpdateFile,
                            [&a](const Tripel& statistik, const ZeitEintrag& e) {
                              return StatistikZurueck(a.mask, statistik, e);
                            }};
  ZeitRechnungWerte werte;
  return ZeitRechnungAufloesen(a.mask, a.args, t, r.nummer, r.empfaenger, werte, dienste);
}

// The billed items: released, or handed on to the invoice that took over the link.
Ausgang PostenSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r) {
  // An empty number means release; a filled one names the invoice that the items are handed on to.
  // It comes from r.ersatz, which EintragsSchritt fills, so the RENO group has to run first.
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  const std::string weiter = r.Weitergeben() ? r.ersatz : "";
  // The activities find their three fields by name, while the single costs and fees further down
  // use fixed positions.
  if (t.tabelle == kvi::tabelle::kTODOJOUR) {
    PostenFelder f;
    if (!PostenFelderNachNamen(satz, "D_JOUR_PSABG", "D_JOUR_PSRECH", "D_JOUR_PSRDAT", f))
      return Fehler(Schritt::Lesen, ISAM_UNKNOWN_NAME, t.tabelle);
    return PostenFreigeben(satz, f, r.nummer, weiter);
  }
  // Taxable disbursements do not receive the number of the invoice taking over; their release
  // works with the cancelled number and the order's resteNeu alone.
  if (t.tabelle == kvi::tabelle::kSTPFL)
    return SteuerpflichtigeFreigeben(satz, r.nummer, a.resteNeu);
  return PostenFreigeben(satz, FestePostenFelder(), r.nummer, weiter);
}

// RECHZUR: the postings that the invoice's assignments hold marked.
Ausgang ZuordnungsSchritt(const Auftrag& a, const Tripel& t, const Tripel& buchungen,
                          const Rechnung& r) {
  // Two tables are open together: the assignments being removed and the postings they refer to,
  // which are those of the first group.
  Record zuordnung(a.mask, t.tabelle, t.satzart, t.schluessel);
  Record buchung(a.mask, buchungen.tabelle, buchungen.satzart, buchungen.schluessel);
  bool zurueck = false;
  return LoeschenAlsLesen(ZuordnungenAufheben({zuordnung, buchung}, r.nummer, zurueck), t.tabelle);
}

// RECHRK: the travel costs that the invoice billed.
Ausgang ReisekostenSchritt(const Auftrag& a, const Tripel& t, const Tripel& reisen,
                           const Rechnung& r) {
  // link and neu work on the same table but are separate records, so a new line for the invoice
  // taking over is not built in the buffer through which the old lines are read.
  Record link(a.mask, t.tabelle, t.satzart, t.schluessel);
  Record reise(a.mask, reisen.tabelle, reisen.satzart, reisen.schluessel);
  Record neu(a.mask, t.tabelle, t.satzart, kEinfuegeSchluessel);
  return LoeschenAlsLesen(ReisekostenFreigeben(link, reise, neu, r.nummer,
                                               r.Weitergeben() ? r.ersatz : "", a.vorschlag),
                          t.tabelle);
}

}  // namespace

// Reverses the posting identified by file, posting day and counter. The new counter and the first
// amount are stored in the invoice only on success; the journal lines need the one and AkteSchritt
// the other.
Ausgang BuchungsSchritt(const Auftrag& a, const Tripel& t, Rechnung& r) {
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  Stornierung s;
  s.konto = r.akte;
  s.tag = r.buchTag;
  s.zaehler = r.zaehler;
  s.stornoTag = a.stornoTag;
  s.gutschrift = a.stg;
  s.rechnungsBetrag = r.brutto;
  s.symbolBeachten = false;
  const Storno storno = BuchungStornieren(satz, s);
  if (!storno.Gut()) return storno;
  r.stornoZaehler = storno.zaehler;
  r.ersterBetrag = storno.ersterBetrag;
  return {};
}

// Deletes the receivable of this invoice and recipient. Lines of the same invoice for other
// recipients are passed over.
Ausgang ForderungsSchritt(const Auftrag& a, const Tripel& t, Rechnung& r) {
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  const std::string schluessel = RechnungsSchluessel(r.nummer);
  Ausgang ausgang;
  int ende = ISAM_OK;
  ForderungenDurchgehen(
      satz, schluessel,
      [&] {
        if (SatzKennzahl(satz, mahn::kBeteiligter) != r.empfaenger) return false;
        // The number is noted before the delete because MahnSummenSchritt finds the dunning totals
        // by it.
        r.forderung = SatzKennzahl(satz, mahn::kNummer);
        if (int status = satz.Delete(); status != ISAM_OK)
          ausgang = Fehler(Schritt::Loeschen, status, t.tabelle);
        return true;
      },
      0, &ende);
  // An error from the delete takes precedence over the status that ended the walk. Running out of
  // lines is no error, so an invoice without a receivable passes.
  if (ausgang.Gut() && ende != ISAM_OK && !NichtGefunden(ende))
    return Fehler(Schritt::Lesen, ende, t.tabelle);
  return ausgang;
}

// Depends on ForderungsSchritt having run: a receivable number of 0 means there is nothing to look
// for. For receivable 1, totals belonging to 1 are deleted and those of receivable 2 stay.
Ausgang MahnSummenSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r) {
  if (r.forderung == 0) return {};
  // Byte offset at which a line of dunning totals holds the number of its receivable.
  constexpr int kForderung = 4;
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  NummerSchluessel(satz, r.forderung, '\0');
  int status = satz.Read(ISAM_GET_EQUAL);
  for (; status == ISAM_OK && SatzKennzahl(satz, kForderung) == r.forderung;
       status = satz.Read(ISAM_GET_NEXT))
    if (int geloescht = satz.Delete(); geloescht != ISAM_OK)
      return Fehler(Schritt::Loeschen, geloescht, t.tabelle);
  if (status != ISAM_OK && !NichtGefunden(status)) return Fehler(Schritt::Lesen, status, t.tabelle);
  return {};
}

// Works in three stages: it reads the existing entries, inserts one entry for the cancellation or
// credit note, and then looks for the linked invoice that can take over the billed items.
Ausgang EintragsSchritt(const Auftrag& a, const Tripel& t, Rechnung& r) {
  // The entries of the invoice and recipient: the invoice's own amount, the sum of earlier
  // cancellations and credit notes, the link of the first, file, notary and department of the
  // last.
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  EintragsSchluessel(satz, r.nummer, r.empfaenger);
  const std::string kopf = std::string(1, reno::kSatzArt) + RechnungsNummerFeld(r.nummer);
  double rechnung = 0, frueher = 0;
  bool gefunden = false, fruehere = false;
  int32_t akte = 0;
  std::string notar, referat;
  int status = satz.Read(ISAM_GET_EQUAL);
  for (; status == ISAM_OK && satz.Bytes(0, 1 + kRechnungsNummerLaenge) == kopf &&
         SatzKennzahl(satz, reno::kEmpfaenger) == r.empfaenger;
       status = satz.Read(ISAM_GET_NEXT)) {
    if (!gefunden) r.verknuepfung = Verknuepfung(satz, reno::kVerknuepfung);
    gefunden = true;
    const int32_t eintrag = SatzKennzahl(satz, reno::kEintrag);
    if (eintrag == kEigenerEintrag) {
      // The invoice's own amount is set, whereas cancellations and credit notes are added up, as
      // there may be several.
      rechnung = GespeicherterBetrag(satz, reno::kBetraege, "Der Rechnungsbetrag",
                                     "Rechnung " + std::string(TrimEnd(r.nummer)));
    } else if (eintrag == kStornoEintrag || eintrag == kGutschriftEintrag) {
      frueher += GespeicherterBetrag(satz, reno::kBetraege, "Der stornierte Betrag",
                                     "Rechnung " + std::string(TrimEnd(r.nummer)));
      fruehere = true;
    }
    akte = SatzKennzahl(satz, reno::kAkte);
    notar = satz.Bytes(reno::kNotar, grundb::kKuerzelLaenge);
    referat = satz.Bytes(reno::kReferat, grundb::kReferatLaenge);
  }
  if (status != ISAM_OK && !NichtGefunden(status)) return Fehler(Schritt::Lesen, status, t.tabelle);
  if (!gefunden) return {};  // old invoices may have no entry

  Record neu(a.mask, t.tabelle, t.satzart, t.schluessel);
  neu.Clear();
  // A credit note is entered under its own number and refers back to the invoice in kGutschriftZu.
  // A cancellation keeps the invoice's number and differs from its entry by kEintrag.
  const std::string nummer = RechnungsNummerFeld(a.gutschrift ? a.gutschriftNummer : r.nummer);
  neu.SetText(reno::kArt, 1, std::string(1, reno::kSatzArt));
  neu.SetText(reno::kRechnung, kRechnungsNummerLaenge, nummer);
  neu.SetLong(reno::kEintrag, a.gutschrift ? kGutschriftEintrag : kStornoEintrag);
  neu.SetLong(reno::kEmpfaenger, r.empfaenger);
  neu.SetLong(reno::kAkte, akte);
  // Only what is still open is cancelled: an invoice of 119.00 with an earlier credit of 50.00
  // gives an entry of 69.00, and without earlier entries the full 119.00.
  neu.SetDouble(reno::kBetraege, Cent(fruehere ? rechnung - frueher : rechnung));
  // The amounts are 8-byte doubles side by side; only the first is used, the others are written as
  // zero.
  for (int i = 1; i < reno::kBetraegeAnzahl; ++i) neu.SetDouble(reno::kBetraege + 8 * i, 0.0);
  neu.SetWord(reno::kDatum, a.stornoTag);
  neu.SetText(reno::kNotar, grundb::kKuerzelLaenge, notar);
  neu.SetText(reno::kReferat, grundb::kReferatLaenge, referat);
  // One byte longer than the field and zeroed, so the text stays terminated. The long form of
  // 0000101/09 is N0000101/2009.
  char lang[reno::kNummer2000Laenge + 1] = {};
  lang[0] = reno::kSatzArt;
  JahrhundertErgaenzen(nummer.c_str(), lang, a.mask->KVI_ReturnDatabasePointer());
  neu.SetText(reno::kNummer2000, reno::kNummer2000Laenge,
              std::string(lang, reno::kNummer2000Laenge));
  if (a.gutschrift)
    neu.SetText(reno::kGutschriftZu, kRechnungsNummerLaenge, r.nummer);
  else
    neu.SetText(reno::kText, reno::kTextLaenge, a.text);
  neu.SetLong(reno::kVerknuepfung, r.verknuepfung);
  if (int eingefuegt = neu.Insert(); eingefuegt != ISAM_OK)
    return Fehler(Schritt::Einfuegen, eingefuegt, t.tabelle);

  // Without a positive link the invoice stands alone and r.ersatz keeps its value; otherwise the
  // search fills it for the steps that release billed items.
  if (r.verknuepfung <= 0) return {};
  return LinkNachfolgerSuchen(a.mask, kRenoLinks, r.verknuepfung, RechnungsNummerFeld(r.nummer),
                              r.ersatz);
}

Ausgang KontenSchritt(const Auftrag& a, const Tripel& t, Rechnung& r) {
  return KontenLesen(a, t, r, true);
}

Ausgang GrundbuchSchritt(const Auftrag& a, Grundbuch& grundbuch, Rechnung& r) {
  // In mode '1' a negative second amount raises the gross amount by its absolute value.
  const double brutto = a.Modus1() && r.zweiter < 0 ? r.brutto - r.zweiter : r.brutto;
  // The split uses the unraised gross amount, and in mode '1' it is given no disbursements. It
  // decides how many journal numbers to draw: two if there is a part with disbursements, else one.
  const Aufteilung teile = BruttoAufteilen(r.brutto, a.Modus1() ? 0 : r.auslagen, r.ustSatz);
  const JournalNummern nummern =
      grundbuch.Vergeben(a.stornoTag, teile.mitAuslagen ? 2 : 1, r.nummer);
  if (!nummern.Gut()) return nummern;

  // The journal can be opened only after the numbers are drawn, since their result also names the
  // folder that the lines belong in.
  Record satz(a.mask, grundbuch.Tabelle(), grundbuch.Satzart(), grundbuch.Schluessel(),
              nummern.pfad);
  // Mode '1' writes a single line with the raised amount: a gross of 100.00 and a second amount of
  // -20.00 give 120.00.
  if (a.Modus1())
    return JournalZeileSchreiben(satz, a, r, {nummern.erste, 0, brutto, true, "", r.stornoZaehler});
  for (const JournalZeile& z : JournalZeilen(r, teile, nummern.erste, r.stornoZaehler, false))
    if (Ausgang e = JournalZeileSchreiben(satz, a, r, z); !e.Gut()) return e;
  return {};
}

// Takes the invoice out of the sums kept on the file record. BuchungsSchritt must have run,
// because r.ersterBetrag comes from there. A gross of 0 leaves the file untouched unless mode '1'
// has a negative second amount.
Ausgang AkteSchritt(const Auftrag& a, const Rechnung& r) {
  const bool modus1Negativ = a.Modus1() && r.zweiter < 0;
  if (r.brutto == 0 && !modus1Negativ) return {};
  return AkteKorrigieren(a, [&](Record& satz) {
    const std::string akte = "Akte " + std::string(TrimEnd(a.aktenzeichen));
    // All three sums are read before the first is changed.
    const double rechnungen = GespeicherterBetrag(satz, stamm::kRechnungen, "Die Rechnungen", akte);
    const double erste = GespeicherterBetrag(satz, stamm::kErsteBetraege, "Die Beträge", akte);
    const double modus1 = GespeicherterBetrag(satz, stamm::kModus1Betraege, "Die Beträge", akte);
    if (r.brutto != 0) satz.SetDouble(stamm::kRechnungen, Cent(rechnungen - r.brutto));
    if (!a.Modus1() && r.ersterBetrag > 0) {
      // This sum never drops below zero: 80.00 stored less a first amount of 100.00 is written as
      // 0.00, not -20.00.
      const double rest = Cent(erste - r.ersterBetrag);
      satz.SetDouble(stamm::kErsteBetraege, rest < 0 ? 0.0 : rest);
    }
    // r.zweiter is negative here, so adding it lowers the sum: 300.00 with -50.00 becomes 250.00.
    if (modus1Negativ) satz.SetDouble(stamm::kModus1Betraege, Cent(modus1 + r.zweiter));
  });
}

Ausgang PostenGruppeFreigeben(const Auftrag& a, const Tripel& t, const Tripel& verbunden,
                              const Rechnung& r) {
  const std::string& name = t.tabelle;
  if (name == kvi::tabelle::kTODOJOUR || name == kvi::tabelle::kPKELE ||
      name == kvi::tabelle::kPGEBUE || name == kvi::tabelle::kSTPFL)
    return PostenSchritt(a, t, r);
  if (name == kvi::tabelle::kRECHZUR) return ZuordnungsSchritt(a, t, verbunden, r);
  if (name == kvi::tabelle::kRECHMB) return TreuhandSchritt(a, t, verbunden, r);
  if (name == kvi::tabelle::kRECHRK) return ReisekostenSchritt(a, t, verbunden, r);
  if (name == kvi::tabelle::kTBTBILL) return ZeitRechnungSchritt(a, t, r);
  // Groups such as MBBEWEG or REISEKO end here and count as done; their records are changed by the
  // step of the link table in front of them.
  return {};
}

// Each group takes three items: table, record type and key number. A linked table is therefore
// found three items on, for example MBBEWEG at item 39 for RECHMB at item 36.
Ausgang GruppenSchritt(const Auftrag& a, const Tripel& t, Rechnung& r, Grundbuch* grundbuch) {
  const std::string& name = t.tabelle;
  if (name == kvi::tabelle::kMAND3) return BuchungsSchritt(a, t, r);
  if (name == kvi::tabelle::kMAHN) return ForderungsSchritt(a, t, r);
  if (name == kvi::tabelle::kMAHNGESA) return MahnSummenSchritt(a, t, r);
  if (name == kvi::tabelle::kRENO) return EintragsSchritt(a, t, r);
  if (name == kvi::tabelle::kMAND4) return KontenSchritt(a, t, r);
  // Without a journal object the group is skipped as a success and no journal number is drawn.
  if (name == kvi::tabelle::kGRUNDB)
    return grundbuch ? GrundbuchSchritt(a, *grundbuch, r) : Ausgang{};
  // The items the invoice billed stay as they are for a credit note.
  if (a.gutschrift) return {};
  // Placed behind the credit-note check, so a credit note keeps the register entries even if the
  // order asks to delete them.
  if (name == kvi::tabelle::kNOJAHRLI) return RegisterLoeschen(a, t, r);
  // The postings of the assignments are those of the first group; every other linked table is
  // that of the group behind.
  return PostenGruppeFreigeben(
      a, t, TripelAb(a.args, name == kvi::tabelle::kRECHZUR ? 3 : t.item + 3), r);
  return {};
}

}  // namespace kvi::notarstorno
