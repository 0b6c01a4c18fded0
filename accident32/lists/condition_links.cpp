#include "accident32/lists/condition_links.h"

#include "common/gate.h"
#include "common/list_line.h"

namespace kvi::unfall {

namespace {

constexpr int kLinkBreite = 5;
// Line length, column and text length count characters of a list line or a text field.
constexpr Zaehlbereich kZeichen{0, 32'767};

}  // namespace

std::optional<Knuepfungen> Knuepfungen::Lesen(CKVI_Window* mask, const Args& args) {
  // A list field the mask does not have is named as such, not as a lack of memory.
  FieldInfo info(mask, 0, args.Field(1));
  if (!info.List()) {
    Report(mask, kMsgNoField, args.Text(1).c_str());
    return std::nullopt;
  }
  // The numbers of characters, each within what a line or a text field holds (the text length
  // sizes the text read), and the link within the line: refused before anything is read.
  const Geprueft<long> laenge = PostenAnzahl(args, 2, "Die Zeilenlänge", kZeichen);
  // The link stands behind the condition's text: at column 0 it would begin the line, and a
  // condition whose link is "ODER" or "UND" would read as a separator line.
  const Geprueft<long> spalte =
      PostenAnzahl(args, 3, "Die Spalte der Verknüpfung", {1, kZeichen.groesste});
  const Geprueft<long> l = PostenAnzahl(args, 4, "Die Textlänge", {1, kZeichen.groesste});
  for (const Geprueft<long>* zahl : {&laenge, &spalte, &l})
    if (!*zahl) {
      AblehnungMelden(mask, zahl->Fehler());
      return std::nullopt;
    }
  if (*spalte + kLinkBreite > *laenge) {
    GroesseAbgelehnt(mask, "Das Ende der Verknüpfung", *spalte + kLinkBreite, *laenge);
    return std::nullopt;
  }
  std::string text = ReadText(mask, 0, args.Field(5), static_cast<int>(*l) + 1);
  text.erase(text.find_last_not_of(' ') + 1);
  return Knuepfungen(std::move(info), static_cast<int>(*spalte), static_cast<int>(*l),
                     std::move(text));
}

std::string Knuepfungen::Zeile(int i) const {
  return ReadListLine(*liste_, i);
}

std::string Knuepfungen::Verknuepfung(int i) const {
  return LineFieldPadded(Zeile(i), {spalte_, kLinkBreite});
}

void Knuepfungen::VerknuepfungSetzen(int i, std::string_view link) {
  std::string zeile = Zeile(i);
  SetLineField(zeile, {spalte_, kLinkBreite}, link);
  ReplaceListLine(*liste_, i, zeile);
}

bool Knuepfungen::Trenner(int i) const {
  const std::string zeile = Zeile(i);
  return Beginnt(zeile, "ODER") || Beginnt(zeile, "UND");
}

bool GleichUeber(std::string_view a, std::string_view b, int n) {
  for (int i = 0; i < n; ++i) {
    const char x = i < static_cast<int>(a.size()) ? a[i] : '\0';
    const char y = i < static_cast<int>(b.size()) ? b[i] : '\0';
    if (x != y) return false;
    if (x == '\0') return true;
  }
  return true;
}

}  // namespace kvi::unfall
