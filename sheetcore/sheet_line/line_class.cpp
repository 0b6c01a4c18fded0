// The class of a line by its code.
#include "sheetcore/sheet_line/line_class.h"

namespace kvi {

namespace {

struct KennungsKlasse {
  ZeilenKennung code;
  Zeilenklasse klasse;
};

// The codes with a class of their own; every other code is classed by its first letter.
constexpr KennungsKlasse kKlassen[] = {
    {kennung::kGebuehr, Zeilenklasse::Gebuehr},
    {kennung::kGebuehrListe, Zeilenklasse::Gebuehr},
    {kennung::kGebuehrAbzug, Zeilenklasse::Gebuehr},
    {kennung::kStbGebuehr, Zeilenklasse::Gebuehr},
    {kennung::kErhoehung, Zeilenklasse::Gebuehr},
    {kennung::kErhoehungAbzug, Zeilenklasse::Gebuehr},
    {kennung::kDifferenz, Zeilenklasse::Gebuehr},
    {kennung::kDifferenzAbzug, Zeilenklasse::Gebuehr},
    {kennung::kIndividuell, Zeilenklasse::Gebuehr},
    {kennung::kStbIndividuell, Zeilenklasse::Gebuehr},
    {kennung::kZeit, Zeilenklasse::Gebuehr},
    {kennung::kZeitListe, Zeilenklasse::Gebuehr},
    {kennung::kPauschale, Zeilenklasse::Gebuehr},
    {kennung::kPauschaleAbzug, Zeilenklasse::Gebuehr},
    {kennung::kPauschaleListe, Zeilenklasse::Gebuehr},
    {kennung::kHebegebuehr, Zeilenklasse::Gebuehr},
    {kennung::kFesteGebuehr, Zeilenklasse::FesteGebuehr},
    {kennung::kStbGebuehrListe, Zeilenklasse::StbGebuehrListe},
    {kennung::kZeitBeleg, Zeilenklasse::Zeitbeleg},
    {kennung::kRechnungAbzug, Zeilenklasse::RechnungAbzug},
    {kennung::kGerichtskosten, Zeilenklasse::Gerichtskosten},
    {kennung::kFremdgeld, Zeilenklasse::Fremdgeld},
    {kennung::kReise, Zeilenklasse::Reise},
    {kennung::kStpfAuslage, Zeilenklasse::StpfAuslage},
    {kennung::kZinsen, Zeilenklasse::Zinsen},
    {kennung::kRechnungOffen, Zeilenklasse::RechnungOffen},
    {kennung::kRechnungMwst, Zeilenklasse::RechnungMwst},
    {kennung::kAuslagenAbzug, Zeilenklasse::AuslagenAbzug},
};

}  // namespace

Zeilenklasse KlasseDerKennung(ZeilenKennung code) {
  for (const KennungsKlasse& k : kKlassen)
    if (k.code == code) return k.klasse;
  switch (code.empty() ? ' ' : code[0]) {
    case 'a':
      return Zeilenklasse::Zugang;
    case 's':
      return Zeilenklasse::Abgang;
    case 'z':
      return Zeilenklasse::Zwischensumme;
    case 'p':
      return Zeilenklasse::Mwst;
    case 'o':
      return Zeilenklasse::Anteil;
    case 'e':
      return Zeilenklasse::Endsumme;
    case 'g':
      return Zeilenklasse::Gesamt;
    default:
      return Zeilenklasse::Ohne;
  }
}

}  // namespace kvi
