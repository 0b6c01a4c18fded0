#include "sheetcore/bookkeeping/journal.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <utility>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/mask_function.h"

namespace kvi::buchhaltung {
namespace {

namespace chr = std::chrono;

// The months tried for one booking: its own and those it may move on to.
constexpr int kMonateHoechstens = 12;

// A flag of the header ("TRUE", "FALSE") without the blanks or NULs that fill its field.
std::string Marke(const Record& satz, int offset) {
  return std::string(TrimEnd(satz.Bytes(offset, grundb::kMarkeLaenge), kBlanksAndNuls));
}

bool NurBuchstabenUndZiffern(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// The month of a day; none for "no date" (a booking without date belongs to no month: it once
// went into today's month, with lines that carried no date).
std::optional<chr::year_month> MonatDes(unsigned short tag) {
  int d = 0, m = 0, j = 0;
  if (tag == KVI_NO_DATE || !KVI_Datum().KVI_JulianToDate(tag, &d, &m, &j)) return std::nullopt;
  return chr::year{j} / chr::month{static_cast<unsigned>(m)};
}

std::string MonatsText(chr::year_month monat) {
  char text[8];
  std::snprintf(text, sizeof text, "%02u%02d", static_cast<unsigned>(monat.month()),
                static_cast<int>(monat.year()) % 100);
  return text;
}

// The month as a message names it: "03/09".
std::string MonatsAnzeige(chr::year_month monat) {
  const std::string text = MonatsText(monat);
  return text.substr(0, 2) + "/" + text.substr(2);
}

}  // namespace

Grundbuch::Grundbuch(CKVI_Window* mask, std::string table, std::string satzart, int schluessel,
                     std::string buchhaltung, std::string praefix)
    : mask_(mask),
      table_(std::move(table)),
      satzart_(std::move(satzart)),
      schluessel_(schluessel),
      buchhaltung_(std::move(buchhaltung)),
      praefix_(std::move(praefix)) {}

std::string Grundbuch::MonatsPfad(chr::year_month monat) const {
  return buchhaltung_ + praefix_ + MonatsText(monat);
}

bool Grundbuch::PraefixGueltig() const {
  return NurBuchstabenUndZiffern(praefix_);
}

Ausgang Grundbuch::PraefixAbgelehnt() const {
  return Ausgang{Schritt::Ordnername, 0, table_, praefix_};
}

JournalNummern Grundbuch::Vergeben(unsigned short tag, int anzahl, std::string_view rechnung) {
  JournalNummern ergebnis;
  if (!PraefixGueltig()) {
    static_cast<Ausgang&>(ergebnis) = PraefixAbgelehnt();
    return ergebnis;
  }
  const std::optional<chr::year_month> monatDesTages = MonatDes(tag);
  if (!monatDesTages) {
    ergebnis.schritt = Schritt::OhneDatum;
    ergebnis.tabelle = table_;
    ergebnis.rechnung = TrimEnd(rechnung);
    return ergebnis;
  }
  const chr::year_month erster = std::max(*monatDesTages, ab_);
  for (int i = 0; i < kMonateHoechstens; ++i) {
    const chr::year_month monat = erster + chr::months{i};
    ergebnis.pfad = MonatsPfad(monat);
    Record kopf(mask_, table_, satzart_, schluessel_, ergebnis.pfad);
    auto fehler = [&](Schritt schritt, int status) {
      ergebnis.schritt = schritt;
      ergebnis.status = status;
      ergebnis.tabelle = table_;
      return ergebnis;
    };

    kopf.FillKey('\0');
    const int status = kopf.Read(ISAM_GET_EQUAL);
    if (status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE ||
        status == ISAM_FILE_NOT_FOUND) {
      // No header yet: a new one that holds the numbers of this booking; its other numbers are
      // 0 and its dates none.
      kopf.Clear();
      kopf.ZeroIntegerFields();
      kopf.NoDateFields();
      kopf.SetLong(grundb::kSatz, 0);
      kopf.SetLong(grundb::kNummer, anzahl);
      kopf.SetText(grundb::kGebucht, grundb::kMarkeLaenge, "FALSE");
      kopf.SetText(grundb::kAbschluss, grundb::kMarkeLaenge, "FALSE");
      if (int eingefuegt = kopf.Insert(); eingefuegt != ISAM_OK)
        return fehler(Schritt::Einfuegen, eingefuegt);
      ergebnis.erste = 1;
      ab_ = monat;
      return ergebnis;
    }
    if (status != ISAM_OK) return fehler(Schritt::Lesen, status);

    const std::string abschluss = Marke(kopf, grundb::kAbschluss);
    if (abschluss == "TRUE") continue;  // closed: the following month takes the booking
    if (abschluss != "FALSE" && Marke(kopf, grundb::kGebucht) == "TRUE") {
      // Neither open nor closed: the month takes no lines, so the booking may not be made.
      fehler(Schritt::Unentschieden, 0);
      ergebnis.detail = MonatsAnzeige(monat);
      ergebnis.rechnung = TrimEnd(rechnung);
      return ergebnis;
    }
    // The journal's numbers end at the largest: a month that would pass it is refused.
    const int32_t letzte = SatzKennzahl(kopf, grundb::kNummer);
    const auto neue = static_cast<int32_t>(
        AnzahlPruefen(static_cast<double>(letzte) + anzahl, "Die letzte Nummer des Grundbuchs")
            .Wert());
    kopf.SetLong(grundb::kNummer, neue);
    kopf.SetText(grundb::kGebucht, grundb::kMarkeLaenge, "FALSE");
    if (int geaendert = kopf.Update(); geaendert != ISAM_OK)
      return fehler(Schritt::Aendern, geaendert);
    ergebnis.erste = letzte + 1;
    ab_ = monat;
    return ergebnis;
  }
  ergebnis.schritt = Schritt::Abgeschlossen;
  ergebnis.tabelle = table_;
  ergebnis.detail = MonatsAnzeige(erster);
  return ergebnis;
}

}  // namespace kvi::buchhaltung
