// The sales statistics of time billing: movements of a time-sheet entry's amounts between the
// stages of a user's monthly and yearly records.
#include "feecalc32/time_billing/sales_statistics.h"

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "common/gate.h"
#include "common/record_access.h"
#include "feecalc32/exports.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/time_billing/time_sheet_line.h"

namespace kvi {
namespace {

// A stage of the statistics. A valued stage keeps the recorded (ORG) and the adjusted (BEW)
// amounts and units and, in the amount groups, the adjusted in per cent of the recorded (PRO);
// a plain stage keeps one amount and one number of units.
struct Stufe {
  const char* name;  // "VOR" (D_TBSS_VORORG_UOWN, ...) or "TIMESH" (D_TBSS_TIMESH_UOWN)
  bool bewertet;
};

struct Bewegung {
  Stufe quelle;
  Stufe ziel;
  // Units of a plain stage: the adjusted ones (D) or the recorded ones (C).
  bool abEinheitenInSchlichterStufe;
  // Whether a reversal may create a record that is missing.
  bool stornoLegtAn;
};

Bewegung BewegungVon(StatistikStufen stufen) {
  switch (stufen) {
    case StatistikStufen::Honorar:
      return {{"VOR", true}, {"HON", true}, false, false};
    case StatistikStufen::Zeit:
      return {{"TIMESH", false}, {"TIMESHM", false}, true, true};
    case StatistikStufen::Abrechnung:
      break;
  }
  return {{"TIMESH", false}, {"BRA", true}, false, false};
}

// The amount fields of a statistics record by measure and group ("GESUMS", "UOWN" is
// D_TBSS_GESUMS_UOWN). A field the layout lacks is left alone and reads 0. A stored sum that is
// no amount refuses the movement (Verweigert) before the record is written; `welcher` names the
// record in the refusal.
class StatistikSatz {
 public:
  StatistikSatz(Record& satz, std::string welcher) : satz_(satz), welcher_(std::move(welcher)) {}

  void Aendern(std::string_view mass, const char* gruppe, double betrag) {
    TRECORDFIELD f;
    if (Feld(mass, gruppe, f)) satz_.SetDouble(f.offset, Gespeichert(f, mass, gruppe) + betrag);
  }
  double Wert(std::string_view mass, const char* gruppe) const {
    TRECORDFIELD f;
    return Feld(mass, gruppe, f) ? Gespeichert(f, mass, gruppe) : 0.0;
  }
  void Setzen(std::string_view mass, const char* gruppe, double wert) {
    TRECORDFIELD f;
    if (Feld(mass, gruppe, f)) satz_.SetDouble(f.offset, wert);
  }

 private:
  bool Feld(std::string_view mass, const char* gruppe, TRECORDFIELD& f) const {
    std::string name = "D_TBSS_" + std::string(mass) + "_" + gruppe;
    return satz_.FieldByName(name, f) && f.length == 8;
  }
  double Gespeichert(const TRECORDFIELD& f, std::string_view mass, const char* gruppe) const {
    const std::string was = "Die Summe " + std::string(mass) + "_" + gruppe;
    return SatzZahl(satz_, f.offset, was, kJederBetrag, welcher_).Wert();
  }
  Record& satz_;
  std::string welcher_;
};

// One side of a movement on one pair of groups (UOWN and SOWN, or UKUM and SKUM), each measure
// changed by `faktor` times its amount. The total counts every stage.
void SeiteBewegen(StatistikSatz& st, const Stufe& stufe, bool abEinheitenSchlicht, double faktor,
                  const StatistikBetraege& b, const char* u, const char* s) {
  const std::string name = stufe.name;
  st.Aendern("GESUMS", u, faktor * b.betrag);
  if (!stufe.bewertet) {
    const double einheiten = abEinheitenSchlicht ? b.abEinheiten : b.einheiten;
    st.Aendern(name, u, faktor * b.betrag);
    st.Aendern("GESUMS", s, faktor * einheiten);
    st.Aendern(name, s, faktor * einheiten);
    return;
  }
  const std::string org = name + "ORG", bew = name + "BEW";
  // The recorded and the adjusted amounts are brought to cents at each change, so that a
  // movement and its exact reverse leave 0,00 (never "-0,00" or a rest of the binary sum).
  auto zuCent = [&](const std::string& mass, const char* gruppe) {
    const double wert = Runden(st.Wert(mass, gruppe));
    st.Setzen(mass, gruppe, wert == 0.0 ? 0.0 : wert);
  };
  st.Aendern(org, u, faktor * b.betrag);
  zuCent(org, u);
  st.Aendern(bew, u, faktor * b.abBetrag);
  zuCent(bew, u);
  const double o = st.Wert(org, u), w = st.Wert(bew, u);
  st.Setzen(name + "PRO", u, o != 0.0 && w != 0.0 ? Runden(w / o * 100.0) : 0.0);
  st.Aendern("GESUMS", s, faktor * b.einheiten);
  st.Aendern(org, s, faktor * b.einheiten);
  st.Aendern(bew, s, faktor * b.abEinheiten);
  zuCent(bew, s);
}

// Applies one call to the record, in this order and each only when its sign holds: the source
// side of the own groups ("-"), of the credited groups ("-" with `same`, or "-KUM"), the target
// side of the own groups ("+"), of the credited groups ("+" with `same`, or "+KUM"). Any other
// sign text changes nothing.
void Anwenden(Record& satz, std::string welcher, const Bewegung& bewegung, std::string_view sign,
              int kind, bool same, const StatistikBetraege& b) {
  StatistikSatz st(satz, std::move(welcher));
  const double storno = kind == kStatistikStornieren ? -1.0 : 1.0;
  auto seite = [&](const Stufe& stufe, double faktor, const char* u, const char* s) {
    SeiteBewegen(st, stufe, bewegung.abEinheitenInSchlichterStufe, faktor * storno, b, u, s);
  };
  if (sign == "-") seite(bewegung.quelle, -1.0, "UOWN", "SOWN");
  if ((same && sign == "-") || sign == "-KUM") seite(bewegung.quelle, -1.0, "UKUM", "SKUM");
  if (sign == "+") seite(bewegung.ziel, 1.0, "UOWN", "SOWN");
  if ((same && sign == "+") || sign == "+KUM") seite(bewegung.ziel, 1.0, "UKUM", "SKUM");
}

// The fixed bytes of a statistics record: its number, month, year, user and the mark of the
// movement that created it; the key is year, month, user.
constexpr int kMonatAn = 4;
constexpr int kJahrAn = 6;
constexpr int kBenutzerAn = 10;
constexpr int kKennungAn = 14;
constexpr int kMonatLaenge = 2;
constexpr int kJahrLaenge = 4;

// A key part of `length` characters: the text, cut or blank-filled.
std::string Teil(const char* text, int length) {
  const auto n = static_cast<std::size_t>(length);
  std::string teil = text ? std::string(text, strnlen(text, n)) : std::string();
  teil.resize(n, ' ');
  return teil;
}

}  // namespace

StatistikErgebnis StatistikBuchen(CKVI_Window* mask, StatistikStufen stufen, const char* table,
                                  const char* recordDefinition, int keyNumber, const char* month,
                                  const char* year, int32_t user, const StatistikBetraege& b,
                                  int kind, const char* sign, bool same) {
  const Bewegung bewegung = BewegungVon(stufen);
  const std::string_view vorzeichen = sign ? sign : "";
  const std::string monat = Teil(month, kMonatLaenge), jahr = Teil(year, kJahrLaenge);
  Record satz(mask, table ? table : "", recordDefinition ? recordDefinition : "", keyNumber);
  satz.FillKey('\0');
  satz.SetKey(0, jahr);
  satz.SetKey(kJahrLaenge, monat);
  satz.SetKey(kJahrLaenge + kMonatLaenge,
              std::string_view(reinterpret_cast<const char*>(&user), sizeof user));

  const std::string welcher = "Monat " + monat + "/" + jahr + ", Benutzer " + std::to_string(user);
  if (satz.Read(ISAM_GET_EQUAL) == ISAM_OK) {
    Anwenden(satz, welcher, bewegung, vorzeichen, kind, same, b);
    if (satz.Update() != ISAM_OK) {
      Report(mask, kMsgNotInserted, satz.Table().c_str());
      return StatistikErgebnis::NichtGeschrieben;
    }
    return StatistikErgebnis::Gebucht;
  }
  // Taking out of a record that is not there, or reversing into one, would invent sums.
  const bool abgang = !vorzeichen.empty() && vorzeichen.front() == '-';
  if ((abgang && kind == kStatistikBuchen) ||
      (kind == kStatistikStornieren && !bewegung.stornoLegtAn)) {
    Report(mask, kMsgNotFound, satz.Table().c_str());
    return StatistikErgebnis::Abgelehnt;
  }
  // A new record starts empty; the call then applies to it as to a stored one, so that only
  // the groups and the side the sign names receive the amounts.
  satz.Fill('\0');
  satz.SetBytes(kMonatAn, monat);
  satz.SetBytes(kJahrAn, jahr);
  satz.SetLong(kBenutzerAn, user);
  satz.SetBytes(kKennungAn, same ? "U" : "Z");
  Anwenden(satz, welcher, bewegung, vorzeichen, kind, same, b);
  if (satz.Insert() != ISAM_OK) {
    Report(mask, kMsgNotInserted, satz.Table().c_str());
    return StatistikErgebnis::NichtGeschrieben;
  }
  return StatistikErgebnis::Gebucht;
}

int HonorarStatistikBuchen(CKVI_Window* mask, const char* table, const char* recordDefinition,
                           short keyNumber, const char* month, const char* year, int32_t user,
                           double a, double b, double c, double d, int kind, const char* sign,
                           unsigned char same) {
  // A refused movement and a failed write are reported; the caller goes on with its next call.
  return GuardedInside(mask, kFailed, [&] {
    StatistikBuchen(mask, StatistikStufen::Honorar, table, recordDefinition, keyNumber, month, year,
                    user, {a, b, c, d}, kind, sign, same != 0);
    return kDone;
  });
}

int ZeitStatistikBuchen(CKVI_Window* mask, const char* month, const char* year, int32_t user,
                        double a, double d, int kind, const char* sign, unsigned char same) {
  return GuardedInside(mask, kFailed, [&] {
    StatistikBuchen(mask, StatistikStufen::Zeit, kStatistikTabelle, kStatistikSatzart,
                    kStatistikSchluessel, month, year, user, {.betrag = a, .abEinheiten = d}, kind,
                    sign, same != 0);
    return kDone;
  });
}

std::string StatistikDatum(unsigned short day) {
  char text[16] = {};
  JulianDateToString(text, 10, day);
  return text;
}

std::string AbrechnungsDatum(unsigned short day) {
  return StatistikDatum(day == KVI_NO_DATE ? KVI_Datum().KVI_GetCurrentDateAsJulian() : day);
}

StatistikTabelle BueroStatistik(CKVI_Window* mask) {
  return {kStatistikTabelle, kStatistikSatzart, IndexSchluessel(mask, "I_TBSS_STATISTIK")};
}

StatistikEintrag ZeilenStatistikEintrag(std::string_view zeile, const std::string& bis) {
  StatistikEintrag e;
  // A value of the line that the gate refuses refuses the step that books it.
  const auto nummer = [&](Spalte spalte, const char* was) {
    return static_cast<int32_t>(ZeilenAnzahl(zeile, spalte, was, kJedeNummer).Wert());
  };
  const auto zahl = [&](Spalte spalte, const char* was) {
    return ZeilenZahl(zeile, spalte, was).Wert();
  };
  e.eigner = nummer(zeiteintrag::kEigner, "Der Eigner des Zeiteintrags");
  e.umsatzBenutzer = nummer(zeiteintrag::kUmsatzBenutzer, "Der Benutzer des Umsatzes");
  e.vonDatum = LineFieldPadded(zeile, zeiteintrag::kDatum);
  e.bisDatum = bis;
  e.betraege = {zahl(zeiteintrag::kBetrag, "Der Betrag des Zeiteintrags"),
                zahl(zeiteintrag::kAbBetrag, "Der abgerechnete Betrag des Zeiteintrags"),
                zahl(zeiteintrag::kEinheiten, "Die Einheiten des Zeiteintrags"),
                zahl(zeiteintrag::kAbEinheiten, "Die abgerechneten Einheiten des Zeiteintrags")};
  return e;
}

int EintragStatistikBuchen(CKVI_Window* mask, StatistikStufen stufen,
                           const StatistikTabelle& tabelle, const StatistikEintrag& eintrag,
                           int kind, StatistikSeiten seiten) {
  const bool same = eintrag.eigner == eintrag.umsatzBenutzer;
  const StatistikBetraege& b = eintrag.betraege;
  auto buchen = [&](const std::string& monat, const std::string& jahr, int32_t user,
                    const char* sign) {
    switch (stufen) {
      // The stage of the fee invoice is moved here directly, so that a refused or failed movement
      // (reported there) tells the caller to stop; its export goes on regardless, as its own
      // callers expect.
      case StatistikStufen::Honorar:
        return StatistikBuchen(mask, stufen, tabelle.tabelle.c_str(), tabelle.satzart.c_str(),
                               tabelle.schluessel, monat.c_str(), jahr.c_str(), user, b, kind, sign,
                               same) == StatistikErgebnis::Gebucht
                   ? kDone
                   : kFailed;
      case StatistikStufen::Zeit:
        return ZeitStatistikBuchen(mask, monat.c_str(), jahr.c_str(), user, b.betrag, b.abEinheiten,
                                   kind, sign, same ? 1 : 0);
      case StatistikStufen::Abrechnung:
        break;
    }
    return UpdateStatisticsBRAGO(mask, tabelle.tabelle.c_str(), tabelle.satzart.c_str(),
                                 tabelle.schluessel, monat.c_str(), jahr.c_str(), user, b.betrag,
                                 b.abBetrag, b.einheiten, b.abEinheiten, kind, sign, same ? 1 : 0);
  };
  // Month: characters 4-5 of the date text; year: characters 7-10.
  auto teil = [](const std::string& datum, std::size_t von, int laenge) {
    return Teil(datum.size() > von ? datum.substr(von, laenge).c_str() : "", laenge);
  };
  const std::string vonJahr = teil(eintrag.vonDatum, 6, kJahrLaenge);
  const std::string bisJahr = teil(eintrag.bisDatum, 6, kJahrLaenge);
  for (bool jahresSatz : {false, true}) {
    const std::string vonMonat = jahresSatz ? "00" : teil(eintrag.vonDatum, 3, kMonatLaenge);
    const std::string bisMonat = jahresSatz ? "00" : teil(eintrag.bisDatum, 3, kMonatLaenge);
    if (seiten == StatistikSeiten::Beide) {
      if (int r = buchen(vonMonat, vonJahr, eintrag.eigner, "-"); r != kDone) return r;
      if (!same)
        if (int r = buchen(vonMonat, vonJahr, eintrag.umsatzBenutzer, "-KUM"); r != kDone) return r;
    }
    if (int r = buchen(bisMonat, bisJahr, eintrag.eigner, "+"); r != kDone) return r;
    if (!same)
      if (int r = buchen(bisMonat, bisJahr, eintrag.umsatzBenutzer, "+KUM"); r != kDone) return r;
  }
  return kDone;
}

}  // namespace kvi
