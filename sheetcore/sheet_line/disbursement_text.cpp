/*
 * Turns the user's templates into the text rows of a disbursement. VorlagenZeilenSchreiben reads
 * all templates first, replaces the placeholders of each, and lets ZeileAbnehmen cut one row off
 * the text carried so far; what is left moves into the next row. The small formatters supply texts
 * for the placeholders.
 */
#include "sheetcore/sheet_line/disbursement_text.h"

#include <algorithm>

namespace kvi {

std::string ZeileAbnehmen(std::string& text, std::size_t breite) {
  std::string zeile;
  if (text.size() <= breite) {
    zeile.swap(text);
    return zeile;
  }
  // Break behind the last blank that still fits; a word longer than a row is broken at the
  // row's end. A blank in the place behind the row only ends the row.
  const std::size_t blank = text.rfind(' ', breite);
  // With a width of 50, a blank at index 50 gives 51: the row takes 50 characters and the blank is
  // dropped.
  const std::size_t teil = blank == std::string::npos ? breite : blank + 1;
  zeile = text.substr(0, std::min(teil, breite));
  // The added blank keeps the rest apart from the next template's text.
  text = text.substr(teil) + " ";
  return zeile;
}

std::string PlatzhalterEinsetzen(const std::string& vorlage, const PlatzhalterTexte& texte) {
  std::string zeile;
  for (std::size_t i = 0; i < vorlage.size(); ++i) {
    // A '#' at the end, or before anything but 1 to 5, is copied as ordinary text.
    const char n = i + 1 < vorlage.size() && vorlage[i] == '#' ? vorlage[i + 1] : '\0';
    if (n < '1' || n > '5') {
      zeile += vorlage[i];
      continue;
    }
    zeile += texte[n - '1'];
    ++i;  // the digit of the placeholder
  }
  return zeile;
}

std::string KommaBetrag(double betrag) {
  std::string text = FixedText(betrag, 2);
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

std::string Bruch(long zaehler, long nenner) {
  return std::to_string(zaehler) + "/" + std::to_string(nenner);
}

std::string DatumsText(unsigned short tag) {
  // Ten characters and a terminator.
  char text[11] = {};
  JulianDateToString(text, 10, tag);
  return text;
}

void AuslagenZeileSchreiben(CKVI_Window* mask, const Args& args, int item,
                            const std::string& zeile) {
  WriteText(mask, 0, args.Field(item), zeile.substr(0, kAuslagenZeile));
}

void AuslagenZeilenLeeren(CKVI_Window* mask, const Args& args, int ersteAusgabe) {
  for (int i = 0; i < kAuslagenVorlagen; ++i)
    AuslagenZeileSchreiben(mask, args, ersteAusgabe + i, "");
}

bool VorlagenZeilenSchreiben(CKVI_Window* mask, const Args& args, int ersteVorlage,
                             const PlatzhalterTexte& texte) {
  std::string vorlagen[kAuslagenVorlagen];
  for (int i = 0; i < kAuslagenVorlagen; ++i)
    vorlagen[i] = ReadText(mask, 0, args.Field(ersteVorlage + i), kAuslagenZeile + 1);
  if (vorlagen[0].empty()) return false;
  const int ersteAusgabe = ersteVorlage + kAuslagenVorlagen;
  std::string rest;
  for (int i = 0; i < kAuslagenVorlagen; ++i) {
    if (vorlagen[i].empty()) {
      // This rest is not broken again: beyond 50 characters it is cut. Templates behind the empty
      // one are ignored.
      if (!rest.empty()) AuslagenZeileSchreiben(mask, args, ersteAusgabe + i, rest);
      break;
    }
    rest += PlatzhalterEinsetzen(vorlagen[i], texte);
    AuslagenZeileSchreiben(mask, args, ersteAusgabe + i, ZeileAbnehmen(rest, kAuslagenZeile));
  }
  return true;
}

}  // namespace kvi
