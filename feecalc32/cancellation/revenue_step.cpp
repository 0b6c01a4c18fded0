#include "feecalc32/cancellation/revenue_step.h"

#include <algorithm>

#include "common/record_access.h"
#include "feecalc32/bookkeeping/revenue_entries.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/records/record_lookups.h"

namespace kvi::storno {

using namespace buchhaltung;

namespace {

constexpr const char* kErloese = "HONO";
constexpr const char* kErloesSatz = "HONO_E";
constexpr const char* kLinks = "RNRLINK";
constexpr const char* kLinkSatz = "RNRLINKSA";

// D_ESTO of the entries: the invoice's own, a cancellation, a credit note.
constexpr int32_t kEigener = 0;
constexpr int32_t kStorniert = 1;
constexpr int32_t kGutgeschrieben = 2;

// What the reversing entry takes over from the entries read.
struct Herkunft {
  int32_t konto = 0;    // D_ESTNR
  std::string anwalt;   // D_EANWA
  std::string referat;  // D_EREF

  void Uebernehmen(const Record& satz) {
    konto = satz.Long(hono::kKonto);
    anwalt = satz.Bytes(hono::kAnwalt, grundb::kKuerzelLaenge);
    referat = satz.Bytes(hono::kReferat, grundb::kReferatLaenge);
  }
};

// The entries of a link with D_ESTO `storno` (index I_RNRL: link, D_ESTO), in key order, until
// `besuchen()` returns true. The status of the last read.
template <class Besuchen>
int LinkErloese(CKVI_Window* mask, int32_t link, int32_t storno, Besuchen besuchen) {
  Record satz(mask, kErloese, kErloesSatz, IndexSchluessel(mask, "I_RNRL"));
  satz.FillKey('\0');
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&link), 4));
  satz.SetKey(4, std::string_view(reinterpret_cast<const char*>(&storno), 4));
  int status = satz.Read(ISAM_GET_EQUAL);
  for (; status == ISAM_OK && Verknuepfung(satz) == link && satz.Long(hono::kStorno) == storno;
       status = satz.Read(ISAM_GET_NEXT))
    if (besuchen(std::string(satz.Bytes(hono::kRechnung, kRechnungsNummerLaenge)))) break;
  return status;
}

// Inserts the entry that reverses the invoice's revenue of kind `art`.
Ausgang GegenEintragEinfuegen(const Auftrag& a, const Tripel& t, const Rechnung& r, char art,
                              double betrag, const Herkunft& herkunft, int32_t link) {
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  satz.Clear();
  const std::string nummer = a.gutschrift ? a.gutschriftNummer : r.nummer;
  satz.SetText(hono::kArt, 1, std::string_view(&art, 1));
  satz.SetText(hono::kRechnung, kRechnungsNummerLaenge, nummer);
  satz.SetLong(hono::kStorno, a.gutschrift ? kGutgeschrieben : kStorniert);
  satz.SetLong(hono::kBeteiligter, r.beteiligter);
  satz.SetLong(hono::kKonto, herkunft.konto);
  satz.SetDouble(hono::kBrutto, betrag);
  satz.SetWord(hono::kDatum, a.stornoTag);
  satz.SetText(hono::kAnwalt, grundb::kKuerzelLaenge, herkunft.anwalt);
  satz.SetText(hono::kReferat, grundb::kReferatLaenge, herkunft.referat);
  // The kind and the number with its century: "E0001234/2009".
  std::string kurz = nummer;
  kurz.resize(kRechnungsNummerLaenge, ' ');
  char lang[kRechnungsNummer2000Laenge + 1] = {};
  RechNr2000Bilden(kurz.c_str(), lang, a.mask->KVI_ReturnDatabasePointer());
  satz.SetText(hono::kNummer2000, hono::kNummer2000Laenge,
               std::string(1, art) + std::string(lang, kRechnungsNummer2000Laenge));
  if (a.gutschrift)
    satz.SetText(hono::kGutschriftZu, kRechnungsNummerLaenge, r.nummer);
  else
    satz.SetText(hono::kAdresse, hono::kAdressLaenge, a.adresse);
  satz.SetLong(hono::kVerknuepfung, link);
  if (int status = satz.Insert(); status != ISAM_OK)
    return Fehler(Schritt::Einfuegen, status, t.tabelle);
  return {};
}

// The reversal of an "RMZ" posting on the special counter-account: the own 'E' entry of the
// invoice amount.
Ausgang RmzErloesStornieren(const Auftrag& a, const Tripel& t, Rechnung& r) {
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  if (!ErloesLesen(satz, 'E', r.nummer, r.beteiligter)) return {};
  const double betrag = DezimalRunden(r.betrag, 2);
  bool gefunden = false;
  double gebucht = 0;
  Herkunft herkunft;
  ErloeseDurchgehen(satz, [&] {
    if (satz.Long(hono::kStorno) != kEigener ||
        DezimalRunden(satz.Double(hono::kBrutto), 2) != betrag)
      return false;
    gefunden = true;
    gebucht = satz.Double(hono::kBrutto);
    herkunft.Uebernehmen(satz);
    return true;
  });
  if (!gefunden) return {};
  r.art = 'E';
  return GegenEintragEinfuegen(a, t, r, 'E', gebucht, herkunft, 0);
}

// The successor of the cancelled invoice under its link; rewrites the link's number.
Ausgang NachfolgerSuchen(const Auftrag& a, Rechnung& r) {
  std::string aktuell;
  int32_t anzahl = 0;
  const int gelesen = RechNrLinkPflegen(a.mask, false, r.verknuepfung, aktuell, anzahl);
  std::vector<std::string> storniert;
  const int n = RechNrSammeln(a.mask, r.verknuepfung, storniert, r.nummer);
  if (gelesen != ISAM_OK || aktuell != r.nummer || n >= anzahl - 1) return {};

  std::string nachfolger;
  if (AndereRechNrSuchen(a.mask, r.verknuepfung, r.nummer, storniert, nachfolger) != ISAM_OK)
    return {};
  if (int status = RechNrLinkPflegen(a.mask, true, r.verknuepfung, nachfolger, anzahl);
      status != ISAM_OK)
    return Fehler(Schritt::Aendern, status, kLinks);
  r.nachfolger = nachfolger;
  return {};
}

}  // namespace

Ausgang ErloesSchritt(const Auftrag& a, const Tripel& t, Rechnung& r) {
  if (a.AufSonderkonto(r.gegenkonto))
    return r.symbol == "RMZ" ? RmzErloesStornieren(a, t, r) : Ausgang{};

  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  const char art = ErloesSuchen(satz, r.nummer, r.beteiligter);
  if (!art) return {};
  r.art = art;
  r.verknuepfung = Verknuepfung(satz);
  if (satz.Long(hono::kStorno) == kEigener) r.ohneUst = satz.Double(hono::kOhneUst);

  double frueher = 0;
  bool fruehere = false;
  Herkunft herkunft;
  ErloeseDurchgehen(satz, [&] {
    const int32_t storno = satz.Long(hono::kStorno);
    if (storno == kStorniert || storno == kGutgeschrieben) {
      frueher += satz.Double(hono::kBrutto);
      fruehere = true;
    } else if (storno == kEigener) {
      r.brutto = satz.Double(hono::kBrutto);
      r.netto = satz.Double(hono::kNetto);
    }
    herkunft.Uebernehmen(satz);
    return false;
  });

  const double betrag = fruehere ? r.brutto - frueher : r.brutto;
  if (Ausgang e = GegenEintragEinfuegen(a, t, r, art, betrag, herkunft, r.verknuepfung); !e.Gut())
    return e;
  return r.verknuepfung > 0 ? NachfolgerSuchen(a, r) : Ausgang{};
}

int RechNrLinkPflegen(CKVI_Window* mask, bool schreiben, int32_t link, std::string& nummer,
                      int32_t& anzahl) {
  Record satz(mask, kLinks, kLinkSatz, IndexSchluessel(mask, "I_RNRL_AUTO"));
  TRECORDFIELD nummerFeld, anzahlFeld;
  if (!satz.FieldByName("D_RNRL_RECHNR", nummerFeld) || !satz.FieldByName("D_RNRL_ANZ", anzahlFeld))
    return ISAM_OK;  // nothing read, as for a record object that could not be made
  satz.FillKey('\0');
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&link), 4));
  if (int status = satz.Read(ISAM_GET_EQUAL); status != ISAM_OK) return status;
  if (!schreiben) {
    nummer = satz.Text(nummerFeld);
    anzahl = static_cast<int32_t>(ZahlImFeld(satz, anzahlFeld));
    return ISAM_OK;
  }
  satz.SetText(nummerFeld.offset, nummerFeld.length, nummer);
  return satz.Update();
}

int AndereRechNrSuchen(CKVI_Window* mask, int32_t link, std::string_view nummer,
                       const std::vector<std::string>& ausgenommen, std::string& ergebnis) {
  bool gefunden = false;
  const int status = LinkErloese(mask, link, kEigener, [&](const std::string& andere) {
    gefunden = andere != nummer && !KuerzelInListe(andere, ausgenommen);
    if (gefunden) ergebnis = andere;
    return gefunden;
  });
  return gefunden ? ISAM_OK : (status == ISAM_OK ? ISAM_KEY_NOT_FOUND : status);
}

int RechNrSammeln(CKVI_Window* mask, int32_t link, std::vector<std::string>& liste,
                  std::string_view nummer) {
  int anzahl = 0;
  LinkErloese(mask, link, kStorniert, [&](const std::string& storniert) {
    if (storniert != nummer) {
      liste.push_back(storniert);
      ++anzahl;
    }
    return false;
  });
  return anzahl;
}

bool KuerzelInListe(std::string_view code, const std::vector<std::string>& liste) {
  return std::find(liste.begin(), liste.end(), code) != liste.end();
}

}  // namespace kvi::storno
