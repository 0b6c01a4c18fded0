// KaViZvMB3Func: one party section of the dunning attachment file (".ANL"): an applicant or an
// opponent with up to two legal representatives, appended in the order of the calls. A file
// that already holds the claim section of an earlier run is started afresh, so that the party
// sections always stand before the claim section.
//
// Items (field numbers unless said otherwise): 0 party kind, 1 name, 2 the party's 26-character
// field, 3 form of address, 4 street, 5 postal code, 6 place, 7 country code; 8 to 14 the first
// representative (function, name, 26-character field, street, place, postal code, country
// code), 15 to 21 the second one alike; 22 literal role ("MANDANT": applicant, else opponent);
// 23 office file number, 24 claims-account code, 25 literal name part of the file name.
#include <memory>
#include <string>

#include "common/mask_function.h"
#include "common/record_access.h"
#include "enforce32/attachment/attachment_file.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "enforce32/taken_once/taken_once.h"

namespace kvi::zv {

namespace {

using anlage::Schreiber;
using anlage::Zeile;

constexpr const char* kParteienDateiNichtGeoeffnet = "Datei kann nicht geöffnet werden";

// Street, place and the blank line behind them.
void Anschrift(Schreiber& datei, CKVI_Window* mask, const Args& args, int strasse, int plz, int ort,
               int land) {
  datei.Schreiben(Zeile().Setzen(0, ReadText(mask, 0, args.Field(strasse), 51)));
  datei.Schreiben(Zeile()
                      .Setzen(0, ReadText(mask, 0, args.Field(land), 4))
                      .Setzen(3, ReadText(mask, 0, args.Field(plz), 6))
                      .Setzen(9, ReadText(mask, 0, args.Field(ort), 51)));
  datei.Leerzeile();
}

// The heading of a party section: "ANTRAGSTELLER" or "ANTRAGSGEGNER" at column 5, alone.
bool IstParteiKopf(std::string_view zeile) {
  const std::size_t ende = zeile.find_last_not_of(' ');
  const std::string_view kern = ende == std::string_view::npos ? "" : zeile.substr(0, ende + 1);
  return kern == "     ANTRAGSTELLER" || kern == "     ANTRAGSGEGNER";
}

// The name-first layout: the name, a blank and the 26-character field, over a second line where
// they reach beyond column 78. Only blanks beyond column 78 (a name of 78 characters without a
// field) make no second line: a blank line would end the party section.
void NameZuerst(Schreiber& datei, const std::string& name, const std::string& zusatz) {
  const std::string ganz = anlage::Feldtext(name, 116) + " " + anlage::Feldtext(zusatz, 26);
  datei.Schreiben(Zeile().Setzen(0, ganz));
  if (ganz.find_first_not_of(' ', anlage::kZeilenBreite) != std::string::npos)
    datei.Schreiben(Zeile().Setzen(0, ganz.substr(anlage::kZeilenBreite)));
}

// A legal representative from items `erstes` (function) to `erstes` + 6, when it has a name.
void Vertreter(Schreiber& datei, CKVI_Window* mask, const Args& args, int erstes,
               const char* ueberschrift) {
  if (ReadText(mask, 0, args.Field(erstes + 1), 2).empty()) return;
  datei.Schreiben(Zeile().Setzen(0, ueberschrift));
  datei.Schreiben(Zeile().Setzen(0, ReadText(mask, 0, args.Field(erstes), 27), 26));
  datei.Schreiben(Zeile()
                      .Setzen(0, ReadText(mask, 0, args.Field(erstes + 2), 27), 26)
                      .Setzen(25, ReadText(mask, 0, args.Field(erstes + 1), 117), 53));
  Anschrift(datei, mask, args, erstes + 3, erstes + 5, erstes + 4, erstes + 6);
}

// The party's section as the file takes it: heading, kind, name, address and representatives.
std::unique_ptr<Schreiber> Abschnitt(CKVI_Window* mask, const Args& args) {
  std::unique_ptr<Schreiber> abschnitt = Schreiber::Sammeln();
  abschnitt->Schreiben(
      Zeile().Setzen(5, args.Text(22) == "MANDANT" ? "ANTRAGSTELLER" : "ANTRAGSGEGNER"));
  abschnitt->Leerzeile();
  const std::string art = ReadText(mask, 0, args.Field(0), 3).substr(0, 1);
  abschnitt->Schreiben(Zeile().Setzen(0, art));
  abschnitt->Schreiben(Zeile().Setzen(0, ReadText(mask, 0, args.Field(3), 22), 21));
  const std::string zusatz = ReadText(mask, 0, args.Field(2), 27);
  if (art == "1" || art == "2") {
    abschnitt->Schreiben(Zeile().Setzen(0, zusatz, 26));
    abschnitt->Schreiben(Zeile().Setzen(0, ReadText(mask, 0, args.Field(1), 116)));
  } else {
    NameZuerst(*abschnitt, ReadText(mask, 0, args.Field(1), 117), zusatz);
  }
  Anschrift(*abschnitt, mask, args, 4, 5, 6, 7);
  Vertreter(*abschnitt, mask, args, 8, "GESETZLICHER VERTRETER");
  Vertreter(*abschnitt, mask, args, 15, "GESETZLICHER VERTRETER (weiterer)");
  return abschnitt;
}

int Partei(CKVI_Window* mask, const Args& args) {
  const std::optional<std::string> name = anlage::DateiNameDerMaske(
      mask, args.Text(25), args.Field(24), args.Field(23), anlage::kAnlage);
  if (!name) return kFailed;
  const std::unique_ptr<Schreiber> abschnitt = Abschnitt(mask, args);
  // A party whose section stands in the file already (a run of the application begun again
  // before its claims were written) is not appended a second time; a file with the claim
  // section of an earlier run starts afresh below anyway.
  // The file is read and written under the office's write lock, so that a second workstation
  // that adds a party to the same application at this moment waits and then reads the file
  // with this party in it.
  MaskenTransaktion sperre(mask);
  if (sperre.Fehler() != 0)
    return Verweigern(mask,
                      "Die Anlagedatei wird gerade an einem anderen Arbeitsplatz "
                      "geschrieben. Es wurde nichts geändert.",
                      kFailed, "Error", MB_OK);
  const einmal::TextDatei bisher = einmal::TextDateiLesen(*name);
  if (bisher.fehler) return Verweigern(mask, kParteienDateiNichtGeoeffnet, kFailed, "Error", MB_OK);
  const bool forderungsteil =
      einmal::ZeileFinden(bisher, anlage::GehoertZumForderungsteil).has_value();
  if (!forderungsteil &&
      einmal::AbschnittStehtDa(bisher, abschnitt->GesammelteZeilen(), anlage::kZeilenBreite,
                               IstParteiKopf, anlage::GehoertZumForderungsteil)) {
    sperre.Verwerfen();  // no lock held while the box is open
    einmal::ParteiStehtDa(mask, "in der Anlagedatei");
    return kDone;
  }

  // Header and section reach the file together or not at all: the file is written whole beside
  // the old one and then takes its place, so that a failed write leaves no heading without its
  // party and no half section, and the next call finds the file as it was.
  const bool frisch = forderungsteil && bisher.bytes.starts_with("ZU AKTE");
  const auto datei = Schreiber::Fortschreiben(*name, frisch ? std::string() : bisher.bytes);
  datei->KopfWennNoetig(ReadText(mask, 0, args.Field(23), 13),
                        ReadText(mask, 0, args.Field(24), 3));
  datei->Anhaengen(*abschnitt);
  switch (datei->Einsetzen()) {
    case Schreiber::Einsetzung::Gut:
      sperre.Abschliessen();
      return kDone;
    case Schreiber::Einsetzung::NichtGeoeffnet:
      return Verweigern(mask, kParteienDateiNichtGeoeffnet, kFailed, "Error", MB_OK);
    case Schreiber::Einsetzung::NichtGeschrieben:
      break;
  }
  return Verweigern(mask, anlage::kNichtGeschrieben, kFailed, "Error", MB_OK);
}

}  // namespace

}  // namespace kvi::zv

KVI_EXPORT int KaViZvMB3Func(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Einmal, "",
                                               "Parteiabschnitt -> Anlagedatei (.ANL)"};
  return kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kFailed,
                             [&] { return kvi::zv::Partei(mask, kvi::Args(args)); });
}
