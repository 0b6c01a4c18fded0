/*
 * Takes back, table by table, what an invoice billed, or passes it to a successor invoice.
 * RechnungsSaetze is the common walk: it gathers the record numbers of the invoice, then reads
 * each record again and hands it to a callback. AbgerechneteAendern narrows that walk to billed
 * items and updates them, for PostenFreigeben and SteuerpflichtigeFreigeben; ZuordnungenAufheben
 * and ReisekostenFreigeben use the walk directly and change further tables inside their callbacks.
 * The first failure ends the walk and is returned.
 */
#include "sheetcore/bookkeeping/item_release.h"

#include <algorithm>
#include <string>

#include "common/gate.h"

namespace kvi::buchhaltung {

namespace {

constexpr char kOffen = '0';
// The key of an item table that finds a record by its own number (its first 4 bytes).
constexpr int kNummernSchluessel = 0;

// The field's length picks the form of the empty date: a field as long as TSQLDATE gets
// KVI_NO_DATE converted, another one gets it as a 2-byte day number.
void DatumLeeren(Record& satz, const TRECORDFIELD& datum) {
  if (datum.length == sizeof(TSQLDATE)) {
    TSQLDATE leer{};
    KVI_Datum().KVI_JulianToSQLDate(KVI_NO_DATE, &leer);
    satz.SetBytes(datum.offset,
                  std::string_view(reinterpret_cast<const char*>(&leer), sizeof leer));
  } else {
    satz.SetWord(datum.offset, KVI_NO_DATE);
  }
}

// These two statuses mean that no further record exists: the equal read found none, or get next
// passed the last one. Other statuses count as failures.
bool NichtGefunden(int status) {
  return status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE;
}

}  // namespace

// The fill has to come first, since it would overwrite the number. The fill character is part of
// the key, so it must suit the table: callers here pass zero bytes for item and receivable numbers
// and blanks for travel costs.
void NummerSchluessel(Record& satz, int32_t nummer, char fuellung) {
  satz.FillKey(fuellung);
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&nummer), 4));
}

// The date length of 2 matters beyond the offset: it sends DatumLeeren to the day-number form.
PostenFelder FestePostenFelder() {
  PostenFelder f;
  f.abgerechnet.offset = posten::kAbgerechnet;
  f.abgerechnet.length = 1;
  f.rechnung.offset = posten::kRechnung;
  f.rechnung.length = kRechnungsNummerLaenge;
  f.datum.offset = posten::kDatum;
  f.datum.length = 2;
  return f;
}

// The lookup stops at the first missing name, so felder may be partly filled when the answer is
// false.
bool PostenFelderNachNamen(const Record& satz, const char* abgerechnet, const char* rechnung,
                           const char* datum, PostenFelder& felder) {
  return satz.FieldByName(abgerechnet, felder.abgerechnet) &&
         satz.FieldByName(rechnung, felder.rechnung) && satz.FieldByName(datum, felder.datum);
}

Ausgang RechnungsSaetze(Record& satz, int an, const std::string& nummer,
                        const std::function<Ausgang(Record&)>& behandeln) {
  // Numbers are gathered before anything is changed because behandeln may rewrite the invoice
  // number, which is the very key this walk follows.
  std::vector<int32_t> nummern;
  satz.FillKey(' ');
  // The comparison below covers the full 10 characters, so nummer must arrive padded; a shorter
  // text would match no record.
  satz.SetKey(0, nummer);
  int status = satz.Read(ISAM_GET_EQUAL);
  for (; status == ISAM_OK && satz.Bytes(an, kRechnungsNummerLaenge) == nummer;
       status = satz.Read(ISAM_GET_NEXT))
    nummern.push_back(SatzKennzahl(satz, 0));
  if (status != ISAM_OK && !NichtGefunden(status))
    return Fehler(Schritt::Lesen, status, satz.Table());

  // A second record on the same table and definition, so field offsets looked up on satz hold for
  // it too, while its key number 0 finds records by their own number.
  Record direkt(satz.Mask(), satz.Table(), satz.RecordDefinition(), kNummernSchluessel);
  for (int32_t n : nummern) {
    NummerSchluessel(direkt, n, '\0');
    // Here "not found" is a failure as well, because the number was read from this table a moment
    // ago.
    if (int gelesen = direkt.Read(ISAM_GET_EQUAL); gelesen != ISAM_OK)
      return Fehler(Schritt::Lesen, gelesen, satz.Table());
    if (Ausgang e = behandeln(direkt); !e.Gut()) return e;
  }
  return {};
}

Ausgang AbgerechneteAendern(Record& satz, const PostenFelder& f, std::string_view nummer,
                            const std::function<void(Record&)>& aendern) {
  const std::string rechnung = RechnungsNummerFeld(nummer);
  return RechnungsSaetze(satz, f.rechnung.offset, rechnung, [&](Record& posten) {
    // Taking the first character also copes with an empty text, which counts as not billed.
    if (posten.Text(f.abgerechnet).substr(0, 1) != "1") return Ausgang{};
    aendern(posten);
    if (int status = posten.Update(); status != ISAM_OK)
      return Fehler(Schritt::Aendern, status, posten.Table());
    return Ausgang{};
  });
}

Ausgang PostenFreigeben(Record& satz, const PostenFelder& f, std::string_view nummer,
                        std::string_view nachfolger) {
  return AbgerechneteAendern(satz, f, nummer, [&](Record& posten) {
    // Written in both cases: an empty successor blanks the number, and the item is then opened
    // below; otherwise flag and date are left alone.
    posten.SetText(f.rechnung.offset, f.rechnung.length, nachfolger);
    if (!nachfolger.empty()) return;
    posten.SetText(f.abgerechnet.offset, f.abgerechnet.length, std::string_view(&kOffen, 1));
    DatumLeeren(posten, f.datum);
  });
}

Ausgang SteuerpflichtigeFreigeben(Record& satz, std::string_view nummer, bool resteNeu) {
  PostenFelder f;
  TRECORDFIELD ust;
  // Checked before the walk, so a layout lacking a field is refused before a record is changed.
  if (!PostenFelderNachNamen(satz, "D_STPFLABG", "D_STPFLRNR", "D_STPFLRDAT", f) ||
      !satz.FieldByName("D_STPFLRUST", ust))
    return Fehler(Schritt::Lesen, ISAM_UNKNOWN_NAME, satz.Table());
  struct Dreier {
    const char* betrag;
    const char* bezahlt;
    const char* rest;
  };
  static constexpr Dreier kReste[] = {{"D_STPFLBBETR", "D_STPFLBZAHL", "D_STPFLBREST"},
                                      {"D_STPFLNBETR", "D_STPFLNZAHL", "D_STPFLNREST"},
                                      {"D_STPFLUBETR", "D_STPFLUZAHL", "D_STPFLUREST"}};
  // The callback changes the record's buffer; AbgerechneteAendern writes it with one Update
  // afterwards.
  return AbgerechneteAendern(satz, f, nummer, [&](Record& posten) {
    posten.SetText(f.abgerechnet.offset, f.abgerechnet.length, std::string_view(&kOffen, 1));
    posten.SetText(f.rechnung.offset, f.rechnung.length, "");
    DatumLeeren(posten, f.datum);
    posten.SetDouble(ust.offset, 0.0);
    if (!resteNeu) return;
    for (const Dreier& d : kReste) {
      TRECORDFIELD betrag, bezahlt, rest;
      // A triple with a missing field is skipped and the others are still computed.
      if (posten.FieldByName(d.betrag, betrag) && posten.FieldByName(d.bezahlt, bezahlt) &&
          posten.FieldByName(d.rest, rest)) {
        // A damaged amount refuses the step (Verweigert) with the invoice named.
        const std::string welcher = "Rechnung " + std::string(TrimEnd(nummer));
        const double b =
            SatzZahl(posten, betrag.offset, "Der Betrag", kJederBetrag, welcher).Wert();
        const double z =
            SatzZahl(posten, bezahlt.offset, "Der bezahlte Betrag", kJederBetrag, welcher).Wert();
        // A total of 119.00 with 19.00 paid leaves 100.00.
        posten.SetDouble(rest.offset, b - z);
      }
    }
  });
}

Ausgang ZuordnungenAufheben(const ZuordnungsTabellen& t, std::string_view nummer, bool& zurueck) {
  Record& buchung = t.buchung;
  TRECORDFIELD malfd;
  // The field must be 4 bytes long because it is read as a 32-bit number. Four blanks read that
  // way give 0x20202020 rather than 0, hence the additional text test in the callback. When this
  // is false, assignments are still lifted but no receivable is moved.
  const bool mitForderung = t.beiseite && t.forderung &&
                            t.zuordnung.FieldByName("D_RZ_MALFD", malfd) && malfd.length == 4;
  zurueck = false;
  const std::string rechnung = RechnungsNummerFeld(nummer);
  return RechnungsSaetze(t.zuordnung, rechzur::kRechnung, rechnung, [&](Record& zuordnung) {
    // A receivable set aside: neither 0 nor four blanks.
    const bool beiseiteGelegt = mitForderung && SatzKennzahl(zuordnung, malfd.offset) != 0 &&
                                zuordnung.Text(malfd) != "    ";
    BuchungsSchluessel(buchung, SatzKennzahl(zuordnung, rechzur::kKonto),
                       SatzWortKennzahl(zuordnung, rechzur::kTag),
                       SatzWortKennzahl(zuordnung, rechzur::kZaehler));
    // With ohneBuchungBleibt any failed read leaves the assignment in place, not just a missing
    // posting.
    if (int status = buchung.Read(ISAM_GET_EQUAL); status != ISAM_OK)
      return t.ohneBuchungBleibt ? Ausgang{} : Fehler(Schritt::Lesen, status, buchung.Table());
    if (SatzWortKennzahl(buchung, mand3::kZuordnung) != 1) return Ausgang{};

    buchung.SetWord(mand3::kZuordnung, 0);
    if (int status = buchung.Update(); status != ISAM_OK)
      return Fehler(Schritt::Aendern, status, buchung.Table());
    if (int status = zuordnung.Delete(); status != ISAM_OK)
      return Fehler(Schritt::Loeschen, status, zuordnung.Table());
    if (!beiseiteGelegt) return Ausgang{};

    Record& beiseite = *t.beiseite;
    Record& forderung = *t.forderung;
    // The number comes from the assignment's buffer after its deletion, so the buffer must still
    // hold the deleted record.
    NummerSchluessel(beiseite, SatzKennzahl(zuordnung, malfd.offset), '\0');
    if (int status = beiseite.Read(ISAM_GET_EQUAL); status != ISAM_OK)
      return Fehler(Schritt::Lesen, status, beiseite.Table());
    // The two tables may differ in record length: the shorter one limits the copy, and bytes
    // beyond it stay blank.
    forderung.Fill(' ');
    forderung.SetBytes(0, beiseite.Bytes(0, std::min(beiseite.Length(), forderung.Length())));
    // A number of 0 asks for a new one at the insert; it is read back from the buffer afterwards.
    forderung.SetLong(mahn::kNummer, 0);
    if (int status = forderung.Insert(); status != ISAM_OK)
      return Fehler(Schritt::Einfuegen, status, forderung.Table());
    // The number the receivables gave it on its way back is its identity.
    if (t.zurueckNummern) t.zurueckNummern->push_back(SatzKennzahl(forderung, mahn::kNummer));
    // Deleted after the insert succeeded, so a failed insert keeps the receivable where it was set
    // aside.
    if (int status = beiseite.Delete(); status != ISAM_OK)
      return Fehler(Schritt::Loeschen, status, beiseite.Table());
    zurueck = true;
    return Ausgang{};
  });
}

Ausgang ReisekostenFreigeben(Record& link, Record& reise, Record& neu, std::string_view nummer,
                             std::string_view nachfolger, bool jederVerweis) {
  const std::string rechnung = RechnungsNummerFeld(nummer);
  // An empty weiter stands for release throughout the callback: it blanks the travel cost's number
  // and suppresses the new link.
  const std::string weiter = nachfolger.empty() ? "" : RechnungsNummerFeld(nachfolger);
  return RechnungsSaetze(link, rechrk::kRechnung, rechnung, [&](Record& zeile) {
    NummerSchluessel(reise, SatzKennzahl(zeile, rechrk::kReise), ' ');
    if (int status = reise.Read(ISAM_GET_EQUAL); status != ISAM_OK)
      return Fehler(Schritt::Lesen, status, reise.Table());
    // The travel cost's own number decides, not the link's: a link can point to a cost that
    // another invoice has billed.
    if (reise.Bytes(reiseko::kRechnung, kRechnungsNummerLaenge) != rechnung) {
      if (!jederVerweis) return Ausgang{};
      if (int status = zeile.Delete(); status != ISAM_OK)
        return Fehler(Schritt::Loeschen, status, zeile.Table());
      return Ausgang{};
    }

    reise.SetText(reiseko::kRechnung, kRechnungsNummerLaenge, weiter);
    if (int status = reise.Update(); status != ISAM_OK)
      return Fehler(Schritt::Aendern, status, reise.Table());
    // The new link is copied from the old one before that is deleted, then gets number 0 and the
    // successor's invoice number. Without a successor the copy is prepared but not inserted.
    neu.SetBytes(0, zeile.Bytes(0, zeile.Length()));
    neu.SetLong(rechrk::kNummer, 0);
    neu.SetText(rechrk::kRechnung, kRechnungsNummerLaenge, weiter);
    if (int status = zeile.Delete(); status != ISAM_OK)
      return Fehler(Schritt::Loeschen, status, zeile.Table());
    if (!weiter.empty())
      if (int status = neu.Insert(); status != ISAM_OK)
        return Fehler(Schritt::Einfuegen, status, neu.Table());
    return Ausgang{};
  });
}

}  // namespace kvi::buchhaltung
