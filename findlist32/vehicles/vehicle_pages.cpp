/*
 * Provides the vehicle lists: plain ones that rest on a constant page image without a condition,
 * and two newer type pages that share columns, row format and result. One of these searches by the
 * manufacturer and group chosen in combos, the other by a pair of key numbers that is first
 * resolved to type codes. Both fill a box from the database, read the codes back from its lines
 * and pack them into raw bytes. StartList passes that block as the condition and the condition
 * class unpacks it by offset, so the two must change together.
 */
#include "findlist32/vehicles/vehicle_pages.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/dialog_guard.h"
#include "common/gate.h"
#include "common/table_names.h"
#include "findlist32/dialog/library_module.h"
#include "findlist32/page/start_texts.h"
#include "findlist32/page/terms.h"
#include "officecore3/database.h"

using namespace kvi::findlist;

namespace {

constexpr int kHersteller = 101;
constexpr int kGruppe = 102;
// The same numbers as above do not collide, because the controls belong to pages with different
// dialog resources.
constexpr int kHsn = 101;
constexpr int kTsn = 102;
constexpr int kCodes = 103;
// The type codes of a key-number pair that the condition block of the second page carries: at
// most as many as list box 103, which collects them, holds lines.
constexpr kvi::Zaehlbereich kTypCodes = kvi::kZeilenImDruck;
constexpr std::size_t kHsnStellen = 4;
constexpr std::size_t kTsnStellen = 3;
// Carries no TAB field, so Code reads 0 from it, and TPkwTLNeuTypBedi takes 0 as any code.
constexpr const char* kAlle = " [Alle]";
// A fill's key buffer: zero bytes behind the key, longer than any index of these tables.
constexpr std::size_t kSchluesselPuffer = 256;

const Seitenbild kTypen{
    {kvi::tabelle::kUPKWTYP,
     kvi::tabelle::kUPKWTYPSA,
     "I_UPKWTYPKZ",
     {"D_UPKWTYPKZ", "D_UPKWTYPBEZ", "D_UPKWTYPPRO", "D_UPKWTYPAUF", "D_UPKWTYPTRN", "D_UPKWTYPKST",
      "D_UPKWTYPCCM", "D_UPKWTYPKW", "D_UPKWTYPKLA"},
     {}},
    {{50, "Kürzel"},
     {150, "Bezeichnung"},
     {100, "Produktionsdauer"},
     {100, "Aufbauart"},
     {20, "Türen"},
     {20, "Kraftstoff"},
     {50, "Hubraum"},
     {50, "kW"},
     {20, "Klasse"}},
    0};
const Seitenbild kKlassen{{kvi::tabelle::kUPKWKLA,
                           kvi::tabelle::kUPKWKLASA,
                           "I_UPKWKLAKZ",
                           {"D_UPKWKLAKZ", "D_UPKWKLABTR"},
                           {}},
                          {{100, "Kennung"}, {200, "Betrag"}},
                          0};
const Seitenbild kKlassenNeu{{kvi::tabelle::kPACDTCLA,
                              kvi::tabelle::kPACDTCLASA,
                              "I_ACDCL_SYM",
                              {"D_ACDCL_SYM", "D_ACDCL_WERT"},
                              {}},
                             {{100, "Kennung"}, {200, "Betrag"}},
                             0};

// PkwTLNeuZeilenFormat reads these fields by position, 0 to 13, so adding or moving one here means
// new positions there. The index is a parameter because the two type pages search the same table
// in different orders.
Liste NeueTypen(const char* index) {
  return {kvi::tabelle::kACVETYP,
          kvi::tabelle::kACVETYPSA,
          index,
          {"D_ACFAB_BEZ", "D_ACVTP_BEZ", "D_ACVTP_AUS", "D_ACVTP_PBEG_M", "D_ACVTP_PBEG_J",
           "D_ACVTP_PEND_M", "D_ACVTP_PEND_J", "D_ACDES_BEZ", "D_ACVTP_ANZT", "D_ACFUE_BEZ",
           "D_ACVTP_HUB", "D_ACVTP_KW", "D_ACVTP_NKLA", "D_ACVTP_AUTO"},
          {{kvi::tabelle::kPACFAB, kvi::tabelle::kPACFABSA, nullptr, "ACVETYP_PACFABSA"},
           {kvi::tabelle::kPACDETYP, kvi::tabelle::kPACDETYPSA, nullptr, "ACVETYP_PACDETYPSA"},
           {kvi::tabelle::kPACFUTYP, kvi::tabelle::kPACFUTYPSA, nullptr, "ACVETYP_PACFUTYPSA"}}};
}
// Ten columns, the type's number hidden.
const std::vector<Spalte> kNeueSpalten{{100, "Hersteller"},
                                       {150, "Bezeichnung"},
                                       {100, "Produktionsdauer"},
                                       {100, "Aufbauart"},
                                       {20, "Türen"},
                                       {20, "Kraftstoff"},
                                       {50, "Hubraum"},
                                       {50, "kW"},
                                       {20, "Klasse"},
                                       {}};
constexpr int kNeueListe = 26;

// 0 doubles as "no number": SetupWindow then preselects nothing, and a combo code of 0 stands for
// no particular code.
int32_t Zahl(const std::string& text) {
  int32_t wert = 0;
  return Zahl32(text, wert) ? wert : 0;
}

// The code of a combo's selected entry: its second TAB field (0 for " [Alle]" and none).
int32_t Code(const TComboBox* box) {
  // Without a selection the index is negative and would turn into a huge subscript in the cast
  // below.
  if (!box || box->GetSelIndex() < 0) return 0;
  return Zahl(SpalteVon(box->Items()[static_cast<std::size_t>(box->GetSelIndex())], 1));
}

// A 32-bit field of the record with the 4-byte key `nummer` in `index`; false when none.
bool FeldLesen(CKVI_IsamKavi* db, const char* table, const char* satzart, const char* index,
               int32_t nummer, const char* field, long& wert, std::string* text = nullptr,
               const char* textField = nullptr) {
  CKVI_ClassBase satz(db, table, satzart);
  std::string key = VierBytes(nummer);
  // Needs a record with exactly this key. On false the callers return at once, so they do not use
  // values that were not read.
  if (!satz.Record() || satz.DoRecord(key.data(), index, ISAM_GET_EQUAL) != ISAM_OK) return false;
  // A null field skips the number and leaves wert as it was; the key-number page uses this to read
  // texts alone.
  if (field && satz.GetLongField(&wert, field) != ISAM_OK) return false;
  if (text && textField) {
    // Zeroed beforehand, so the text is empty if GetStrField writes nothing.
    char puffer[64] = {};
    satz.GetStrField(puffer, textField, sizeof puffer);
    *text = OhneEndBlanks(puffer);
  }
  return true;
}

std::string ZweiStellen(const std::string& monat) {
  // A month of the row as the frame reads a literal: what is no number shows as "00".
  const long m = kvi::LiteralZahl(monat);
  // Month 3 becomes "03" and 11 stays "11".
  return (m < 10 ? "0" : "") + std::to_string(m);
}

// A fill of the page's control `control` from the table of the objects.
void Fuellen(CKVI_AltF1TabCtrl& seite, CKVI_IsamKavi* db, int control, const char* first,
             const std::string& key, CKVI_TUebSeq& bedingung, CKVI_TUebSeq& index,
             CKVI_TUebSeq& satz) {
  // The callers pass 0, 4 or 8 bytes. Filling up to 256 lets a read over the full index length
  // stay inside the buffer and find zeros. The buffer is a copy because writable pointers to it
  // are handed on.
  std::string puffer = key;
  puffer.resize(kSchluesselPuffer, '\0');
  // The callers construct the objects with a table but no database, so they are bound here before
  // the fill reads through them.
  for (CKVI_TUebSeq* objekt : {&bedingung, &index, &satz}) objekt->Bind(db, "", "", "");
  KVI_FillListBox(seite.GetHandle(), control, first, true, true, nullptr, puffer.data(),
                  puffer.data(), &bedingung, &index, &satz, -1, nullptr, nullptr, 3, false, 1);
}

}  // namespace

void TPkwTListBedi::KVI_UebSEQBEDI(char*) {
  KeineBedingung(*this);
}
void TPkwKListBedi::KVI_UebSEQBEDI(char*) {
  KeineBedingung(*this);
}

void TPkwTLNeuTypBedi::KVI_UebSEQBEDI(char* condition) {
  // Stands in for a missing condition, which then reads as two codes of 0.
  static const char kNull[8] = {};
  const char* codes = condition ? condition : kNull;
  // Each code, or any code above 0 when it is 0 (" [Alle]").
  for (int i = 0; i < 2; ++i) {
    // Bytes 0 to 3 hold the manufacturer and 4 to 7 the group, as StartList packs them.
    // Manufacturer 12 with " [Alle]" as group gives D_ACVTP_FABCODE equal to 12 and
    // D_ACVTP_GRPCODE above 0.
    const int32_t code = kvi::GespeicherteKennzahl(std::string_view(codes + 4 * i, 4));
    KVI_UebBED(kFeldTest, i == 0 ? "D_ACVTP_FABCODE" : "D_ACVTP_GRPCODE", 0, 4,
               code != 0 ? kGleich : kGroesser, code != 0 ? codes + 4 * i : kNull, 0,
               i == 0 ? kUnd : kEnde);
  }
}

void TPkwTLNeuNrBedi::KVI_UebSEQBEDI(char* condition) {
  // The count of the block drives the terms: one the page can not have written (below 0, more
  // codes than its list holds) declares the term of no code, as none does.
  const kvi::Geprueft<long> gelesen =
      condition ? kvi::GespeicherteAnzahl(std::string_view(condition, 4), "Die Anzahl der Typen",
                                          kTypCodes, kvi::tabelle::kACVETYP)
                : kvi::Geprueft<long>(0L);
  const int32_t anzahl = gelesen ? static_cast<int32_t>(*gelesen) : 0;
  // Without codes one term is still declared, D_ACVTP_SCODE equal to 0, so the condition keeps
  // restricting the list.
  if (anzahl <= 0) {
    static const char kNull[4] = {};
    KVI_UebBED(kFeldTest, "D_ACVTP_SCODE", 0, 4, kGleich, kNull, 0, kEnde);
    return;
  }
  // Code i lies at offset 4 + 4 * i, behind the count. With three codes the offsets are 4, 8 and
  // 12 and the links kOder, kOder, kEnde, so a type matching one of them is listed. The block must
  // hold 4 + 4 * anzahl bytes.
  for (int32_t i = 0; i < anzahl; ++i)
    KVI_UebBED(kFeldTest, "D_ACVTP_SCODE", 0, 4, kGleich, condition + 4 + 4 * i, 0,
               i + 1 < anzahl ? kOder : kEnde);
}

void TPkwFabListBedi::KVI_UebSEQBEDI(char* condition) {
  static const char kNull[8] = {};
  const char* werte = condition ? condition : kNull;
  // One class serves two fills, told apart by the table. For key numbers the block is four bytes
  // of HSN and three of TSN, the eighth byte unused; for groups it is the manufacturer's code in
  // four bytes.
  if (Table() == kvi::tabelle::kPACKBACO) {
    KVI_UebBED(kFeldTest, "D_ACKBA_HSN", 0, 4, kGleich, werte, 0, kUnd);
    KVI_UebBED(kFeldTest, "D_ACKBA_TSN", 0, 3, kGleich, werte + 4, 0, kEnde);
  } else {
    KVI_UebBED(kFeldTest, "D_ACGRP_FABCODE", 0, 4, kGleich, werte, 0, kEnde);
  }
}

void TPkwFabListRecord::KVI_UebSEQSTRING(char* text) {
  if (!text) return;
  if (Table() == kvi::tabelle::kPACKBACO) {
    // The line is the bare code, because StartList of the key-number page converts the whole line
    // to a number.
    KVI_UebSeqString(text, kKVI_ZeilenText, "D_ACKBA_SCODE");
    return;
  }
  const bool hersteller = Table() == kvi::tabelle::kPACFAB;
  char name[kKVI_ZeilenText] = {};
  char codes[kKVI_ZeilenText] = {};
  KVI_UebSeqString(name, sizeof name, hersteller ? "D_ACFAB_BEZ" : "D_ACGRP_BEZ1");
  KVI_UebSeqString(codes, sizeof codes,
                   hersteller ? "D_ACFAB_CODE,D_ACFAB_AUTO" : "D_ACGRP_CODE,D_ACGRP_AUTO");
  // The code fields follow behind the TAB, the code itself first, where Code looks for it as field
  // 1. Changing this layout breaks reading the selection back as well as the preselection in
  // SetupWindow.
  const std::string eintrag = std::string(name) + std::string(120, ' ') + "\t" + codes;
  // Leaves room for the zero byte set below; the caller's buffer must hold kKVI_ZeilenText bytes.
  const std::size_t n = std::min<std::size_t>(eintrag.size(), kKVI_ZeilenText - 1);
  std::memcpy(text, eintrag.data(), n);
  text[n] = '\0';
}

void PkwTLNeuZeilenFormat(int, char** row) {
  if (!row || !*row) return;
  std::vector<std::string> c = Spalten(*row);
  // A row with fewer fields is filled up with empty ones, so the subscripts up to 13 below stay
  // valid.
  c.resize(std::max<std::size_t>(c.size(), 14));
  const std::string name = c[1] + (c[2].empty() ? "" : " " + c[2]);
  std::string dauer = ZweiStellen(c[3]) + "/" + c[4] + " - ";
  // An end month of 0 leaves the period open: 3, 1998, 0 gives "03/1998 - ", while 3, 1998, 11,
  // 2004 gives "03/1998 - 11/2004".
  if (kvi::LiteralZahl(c[5]) != 0) dauer += ZweiStellen(c[5]) + "/" + c[6];
  // Fourteen fields become ten columns. The type's number moves from field 13 to the hidden column
  // 9, where TakeSelection picks it up.
  ZeileSetzen(row, Verbunden({c[0], name, dauer, c[7], c[8], c[9], c[10], c[11], c[12], c[13]}));
}

CKVI_PkwTList::CKVI_PkwTList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kTypen, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Fahrzeugtypen");
}
CKVI_PkwKList::CKVI_PkwKList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kKlassen, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Fahrzeugklassen");
}
CKVI_PkwKLNeu::CKVI_PkwKLNeu(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kKlassenNeu, tabs, kSeiteStandard, dialog, database, initText, result,
                       module, extra) {
  ReiterHinzufuegen("Fahrzeugklassen");
}

CKVI_PkwNeuSeite::CKVI_PkwNeuSeite(int resource, KVI_SEITE_PARAMETER)
    : CKVI_AltF1TabCtrl(tabs, resource, dialog, database, initText, result, module, extra) {}

void CKVI_PkwNeuSeite::SetupColumns() {
  SpaltenSetzen(kNeueListe, kNeueSpalten, PkwTLNeuZeilenFormat);
}

void CKVI_PkwNeuSeite::TakeSelection(const char* row) {
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  // Works on the formatted row, so the subscripts are columns and not database fields. A row of
  // manufacturer Beta, name "Alpha 1.6" and number 4711 returns "Alpha 1.6~Beta~4711".
  const std::string ergebnis =
      SpalteVon(row, 1) + "~" + SpalteVon(row, 0) + "~" + SpalteVon(row, 9);
  SetResult(&ergebnis);
}

// --- Types by manufacturer and group ---------------------------------------------------------

TResponseTableEntry<CKVI_PkwTLNeuTyp> CKVI_PkwTLNeuTyp::Responses[] = {
    EvComboSelChange(kHersteller, &CKVI_PkwTLNeuTyp::GruppenFuellen),
};

CKVI_PkwTLNeuTyp::CKVI_PkwTLNeuTyp(KVI_SEITE_PARAMETER)
    : CKVI_PkwNeuSeite(kSeiteFahrzeugTyp, KVI_SEITE_ARGUMENTE),
      hersteller_(std::make_unique<TComboBox>(this, kHersteller)),
      gruppe_(std::make_unique<TComboBox>(this, kGruppe)) {
  ReiterHinzufuegen("PKW-Typ");
}

CKVI_PkwTLNeuTyp::~CKVI_PkwTLNeuTyp() = default;

bool CKVI_PkwTLNeuTyp::Find(TEventInfo& info) {
  // The page's own table is tried first, and what it does not know goes on to the base page, whose
  // events would otherwise find no handler.
  return kvi::GeschuetztFinden(this, Responses, info) || CKVI_AltF1TabCtrl::Find(info);
}

void CKVI_PkwTLNeuTyp::SetupWindow() {
  CKVI_AltF1TabCtrl::SetupWindow();
  hersteller_->ClearList();
  TBtrDefaultBedi bedingung(kvi::tabelle::kPACFAB, kvi::tabelle::kPACFABSA,
                            "D_ACFAB_AUTO,D_ACFAB_CODE,D_ACFAB_BEZ", "UC");
  TBtrDefaultIndex index(kvi::tabelle::kPACFAB, kvi::tabelle::kPACFABSA, "I_ACFAB_CODE");
  TPkwFabListRecord satz(kvi::tabelle::kPACFAB, kvi::tabelle::kPACFABSA);
  Fuellen(*this, isam_, kHersteller, kAlle, std::string(), bedingung, index, satz);
  hersteller_->SetSelIndex(0);
  // Called directly because selecting an entry from code raises no selection change event in
  // Windows, so the response table would not trigger it.
  GruppenFuellen();
  // A type's number preselects its manufacturer and group.
  const int32_t nummer = initText_ ? Zahl(initText_) : 0;
  long fab = 0;
  long grp = 0;
  // Both codes must be read before a combo is touched. Without a number, or for one that is not
  // found, the two combos stay on " [Alle]".
  if (nummer == 0 ||
      !FeldLesen(isam_, kvi::tabelle::kACVETYP, kvi::tabelle::kACVETYPSA, "I_ACVTP_AUTO", nummer,
                 "D_ACVTP_FABCODE", fab) ||
      !FeldLesen(isam_, kvi::tabelle::kACVETYP, kvi::tabelle::kACVETYPSA, "I_ACVTP_AUTO", nummer,
                 "D_ACVTP_GRPCODE", grp))
    return;
  // The order matters: GruppenFuellen reads the manufacturer just selected and rebuilds the group
  // combo, so a group chosen before that call would be lost.
  FindStringInBox(GetHandle(), kHersteller, 1, std::to_string(fab).c_str());
  GruppenFuellen();
  FindStringInBox(GetHandle(), kGruppe, 1, std::to_string(grp).c_str());
}

void CKVI_PkwTLNeuTyp::GruppenFuellen() {
  gruppe_->ClearList();
  TPkwFabListBedi bedingung(kvi::tabelle::kPACGROUP, kvi::tabelle::kPACGROUPSA,
                            "D_ACGRP_AUTO,D_ACGRP_CODE,D_ACGRP_BEZ1", "UC");
  TBtrDefaultIndex index(kvi::tabelle::kPACGROUP, kvi::tabelle::kPACGROUPSA, "I_ACGRP_FABCODE");
  TPkwFabListRecord satz(kvi::tabelle::kPACGROUP, kvi::tabelle::kPACGROUPSA);
  // The manufacturer's code serves as key of the fill and as value of its condition. Selecting
  // entry 0 afterwards means that no group of the previous manufacturer stays chosen.
  Fuellen(*this, isam_, kGruppe, kAlle, VierBytes(Code(hersteller_.get())), bedingung, index, satz);
  gruppe_->SetSelIndex(0);
}

void CKVI_PkwTLNeuTyp::InitDbList() {
  // The condition is two 32-bit codes: the list source takes it as raw bytes (flag 1).
  ListeEinrichten(NeueTypen("I_ACVTP_TYPSRCH"), nullptr, new TDefaultIndex, new TPkwTLNeuTypBedi,
                  new TPkwTLNeuTypBedi, 1);
}

void CKVI_PkwTLNeuTyp::StartList() {
  // Eight bytes, manufacturer then group, used both as start key and as condition. Manufacturer 12
  // without a group is 0C 00 00 00 00 00 00 00; std::string keeps the zero bytes because it
  // carries its length.
  const std::string key = VierBytes(Code(hersteller_.get())) + VierBytes(Code(gruppe_.get()));
  StartListAt(key, key);
}

// --- Types by key numbers --------------------------------------------------------------------

CKVI_PkwTLNeuNr::CKVI_PkwTLNeuNr(KVI_SEITE_PARAMETER)
    : CKVI_PkwNeuSeite(kSeiteFahrzeugNr, KVI_SEITE_ARGUMENTE),
      hsn_(std::make_unique<CKVI_Edit>(this, kHsn, 5, module)),
      tsn_(std::make_unique<CKVI_Edit>(this, kTsn, 4, module)),
      codes_(std::make_unique<TListBox>(this, kCodes, false)) {
  ReiterHinzufuegen("Fahrzeugschlüssel");
}

CKVI_PkwTLNeuNr::~CKVI_PkwTLNeuNr() = default;

void CKVI_PkwTLNeuNr::SetupWindow() {
  CKVI_AltF1TabCtrl::SetupWindow();
  const int32_t nummer = initText_ ? Zahl(initText_) : 0;
  long code = 0;
  // The start text is a type's number. It leads to the type code, and the code to the record with
  // HSN and TSN.
  if (nummer == 0 || !FeldLesen(isam_, kvi::tabelle::kACVETYP, kvi::tabelle::kACVETYPSA,
                                "I_ACVTP_AUTO", nummer, "D_ACVTP_SCODE", code))
    return;
  std::string hsn;
  std::string tsn;
  // FeldLesen needs a target for a number even when, as here, no number field is asked for.
  long ungenutzt = 0;
  if (!FeldLesen(isam_, kvi::tabelle::kPACKBACO, kvi::tabelle::kPACKBACOSA, "I_ACKBA_SCODE",
                 static_cast<int32_t>(code), nullptr, ungenutzt, &hsn, "D_ACKBA_HSN") ||
      !FeldLesen(isam_, kvi::tabelle::kPACKBACO, kvi::tabelle::kPACKBACOSA, "I_ACKBA_SCODE",
                 static_cast<int32_t>(code), nullptr, ungenutzt, &tsn, "D_ACKBA_TSN"))
    return;
  // Set once both texts have been read, so the edits do not show half a pair.
  hsn_->SetText(hsn.c_str());
  tsn_->SetText(tsn.c_str());
}

void CKVI_PkwTLNeuNr::InitDbList() {
  ListeEinrichten(NeueTypen("I_ACVTP_SCODE"), nullptr, new TDefaultIndex, new TPkwTLNeuNrBedi,
                  new TPkwTLNeuNrBedi, 1);
}

void CKVI_PkwTLNeuNr::StartList() {
  // HSN and TSN, each in four bytes, zero bytes behind what was typed.
  std::string key(8, '\0');
  const std::string hsn = hsn_->GetWindowText().substr(0, kHsnStellen);
  const std::string tsn = tsn_->GetWindowText().substr(0, kTsnStellen);
  // Each replace puts in as many bytes as it takes out, so the key stays eight long and TSN starts
  // at offset 4. "12" and "567" give "12", two zero bytes, "567" and one more.
  key.replace(0, hsn.size(), hsn);
  key.replace(4, tsn.size(), tsn);
  // The box is read back below, so lines of an earlier start would be taken for codes of this one.
  codes_->ClearList();
  TPkwFabListBedi bedingung(kvi::tabelle::kPACKBACO, kvi::tabelle::kPACKBACOSA,
                            "D_ACKBA_SCODE,D_ACKBA_HSN,D_ACKBA_TSN", "UC");
  TBtrDefaultIndex index(kvi::tabelle::kPACKBACO, kvi::tabelle::kPACKBACOSA, "I_ACKBA_KBA");
  TPkwFabListRecord satz(kvi::tabelle::kPACKBACO, kvi::tabelle::kPACKBACOSA);
  // No first entry is passed, unlike for the combos: it would be counted and packed as a code of
  // 0.
  Fuellen(*this, isam_, kCodes, nullptr, key, bedingung, index, satz);
  // The count and the codes, as many as the key numbers name.
  std::string codes = VierBytes(codes_->GetCount());
  // The count in front must match the number of codes appended. Codes 7 and 9 give 02 00 00 00, 07
  // 00 00 00, 09 00 00 00.
  for (const std::string& eintrag : codes_->Items()) codes += VierBytes(Zahl(eintrag));
  // Starts at code 0, since the codes may lie anywhere in the index; the condition picks them out.
  const std::string start(4, '\0');
  StartListAt(start, codes);
}
