// KaViZvAMBFunc, every mode but 1 and 2: the address block of one party for the party field of a
// dunning form, at most 360 characters in lines ended by CR LF. The form shows 40 characters a
// line; the block keeps the party's street at the same form line, four lines below the name,
// whatever stands between: the legal representative of a minor, or empty lines.
#include <string>

#include "enforce32/party_texts/party_texts.h"
#include "sheetcore/interest/day_count.h"

namespace kvi::zv::parteien {

namespace {

constexpr std::size_t kLaenge = 360;
constexpr std::size_t kFormZeile = 40;
// Lines between the name line and the street.
constexpr int kZeilenVorStrasse = 4;

// The block, built up to its 360 characters; what lies beyond is dropped.
class Block {
 public:
  std::size_t Laenge() const { return text_.size(); }
  const std::string& Text() const { return text_; }

  void Schreiben(const std::string& teil) {
    for (char c : teil) Zeichen(c);
  }
  // A field copied while the block is at most `grenze` characters long.
  void SchreibenBis(const std::string& feld, std::size_t grenze) {
    for (char c : feld) {
      if (text_.size() > grenze) return;
      Zeichen(c);
    }
  }
  void Umbruch() { Schreiben("\r\n"); }

 private:
  void Zeichen(char c) {
    if (text_.size() < kLaenge) text_ += c;
  }
  std::string text_;
};

// The representative of a minor: the free representation text, or the representative's
// function, name and address. Gives the number of form lines written.
int Vertreter(Block& block, CKVI_Window* mask, const Args& args) {
  std::string frei = Feld(mask, args, 15, 146);
  if (!frei.empty()) {
    for (char& c : frei)
      if (c == '\r') c = ' ';
    block.SchreibenBis(frei, 277);
    block.Umbruch();
    // The form wraps the text at 40 characters a line.
    return frei.size() <= kFormZeile       ? 1
           : frei.size() <= 2 * kFormZeile ? 2
           : frei.size() <= 3 * kFormZeile ? 3
                                           : 4;
  }
  if (Feld(mask, args, 10, 2).empty()) return 0;

  std::string zeile = "vert dd ";
  for (const std::string& teil : {Feld(mask, args, 9, 26), Feld(mask, args, 11, 26)})
    if (!teil.empty()) zeile += teil + ' ';
  zeile += Feld(mask, args, 10, 116);
  // A representative line of more than 79 characters continues on a second line.
  constexpr std::size_t kVertreterZeile = 80;
  int zeilen = 1;
  if (zeile.size() > kVertreterZeile) {
    block.Schreiben(zeile.substr(0, kVertreterZeile));
    block.Umbruch();
    zeile.erase(0, kVertreterZeile);
    zeilen = 2;
  }
  block.Schreiben(zeile);
  block.Umbruch();
  block.Schreiben(Feld(mask, args, 12, 51));
  block.Umbruch();
  const std::string plz = Feld(mask, args, 14, 6);
  block.Schreiben(plz);
  if (!plz.empty()) block.Schreiben(" ");
  block.Schreiben(Feld(mask, args, 13, 51));
  block.Umbruch();
  return zeilen + 2;
}

}  // namespace

// Items: 1 result field, 2 first-line field, 3 name, 4 26-character field, 5 form of address,
// 6 street, 7 postal code, 8 place; the representative: 9 function, 10 name, 11 26-character
// field, 12 street, 13 place, 14 postal code, 15 free representation text; 16 optional date of
// birth (none: a minor).
int Anschrift(CKVI_Window* mask, const Args& args) {
  Block block;
  std::string erste = Feld(mask, args, 2, 42);
  erste = erste.substr(0, erste.find('\r'));
  block.Schreiben(erste);
  if (!erste.empty()) block.Schreiben(" ");
  block.SchreibenBis(Feld(mask, args, 5, 21), 37);
  block.Umbruch();

  const std::string vorname = Feld(mask, args, 4, 26);
  const std::string name = Feld(mask, args, 3, 115);
  const std::size_t nameBeginn = block.Laenge();
  block.Schreiben(vorname);
  if (!vorname.empty()) block.Schreiben(" ");
  block.SchreibenBis(name, 117);
  // A name line that fits one form line leaves the form's second name line empty.
  const bool kurzerName = block.Laenge() - nameBeginn <= kFormZeile;
  block.Umbruch();
  if (kurzerName) block.Umbruch();

  const unsigned short geburt = args.Has(16) ? ReadDate(mask, 0, args.Field(16)) : KVI_NO_DATE;
  const int zeilen = IstMinderjaehrig(geburt) ? Vertreter(block, mask, args) : 0;
  for (int i = zeilen; i < kZeilenVorStrasse; ++i) block.Umbruch();

  block.SchreibenBis(Feld(mask, args, 6, 51), 317);
  block.Umbruch();
  const std::string plz = Feld(mask, args, 7, 6);
  block.SchreibenBis(plz, 359);
  if (!plz.empty()) block.SchreibenBis(" ", 359);
  block.SchreibenBis(Feld(mask, args, 8, 51), 359);
  WriteText(mask, 0, args.Field(1), block.Text());
  return kDone;
}

}  // namespace kvi::zv::parteien
