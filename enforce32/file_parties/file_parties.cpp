// KaViZvMandantEinlesen: the parties of one role that are linked to a file, offered to the
// dunning masks as lines of a list, as party numbers in up to five fields (mode 99), or as the
// number of the first client or opponent ("MANDANTVOR", "GEGNERVOR"). For opponents the legal
// form of each opponent's address-book entry names, through the section "MB Gegner" of the
// program folder's "\BIN32\STAMM.INI", the role code under which the opponent's partners and
// representatives are linked; those links are taken as well.
//
// Items: 0 key number of the link table; 1 transfer definition of the link table (it gives the
// file's number); 2 data path ("" the office database); 3 key number of the party table;
// 4 transfer definition of the party table; 5 the list (mode 99: the field of the first party's
// number); 6 mode (1, 2, 3, 99, any other: the list only); 7 role ("10", "20", "MANDANTVOR",
// "GEGNERVOR" or another role code); 8 mode 1: a second list, mode 2: the field of the first
// line, mode 3: the field whose text is the caption of "Kein Beteiligter vorhanden", mode 99: the
// second party's number; 9 mode 2: the party number of the line (12 characters from column 20),
// mode 99: the third; 10 mode 2: a field that receives "1", mode 99: the fourth; 11 mode 99:
// the fifth.
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/mask_function.h"
#include "common/record.h"
#include "common/table_names.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "enforce32/taken_once/taken_once.h"
#include "isamdb/status.h"
#include "officecore3/parameters.h"
#include "owl/owl.h"
#include "winapi/profile.h"

namespace kvi::zv {

namespace {

constexpr const char* kAbschnitt = "MB Gegner";
constexpr DWORD kSchluesselListe = 500;  // characters of the section's key names read
constexpr int kKeinVerweis = -1;         // no link record, or a party that is missing

// Bytes of the link and party records.
constexpr int kAkte = 4;
constexpr int kPartei = 8;
constexpr int kRolle = 20;
constexpr int kRolle2 = 26;
constexpr int kRolle3 = 32;
constexpr int kAdresse = 4;       // 7-byte key of the address-book entry
constexpr int kArt = 11;          // party kind
constexpr Spalte kName{20, 18};   // name part shown in the list
constexpr int kRechtsform = 170;  // legal-form code of the address-book entry

// The key of the section "MB Gegner" for a legal-form code.
std::string RechtsformSchluessel(const std::string& code) {
  if (!code.empty() && code[0] == '7') return "gbr";
  if (code == "13") return "gmbhcokg";
  if (code == "14") return "kg";
  if (code == "15") return "kgaa";
  if (code == "20") return "ohg";
  return code;
}

// The second item of a comma-separated value, without blanks around it.
std::string ZweiterEintrag(const std::string& wert) {
  const std::size_t erstes = wert.find(',');
  if (erstes == std::string::npos) return "";
  std::string eintrag = wert.substr(erstes + 1, wert.find(',', erstes + 1) - erstes - 1);
  eintrag.erase(0, eintrag.find_first_not_of(' '));
  return eintrag.erase(eintrag.find_last_not_of(' ') + 1);
}

bool BeginntMit(const std::string& text, const char* anfang) {
  return text.compare(0, std::strlen(anfang), anfang) == 0;
}

class Parteien {
 public:
  Parteien(CKVI_Window* mask, const Args& args)
      : mask_(mask),
        args_(args),
        pfad_(args.Text(2)),
        modus_(args.Long(6)),
        rolle_(args.Text(7)),
        vorderste_(rolle_ == "MANDANTVOR" || rolle_ == "GEGNERVOR") {}
  int Einlesen();

 private:
  int Feld(int item) const { return args_.Field(item); }
  // A table of a transfer definition of the mask with its buffers: 0 when ready, else the call's
  // result after the message.
  int Vorbereiten(int transferItem, int schluesselItem, Record*& satz, std::vector<Record>& ablage);
  void GegnerRechtsform(const Record& partei);
  bool Selbst(const Record& verweis) const;
  bool Nehmen(const Record& verweis) const;
  int GegnerRollenSuchen(Record& verweis, Record& partei, int32_t akte);
  void Zeile(const Record& partei, int32_t nummer);
  void Abschluss(int anzahl);

  CKVI_Window* mask_;
  const Args& args_;
  const std::string pfad_;
  const long modus_;
  const std::string rolle_;
  const bool vorderste_;
  std::string ini_;
  bool rechtsformen_ = false;  // the section has keys: opponents' legal forms are looked up
  // The role codes found for the legal forms of the file's opponents, one per form.
  std::set<std::string> gegnerRollen_;
  TListBox* liste_ = nullptr;
};

int Parteien::Vorbereiten(int transferItem, int schluesselItem, Record*& satz,
                          std::vector<Record>& ablage) {
  char tabelle[12] = {};
  char satzart[33] = {};
  if (!CKVI_Rdm_KalvintaWnd::KVI_GetUebDe(mask_, args_.Text(transferItem).c_str(), tabelle,
                                          satzart))
    return Report(mask_, kMsgNoTableMapping, " ");
  ablage.emplace_back(mask_, tabelle, satzart, static_cast<int>(args_.Long(schluesselItem)), pfad_);
  satz = &ablage.back();
  if (satz->Length() <= 0) return Report(mask_, kMsgSecondBuffer, " ");
  if (satz->KeyLength() <= 0) return Report(mask_, kMsgNoKeyBuffer, " ", kKeinVerweis);
  return kDone;
}

// The role code of an opponent's partners and representatives: the second item of the value
// that the section gives for the legal form of the opponent's address-book entry. Looked up for
// every opponent of the file; the code of each legal form is kept.
void Parteien::GegnerRechtsform(const Record& partei) {
  Record adresse(mask_, kvi::tabelle::kPAMADRBY, kvi::tabelle::kPAMADRBYSA, 3);
  adresse.FillKey('\0');
  adresse.SetKey(0, partei.Bytes(kAdresse, 7));
  if (adresse.Read(ISAM_GET_EQUAL) != ISAM_OK) return;
  const std::string schluessel = RechtsformSchluessel(adresse.Text(kRechtsform, 2));
  if (schluessel.empty()) return;
  char wert[256] = {};
  GetPrivateProfileStringA(kAbschnitt, schluessel.c_str(), "", wert, sizeof wert, ini_.c_str());
  if (wert[0]) {
    const std::string code = ZweiterEintrag(wert);
    if (!code.empty()) gegnerRollen_.insert(code);
  }
}

// A link of a party of the role itself (not a partner or representative of an opponent).
bool Parteien::Selbst(const Record& verweis) const {
  const std::string code(verweis.Bytes(kRolle, 2));
  const std::string code2(verweis.Bytes(kRolle2, 2));
  const std::string code3(verweis.Bytes(kRolle3, 2));
  return (code == rolle_ && code2 == "00" && code3 == "00") || code2 == rolle_ || code3 == rolle_ ||
         (rolle_ == "MANDANTVOR" && code == "10") || (rolle_ == "GEGNERVOR" && code == "20");
}

bool Parteien::Nehmen(const Record& verweis) const {
  if (Selbst(verweis)) return true;
  const std::string code(verweis.Bytes(kRolle, 2));
  const std::string code2(verweis.Bytes(kRolle2, 2));
  const std::string code3(verweis.Bytes(kRolle3, 2));
  return rolle_ == "20" && code == "20" && gegnerRollen_.contains(code2) && code3 == "00";
}

// Role "20": the role codes of the partners and representatives of every opponent of the file,
// found from each opponent's legal form before any link is taken, so that a partner linked
// before its opponent, or the partner of a second opponent of another legal form, is not passed
// over. Leaves the link record positioned on the file's first link again; 0, or kKeinVerweis
// for a party that is missing.
int Parteien::GegnerRollenSuchen(Record& verweis, Record& partei, int32_t akte) {
  for (int status = ISAM_OK; status == ISAM_OK && SatzKennzahl(verweis, kAkte) == akte;
       status = verweis.Read(ISAM_GET_NEXT)) {
    if (!Selbst(verweis)) continue;
    partei.FillKey('\0');
    partei.SetKey(0, verweis.Bytes(kPartei, 4));
    if (partei.Read(ISAM_GET_EQUAL) != ISAM_OK) return kKeinVerweis;
    GegnerRechtsform(partei);
  }
  verweis.FillKey('\0');
  verweis.SetKey(0, std::string_view(reinterpret_cast<const char*>(&akte), 4));
  return verweis.Read(ISAM_GET_GREATER_OR_EQUAL) == ISAM_OK ? kDone : kKeinVerweis;
}

// The list line of a party: its name part, a blank, its kind, and from column 20 its number.
void Parteien::Zeile(const Record& partei, int32_t nummer) {
  std::string zeile(kName.breite, ' ');
  SetLineField(zeile, {0, kName.breite}, partei.Text(kName.start, kName.breite));
  zeile += ' ';
  zeile += partei.Char(kArt) ? partei.Char(kArt) : ' ';
  zeile += std::to_string(nummer);
  liste_->AddString(zeile.c_str());
}

void Parteien::Abschluss(int anzahl) {
  if (liste_ && anzahl >= 1 && modus_ != 99) {
    const std::string erste = ReadListLine(*liste_, 0);
    if (anzahl == 1 && modus_ == 1) {
      FieldInfo zweite(mask_, 0, Feld(8));
      // The second list takes the party once (a repeated call finds it there).
      TListBox* liste = zweite ? zweite.List() : nullptr;
      if (liste && !einmal::ZeileInListe(*liste, erste)) liste->AddString(erste.c_str());
    } else if (anzahl == 1 && modus_ == 2) {
      WriteText(mask_, 0, Feld(8), erste);
      WriteText(mask_, 0, Feld(9), LineFieldPadded(erste, {20, 12}));
      WriteText(mask_, 0, Feld(10), "1");
    }
    liste_->SetSelIndex(0);
  }
  if (anzahl == 0 && modus_ == 3 && !BeginntMit(rolle_, "DS") && !BeginntMit(rolle_, "NDL-") &&
      args_.Has(8)) {
    const std::string titel = ReadText(mask_, 0, Feld(8), 14);  // 13 characters
    MessageBoxA(Owner(mask_), "Kein Beteiligter vorhanden", titel.c_str(), MB_OK);
  }
}

int Parteien::Einlesen() {
  // Mode 2 hands the first line of the list to its fields: without the list the party of the
  // file before would stand there. Refused before anything is read.
  if (modus_ == 2 && !vorderste_ && !FieldInfo(mask_, 0, Feld(5)).List())
    return ListeFehlt(mask_, 5, 0);
  if (rolle_ == "20") {
    // The program folder is an office setting; the section's texts are only keys and values.
    const std::string ordner = KVI_GetLocaleParameter();
    if (!ordner.empty()) {
      ini_ = ordner + "\\BIN32\\STAMM.INI";
      char schluessel[kSchluesselListe + 1] = {};
      GetPrivateProfileStringA(kAbschnitt, nullptr, "", schluessel, kSchluesselListe, ini_.c_str());
      rechtsformen_ = schluessel[0] != '\0';
    }
    if (Record(mask_, kvi::tabelle::kPAMADRBY, kvi::tabelle::kPAMADRBYSA, 3).Length() <= 0)
      return Report(mask_, kMsgSecondBuffer, " ");
  }
  std::vector<Record> ablage;
  ablage.reserve(2);
  Record* partei = nullptr;
  Record* verweis = nullptr;
  if (int ergebnis = Vorbereiten(4, 3, partei, ablage); ergebnis != kDone) return ergebnis;
  if (int ergebnis = Vorbereiten(1, 0, verweis, ablage); ergebnis != kDone) return ergebnis;
  KVI_ueb_ed(mask_, args_.Text(1).c_str(), verweis->Data());
  const int32_t akte = SatzKennzahl(*verweis, kAkte);
  verweis->FillKey('\0');
  verweis->SetKey(0, verweis->Bytes(kAkte, 4));
  // The list and the number fields show the parties of this file: what they held of another
  // file goes first, also when this file has none.
  FieldInfo info(mask_, 0, Feld(5));
  liste_ = info ? info.List() : nullptr;
  if (liste_ && !vorderste_) liste_->ClearList();
  // The fields of the first to fifth party's number in mode 99; those this file leaves empty
  // hold no party (0), not the numbers of the file before.
  const int nummernItems[] = {5, 8, 9, 10, 11};
  int nummernFelder[5] = {};
  for (int i = 0; i < 5; ++i) {
    nummernFelder[i] = Feld(nummernItems[i]);
    if (modus_ == 99 && !vorderste_ && args_.Has(nummernItems[i]))
      WriteLong(mask_, 0, nummernFelder[i], 0);
  }

  int status = verweis->Read(ISAM_GET_GREATER_OR_EQUAL);
  if (status != ISAM_OK) return kKeinVerweis;
  if (rolle_ == "20" && rechtsformen_) {
    if (int ergebnis = GegnerRollenSuchen(*verweis, *partei, akte); ergebnis != kDone)
      return ergebnis;
  }

  int anzahl = 0;
  for (; status == ISAM_OK && SatzKennzahl(*verweis, kAkte) == akte;
       status = verweis->Read(ISAM_GET_NEXT)) {
    if (!Nehmen(*verweis)) continue;
    ++anzahl;
    const int32_t nummer = SatzKennzahl(*verweis, kPartei);
    partei->FillKey('\0');
    partei->SetKey(0, verweis->Bytes(kPartei, 4));
    if (partei->Read(ISAM_GET_EQUAL) != ISAM_OK) return kKeinVerweis;
    if (modus_ == 99 && anzahl <= 5) WriteLong(mask_, 0, nummernFelder[anzahl - 1], nummer);
    if (vorderste_) {
      WriteLong(mask_, 0, Feld(5), nummer);
      return kDone;
    }
    if (modus_ != 99 && liste_) Zeile(*partei, nummer);
  }
  Abschluss(anzahl);
  return kDone;
}

}  // namespace

}  // namespace kvi::zv

KVI_EXPORT int KaViZvMandantEinlesen(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Einmal, "L5 L8 F5+",
                                               "die eine Partei -> zweite Liste"};
  return kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kFailed, [&] {
    const kvi::Args items(args);
    return kvi::zv::Parteien(mask, items).Einlesen();
  });
}
