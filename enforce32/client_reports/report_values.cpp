/*
 * Turns mask fields into fixed-width record texts and keeps one verdict for the whole call. The
 * constructor resolves items to field numbers, the readers fetch values by item, and the
 * formatters bring them to the width of the record. A value that does not fit clears gut_ but
 * still yields a text of full width, so a caller can build its record to the end and must ask
 * Gut() before it writes.
 */
#include "enforce32/client_reports/report_values.h"

#include <cmath>
#include <cstdio>

#include "common/gate.h"
#include "enforce32/amounts/field_numbers.h"
#include "enforce32/client_reports/state_record.h"
#include "officecore3/officecore3.h"

namespace kvi::zv::meldung {

// The record never changes its length: in one of 10, "ABCD" at column 8 (counted from 0) leaves
// "AB" in the last two places, and a column from 10 on changes nothing.
Satz& Satz::Setzen(std::size_t spalte, std::string_view text) {
  if (spalte < text_.size())
    text_.replace(spalte, std::min(text.size(), text_.size() - spalte),
                  text.substr(0, text_.size() - spalte));
  return *this;
}

namespace {

// A field number of the mask: an unsigned 16-bit number, field 0 none.
constexpr Zaehlbereich kFeldnummer{1, 0xFFFF};

}  // namespace

void ModusPruefen(const Args& args) {
  PostenAnzahl(args, 0, "Der Modus", kJedeNummer, WennLeer::Fehlt).Wert();
}

int FeldDesPostens(const Args& args, int item, Posten posten) {
  if (posten == Posten::Frei && (!args.Has(item) || args.Text(item).empty())) return 0;
  return static_cast<int>(PostenAnzahl(args, item,
                                       "Die Feldnummer des Postens " + std::to_string(item),
                                       kFeldnummer, WennLeer::Fehlt)
                              .Wert());
}

// One entry more than there are items, so that an item's number is its index; entry 0 stays 0,
// which Feld also gives for an item outside the list.
Werte::Werte(CKVI_Window* mask, const Args& args, int posten) : mask_(mask) {
  ModusPruefen(args);
  felder_.assign(static_cast<std::size_t>(posten) + 1, 0);
  for (int item = 1; item <= posten; ++item) felder_[item] = FeldDesPostens(args, item);
}

int Werte::Feld(int item) const {
  return item > 0 && static_cast<std::size_t>(item) < felder_.size() ? felder_[item] : 0;
}

std::string Werte::Name(int item) const {
  return ReadText(mask_, 0, Feld(item), kNamensBreite + 1);
}

std::string Werte::Text(int item, std::size_t breite) const {
  return Gefuellt(ReadText(mask_, 0, Feld(item), static_cast<int>(breite) + 1), breite);
}

std::string Werte::Frei(int item, std::size_t breite) const {
  return Bereinigt(ReadText(mask_, 0, Feld(item), static_cast<int>(breite) + 1), breite, true);
}

unsigned short Werte::Datum(int item) const {
  return ReadDate(mask_, 0, Feld(item));
}

long Werte::Zahl(int item) const {
  return MaskenKennzahl(mask_, 0, Feld(item));
}

// The message must come before gut_ falls; nothing sets gut_ back, so later refusals of the call
// stay silent.
void Werte::Ablehnen(const std::string& text) {
  if (gut_) Verweigern(mask_, text, kFailed, "Fehler");
  gut_ = false;
}

// After a refusal the field is no longer read. A refusal by FeldZahl sets gut_ directly, so no
// second message comes from here.
double Werte::Betrag(int item) {
  if (!gut_) return 0;
  double betrag = 0;
  if (!FeldZahl(mask_, Feld(item), "Der Betrag", kJederBetrag, betrag)) {
    gut_ = false;
    return 0;
  }
  return betrag;
}

namespace {

std::string Zu(std::size_t breite, std::string_view betrag) {
  return "Der Betrag " + std::string(betrag) + " passt nicht in die " + std::to_string(breite) +
         " Stellen der Meldedatei. Es wurde nichts geändert.";
}

}  // namespace

// Nullgefuellt gives nothing both for a negative amount and for one too wide; the sign decides
// which message is shown. In 6 digits 9.999,99 becomes "999999", 10.000,00 is too wide and -5,00
// is refused for its sign, while -0,001 rounds to 0 and passes as "000000".
std::string Werte::Nullen(double betrag, int breite) {
  if (std::optional<std::string> text = Nullgefuellt(betrag, breite)) return *text;
  if (gut_ && betrag < 0)
    Ablehnen("Der Betrag " + DoubleText(betrag, 0, 2) + " ist negativ; die " +
             std::to_string(breite) +
             " Ziffern der Meldedatei haben kein Vorzeichen. Es wurde nichts geändert.");
  if (gut_) Ablehnen(Zu(static_cast<std::size_t>(breite), DoubleText(betrag, 0, 2)));
  return std::string(static_cast<std::size_t>(breite), '0');
}

// A minus is allowed here as long as it fits: -5,00 takes five characters.
std::string Werte::Komma(double betrag, int breite) {
  if (std::optional<std::string> text = MitKomma(betrag, breite)) return *text;
  if (gut_) Ablehnen(Zu(static_cast<std::size_t>(breite), DoubleText(betrag, 0, 2)));
  return std::string(static_cast<std::size_t>(breite), ' ');
}

std::string Werte::Referenz(int item, bool umstellen) const {
  const std::string referenz = Text(item, 8);
  return umstellen ? ReferenzUmgestellt(referenz) : referenz;
}

// Checked before formatting because %08ld sets only a least width: 4711 becomes "00004711", but
// 100000000 would come out with nine digits and shift the rest of the record.
std::string Werte::AchtStellen(long zahl, const char* was) {
  if (zahl < 0 || zahl > kAchtStellen) {
    Ablehnen(std::string(was) + " " + std::to_string(zahl) +
             " passt nicht in die 8 Stellen der Meldedatei. Es wurde nichts geändert.");
    return "00000000";
  }
  char text[16];
  std::snprintf(text, sizeof text, "%08ld", zahl);
  return text;
}

int DateiFehler() {
  return VerweigernAn(nullptr, "Datei konnte nicht creiert werden", kFailed, "* FEHLER *", MB_OK);
}

int Anhaengen(CKVI_Window* mask, const std::string& name, const std::string& block) {
  std::unique_ptr<MeldeDatei> datei = MeldeDatei::Oeffnen(name);
  if (!datei || !datei->Anhaengen(block)) return DateiFehler();
  return kDone;
}

}  // namespace kvi::zv::meldung
