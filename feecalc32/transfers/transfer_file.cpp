#include "feecalc32/transfers/transfer_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/peer_file.h"
#include "feecalc32/transfers/path_fields.h"
#include "feecalc32/transfers/position_list.h"
#include "sheetcore/sheet_line/disbursement_text.h"
#include "winapi/files.h"
#include "winapi/paths.h"

long ZeichenSummeBilden(std::string_view text) {
  long summe = 0;
  for (char c : text) summe += static_cast<unsigned char>(c);
  return summe;
}

namespace kvi::anwvs {

namespace {

constexpr char kTab = '\t';
constexpr std::string_view kZeilenEnde = "\r\n";
constexpr std::string_view kFormatVersion = "2.1";
constexpr std::string_view kOhnePositionen = "LZ|||||";
constexpr int kPruefModul = 1024;          // the check value lies between 0 and 1023
constexpr int kTemporaerVersuche = 10000;  // names tried: files left by runs never block one

// The result codes that item 1 receives, and the box of each.
enum Ergebnis {
  kFertig = 0,
  kKostenblattFehler = 1,
  kTemporaerNichtAngelegt = 2,
  kKeinSpeicher = 3,
  kNichtKopiert = 4,
  kNichtGeloescht = 5,
};
constexpr const char* kErgebnisTexte[] = {
    nullptr,
    "Übertragungsfehler beim Kostenblatt.",
    "Temporärdatei konnte nicht angelegt werden.",
    "Speicherblock konnte nicht angelegt werden.",
    "Temporärdatei konnte nicht kopiert werden.",
    "Temporärdatei konnte nicht gelöscht werden.",
};

// ---------------------------------------------------------------------------------------------
// Fields of the data line

// A mask text as a field of the file: at most `laenge` - 1 characters, a TAB, CR or LF in it
// written as a blank so that it can not shift the fields behind it.
std::string Text(CKVI_Window* mask, int feld, int laenge) {
  return SeparatorsBlanked(ReadText(mask, 0, feld, laenge), "\t\r\n");
}

std::string Zahl(CKVI_Window* mask, int feld) {
  return std::to_string(MaskenKennzahl(mask, 0, feld));
}

// A date of a block: empty for the day numbers 0 and 65535 and for 8224 (a field of two blanks).
std::string BlockDatum(CKVI_Window* mask, int feld) {
  const unsigned short tag = ReadDate(mask, 0, feld);
  if (tag == 0 || tag == KVI_NO_DATE || tag == 8224) return {};
  return DatumsText(tag);
}

// One of the two blocks of the mask: fields 5-28 from item k+4 on, and fields 30-53 from item
// k+23 on. The second one is governed by data field 3: with "0" its number and its date stay
// empty and an empty first name stays empty; otherwise an empty first name is written as five
// blanks.
void BlockAnhaengen(std::vector<std::string>& felder, CKVI_Window* mask, const Args& args, int item,
                    bool leer) {
  auto text = [&](int i, int laenge) { return Text(mask, args.Field(item + i), laenge); };
  felder.push_back(leer ? std::string() : Zahl(mask, args.Field(item)));
  std::string name = text(1, 51);
  if (name.empty() && !leer) name = "     ";
  felder.push_back(name);
  for (int i = 2; i <= 5; ++i) felder.push_back(text(i, 51));
  felder.emplace_back();
  felder.push_back(text(6, 11));
  felder.push_back(text(7, 11));
  felder.push_back(text(8, 51));
  felder.push_back(text(9, 5));
  felder.push_back(leer ? std::string() : BlockDatum(mask, args.Field(item + 10)));
  felder.push_back(text(11, 31));
  felder.emplace_back();
  felder.push_back(text(12, 31));
  felder.push_back(text(13, 31));
  felder.push_back(text(14, 101));
  felder.push_back(text(15, 51));
  felder.push_back(text(16, 26));
  felder.push_back(text(17, 51));
  for (int i = 0; i < 4; ++i) felder.emplace_back();
}

// What the call reads of the mask besides the position list.
struct Anspruch {
  std::string art;         // "RD" or "GD" (any kind other than "RD" has the items of "GD")
  std::string pfad;        // item k
  std::string nummer;      // header field 2 and data field 2
  std::string betrag;      // header field 4 and data field 64
  std::string datenzeile;  // fields 1 to 68, each followed by a TAB
  std::string rechnung;    // field 61: the invoice number
  std::string gutschrift;  // field 62: the credit-note number ("" unless the kind is "GD")
  std::string antwortOrdner;
  std::string antwortEndung;
  bool test = false;  // item k+57 begins with '1'
};

// The three amounts of the data line (fields 64, 66 and 67): the claim, its VAT and the third
// amount. An invoice claims no negative amount and no negative VAT; a credit note's may be either.
struct Betraege {
  double anspruch = 0;
  double umsatzsteuer = 0;
  double dritter = 0;
};

Geprueft<Betraege> BetraegeLesen(CKVI_Window* mask, const Args& args, bool rechnung, int k) {
  const Zahlgrenzen grenzen = rechnung ? kBetragAbNull : kJederBetrag;
  const Geprueft<double> anspruch =
      MaskenZahl(mask, 0, args.Field(k + 51),
                 rechnung ? "Der Rechnungsbetrag" : "Der Betrag der Gutschrift", grenzen);
  if (!anspruch) return anspruch.Fehler();
  const Geprueft<double> umsatzsteuer =
      MaskenZahl(mask, 0, args.Field(k + 52), "Die Umsatzsteuer", grenzen);
  if (!umsatzsteuer) return umsatzsteuer.Fehler();
  const Geprueft<double> dritter = MaskenZahl(mask, 0, args.Field(k + 53), "Der dritte Betrag");
  if (!dritter) return dritter.Fehler();
  return Betraege{*anspruch, *umsatzsteuer, *dritter};
}

Anspruch AnspruchLesen(CKVI_Window* mask, const Args& args, const std::string& art, int k,
                       const std::string& ende, const Betraege& betraege) {
  Anspruch a;
  a.art = art;
  auto feld = [&](int i) { return args.Field(k + i); };
  auto text = [&](int i, int laenge) { return Text(mask, feld(i), laenge); };
  a.pfad = ReadText(mask, 0, args.Field(k), kPfadLaenge);
  a.nummer = Zahl(mask, feld(1));
  a.betrag = BetragText(betraege.anspruch);

  std::vector<std::string> f = {"AT", a.nummer, text(2, 2), text(3, 2)};
  const bool zweiterLeer = f[2] == "0";
  BlockAnhaengen(f, mask, args, k + 4, false);
  f.push_back(text(22, 2));
  BlockAnhaengen(f, mask, args, k + 23, zweiterLeer);
  for (int i = 41; i <= 43; ++i) f.push_back(text(i, 21));
  f.push_back(text(44, 2));
  f.push_back(text(45, 81));
  f.push_back(text(46, 21));
  f.push_back(text(47, 13));
  a.rechnung = text(48, 11);
  a.gutschrift = art == "GD" ? text(49, 11) : std::string();
  f.push_back(a.rechnung);
  f.push_back(a.gutschrift);
  f.push_back(text(50, 2001));
  f.push_back(a.betrag);
  f.push_back(ende);
  f.push_back(BetragText(betraege.umsatzsteuer));
  f.push_back(BetragText(betraege.dritter));
  f.push_back(text(54, 41));
  for (const std::string& s : f) {
    a.datenzeile += s;
    a.datenzeile += kTab;
  }
  a.antwortOrdner = ReadText(mask, 0, feld(55), kPfadLaenge);
  a.antwortEndung = ReadText(mask, 0, feld(56), 11);
  a.test = args.Has(k + 57) && ReadText(mask, 0, feld(57), 2).starts_with('1');
  return a;
}

// The whole file: header, CR LF, data line (no line end).
std::string Dateiinhalt(const Anspruch& a, const std::string& positionen, const std::string& zeit) {
  const std::string daten = a.datenzeile + positionen;
  std::string kopf;
  for (std::string_view feld :
       {std::string_view(a.art), std::string_view(a.nummer), std::string_view("1"),
        std::string_view(a.betrag), std::string_view("EUR")}) {
    kopf += feld;
    kopf += kTab;
  }
  const long summe = ZeichenSummeBilden(daten) + ZeichenSummeBilden(kopf) + kTab +
                     ZeichenSummeBilden(zeit) + kTab + ZeichenSummeBilden(kFormatVersion) +
                     ZeichenSummeBilden(kZeilenEnde);
  kopf += std::to_string(summe % kPruefModul);
  kopf += kTab;
  kopf += zeit;
  kopf += kTab;
  kopf += kFormatVersion;
  kopf += kZeilenEnde;
  return kopf + daten;
}

// ---------------------------------------------------------------------------------------------
// Names

// A path split as the file functions of Windows split it: drive ("C:"), folder up to its last
// separator, name, extension from the name's last point.
struct Pfadteile {
  std::string laufwerk, ordner, name, endung;
};

Pfadteile PfadTeilen(std::string_view pfad) {
  Pfadteile t;
  if (pfad.size() >= 2 && pfad[1] == ':') {
    t.laufwerk = pfad.substr(0, 2);
    pfad.remove_prefix(2);
  }
  const std::size_t trenner = pfad.find_last_of("\\/");
  if (trenner != std::string_view::npos) {
    t.ordner = pfad.substr(0, trenner + 1);
    pfad.remove_prefix(trenner + 1);
  }
  const std::size_t punkt = pfad.rfind('.');
  t.name = pfad.substr(0, punkt);
  if (punkt != std::string_view::npos) t.endung = pfad.substr(punkt);
  return t;
}

// The part of both names behind the name of the path: number part (the seven digits and the
// two-digit year of the invoice number, of the credit-note number for any other kind), kind
// letter, test mark, the file's date.
std::string NamensTeil(const Anspruch& a, const std::string& zeit) {
  const std::string& nummer = a.art == "RD" ? a.rechnung : a.gutschrift;
  std::string teil = nummer.substr(0, 7);
  if (nummer.size() > 8) teil += nummer.substr(8, 2);
  teil += '_';
  teil += a.art.substr(0, 1);
  if (a.test) teil += 'T';
  teil += '_';
  teil += zeit.substr(0, 8);
  return teil;
}

// The folder of the answer file from the mask's field. A call writes the answer file's whole
// name into that field; a call after it (a second transfer from the same mask) finds that name
// there, whose last part is an answer file's name of the transfer file's name `name`: the number
// part, its kind letter (and "T"), the day and the extension `endung` ("AT000012312_R_20120505"
// + ".ant"). That part goes, so that the new name is built on the folder again (it was once built
// on the old name).
std::string AntwortOrdnerOhneName(const std::string& feld, const std::string& name,
                                  const std::string& endung) {
  const std::size_t trenner = feld.rfind('\\');
  if (trenner == std::string::npos) return feld;
  const std::string_view letzter = std::string_view(feld).substr(trenner + 1);
  if (name.empty() || letzter.size() < name.size() + endung.size() || !letzter.starts_with(name) ||
      !letzter.ends_with(endung))
    return feld;
  const std::string_view teil =
      letzter.substr(name.size(), letzter.size() - name.size() - endung.size());
  // Nine digits, '_', a kind letter, an optional 'T', '_', eight digits.
  const auto ziffern = [](std::string_view t) {
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::size_t test = teil.size() == 21 ? 1 : 0;
  if (teil.size() != 20 + test || !ziffern(teil.substr(0, 9)) || teil[9] != '_' ||
      !std::isupper(static_cast<unsigned char>(teil[10])) || (test && teil[11] != 'T') ||
      teil[11 + test] != '_' || !ziffern(teil.substr(12 + test, 8)))
    return feld;
  return feld.substr(0, trenner);
}

// ---------------------------------------------------------------------------------------------
// The temporary file

// The temporary file of a run. It is held (open without sharing) from its creation until the
// run has copied and deleted it, so that a transfer on another workstation at the same moment
// passes over it when it clears the files that killed runs left.
class OffeneDatei {
 public:
  OffeneDatei() = default;
  OffeneDatei(const OffeneDatei&) = delete;
  OffeneDatei& operator=(const OffeneDatei&) = delete;
  // A file that was not written whole goes with its object, whatever ended the run.
  ~OffeneDatei() {
    if (!fertig_) Verwerfen();
    Schliessen();
  }

  // Creates a file of its own in `ordner` (ending with a separator), named after `name` and
  // `endung` with a running number between them; false when none can be created. The files of
  // that form that earlier runs left there (killed, or ended with result 4 or 5) go first,
  // unless a running transfer holds them.
  bool Anlegen(const std::string& ordner, const std::string& name, const std::string& endung) {
    const std::string vorne = name + "~";
    ResteEntfernen(ordner + vorne + "*" + endung, [&](std::string_view datei) {
      if (datei.size() <= vorne.size() + endung.size() ||
          !SameTextNoCase(datei.substr(0, vorne.size()), vorne) ||
          !SameTextNoCase(datei.substr(datei.size() - endung.size()), endung))
        return false;
      const std::string_view nummer =
          datei.substr(vorne.size(), datei.size() - vorne.size() - endung.size());
      return std::all_of(nummer.begin(), nummer.end(), [](char c) { return c >= '0' && c <= '9'; });
    });
    for (int n = 1; n <= kTemporaerVersuche; ++n) {
      const std::string datei = name + "~" + std::to_string(n) + endung;
      if (!IsPlainFileName(datei)) return false;
      handle_ = CreateFileA((ordner + datei).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle_ != INVALID_HANDLE_VALUE) {
        name_ = ordner + datei;
        return true;
      }
      if (GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    return false;
  }
  const std::string& Name() const { return name_; }

  // The file's time stamp, local time: YYYYMMDD_HHMMSS.
  std::string Zeitstempel() const {
    FILETIME geschrieben{}, lokal{};
    SYSTEMTIME t{};
    GetFileTime(handle_, nullptr, nullptr, &geschrieben);
    FileTimeToLocalFileTime(&geschrieben, &lokal);
    FileTimeToSystemTime(&lokal, &t);
    char text[16] = {};
    std::snprintf(text, sizeof text, "%04u%02u%02u_%02u%02u%02u", t.wYear % 10000u, t.wMonth % 100u,
                  t.wDay % 100u, t.wHour % 100u, t.wMinute % 100u, t.wSecond % 100u);
    return text;
  }

  // Writes the whole file; true when every byte is written. The file stays held.
  bool Schreiben(const std::string& inhalt) {
    DWORD geschrieben = 0;
    fertig_ = WriteFile(handle_, inhalt.data(), static_cast<DWORD>(inhalt.size()), &geschrieben,
                        nullptr) &&
              geschrieben == inhalt.size();
    return fertig_;
  }
  // Deletes the file, which the run holds still; false when that fails (it stays).
  bool Loeschen() { return DeleteFileA(name_.c_str()) != 0; }
  bool Schliessen() {
    if (handle_ == INVALID_HANDLE_VALUE) return true;
    const bool ok = CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return ok;
  }
  // Closes and deletes the file (a run that did not finish it).
  void Verwerfen() {
    Schliessen();
    if (!name_.empty()) DeleteFileA(name_.c_str());
    name_.clear();
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  std::string name_;
  bool fertig_ = false;  // written whole and closed: it stays until the run deletes it
};

std::string TemporaerOrdner() {
  char ordner[MAX_PATH + 1] = {};
  if (KVI_GetUserTempPath(ordner, MAX_PATH) != 0 || ordner[0] == '\0') return {};
  return std::string(ordner) + "\\";
}

// Shows the box of a result other than 0 and writes the result into item 1.
int Abschliessen(CKVI_Window* mask, const Args& args, int ergebnis) {
  if (ergebnis != kFertig) SystemMessage(mask, kErgebnisTexte[ergebnis]);
  WriteLong(mask, 0, args.Field(1), ergebnis);
  return kDone;
}

}  // namespace

std::string BetragText(double betrag) {
  std::string s = FixedText(betrag, 2);
  if (s.size() >= 3 && s[s.size() - 3] == '.') s[s.size() - 3] = ',';
  return s;
}

// Mode 4: the transfer file of an invoice ("RD") or a credit note ("GD"; another kind is refused),
// copied into
// the transfer folder; item 1 gets the result code (0 done, 1 position list, 2 temporary file,
// 3 working storage, 4 copy, 5 deletion of the temporary file), item k+55 the answer file's name
// after the results 0, 4 and 5.
// Items: 1 integer field: result, 2 date field: end of the service period (data field 65), 3 kind
// (2 characters); for "RD" only: 4 cost-sheet list, 5 date field: start of the service period;
// then from k = 6 ("RD") or 4: k path of the transfer file (127 characters), k+1 to k+54 the
// fields of the data line (number, texts, dates and amounts in the order of their fields), k+55
// answer folder (127 characters; receives the answer file's name), k+56 extension of the answer
// file (10 characters), k+57 optional test mark ("1": a test transfer).
int UebertragungsdateiSchreiben(CKVI_Window* mask, const Args& args) {
  const std::string ende = DatumsText(ReadDate(mask, 0, args.Field(2)));
  const std::string art = SeparatorsBlanked(ReadText(mask, 0, args.Field(3), 3), "\t\r\n");
  const bool rechnung = art == "RD";
  const int k = rechnung ? 6 : 4;
  // The clearing house knows an invoice ("RD") and a credit note ("GD"): another kind ("rd",
  // none) once went as a credit note with the items of one, a kind the clearing house does not
  // know and no number in its name. Refused before anything is built or written.
  if (!rechnung && art != "GD")
    return Verweigern(mask,
                      "Die Art \"" + art +
                          "\" der Übertragung ist weder \"RD\" (Rechnung) noch \"GD\" "
                          "(Gutschrift). Es wurde nichts übertragen.",
                      kDone, "Fehler");
  // The number of the claim (field 61 of an invoice, 62 of a credit note) names it to the clearing
  // house and in the names of the transfer and the answer file: without an invoice number's form
  // (seven digits, '/', two digits) the answer could be matched to no invoice.
  {
    const std::string nummer = Text(mask, args.Field(k + (rechnung ? 48 : 49)), 11);
    const auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    const bool ziffern = nummer.size() == 10 && nummer[7] == '/' &&
                         std::all_of(nummer.begin(), nummer.begin() + 7, ziffer) &&
                         std::all_of(nummer.begin() + 8, nummer.end(), ziffer);
    if (!ziffern)
      return Verweigern(mask,
                        std::string(rechnung ? "Die Rechnungsnummer" : "Die Gutschriftsnummer") +
                            " \"" + nummer +
                            "\" der Übertragung hat nicht die Form 0001234/12. Es wurde nichts "
                            "übertragen.",
                        kDone, "Fehler");
  }
  // The amounts leave the office in the file: one that is no amount of the claim's kind is
  // refused before anything is built or written.
  const Geprueft<Betraege> betraege = BetraegeLesen(mask, args, rechnung, k);
  if (!betraege) return AblehnungMelden(mask, betraege.Fehler(), kDone);

  std::string positionen(kOhnePositionen);
  if (rechnung) {
    const FieldInfo liste(mask, 0, args.Field(4));
    const std::string start = DatumsText(ReadDate(mask, 0, args.Field(5)));
    if (liste.List() && liste.List()->GetCount() > 0 &&
        !AnwVSPositionenBilden(liste.Info(), positionen, start, ende))
      return Abschliessen(mask, args, kKostenblattFehler);
  }

  const Pfadteile pfad = PfadTeilen(ReadText(mask, 0, args.Field(k), kPfadLaenge));
  const std::string ordner = TemporaerOrdner();
  OffeneDatei temporaer;
  if (ordner.empty() || !temporaer.Anlegen(ordner, pfad.name, pfad.endung))
    return Abschliessen(mask, args, kTemporaerNichtAngelegt);

  std::optional<Anspruch> anspruch;
  std::string zeit;
  try {
    zeit = temporaer.Zeitstempel();
    anspruch = AnspruchLesen(mask, args, art, k, ende, *betraege);
    // A file that could not be written whole is no transfer file: it goes, and nothing is
    // copied.
    if (!temporaer.Schreiben(Dateiinhalt(*anspruch, positionen, zeit))) {
      temporaer.Verwerfen();
      return Abschliessen(mask, args, kTemporaerNichtAngelegt);
    }
  } catch (const std::bad_alloc&) {
    temporaer.Verwerfen();
    return Abschliessen(mask, args, kKeinSpeicher);
  }

  const std::string teil = NamensTeil(*anspruch, zeit);
  const std::string zielName = pfad.name + teil + ".txt";
  const std::string antwort =
      AntwortOrdnerOhneName(anspruch->antwortOrdner, pfad.name, anspruch->antwortEndung) + "\\" +
      pfad.name + teil + anspruch->antwortEndung;
  int ergebnis = kFertig;
  const std::string ziel = pfad.laufwerk + pfad.ordner + zielName;
  // The number part comes from the mask: a name that would name another folder is refused. A
  // transfer file of the same name that still stands in the folder (not yet sent) is kept beside
  // it under a numbered name.
  const Platz platz =
      IsPlainFileName(zielName)
          ? PlatzEinnehmen(
                ziel, [&] { return CopyFileA(temporaer.Name().c_str(), ziel.c_str(), 1) != 0; })
          : Platz{};
  if (!platz.gut)
    ergebnis = kNichtKopiert;
  else if (!temporaer.Loeschen())
    ergebnis = kNichtGeloescht;
  if (!platz.behalten.empty())
    SystemMessage(mask, ("Die Übertragungsdatei " + zielName +
                         " eines früheren Laufs stand noch im Übertragungsordner. Sie wurde als " +
                         OhneOrdner(platz.behalten) + " aufbewahrt.")
                            .c_str());
  Abschliessen(mask, args, ergebnis);
  WriteText(mask, 0, args.Field(k + 55), antwort);
  return kDone;
}

}  // namespace kvi::anwvs
