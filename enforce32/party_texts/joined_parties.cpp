// KaViZvAMBFunc modes 1 and 2: the parties of one side, and the co-parties after the first, joined
// into one text over several calls. Item 1, the state field, steers a run: 1 begins a text,
// 0 finishes it (the text goes into its result field and the objects are released, and the state
// becomes 1000), any other value adds one more party. A begin on a result field that already
// holds a text is refused: the state becomes 1000 and nothing is built.
#include <cstring>
#include <optional>
#include <string>

#include "common/gate.h"
#include "enforce32/party_texts/party_texts.h"
#include "enforce32/taken_once/taken_once.h"

namespace kvi::zv::parteien {

namespace {

constexpr int32_t kBeginnen = 1;
constexpr int32_t kAbschliessen = 0;
constexpr int32_t kErledigt = 1000;

// The first part is tested against these limits at the points where a group of parties may
// continue in the second part.
constexpr int32_t kGrenzeName = 180;
constexpr int32_t kGrenzeAnschrift = 190;
// Beyond this length the co-parties are only "u. andere".
constexpr int32_t kGrenzeMitparteien = 40;
constexpr int32_t kMitparteienVoll = 200;

// The ways of a run that join no party and write no text: the finished run called again changes
// nothing, a finish without a text (the run finished already) and a begin on a result field that
// holds a text set the state alone. The result fields keep the text that stands there, declared
// so.
constexpr Erklaerung kNichtsGeaendert{Nahme::Nichts, ""};
constexpr Erklaerung kNurZustand{Nahme::Nichts, "F1"};
// A step that begins a text or joins one more party into it builds the text in the object it
// carries; the result fields are the finish's (their text of a run before stays until then): of
// KaViZvAMBFunc 1,
constexpr Erklaerung kParteiAufnehmen{Nahme::Einmal, "F1 F20-21",
                                      "Partei mit Vertretern -> Text der Seite im Aufbau"};
// and of KaViZvAMBFunc 2.
constexpr Erklaerung kMitparteiAufnehmen{Nahme::Einmal, "F1 F7",
                                         "Mitpartei -> Text der Seite im Aufbau"};

// A result field that already holds a text: one of its first three characters is set and its
// first ten are not all blanks.
bool HaeltText(const std::string& feld) {
  char erste[10] = {};
  std::memcpy(erste, feld.data(), std::min<std::size_t>(feld.size(), sizeof erste));
  const bool gesetzt = erste[0] || erste[1] || erste[2];
  return gesetzt && std::memcmp(erste, "          ", sizeof erste) != 0;
}

template <std::size_t N>
std::string TextVon(const std::array<char, N>& text) {
  return std::string(text.data(), strnlen(text.data(), N));
}

// Writes `teil` into a text of `groesse` characters from `position` on, which moves along; what
// does not fit is dropped, and `voll` then tells so.
void SchreibenAb(char* text, std::size_t groesse, int32_t& position, const std::string& teil,
                 bool& voll) {
  for (char c : teil) {
    if (position < 0 || static_cast<std::size_t>(position) >= groesse) {
      voll = true;
      return;
    }
    text[position++] = c;
  }
}

void SchreibenAb(char* text, std::size_t groesse, int32_t& position, const std::string& teil) {
  bool voll = false;
  SchreibenAb(text, groesse, position, teil, voll);
}

// One party written into a copy of the joined text, at its shared position: into the first
// part, or into the second once the split flag is set. A party that does not fit whole leaves
// the copy marked full; the caller then keeps the text as it was.
class Verbund {
 public:
  // The text so far (none: a new text) and its second part (none: no text there yet).
  // `teilen` false: a text that never continues in a second part (a party's part on its own).
  Verbund(const CKVI_STRI* erster, const CKVI_ERG* zweiter, bool teilen = true)
      : erster_(erster ? *erster : CKVI_STRI{}), teilen_(teilen) {
    if (erster_.split) zweiter_ = zweiter ? *zweiter : CKVI_ERG{};
  }

  const CKVI_STRI& Erster() const { return erster_; }
  const CKVI_ERG* Zweiter() const { return zweiter_ ? &*zweiter_ : nullptr; }
  bool Voll() const { return voll_; }
  bool ImZweitenTeil() const { return erster_.split != 0; }
  int32_t Position() const { return erster_.position; }

  void Schreiben(const std::string& text) {
    if (ImZweitenTeil())
      SchreibenAb(zweiter_->text.data(), zweiter_->text.size(), erster_.position, text, voll_);
    else
      SchreibenAb(erster_.text.data(), erster_.text.size(), erster_.position, text, voll_);
  }
  // A field, with a blank after it when it is not empty.
  void FeldMitBlank(const std::string& feld) {
    Schreiben(feld);
    if (!feld.empty()) Schreiben(" ");
  }
  // ", " between two parts of an address; in the second part not at its start.
  void Komma() {
    if (!ImZweitenTeil() || Position() != 0) Schreiben(", ");
  }
  // The split: once the first part passes `grenze`, it ends with " u. andere" and the text
  // continues at the start of the second part.
  void Pruefen(int32_t grenze) {
    if (!teilen_ || ImZweitenTeil() || erster_.position <= grenze) return;
    Schreiben(" u. andere");
    zweiter_ = CKVI_ERG{};
    erster_.split = 1;
    erster_.position = 0;
  }

 private:
  CKVI_STRI erster_;
  bool teilen_;
  std::optional<CKVI_ERG> zweiter_;
  bool voll_ = false;
};

// Puts `wert` into the object that the integer field carries: into the object itself when it
// has one of that type, else into a new one that the field then carries.
template <class T>
void Ablegen(CKVI_Window* mask, int feld, const T& wert) {
  if (T* objekt = FieldObject<T>(mask, 0, feld)) {
    *objekt = wert;
    return;
  }
  ReplaceFieldObject(mask, 0, feld, Carry(wert));
}

// One party of mode 1 written at the text's position (" u. " before it when the position is
// not 0): form of address, name, address, and the free representation text or the
// representative.
void ParteiSchreiben(Verbund& text, CKVI_Window* mask, const Args& args) {
  text.Pruefen(kGrenzeName);
  if (text.Position() != 0) text.Schreiben(" u. ");
  text.FeldMitBlank(Feld(mask, args, 6, 21));
  text.FeldMitBlank(Feld(mask, args, 5, 26));
  text.Schreiben(Feld(mask, args, 4, 115));
  text.Pruefen(kGrenzeName);
  text.Komma();
  const std::string strasse = Feld(mask, args, 7, 51);
  text.Schreiben(strasse);
  text.Pruefen(kGrenzeAnschrift);
  if (!strasse.empty()) text.Komma();
  text.FeldMitBlank(Feld(mask, args, 10, 4));
  text.FeldMitBlank(Feld(mask, args, 8, 6));
  text.Schreiben(Feld(mask, args, 9, 51));

  std::string frei = Feld(mask, args, 19, 146);
  const char art = Feld(mask, args, 3, 4)[0];
  const bool vertreten = art != '1' && art != '2' && !Feld(mask, args, 11, 2).empty();
  if (!frei.empty() || vertreten) text.Pruefen(kGrenzeName);
  if (!frei.empty()) {
    for (char& c : frei)
      if (c == '\r') c = ' ';
    text.Komma();
    text.Schreiben(frei);
  } else if (vertreten) {
    text.Schreiben(",vert dd ");
    text.FeldMitBlank(Feld(mask, args, 11, 26));
    text.FeldMitBlank(Feld(mask, args, 13, 26));
    text.Schreiben(Feld(mask, args, 12, 116));
    text.Pruefen(kGrenzeAnschrift);
    text.Komma();
    text.Schreiben(Feld(mask, args, 14, 51));
    text.Pruefen(kGrenzeAnschrift);
    text.Komma();
    text.Schreiben(Feld(mask, args, 17, 4) + Feld(mask, args, 16, 6));
    text.Schreiben(" ");
    text.Schreiben(Feld(mask, args, 15, 51));
  }
}

// Whether the joined text holds the party already: its part as it stands on its own, at the
// start or after " u. ". (A party that the split into the second part cut in two is not
// recognised and is taken again, as before.)
bool ParteiDa(const CKVI_STRI& erster, const CKVI_ERG* zweiter, CKVI_Window* mask,
              const Args& args) {
  Verbund teil(nullptr, nullptr, false);
  ParteiSchreiben(teil, mask, args);
  const std::string text = TextVon(erster.text) + (zweiter ? TextVon(zweiter->text) : "");
  return einmal::TeilStehtDa(text, TextVon(teil.Erster().text), {" u. ", " u. andere"});
}

}  // namespace

// Mode 1: one party of a side per call. Items: 1 state field, 2 result field, 3 party-kind field,
// 4 name, 5 26-character field, 6 form of address, 7 street, 8 postal code, 9 place, 10 country
// code; the representative: 11 function, 12 name, 13 26-character field, 14 street, 15 place,
// 16 postal code, 17 country code; 18 result field of the second part, 19 free representation
// text, 20 and 21 the integer fields that carry the first and the second part.
int AlleParteien(CKVI_Window* mask, const Args& args) {
  const int zustandFeld = args.Field(1);
  const int ersterFeld = args.Field(20);
  const int zweiterFeld = args.Field(21);
  const int32_t zustand = MaskenKennzahl(mask, 0, zustandFeld);

  CKVI_STRI* erster = FieldObject<CKVI_STRI>(mask, 0, ersterFeld);
  if (zustand == kAbschliessen) {
    if (erster) {
      CKVI_ERG* zweiter = erster->split ? FieldObject<CKVI_ERG>(mask, 0, zweiterFeld) : nullptr;
      WriteText(mask, 0, args.Field(2), TextVon(erster->text));
      WriteText(mask, 0, args.Field(18), zweiter ? TextVon(zweiter->text) : "");
      if (erster->split) ReplaceFieldObject(mask, 0, zweiterFeld, 0);
      ReplaceFieldObject(mask, 0, ersterFeld, 0);
    } else {
      UnterModusErklaeren(kNurZustand);
    }
    WriteLong(mask, 0, zustandFeld, kErledigt);
    return kDone;
  }
  // A run that was finished (or whose begin was refused) has no text to join a party into:
  // the same call again changes nothing, where it would start a text that no finish takes.
  if (zustand == kErledigt && !erster) {
    UnterModusErklaeren(kNichtsGeaendert);
    return kDone;
  }
  const bool beginn = zustand == kBeginnen;
  if (beginn && HaeltText(ReadText(mask, 0, args.Field(2), 11))) {
    UnterModusErklaeren(kNurZustand);
    WriteLong(mask, 0, zustandFeld, kErledigt);
    return kDone;
  }
  UnterModusErklaeren(kParteiAufnehmen);
  // A begin starts from no text, also over a text left from an unfinished run; a text that is
  // gone counts as no text yet.
  if (beginn) erster = nullptr;
  const CKVI_ERG* zweiter =
      erster && erster->split ? FieldObject<CKVI_ERG>(mask, 0, zweiterFeld) : nullptr;
  // A party that the text holds already is not joined in a second time.
  if (erster && ParteiDa(*erster, zweiter, mask, args)) {
    einmal::ParteiStehtDa(mask, "im Text");
    return kDone;
  }
  Verbund text(erster, zweiter);
  const std::string name = Feld(mask, args, 4, 115);
  ParteiSchreiben(text, mask, args);

  // A party is never cut or dropped: one that does not fit whole leaves the text as it was.
  if (text.Voll()) {
    const std::string meldung =
        "Die Partei \"" + name +
        "\" passt nicht mehr in den Text der Parteien. Sie wurde nicht aufgenommen; der Text "
        "bleibt, wie er war.";
    Verweigern(mask, meldung, kFailed, "Fehler");
    return kFailed;
  }
  if (beginn) ReplaceFieldObject(mask, 0, zweiterFeld, 0);  // a second part of an unfinished run
  if (beginn || !erster)
    ReplaceFieldObject(mask, 0, ersterFeld, Carry(text.Erster()));
  else
    *erster = text.Erster();
  if (const CKVI_ERG* zweiter = text.Zweiter()) Ablegen(mask, zweiterFeld, *zweiter);
  return kDone;
}

// Mode 2: one co-party per call. Items: 1 state field, 2 result field, 3 name, 4 26-character
// field, 5 and 6 the party numbers of the party and of the first party (equal: the party is the
// first one and is not added), 7 the integer field that carries the text.
int Mitparteien(CKVI_Window* mask, const Args& args) {
  const int zustandFeld = args.Field(1);
  const int objektFeld = args.Field(7);
  const int32_t zustand = MaskenKennzahl(mask, 0, zustandFeld);

  int32_t handle = MaskenKennzahl(mask, 0, objektFeld);
  CKVI_STRI1* text = CarriedAs<CKVI_STRI1>(handle);
  if (zustand == kAbschliessen) {
    if (!text) {
      UnterModusErklaeren(kNichtsGeaendert);
      return kDone;
    }
    WriteText(mask, 0, args.Field(2), TextVon(text->text));
    ReplaceFieldObject(mask, 0, objektFeld, 0);
    WriteLong(mask, 0, zustandFeld, kErledigt);
    return kDone;
  }
  // The finished run called again (its state 1000) starts no new text.
  if (zustand == kErledigt && !text) {
    UnterModusErklaeren(kNichtsGeaendert);
    return kDone;
  }
  UnterModusErklaeren(kMitparteiAufnehmen);
  if (zustand == kBeginnen || !text) {  // a new text, or one that is gone: no text yet
    handle = Carry(CKVI_STRI1{});
    text = CarriedAs<CKVI_STRI1>(handle);
  }
  if (MaskenKennzahl(mask, 0, args.Field(5)) == MaskenKennzahl(mask, 0, args.Field(6))) {
    ReplaceFieldObject(mask, 0, objektFeld, handle);
    return kDone;
  }

  auto schreiben = [&](const std::string& teil) {
    SchreibenAb(text->text.data(), text->text.size(), text->position, teil);
  };
  if (text->position > kGrenzeMitparteien) {
    if (text->position < kMitparteienVoll) {
      schreiben(" u. andere");
      text->position = kMitparteienVoll;
    }
  } else {
    const std::string vorname = Feld(mask, args, 4, 26);
    const std::string name = Feld(mask, args, 3, 116);
    const std::string teil =
        "u. " + vorname + (vorname.empty() ? "" : " ") + name + (name.empty() ? "" : " ");
    // A co-party that the text holds already is not added a second time: its part stands whole,
    // at the start or behind the blank that ends the part before it, and at the end or before
    // the "u. " of the next one ("u. Hans Meier " is not in "u. Hans Meier jun. ").
    if (einmal::TeilStehtDa(TextVon(text->text), teil, {" ", "u. "})) {
      einmal::ParteiStehtDa(mask, "im Text");
      ReplaceFieldObject(mask, 0, objektFeld, handle);
      return kDone;
    }
    schreiben(teil);
  }
  ReplaceFieldObject(mask, 0, objektFeld, handle);
  return kDone;
}

}  // namespace kvi::zv::parteien
