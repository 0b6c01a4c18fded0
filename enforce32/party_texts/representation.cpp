// KaViZvAufMaFunc: a party with the persons that represent it, appended to a text field of 500
// characters: "<form of address> <name>, <street>, <country> <postal code> <place> ,vertr.d.d.
// <function> <name>, <address>", where a representative living at the party's address is "ebenda".
// Each part is copied only while the text stays below its limit, so the text never passes its
// field.
#include <cstring>
#include <string>

#include "enforce32/guard.h"
#include "enforce32/party_texts/party_texts.h"
#include "enforce32/taken_once/taken_once.h"

namespace kvi::zv::parteien {

namespace {

constexpr std::size_t kFeldLaenge = 500;

class Text {
 public:
  explicit Text(std::string text) : text_(std::move(text)) {}
  std::size_t Laenge() const { return text_.size(); }
  const std::string& Inhalt() const { return text_; }

  // Copies `teil` while the text is below `grenze`; true when all of it was copied.
  bool Bis(const std::string& teil, std::size_t grenze = kFeldLaenge) {
    for (char c : teil) {
      if (text_.size() >= grenze || text_.size() >= kFeldLaenge) return false;
      text_ += c;
    }
    return true;
  }
  // A field, and `danach` after it when at least one character of it was copied.
  bool Feld(const std::string& feld, std::size_t grenze, const char* danach) {
    const std::size_t vorher = text_.size();
    const bool ganz = Bis(feld, grenze);
    if (text_.size() > vorher) Bis(danach);
    return ganz;
  }

 private:
  std::string text_;
};

struct Adresse {
  std::string strasse;
  std::string ort;
  std::string land;
  std::string plz;
};

std::string Lesen(CKVI_Window* mask, const Args& args, int item, int size) {
  return ReadText(mask, 0, args.Field(item), size);
}

// One representative from item `erstes` on (function, 26-character field, name, street, place,
// postal code, country code): function, field and name, then the address unless it is the
// party's (" ebenda" when street and place are the party's). A representative in the party's
// street of another place is given his address: that address was left out before, as if the
// street alone made it the party's.
void Vertreter(Text& text, CKVI_Window* mask, const Args& args, int erstes, const Adresse& partei,
               bool parteiStrasseGenommen) {
  text.Feld(Lesen(mask, args, erstes + 1, 26), 475, " ");
  text.Feld(Lesen(mask, args, erstes + 2, 116), 385, ", ");
  const Adresse vertreter{Lesen(mask, args, erstes + 3, 51), Lesen(mask, args, erstes + 4, 51),
                          Lesen(mask, args, erstes + 6, 4), Lesen(mask, args, erstes + 5, 6)};
  if (vertreter.strasse != partei.strasse || vertreter.ort != partei.ort ||
      !parteiStrasseGenommen) {
    text.Feld(vertreter.strasse, 450, ", ");
    text.Feld(vertreter.land, 497, " ");
    text.Feld(vertreter.plz, 495, " ");
    text.Feld(vertreter.ort, 450, " ");
  } else {
    text.Bis("ebenda ", 492);
  }
}

}  // namespace

// Items: 0 form of address (a leading "die " is dropped), 1 name, 2 26-character field, 3 second
// 21-character field, 4 street, 5 postal code, 6 place, 7 country code, 8 the target text field;
// 9 to 15 the first representative (function, 26-character field, name, street, place, postal
// code, country code; without item 9 no representation is built), 16 to 22 the second; 23
// optional representing body; 24 optional: the text ends with CR LF.
namespace {

// The text with the party appended (after "u. " when the text is not empty).
std::string MitPartei(CKVI_Window* mask, const Args& args, const std::string& bisher) {
  Text text(bisher);
  if (text.Laenge() > 0 && text.Laenge() < 497) text.Bis("u. ");

  std::string anrede = Lesen(mask, args, 0, 21);
  if (anrede.rfind("die ", 0) == 0) anrede.erase(0, 4);
  const Adresse partei{Lesen(mask, args, 4, 51), Lesen(mask, args, 6, 51), Lesen(mask, args, 7, 4),
                       Lesen(mask, args, 5, 6)};
  text.Feld(anrede, 480, " ");
  text.Feld(Lesen(mask, args, 3, 21), 480, " ");
  text.Feld(Lesen(mask, args, 2, 26), 475, " ");
  text.Feld(Lesen(mask, args, 1, 115), 385, ", ");
  const bool strasseGenommen = !partei.strasse.empty() && text.Feld(partei.strasse, 450, ", ");
  text.Feld(partei.land, 497, " ");
  text.Feld(partei.plz, 495, " ");
  text.Feld(partei.ort, 450, " ");

  if (args.Has(9) && text.Laenge() < 495) {
    bool koerperschaft = false;
    if (args.Has(23) && text.Laenge() < 359) {
      const std::string vertretend = Lesen(mask, args, 23, 116);
      if (!vertretend.empty()) {
        text.Bis(",vertr.d.d. ");
        text.Bis(vertretend);
        text.Bis(", diese vertr.d.d. ");
        koerperschaft = true;
      }
    }
    if (text.Laenge() < 465) {
      const std::string funktion = Lesen(mask, args, 9, 26);
      if (funktion.empty()) return text.Inhalt();
      if (!koerperschaft) text.Bis(",vertr.d.d. ");
      text.Feld(funktion, kFeldLaenge, " ");
      Vertreter(text, mask, args, 9, partei, strasseGenommen);
    }
    if (text.Laenge() < 472) {
      const std::string funktion = Lesen(mask, args, 16, 26);
      if (!funktion.empty()) text.Bis("u. ");
      text.Feld(funktion, kFeldLaenge, " ");
      Vertreter(text, mask, args, 16, partei, strasseGenommen);
    }
  }

  if (args.Has(24) && text.Laenge() < 383) text.Bis("\r\n");
  return text.Inhalt();
}

}  // namespace

// A party that the text holds already (its part as it would stand alone, at the start or after
// "u. ", and at the end or before the "u. " of the next party) is not appended a second time; a
// part that goes on (the same party with a representative) is another party.
int Vertretung(CKVI_Window* mask, const Args& args) {
  const int zielFeld = args.Field(8);
  // The target is no field of the party or its representatives: the text would take in its own
  // beginning and never find itself again.
  for (int item = 0; item <= 23; ++item)
    if (item != 8 && !args.Text(item).empty() && args.Field(item) == zielFeld) {
      Abgelehnt(mask, "Das Feld " + args.Text(item) +
                          " ist zugleich das Ziel des Textes und ein Feld der Partei oder ihrer "
                          "Vertreter. Es wurde nichts geändert.");
      return kDone;
    }
  const std::string bisher = ReadText(mask, 0, zielFeld, kFeldLaenge + 1);
  const std::string allein = MitPartei(mask, args, "");
  if (einmal::TeilStehtDa(bisher, allein, {"u. "})) {
    einmal::ParteiStehtDa(mask, "im Text");
    return kDone;
  }
  WriteText(mask, 0, zielFeld, MitPartei(mask, args, bisher));
  return kDone;
}

}  // namespace kvi::zv::parteien
