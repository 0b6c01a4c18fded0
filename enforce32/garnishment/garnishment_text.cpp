// KaViZvZweiinEin: the description of the claim to be garnished.
// Items (of every mode): 1 to 3 the fields A, B and C; 4 the integer field that carries the list
// of garnishees (modes 3 to 5), or a date (mode 2: 4 and 5) or the count of characters (mode 6:
// 2), as each mode says.
#include <cstring>
#include <string>

#include "common/gate.h"
#include "enforce32/garnishment/garnishment.h"
#include "enforce32/guard.h"
#include "enforce32/taken_once/taken_once.h"
#include "officecore3/dates.h"

namespace kvi::zv::pfaendung {

namespace {

constexpr int kA = 1;
constexpr int kB = 2;
constexpr int kC = 3;
constexpr int kListe = 4;

std::string Lesen(CKVI_Window* mask, const Args& args, int item, int size) {
  return ReadText(mask, 0, args.Field(item), size);
}

// The date of a field as "TT.MM.JJJJ"; "" for none (0 counts as none).
std::string Datum(CKVI_Window* mask, const Args& args, int item) {
  const unsigned short tag = ReadDate(mask, 0, args.Field(item));
  if (tag == 0 || tag == KVI_NO_DATE) return "";
  char text[11] = {};
  JulianDateToString(text, 10, tag);
  return text;
}

}  // namespace

// Mode 1: C becomes "Anspruch aus <A> gemäß <B>", A and B of at most 41 characters each.
int AnspruchAus(CKVI_Window* mask, const Args& args) {
  WriteText(mask, 0, args.Field(kC),
            "Anspruch aus " + Lesen(mask, args, kA, 42) + " gemäß " + Lesen(mask, args, kB, 42));
  return kDone;
}

// Mode 2: the enforcement title appended to A: "<A> <B> vom <date of item 4>, AZ: <C>,
// zugestellt am <date of item 5>", each of the last three only when given.
// A title that A holds already (a repeated call) is not appended a second time, and no title at
// all (B, C and both dates empty) appends nothing: not a lone blank, one more at every call.
int TitelAnhaengen(CKVI_Window* mask, const Args& args) {
  const std::string vorher = Lesen(mask, args, kA, 350);
  std::string titel = Lesen(mask, args, kB, 51);
  const std::string vom = Datum(mask, args, 4);
  if (!vom.empty()) titel += " vom " + vom;
  const std::string aktenzeichen = Lesen(mask, args, kC, 21);
  if (!aktenzeichen.empty()) titel += ", AZ: " + aktenzeichen;
  const std::string zugestellt = Datum(mask, args, 5);
  if (!zugestellt.empty()) titel += ", zugestellt am " + zugestellt;
  if (titel.empty()) return kDone;
  if (vorher.ends_with(" " + titel)) {
    einmal::NichtsNeues(mask, "Der Titel steht bereits im Text.");
    return kDone;
  }
  WriteText(mask, 0, args.Field(kA), vorher + " " + titel);
  return kDone;
}

// Mode 3: a garnishee added: its name A (20 characters, blank-filled), its number the integer
// field B, at the index that the integer field C counts (0: a new list). C then counts one more
// and item 4's integer field carries the list. An eleventh garnishee is refused with a message,
// and one that the list holds already (the same name and number) is not added a second time.
int DrittschuldnerAufnehmen(CKVI_Window* mask, const Args& args) {
  const int32_t anzahl = MaskenKennzahl(mask, 0, args.Field(kC));
  CKVI_ZWEINEIN* liste = FieldObject<CKVI_ZWEINEIN>(mask, 0, args.Field(kListe));
  int32_t handle = MaskenKennzahl(mask, 0, args.Field(kListe));
  int32_t index = anzahl;
  if (anzahl == 0 || !liste) {  // a list that is gone counts as none yet
    handle = Carry(CKVI_ZWEINEIN{});
    liste = CarriedAs<CKVI_ZWEINEIN>(handle);
    index = 0;
  }
  // A garnishee beyond the list's places is not left out without a word.
  if (index < 0 || index >= static_cast<int32_t>(liste->eintraege.size())) {
    Abgelehnt(mask, "Die Liste der Drittschuldner fasst höchstens " +
                        std::to_string(liste->eintraege.size()) +
                        "; der Drittschuldner wird nicht aufgenommen. Es wurde nichts geändert.");
    return kDone;
  }

  char name[21] = {};
  CopyFromMask(mask, 0, args.Field(kA), 0, sizeof name, name);
  for (char& c : name)
    if (c == '\0') c = ' ';
  const int32_t wert = MaskenKennzahl(mask, 0, args.Field(kB));
  for (int32_t i = 0; i < index; ++i) {
    const CKVI_ZWEINEIN::Eintrag& da = liste->eintraege[static_cast<std::size_t>(i)];
    if (da.wert == wert && std::memcmp(da.name.data(), name, da.name.size()) == 0) {
      einmal::NichtsNeues(mask, "Der Drittschuldner steht bereits in der Liste.");
      return kDone;
    }
  }
  CKVI_ZWEINEIN::Eintrag& eintrag = liste->eintraege[static_cast<std::size_t>(index)];
  std::memcpy(eintrag.name.data(), name, eintrag.name.size());
  eintrag.wert = wert;
  WriteLong(mask, 0, args.Field(kC), index + 1);
  ReplaceFieldObject(mask, 0, args.Field(kListe), handle);
  return kDone;
}

// Mode 4: the garnishee at the index that C counts into A and B, and C counts one more. Past the
// last one (or beyond the list) the list is released, A and B are emptied (the garnishee before
// never stands as one more) and C becomes 0.
int DrittschuldnerAusgeben(CKVI_Window* mask, const Args& args) {
  const int32_t index = MaskenKennzahl(mask, 0, args.Field(kC));
  CKVI_ZWEINEIN* liste = FieldObject<CKVI_ZWEINEIN>(mask, 0, args.Field(kListe));
  const bool vorhanden = liste && index >= 0 &&
                         index < static_cast<int32_t>(liste->eintraege.size()) &&
                         liste->eintraege[static_cast<std::size_t>(index)].name[0] != '\0';
  if (!vorhanden) {
    ReplaceFieldObject(mask, 0, args.Field(kListe), 0);
    WriteText(mask, 0, args.Field(kA), "");
    WriteLong(mask, 0, args.Field(kB), 0);
    WriteLong(mask, 0, args.Field(kC), 0);
    return kDone;
  }
  const CKVI_ZWEINEIN::Eintrag& eintrag = liste->eintraege[static_cast<std::size_t>(index)];
  WriteText(mask, 0, args.Field(kA),
            std::string(eintrag.name.data(), strnlen(eintrag.name.data(), eintrag.name.size())));
  WriteLong(mask, 0, args.Field(kB), eintrag.wert);
  WriteLong(mask, 0, args.Field(kC), index + 1);
  return kDone;
}

// Mode 5: the list of item 4 released.
int ListeFreigeben(CKVI_Window* mask, const Args& args) {
  ReplaceFieldObject(mask, 0, args.Field(kListe), 0);
  return kDone;
}

// Mode 6: the text of A appended to C (at most 1300 characters), as many characters of A as
// item 2 gives as a number (at most 360): after " an den Drittschuldner " when that number
// exceeds 21, else after a line break when C holds a text. CR becomes a blank, LF is dropped. A
// text that does not fit whole behind its separator is refused.
// A text that C holds already as a part of its own (a repeated call), or an empty one, is not
// appended.
int DrittschuldnerText(CKVI_Window* mask, const Args& args) {
  constexpr std::size_t kHoechstens = 1300;
  constexpr const char* kAnDen = " an den Drittschuldner ";
  const long anzahl = std::clamp(args.Long(2), 0L, 360L);
  std::string text = Lesen(mask, args, kC, kHoechstens + 1);
  std::string neu;
  for (char c : Lesen(mask, args, kA, static_cast<int>(anzahl) + 1)) {
    if (c == '\n') continue;
    neu += c == '\r' ? ' ' : c;
  }
  // An empty text adds nothing, not even its separator.
  if (neu.find_first_not_of(' ') == std::string::npos) {
    einmal::NichtsNeues(mask, "Der Text des Drittschuldners ist leer; es wird nichts angehängt.");
    return kDone;
  }
  if (einmal::TeilStehtDa(text, neu, {kAnDen, "\r\n"})) {
    einmal::NichtsNeues(mask, "Der Text steht bereits in der Anspruchsbezeichnung.");
    return kDone;
  }
  // The text comes whole behind its separator, or not at all: glued to the claim without one,
  // or cut at C's end, it would name another garnishee.
  const std::string trenner = anzahl > 21 ? kAnDen : text.empty() ? "" : "\r\n";
  if (text.size() + trenner.size() + neu.size() > kHoechstens) {
    Abgelehnt(mask,
              "Der Text des Drittschuldners passt nicht mehr in die Anspruchsbezeichnung "
              "(höchstens " +
                  std::to_string(kHoechstens) + " Zeichen). Es wurde nichts geändert.");
    return kDone;
  }
  WriteText(mask, 0, args.Field(kC), text + trenner + neu);
  return kDone;
}

}  // namespace kvi::zv::pfaendung
