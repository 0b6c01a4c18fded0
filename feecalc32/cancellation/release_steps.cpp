#include "feecalc32/cancellation/release_steps.h"

#include <algorithm>
#include <string>

#include "feecalc32/bookkeeping/receivables.h"

namespace kvi::storno {

using namespace buchhaltung;

namespace {

constexpr char kOffen = '0';

// The receivables' table when the run has not met it (it is named before the assignments).
const Tripel kForderungen{"MAHN", "MAHNSA", 1, 0};
// New receivables and travel-cost links are inserted on key number 1.
constexpr int kEinfuegeSchluessel = 1;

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

// The key of a record with a 32-bit number as its key.
void NummerSchluessel(Record& satz, int32_t nummer, char fuellung) {
  satz.FillKey(fuellung);
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&nummer), 4));
}

}  // namespace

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

bool PostenFelderNachNamen(const Record& satz, const char* abgerechnet, const char* rechnung,
                           const char* datum, PostenFelder& felder) {
  return satz.FieldByName(abgerechnet, felder.abgerechnet) &&
         satz.FieldByName(rechnung, felder.rechnung) && satz.FieldByName(datum, felder.datum);
}

Ausgang AbgerechneteAendern(Record& satz, const PostenFelder& f, std::string_view nummer,
                            const std::function<void()>& aendern) {
  const std::string rechnung = RechnungsNummerFeld(nummer);
  return RechnungsSaetze(satz, f.rechnung.offset, rechnung, [&](bool& geaendert) {
    if (satz.Text(f.abgerechnet).substr(0, 1) != "1") return Ausgang{};
    aendern();
    if (int status = satz.Update(); status != ISAM_OK)
      return Fehler(Schritt::Aendern, status, satz.Table());
    geaendert = true;
    return Ausgang{};
  });
}

Ausgang PostenFreigeben(Record& satz, const PostenFelder& f, std::string_view nummer,
                        std::string_view nachfolger) {
  return AbgerechneteAendern(satz, f, nummer, [&] {
    satz.SetText(f.rechnung.offset, f.rechnung.length, nachfolger);
    if (!nachfolger.empty()) return;
    satz.SetText(f.abgerechnet.offset, f.abgerechnet.length, std::string_view(&kOffen, 1));
    DatumLeeren(satz, f.datum);
  });
}

Ausgang PostenSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r) {
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  const std::string nachfolger = r.Nachfolger() ? r.nachfolger : "";
  PostenFelder f = FestePostenFelder();
  auto fehlt = [&] { return Fehler(Schritt::Lesen, ISAM_UNKNOWN_NAME, t.tabelle); };
  if (t.tabelle == "PKELE" || t.tabelle == "PGEBUE")
    return PostenFreigeben(satz, f, r.nummer, nachfolger);
  if (t.tabelle == "TODOJOUR") {
    if (!PostenFelderNachNamen(satz, "D_JOUR_PSABG", "D_JOUR_PSRECH", "D_JOUR_PSRDAT", f))
      return fehlt();
    return PostenFreigeben(satz, f, r.nummer, nachfolger);
  }
  // STPFL: released whatever the link says.
  return SteuerpflichtigeFreigeben(satz, r.nummer, !a.Modus1());
}

Ausgang SteuerpflichtigeFreigeben(Record& satz, std::string_view nummer, bool resteNeu) {
  PostenFelder f;
  TRECORDFIELD ust;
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
  return AbgerechneteAendern(satz, f, nummer, [&] {
    satz.SetText(f.abgerechnet.offset, f.abgerechnet.length, std::string_view(&kOffen, 1));
    satz.SetText(f.rechnung.offset, f.rechnung.length, "");
    DatumLeeren(satz, f.datum);
    satz.SetDouble(ust.offset, 0.0);
    if (!resteNeu) return;
    for (const Dreier& d : kReste) {
      TRECORDFIELD betrag, bezahlt, rest;
      if (satz.FieldByName(d.betrag, betrag) && satz.FieldByName(d.bezahlt, bezahlt) &&
          satz.FieldByName(d.rest, rest))
        satz.SetDouble(rest.offset, satz.Double(betrag.offset) - satz.Double(bezahlt.offset));
    }
  });
}

Ausgang ZuordnungenAufheben(const ZuordnungsTabellen& t, std::string_view nummer, bool& zurueck) {
  Record& zuordnung = t.zuordnung;
  Record& buchung = t.buchung;
  TRECORDFIELD malfd;
  const bool mitForderung =
      t.beiseite && t.forderung && zuordnung.FieldByName("D_RZ_MALFD", malfd) && malfd.length == 4;
  zurueck = false;
  const std::string rechnung = RechnungsNummerFeld(nummer);
  return RechnungsSaetze(zuordnung, rechzur::kRechnung, rechnung, [&](bool& geaendert) {
    // A receivable set aside: neither 0 nor four blanks.
    const bool beiseiteGelegt =
        mitForderung && zuordnung.Long(malfd.offset) != 0 && zuordnung.Text(malfd) != "    ";
    BuchungsSchluessel(buchung, zuordnung.Long(rechzur::kKonto), zuordnung.Word(rechzur::kTag),
                       zuordnung.Word(rechzur::kZaehler));
    if (int status = buchung.Read(ISAM_GET_EQUAL); status != ISAM_OK)
      return t.ohneBuchungBleibt ? Ausgang{} : Fehler(Schritt::Lesen, status, buchung.Table());
    if (buchung.Word(mand3::kZuordnung) != 1) return Ausgang{};

    buchung.SetWord(mand3::kZuordnung, 0);
    if (int status = buchung.Update(); status != ISAM_OK)
      return Fehler(Schritt::Aendern, status, buchung.Table());
    if (int status = zuordnung.Delete(); status != ISAM_OK)
      return Fehler(Schritt::Loeschen, status, zuordnung.Table());
    geaendert = true;
    if (!beiseiteGelegt) return Ausgang{};

    Record& beiseite = *t.beiseite;
    Record& forderung = *t.forderung;
    NummerSchluessel(beiseite, zuordnung.Long(malfd.offset), '\0');
    if (int status = beiseite.Read(ISAM_GET_EQUAL); status != ISAM_OK)
      return Fehler(Schritt::Lesen, status, beiseite.Table());
    forderung.Fill(' ');
    forderung.SetBytes(0, beiseite.Bytes(0, std::min(beiseite.Length(), forderung.Length())));
    forderung.SetLong(mahn::kNummer, 0);
    if (int status = forderung.Insert(); status != ISAM_OK)
      return Fehler(Schritt::Einfuegen, status, forderung.Table());
    if (int status = beiseite.Delete(); status != ISAM_OK)
      return Fehler(Schritt::Loeschen, status, beiseite.Table());
    zurueck = true;
    return Ausgang{};
  });
}

Ausgang ZuordnungsSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r, const Lauf& lauf) {
  const Tripel buchungen = TripelAb(a.args, 3);
  const Tripel begleiter = TripelAb(a.args, t.item + 3);
  const Tripel& mahn = lauf.mahn ? *lauf.mahn : kForderungen;
  Record zuordnung(a.mask, t.tabelle, t.satzart, t.schluessel);
  Record buchung(a.mask, buchungen.tabelle, buchungen.satzart, buchungen.schluessel);
  Record beiseite(a.mask, begleiter.tabelle, begleiter.satzart, begleiter.schluessel);
  Record forderung(a.mask, mahn.tabelle, mahn.satzart, kEinfuegeSchluessel);

  bool zurueck = false;
  const Ausgang e =
      ZuordnungenAufheben({zuordnung, buchung, &beiseite, &forderung}, r.nummer, zurueck);
  if (!e.Gut() || !zurueck) return e;

  // The invoice's own receivable of the debtor goes.
  Record offen(a.mask, mahn.tabelle, mahn.satzart, mahn.schluessel);
  Ausgang geloescht;
  ForderungenDurchgehen(offen, r.schluessel, [&] {
    if (offen.Long(mahn::kBeteiligter) != r.beteiligter) return false;
    if (int status = offen.Delete(); status != ISAM_OK)
      geloescht = Fehler(Schritt::Loeschen, status, offen.Table());
    return true;
  });
  return geloescht;
}

Ausgang ReisekostenFreigeben(Record& link, Record& reise, Record& neu, std::string_view nummer,
                             std::string_view nachfolger) {
  const std::string rechnung = RechnungsNummerFeld(nummer);
  const std::string weiter = nachfolger.empty() ? "" : RechnungsNummerFeld(nachfolger);
  return RechnungsSaetze(link, rechrk::kRechnung, rechnung, [&](bool& geaendert) {
    NummerSchluessel(reise, link.Long(rechrk::kReise), ' ');
    if (int status = reise.Read(ISAM_GET_EQUAL); status != ISAM_OK)
      return Fehler(Schritt::Lesen, status, reise.Table());
    if (reise.Bytes(reiseko::kRechnung, kRechnungsNummerLaenge) != rechnung) return Ausgang{};

    reise.SetText(reiseko::kRechnung, kRechnungsNummerLaenge, weiter);
    if (int status = reise.Update(); status != ISAM_OK)
      return Fehler(Schritt::Aendern, status, reise.Table());
    neu.SetBytes(0, link.Bytes(0, link.Length()));
    neu.SetLong(rechrk::kNummer, 0);
    neu.SetText(rechrk::kRechnung, kRechnungsNummerLaenge, weiter);
    if (int status = link.Delete(); status != ISAM_OK)
      return Fehler(Schritt::Loeschen, status, link.Table());
    geaendert = true;
    if (!weiter.empty())
      if (int status = neu.Insert(); status != ISAM_OK)
        return Fehler(Schritt::Einfuegen, status, neu.Table());
    return Ausgang{};
  });
}

Ausgang ReisekostenSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r) {
  const Tripel begleiter = TripelAb(a.args, t.item + 3);
  Record link(a.mask, t.tabelle, t.satzart, t.schluessel);
  Record reise(a.mask, begleiter.tabelle, begleiter.satzart, begleiter.schluessel);
  Record neu(a.mask, t.tabelle, t.satzart, kEinfuegeSchluessel);
  return ReisekostenFreigeben(link, reise, neu, r.nummer, r.Nachfolger() ? r.nachfolger : "");
}

}  // namespace kvi::storno
