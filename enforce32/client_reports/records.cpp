#include <cstdlib>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/peer_file.h"
#include "enforce32/client_reports/client_reports.h"
#include "enforce32/client_reports/report_values.h"
#include "enforce32/client_reports/state_record.h"
#include "officecore3/officecore3.h"

namespace kvi::zv::meldung {

namespace {

// ---- The three "BR" files with their counted header --------------------------------------------

// The header of a "BR" file: "BR", "000", the file's kind, the text of item 2 and at 21 the
// number of records, the header included, in 8 digits; the mode's record length.
constexpr std::size_t kZaehlerSpalte = 21;

struct BrArt {
  const char* art;
  std::size_t laenge;
};

// Writes one record of a "BR" file, a state record: a new file gets its header (count 2) and the
// record; an existing one the record at its end and its header's count one higher. The mark of
// its file reference and reference date moves to it in the unit of work that records its append,
// and the record is appended after the commit (state_record.h): a record that stands unchanged
// as the latest of its reference and date among the records the header counts is not written
// again.
//
// The header counts the records that the file holds, itself included, so a count below 1 is a
// damaged header, and a file shorter than its count is damaged. Bytes behind the counted records
// were never counted (left by a hand outside the system, or by an earlier form of this step): the
// call is refused, naming the file and how many bytes stand behind its count, and the file stays
// as it is for someone to look at. They are never cut, nor taken as records: whether they are
// records of this file that its reader should get is not for this step to guess.
int BrSchreiben(Werte& w, const BrArt& art, const std::string& kopfText, const Satz& satz,
                einmal::MeldeSatz marke) {
  marke.satz = satz.MitEnde();
  ZustandsSatz zustand(w, marke);
  if (int ergebnis = zustand.Oeffnen(); ergebnis != kDone) return ergebnis;
  PeerFile& datei = zustand.Datei();
  const std::string name = marke.datei;
  const uint64_t satzLaenge = art.laenge + kSatzende.size();
  bool neu = false;
  if (datei.ZielLaenge() == 0) {
    if (int ergebnis = zustand.Pruefen({0, 0}, neu); ergebnis != kDone || !neu) return ergebnis;
    Satz kopf(art.laenge);
    kopf.Setzen(0, "BR").Setzen(2, "000").Setzen(5, art.art).Setzen(11, kopfText);
    kopf.Setzen(kZaehlerSpalte, w.AchtStellen(2, "Die Zahl der Sätze"));
    if (!zustand.SatzSchreiben(kopf.MitEnde())) return DateiFehler();
    return zustand.Abschliessen();
  }
  // The header and the two bytes of its line end.
  std::optional<std::string> alt = datei.ZielLesen(0, satzLaenge);
  if (!alt) return DateiFehler();
  const std::string zaehler = alt->size() >= art.laenge ? alt->substr(kZaehlerSpalte, 8) : "";
  const Geprueft<long> gezaehlt = AnzahlLesen(zaehler, "Die Zahl der Sätze", {0, kAchtStellen});
  if (zaehler.size() != 8 || zaehler.find_first_not_of("0123456789") != std::string::npos ||
      !gezaehlt) {
    w.Ablehnen("Der Kopfsatz der Datei \"" + name +
               "\" zählt seine Sätze nicht in 8 Ziffern. Es wurde nichts geändert.");
    return kFailed;
  }
  if (*gezaehlt < 1) {
    w.Ablehnen("Der Kopfsatz der Datei \"" + name + "\" ist beschädigt: Er zählt " + zaehler +
               " Sätze, obwohl er selbst einer ist. Es wurde nichts geändert.");
    return kFailed;
  }
  const uint64_t gezaehlteLaenge = static_cast<uint64_t>(*gezaehlt) * satzLaenge;
  if (datei.ZielLaenge() < gezaehlteLaenge) {
    w.Ablehnen("Die Datei \"" + name + "\" hat weniger Sätze, als ihr Kopfsatz zählt (" + zaehler +
               "). Es wurde nichts geändert.");
    return kFailed;
  }
  if (datei.ZielLaenge() > gezaehlteLaenge) {
    w.Ablehnen("Hinter den " + std::to_string(*gezaehlt) +
               " Sätzen, die der Kopfsatz der Datei \"" + name + "\" zählt, stehen noch " +
               std::to_string(datei.ZielLaenge() - gezaehlteLaenge) +
               " Bytes. Es wurde nichts geändert.");
    return kFailed;
  }
  // The records behind the header, as many as it counts.
  if (int ergebnis = zustand.Pruefen({satzLaenge, gezaehlteLaenge}, neu); ergebnis != kDone || !neu)
    return ergebnis;
  Satz neuerKopf(art.laenge);
  neuerKopf.Setzen(0, *alt).Setzen(kZaehlerSpalte,
                                   w.AchtStellen(*gezaehlt + 1, "Die Zahl der Sätze"));
  if (!w.Gut()) return kFailed;
  if (!datei.Kopf(neuerKopf.MitEnde()) || !zustand.SatzSchreiben()) return DateiFehler();
  return zustand.Abschliessen();
}

// The reference of modes 1 to 3: 8 characters, moved when dated before 25.03.2002, and four
// blanks.
std::string BrReferenz(const Werte& w, int item, int stichtagItem) {
  return w.Referenz(item, VorUmstellung(w.Datum(stichtagItem))) + "    ";
}

}  // namespace

// Mode 1: the "NEGATI" file, 100 characters. Items: 1 file name, 2 header text 10, 3 text 3,
// 4 text 13, 5 text 2, 6 reference, 7 to 11 amounts, 12 reference date.
int NegativSatz(CKVI_Window* mask, const Args& args) {
  Werte w(mask, args, 12);
  const double b7 = w.Betrag(7), b8 = w.Betrag(8), b9 = w.Betrag(9), b10 = w.Betrag(10),
               b11 = w.Betrag(11);
  Satz satz(100);
  satz.Setzen(0, "BR")
      .Setzen(2, w.Text(3, 3))
      .Setzen(5, w.Text(4, 13))
      .Setzen(18, w.Text(5, 2))
      .Setzen(20, BrReferenz(w, 6, 12))
      .Setzen(32, w.Nullen(b7, 11))
      .Setzen(43, w.Nullen(b8, 6))
      .Setzen(49, "000000")
      .Setzen(55, "00000000000")
      .Setzen(66, w.Nullen(b9, 11))
      .Setzen(77, w.Nullen(b10, 11))
      .Setzen(88, w.Nullen(std::abs(b11), 11))
      .Setzen(99, b11 >= 0 ? "+" : "-");
  if (!w.Gut()) return kFailed;
  return BrSchreiben(w, {"NEGATI", 100}, w.Text(2, 10), satz,
                     {w.Name(), '1', w.Text(6, 8), w.Datum(12), ""});
}

// Mode 2: the "SACHST" file, 84 characters. Items: 1 file name, 2 header text 10, 3 text 3,
// 4 reference, 5 text 20, 6 amount, 7 date, 8 text 13, 9 amount, 10 reference date, 11 symbol
// text 2. A negative amount stands, without its sign, behind the "+"; its date is repeated at
// 76, as it is for the symbols "a1" and "T3".
int SachstandSatz(CKVI_Window* mask, const Args& args) {
  Werte w(mask, args, 11);
  const double betrag = w.Betrag(6), b9 = w.Betrag(9);
  const std::string text = w.Text(5, 20);
  const std::string symbol = w.Text(11, 2);
  const unsigned short datum = w.Datum(7);
  const std::string nullen(9, '0');
  Satz satz(84);
  satz.Setzen(0, "BR")
      .Setzen(2, w.Text(3, 3))
      .Setzen(5, BrReferenz(w, 4, 10))
      .Setzen(17, text.substr(10, 4))
      .Setzen(21, DatumJahrVorn(datum))
      .Setzen(29, text.substr(0, 3))
      .Setzen(32, betrag >= 0 ? w.Nullen(betrag, 9) : nullen)
      .Setzen(41, "+")
      .Setzen(42, betrag < 0 ? w.Nullen(-betrag, 9) : nullen)
      .Setzen(51, "-")
      .Setzen(52, KVI_GetCurrency(nullptr) ? "EUR" : "DM ")
      .Setzen(55, w.Text(8, 13))
      .Setzen(68, w.Nullen(b9, 8))
      .Setzen(76,
              betrag < 0 || symbol == "a1" || symbol == "T3" ? DatumJahrVorn(datum) : "00000000");
  if (!w.Gut()) return kFailed;
  return BrSchreiben(w, {"SACHST", 84}, w.Text(2, 10), satz,
                     {w.Name(), '2', w.Text(4, 8), w.Datum(10), ""});
}

// Mode 3: the "FREMDG" file, 42 characters. Items: 1 file name, 2 header text 10, 3 text 3,
// 4 reference, 5 text 13, 6 amount, 7 reference date.
int FremdgeldSatz(CKVI_Window* mask, const Args& args) {
  Werte w(mask, args, 7);
  const double betrag = w.Betrag(6);
  Satz satz(42);
  satz.Setzen(0, "BR")
      .Setzen(2, w.Text(3, 3))
      .Setzen(5, BrReferenz(w, 4, 7))
      .Setzen(17, w.Text(5, 13))
      .Setzen(30, w.Nullen(std::abs(betrag), 11))
      .Setzen(41, betrag > 0 ? "+" : "-");
  if (!w.Gut()) return kFailed;
  return BrSchreiben(w, {"FREMDG", 42}, w.Text(2, 10), satz,
                     {w.Name(), '3', w.Text(4, 8), w.Datum(7), ""});
}

// Mode 6: the 'S' record, 126 characters. Items: 1 file name, 2 date, 3 text 15, 4 reference,
// 5 amount, 6 reference date (read, the reference is always moved).
int MeldeSatzS(CKVI_Window* mask, const Args& args) {
  Werte w(mask, args, 6);
  const double betrag = w.Betrag(5);
  const std::string datum = DatumTagVorn(w.Datum(2));
  Satz satz(126);
  satz.Setzen(0, "S")
      .Setzen(1, datum)
      .Setzen(7, w.Text(3, 15))
      .Setzen(22, w.Referenz(4, true))
      .Setzen(30, w.Komma(betrag, 11))
      .Setzen(42, datum);
  if (!w.Gut()) return kFailed;
  return Anhaengen(mask, w.Name(), satz.MitEnde());
}

// Mode 7: the 'B' record, 128 characters. Items: 1 file name, 2 date, 3 text 13, 4 reference,
// 5 reference date (read, the reference is always moved).
int MeldeSatzB(CKVI_Window* mask, const Args& args) {
  Werte w(mask, args, 5);
  Satz satz(128);
  satz.Setzen(0, "B")
      .Setzen(1, DatumTagVorn(w.Datum(2)))
      .Setzen(7, w.Text(3, 13))
      .Setzen(22, w.Referenz(4, true));
  return Anhaengen(mask, w.Name(), satz.MitEnde());
}

// Mode 8: a semicolon line of 128 characters. Items: 1 file name, 2 text 10, 3 text 40, 4 text
// 12, 5 text 20, 6 and 7 amounts (12 characters with a decimal comma), 8 text 4; each followed
// by ';'.
int SemikolonZeile(CKVI_Window* mask, const Args& args) {
  Werte w(mask, args, 8);
  const double b6 = w.Betrag(6), b7 = w.Betrag(7);
  const std::string zeile = w.Frei(2, 10) + ";" + w.Frei(3, 40) + ";" + w.Frei(4, 12) + ";" +
                            w.Frei(5, 20) + ";" + w.Komma(b6, 12) + ";" + w.Komma(b7, 12) + ";" +
                            w.Frei(8, 4) + ";";
  if (!w.Gut()) return kFailed;
  return Anhaengen(mask, w.Name(), Satz(128).Setzen(0, zeile).MitEnde());
}

namespace {

constexpr std::size_t kSatz250 = 250;

}  // namespace

// Mode 9: the 'A' record, 250 characters, the first record of its file: it is written over the
// file's first 252 bytes and the rest stays. The file reaches its new content whole. Items:
// 1 file name, 2 text 24.
int SatzA(CKVI_Window* mask, const Args& args) {
  Werte w(mask, args, 2);
  const std::string name = w.Name();
  Satz satz(kSatz250);
  satz.Setzen(0, "A").Setzen(1, w.Text(2, 24));
  std::string inhalt = satz.MitEnde();
  {
    std::unique_ptr<MeldeDatei> alt = MeldeDatei::Oeffnen(name);
    if (!alt) return DateiFehler();
    std::optional<std::string> bisher = alt->Alles();
    if (!bisher) return DateiFehler();
    if (bisher->size() > inhalt.size()) inhalt += bisher->substr(inhalt.size());
    if (alt->Neu()) alt->Zuruecknehmen();
  }
  PeerFile datei(name);
  if (!datei.Open() || !datei.Write(inhalt) || !datei.Close() || !datei.Install())
    return DateiFehler();
  datei.Keep();
  return kDone;
}

// Mode 10: the 'B' record, 250 characters. Items: 1 file name, 2 text 169 (at 5), 3 text 21
// (at 193).
int SatzB(CKVI_Window* mask, const Args& args) {
  Werte w(mask, args, 3);
  Satz satz(kSatz250);
  satz.Setzen(0, "B").Setzen(5, w.Text(2, 169)).Setzen(193, w.Text(3, 21));
  return Anhaengen(mask, w.Name(), satz.MitEnde());
}

// Mode 11: the 'C' record, 250 characters. Items: 1 file name, 2 text 8, 3 number (32-bit), in
// 8 digits at 9.
int SatzC(CKVI_Window* mask, const Args& args) {
  Werte w(mask, args, 3);
  Satz satz(kSatz250);
  satz.Setzen(0, "C").Setzen(1, w.Text(2, 8)).Setzen(9, w.AchtStellen(w.Zahl(3), "Die Zahl"));
  if (!w.Gut()) return kFailed;
  return Anhaengen(mask, w.Name(), satz.MitEnde());
}

namespace {

// Whether a line of the file begins with `anfang`.
bool HatZeile(const std::string& inhalt, std::string_view anfang) {
  for (std::size_t ab = 0; ab < inhalt.size();) {
    if (inhalt.compare(ab, anfang.size(), anfang) == 0) return true;
    const std::size_t ende = inhalt.find('\n', ab);
    if (ende == std::string::npos) break;
    ab = ende + 1;
  }
  return false;
}

// Appends the data line, the heading first when no line of the file begins with `kennung`.
int MitUeberschrift(CKVI_Window* mask, const std::string& name, std::string_view kennung,
                    const Satz& ueberschrift, const std::string& daten) {
  std::unique_ptr<MeldeDatei> datei = MeldeDatei::Oeffnen(name);
  if (!datei) return DateiFehler();
  std::optional<std::string> inhalt = datei->Alles();
  if (!inhalt) return DateiFehler();
  const std::string block = (HatZeile(*inhalt, kennung) ? "" : ueberschrift.MitEnde()) + daten;
  if (!block.empty() && !datei->Anhaengen(block)) return DateiFehler();
  return kDone;
}

constexpr std::size_t kAdressZeile = 260;

}  // namespace

// Mode 12: a semicolon line of 260 characters, under the heading
// "Name;Vorname;Strasse;Plz;Ort;Az;Geb.Datum" once per file. Items: 1 file name, 2 text 115,
// 3 text 25, 4 text 50, 5 text 5, 6 text 50, 7 text 8, each followed by ';', 8 date as
// "TT.MM.JJJJ" and a blank. The fields can reach 270 characters: a line whose date would not
// end within the 260 is refused with a box naming it (cut, it lost the birth date or the
// separator of a field, and shortening a name or an address would report another person).
int AdressZeile(CKVI_Window* mask, const Args& args) {
  Werte w(mask, args, 8);
  char datum[16] = "";
  JulianDateToString(datum, 10, w.Datum(8));
  const std::string name = w.Frei(2, 115);
  const std::string zeile = name + ";" + w.Frei(3, 25) + ";" + w.Frei(4, 50) + ";" + w.Frei(5, 5) +
                            ";" + w.Frei(6, 50) + ";" + w.Frei(7, 8) + ";" + Gefuellt(datum, 10);
  if (zeile.size() > kAdressZeile)
    w.Ablehnen("Die Adresszeile zum Aktenzeichen " + w.Frei(7, 8) + " (" + name + ") ist " +
               std::to_string(zeile.size()) + " Zeichen lang, die Meldedatei nimmt " +
               std::to_string(kAdressZeile) +
               ". Bitte Name, Vorname, Straße oder Ort kürzen. Es wurde nichts geändert.");
  if (!w.Gut()) return kFailed;
  Satz ueberschrift(kAdressZeile);
  ueberschrift.Setzen(0, "Name;Vorname;Strasse;Plz;Ort;Az;Geb.Datum ");
  return MitUeberschrift(mask, w.Name(), "Name", ueberschrift,
                         Satz(kAdressZeile).Setzen(0, zeile + " ").MitEnde());
}

// Mode 13: the balances of a file, 50 characters, when they differ, under the heading
// "AZ              FOKTO-Saldo    MAKTO-Saldo" once per file (also when no balance line
// follows). Items: 1 file name, 2 text 8, 3 and 4 amounts (12 characters as DoubleToString
// writes them, at 15 and 30).
int SaldenZeile(CKVI_Window* mask, const Args& args) {
  Werte w(mask, args, 4);
  const double b3 = w.Betrag(3), b4 = w.Betrag(4);
  const std::string saldo1 = DoubleText(b3, 12, 2), saldo2 = DoubleText(b4, 12, 2);
  for (const std::string* saldo : {&saldo1, &saldo2})
    if (saldo->size() > 12)
      w.Ablehnen("Der Saldo " + *saldo +
                 " passt nicht in die 12 Stellen der Meldedatei. Es wurde nichts geändert.");
  if (!w.Gut()) return kFailed;
  Satz ueberschrift(50);
  ueberschrift.Setzen(0, "AZ").Setzen(16, "FOKTO-Saldo").Setzen(31, "MAKTO-Saldo");
  const std::string daten =
      saldo1 == saldo2
          ? ""
          : Satz(50).Setzen(0, w.Text(2, 8)).Setzen(15, saldo1).Setzen(30, saldo2).MitEnde();
  return MitUeberschrift(mask, w.Name(), "AZ  ", ueberschrift, daten);
}

// Any other mode: the file is opened, or created when missing; nothing is written.
// Items: 1 file name.
int NurOeffnen(CKVI_Window* mask, const Args& args) {
  Werte w(mask, args, 1);
  if (!MeldeDatei::Oeffnen(w.Name())) return DateiFehler();
  return kDone;
}

}  // namespace kvi::zv::meldung
