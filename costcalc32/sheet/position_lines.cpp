/*
 * Builds the lines that an entry mask puts into a notary sheet, in memory only; inserting them is
 * left to the caller. A disbursement takes two steps: one function reads and checks the mask's
 * items into a plain record, and another turns that record into rows. The amount stays unsigned in
 * the record and gets its sign only when the rows are built, so the check while reading applies
 * the same sign beforehand. A reference to a register is built in one step from values already
 * read.
 */
#include "costcalc32/sheet/position_lines.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/field_moves.h"
#include "common/gate.h"
#include "common/reporters.h"
#include "common/share_table.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/notary_line_class.h"

namespace kvi {

namespace {

// Where the number for columns 125-136 begins in a number text.
constexpr std::size_t kTextNummerAb = 20;

// The number of a reference without the name behind it.
std::string NummerKuerzen(std::string nummer) {
  // "123/2005 Meier" has its '/' at 3 and the first blank behind it at 8, so "123/2005" remains.
  // Without a '/' up to position 12, or without a blank between it and position 12, the text stays
  // whole.
  constexpr std::size_t kBis = 12;
  const std::size_t strich = nummer.find('/');
  if (strich == std::string::npos || strich > kBis) return nummer;
  for (std::size_t i = strich + 1; i <= kBis && i < nummer.size(); ++i) {
    if (nummer[i] == ' ') {
      nummer.resize(i);
      break;
    }
  }
  return nummer;
}

}  // namespace

std::vector<KostenBlattZeile> UrkundenBezugsZeilen(const UrkundenBezug& b) {
  const std::string code = b.kennung.substr(0, kSpalteKennung.breite);
  // Characters 20-31 of the number text; those the text does not reach stay blank.
  const std::string nummerAusText = b.gelesen.size() > kTextNummerAb
                                        ? b.gelesen.substr(kTextNummerAb, kSpalteBezugNummer.breite)
                                        : std::string();
  // Works on the line it is given, so it has to run on each line separately; a short number leaves
  // them all unmarked.
  auto markieren = [&](KostenBlattZeile& zeile) {
    if (b.kurz) return;
    zeile.FeldSetzen(kSpalteVolleNummer, "1");
    zeile.FeldSetzen(kSpalteBezugNummer,
                     b.ausText ? nummerAusText : LongText(b.nummer, kSpalteBezugNummer.breite));
  };
  std::vector<KostenBlattZeile> zeilen;
  KostenBlattZeile bezug;
  TextBisSpalte49(
      bezug, 0,
      (b.kostenRegister ? "KR-Nr. " : "UR-Nr. ") + (b.kurz ? b.gelesen : NummerKuerzen(b.gelesen)));
  bezug.FeldSetzen(kSpalteKennungMitNummer, b.kennung.substr(0, kSpalteKennungMitNummer.breite));
  zeilen.push_back(bezug);
  if (b.zweiteZeile) {
    markieren(zeilen.back());
    zeilen.push_back(NotarZeile("- " + *b.zweiteZeile + " -", code, 1));
  }
  // Marks the second line when there is one, otherwise the reference line itself.
  markieren(zeilen.back());
  return zeilen;
}

int32_t CentSchluessel(double betrag) {
  const double cent = std::trunc(betrag * 100);
  // Tested after the multiplication, so an amount that overflows there gives key 0 as well; the
  // clamp below could not bring a NaN into range before the cast.
  if (!std::isfinite(cent)) return 0;
  return static_cast<int32_t>(std::clamp<double>(cent, INT32_MIN, INT32_MAX));
}

std::vector<KostenBlattZeile> AuslagenZeilen(const Auslage& a, Einwand& fehler) {
  const std::string code = a.kennung.substr(0, kSpalteKennung.breite);
  const bool kopie = IstPosition(code, kennung::kKopie);
  // The mask passes the code in upper case, which NotarklasseDer would not recognise ("AGERI" has
  // no class there); the position's class does.
  const bool anteilig = IstFremdkosten(NotarklasseDerPosition(code));
  const bool hebeSumme = IstPosition(code, kennung::kHebeKorrektur);

  double betrag = a.betrag;
  // Taken before the share and the sign change the amount: the table is searched by the whole
  // amount, and the rows carry that same key even when no share is found.
  const int32_t schluessel = CentSchluessel(betrag);
  const bool verteilt = anteilig && a.anteil && a.anteil->zeilen > 0;
  // The table's rows hold the key and one share a participant of the share list; without that
  // list the row length is unknown and the amount stays as entered.
  if (verteilt && a.anteil->teilnehmer) {
    if (auto anteil = VerteilungSuchen(a.anteil->tabelle, a.anteil->zeilen, *a.anteil->teilnehmer,
                                       a.anteil->spalte, schluessel))
      betrag = *anteil * 0.01;
  }
  // Comes after the share, so that a share is negated too.
  if (code.starts_with('S')) betrag = -betrag;

  std::vector<KostenBlattZeile> zeilen = PositionsZeilen(a.texte, code, betrag, a.waehrung, fehler);
  const std::string kopien = kopie ? LongText(a.kopien, kSpalteCopyZahl.breite) : "";
  for (KostenBlattZeile& zeile : zeilen) {
    if (kopie) zeile.FeldSetzen(kSpalteCopyZahl, kopien);
    if (verteilt) {
      zeile.FeldSetzen(kSpalteVerteilSchluessel,
                       LongText(schluessel, kSpalteVerteilSchluessel.breite));
      zeile.ZeichenSetzen(kSpalteVerteilt.start, 'P');
    }
    if (hebeSumme) zeile.FeldSetzen(kSpalteHebeSummenArt, a.art);
  }
  // Must precede the deduction row: until that is appended, the last row is the amount row.
  if (!a.marke.empty()) zeilen.back().FeldSetzen(kSpalteMarke, a.marke);
  if (a.abzug) {
    KostenBlattZeile abzug =
        NotarZeile(*a.abzug, kennung::kAbwesenheitAbzug, static_cast<int>(zeilen.size()));
    // Half of the amount as the rows show it, with the opposite sign: 40.00 gives -20.00.
    NotarBetragMitWaehrung(abzug, -(betrag * 0.5), a.waehrung, fehler);
    zeilen.push_back(abzug);
  }
  return zeilen;
}

std::optional<Auslage> AuslageLesen(const Aufruf& a, const AuslagenFelder& f) {
  constexpr int kE = 0;  // the calling mask
  Auslage auslage;
  auslage.kennung = a.Literal(f.kennung).substr(0, kSpalteKennung.breite);
  const Geprueft<double> betrag = MaskenZahl(a, 5, kE, "Der Betrag");
  if (!betrag) {
    AblehnungMelden(a.Maske(), betrag.Fehler());
    return std::nullopt;
  }
  if (!NotarBetragPasst(a.Maske(), "Der Betrag",
                        auslage.kennung.starts_with('S') ? -*betrag : *betrag))
    return std::nullopt;
  auslage.texte = PositionsTexte(a, 2);
  auslage.betrag = *betrag;
  auslage.waehrung = a.Text(f.waehrung, f.waehrungsEbene, 4);
  // What item 13 means depends on the code: rows of the share table here, further down the copies,
  // the kind of a total, the mark or the absence flag.
  if (IstFremdkosten(NotarklasseDerPosition(auslage.kennung))) {
    const Geprueft<long> zeilen = MaskenAnzahl(a, 13, f.anteilEbene, "Die Anzahl der Zeilen");
    if (!zeilen) {
      AblehnungMelden(a.Maske(), zeilen.Fehler());
      return std::nullopt;
    }
    auslage.anteil =
        AuslagenAnteil{MaskenKennzahl(a, 14, f.anteilEbene), static_cast<int32_t>(*zeilen),
                       MaskenKennzahl(a, 15, f.anteilEbene), std::nullopt};
    FieldInfo teilnehmer(a.Maske(), kE, a.Feld(16));
    // Without a list the number of participants stays unset, and the amount is then not divided.
    if (TListBox* anteile = teilnehmer.List()) auslage.anteil->teilnehmer = anteile->GetCount();
  }
  if (IstPosition(auslage.kennung, kennung::kKopie)) {
    // The number of copies stands in eight columns: none below 0, none of nine digits.
    const Geprueft<long> kopien = MaskenAnzahl(a, 13, kE, "Die Anzahl der Kopien", {0, 99'999'999});
    if (!kopien) {
      AblehnungMelden(a.Maske(), kopien.Fehler());
      return std::nullopt;
    }
    auslage.kopien = static_cast<int32_t>(*kopien);
  }
  // The flag of a total row; a blank where the field is empty (no NUL within a line).
  if (IstPosition(auslage.kennung, kennung::kHebeKorrektur)) auslage.art = a.Text(13, kE, 2);
  if (f.marke && auslage.kennung == KennungGross(kennung::kStpfAusRechnung))
    auslage.marke = a.Text(13, kE, 6);
  // The text of the deduction is taken only when item 13 is present and begins with '1'; otherwise
  // no deduction row arises.
  if (KennungKlein(auslage.kennung) == kennung::kAbwesenheit && a.Hat(13) &&
      a.Text(13, kE, 2).starts_with('1'))
    auslage.abzug = a.Text(14, kE, 51);
  return auslage;
}

}  // namespace kvi
