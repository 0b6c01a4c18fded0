// The class of a line by its code.
#include "sheetcore/sheet_line/line_class.h"

namespace kvi {

namespace {

// One table entry; KlasseDerKennung stops at the first match, so a code listed twice would keep
// its earlier class.
struct KennungsKlasse {
  ZeilenKennung code;
  Zeilenklasse klasse;
};

// The codes with a class of their own. A credit of one of these fees takes its class
// (KlasseDerKennung); every other code is classed by its first letter.
constexpr KennungsKlasse kKlassen[] = {
    {kennung::kGebuehr, Zeilenklasse::Gebuehr},
    {kennung::kGebuehrListe, Zeilenklasse::Gebuehr},
    {kennung::kStbGebuehr, Zeilenklasse::Gebuehr},
    {kennung::kErhoehung, Zeilenklasse::Gebuehr},
    {kennung::kDifferenz, Zeilenklasse::Gebuehr},
    {kennung::kIndividuell, Zeilenklasse::Gebuehr},
    {kennung::kStbIndividuell, Zeilenklasse::Gebuehr},
    {kennung::kZeit, Zeilenklasse::Zeitgebuehr},
    {kennung::kZeitListe, Zeilenklasse::Zeitgebuehr},
    {kennung::kPauschale, Zeilenklasse::Pauschale},
    {kennung::kPauschaleListe, Zeilenklasse::Pauschale},
    {kennung::kHebegebuehr, Zeilenklasse::Hebegebuehr},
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
    {kennung::kPost, Zeilenklasse::Auslage},
    {kennung::kPorto, Zeilenklasse::Auslage},
    {kennung::kTelefon, Zeilenklasse::Auslage},
    {kennung::kFahrt, Zeilenklasse::Auslage},
    {kennung::kVorkosten, Zeilenklasse::Auslage},
    {kennung::kKopie, Zeilenklasse::Auslage},
    {kennung::kFoto, Zeilenklasse::Auslage},
    {kennung::kDatei, Zeilenklasse::Auslage},
    {kennung::kStpfAusRechnung, Zeilenklasse::Auslage},
    {kennung::kAbwesenheit, Zeilenklasse::Auslage},
    {kennung::kZahlung, Zeilenklasse::Zahlung},
};

}  // namespace

Zeilenklasse KlasseDerKennung(ZeilenKennung code) {
  // Whole codes are tried before first letters: sZAHL is listed as a payment, while its letter
  // alone would give Abgang.
  for (const KennungsKlasse& k : kKlassen)
    if (k.code == code) return k.klasse;
  // Only fee entries can lend their class. sPAUS finds aPAUS through the shared PAUS and becomes
  // Pauschale; sGERI finds aGERI, which is no fee, and falls through to Abgang. A lone s leaves an
  // empty rest that matches no entry.
  if (!code.empty() && code[0] == 's') {
    // A credit has the class of the fee it credits, named by the rest of its code.
    for (const KennungsKlasse& k : kKlassen)
      if (k.code[0] == 'a' && k.code.substr(1) == code.substr(1) && IstGebuehrenKlasse(k.klasse))
        return k.klasse;
  }
  // The blank stands in for an empty code, which has no first character to read, and leads to
  // default.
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

// This list also decides which entries a credit can inherit from: a class added here changes what
// KlasseDerKennung returns for the matching s codes.
bool IstGebuehrenKlasse(Zeilenklasse klasse) {
  switch (klasse) {
    case Zeilenklasse::Gebuehr:
    case Zeilenklasse::Zeitgebuehr:
    case Zeilenklasse::Pauschale:
    case Zeilenklasse::Hebegebuehr:
    case Zeilenklasse::FesteGebuehr:
    case Zeilenklasse::StbGebuehrListe:
    case Zeilenklasse::Zeitbeleg:
      return true;
    default:
      return false;
  }
}

// The class alone cannot tell fee and credit apart, since aINDI and sINDI are both Gebuehr; the
// leading s does. sZAHL has the s but fails the class test.
bool IstAnrechnung(ZeilenKennung code) {
  return !code.empty() && code[0] == 's' && IstGebuehrenKlasse(KlasseDerKennung(code));
}

Zeilenklasse KlasseDerPosition(ZeilenKennung code) {
  // The lookup is case-sensitive, so the first letter is lowered beforehand: SERHO becomes sERHO
  // and then Gebuehr, where the raw code would give Ohne.
  return KlasseDerKennung(KennungKlein(code));
}

// FesteGebuehr, StbGebuehrListe and Zeitbeleg are fee classes too but stay as they are, so a total
// that compares only with Gebuehr leaves them out.
Zeilenklasse Hauptklasse(Zeilenklasse klasse) {
  switch (klasse) {
    case Zeilenklasse::Zeitgebuehr:
    case Zeilenklasse::Pauschale:
    case Zeilenklasse::Hebegebuehr:
      return Zeilenklasse::Gebuehr;
    case Zeilenklasse::Auslage:
      return Zeilenklasse::Zugang;
    case Zeilenklasse::Zahlung:
      return Zeilenklasse::Abgang;
    default:
      return klasse;
  }
}

}  // namespace kvi
