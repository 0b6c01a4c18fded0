/*
 * Turns a catalogue number into one of two constant table sets and reads or writes the records of
 * those tables; only the rate look-up is fixed to the first set, and only the copy names both.
 * Group records are treated as fixed-width byte ranges: GruppeLesen and GruppeSpeichern share one
 * layout, and GebuehrGruppePruefen searches what GruppeLesen returns. Group codes are blank-filled
 * by GNotKGCode before they are stored or searched for. Both writing functions open a
 * MaskenTransaktion before their first write and return early on an error, so Abschliessen is
 * reached only when the writes before it succeeded.
 */
#include "costcalc32/gnotkg_catalogue/gnotkg_catalogue.h"

#include <algorithm>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/mask_function.h"
#include "common/record.h"
#include "common/record_access.h"
#include "common/table_names.h"

namespace kvi {

namespace {

// The initialisers are positional, a table name followed by its record name for each kind. Two
// swapped entries would still compile and read the wrong table.
constexpr GNotKGKatalog kErsteFassung{
    kvi::tabelle::kGNOTKG,    kvi::tabelle::kGNOTKGSA,  kvi::tabelle::kSGNOTKG,
    kvi::tabelle::kSGNOTKGSA, kvi::tabelle::kKGNOTKG,   kvi::tabelle::kKGNOTKGSA,
    kvi::tabelle::kBGNOTKG,   kvi::tabelle::kBGNOTKGSA, '\0'};
// The '2' lets SammelKuerzelGNotKG ask for D_KUZS1_NOT in both versions, although the second
// table's field name ends in the digit.
constexpr GNotKGKatalog kZweiteFassung{
    kvi::tabelle::kGNOTKG2,    kvi::tabelle::kGNOTKG2SA,  kvi::tabelle::kSGNOTKG2,
    kvi::tabelle::kSGNOTKG2SA, kvi::tabelle::kKGNOTKG2,   kvi::tabelle::kKGNOTKG2SA,
    kvi::tabelle::kBGNOTKG2,   kvi::tabelle::kBGNOTKG2SA, '2'};

// The rate field of a fee record: where the rate look-up of the sheet reads it.
constexpr int kSatzOffset = 270;
// The member codes of a collective record: ten codes of 10 characters.
constexpr int kSammelFeldLaenge = 100;
// A group record: its key, then its codes from this byte.
constexpr int kGruppenCodesAb = kGNotKGCodeLaenge;

// A dynamic_cast of a null pointer gives null, so one test by the caller covers a missing field, a
// field without control and a control that is no list.
TListBox* ListeDes(const TFELDINFO* feld) {
  return feld ? dynamic_cast<TListBox*>(feld->control) : nullptr;
}

struct GruppenTabelle {
  const char* tabelle;
  const char* satz;
};

GruppenTabelle TabelleDer(GruppenArt art, long catalogue) {
  const GNotKGKatalog& k = GNotKGKatalogDerNummer(catalogue);
  return art == GruppenArt::Ausschluss ? GruppenTabelle{k.ausschluss, k.ausschlussSatz}
                                       : GruppenTabelle{k.basis, k.basisSatz};
}

// The code at place `i` of a group record, as it stands.
std::string CodeAnPlatz(const Record& satz, int i) {
  // Place 0 covers bytes 10-19; place 19, the last of an exclusion group, covers bytes 200-209.
  return satz.Text(kGruppenCodesAb + i * kGNotKGCodeLaenge, kGNotKGCodeLaenge, true);
}

}  // namespace

const GNotKGKatalog& GNotKGKatalogDerNummer(long nummer) {
  return nummer == 2 ? kZweiteFassung : kErsteFassung;
}

// "21100" gains five blanks, "KAUF      XYZ" loses its tail, and an empty text becomes ten blanks
// rather than staying empty.
std::string GNotKGCode(std::string_view text) {
  std::string code(text.substr(0, kGNotKGCodeLaenge));
  code.resize(kGNotKGCodeLaenge, ' ');
  return code;
}

int SammelKuerzelGNotKG(CKVI_Window* mask, const TFELDINFO* source, int count,
                        const TFELDINFO* target, long catalogue) {
  TListBox* quelle = ListeDes(source);
  TListBox* ziel = ListeDes(target);
  if (!quelle || !ziel) return kDone;
  const GNotKGKatalog& k = GNotKGKatalogDerNummer(catalogue);
  Record satz(mask, k.sammel, k.sammelSatz, 1, "", k.version);
  TRECORDFIELD mitglieder{};
  // The field is looked up once, but its result is tested only inside the loop: an unknown field
  // is reported at the first line, while a list without lines still gives kDone.
  const bool feld = satz.FieldByName("D_KUZS1_NOT", mitglieder);
  const std::string detail = std::string("Datensatz ") + k.sammel;
  const int zeilen = std::min(count, quelle->GetCount());
  for (int i = 0; i < zeilen; ++i) {
    // A collective code missing: reported, and sub-function 8 goes on with the codes the list
    // holds, so the box only informs.
    if (satz.Find(ReadListLine(*quelle, i)) != ISAM_OK || !feld) {
      Report(mask, kMsgNotFound, detail.c_str(), kDone);
      return kFailedNegative;
    }
    // Cutting and filling to exactly 100 characters makes every piece taken below a full 10
    // characters long.
    std::string codes(satz.Text(mitglieder).substr(0, kSammelFeldLaenge));
    codes.resize(kSammelFeldLaenge, ' ');
    // With "21100     22110     22200" the last non-blank stands at 24, and 24 / 10 = 2 gives the
    // pieces 0 to 2. A blank place between two filled ones is passed on as a blank code.
    const std::size_t letztes = codes.find_last_not_of(' ');
    const std::size_t p = letztes == std::string::npos ? 0 : letztes;
    for (std::size_t j = 0; j <= p / kGNotKGCodeLaenge; ++j)
      ziel->AddString(codes.substr(j * kGNotKGCodeLaenge, kGNotKGCodeLaenge).c_str());
  }
  return kDone;
}

unsigned char GebuehrGruppePruefen(CKVI_Window* mask, int testFlag, const char* code,
                                   long catalogue, const char* wanted) {
  int status = 0;
  const std::vector<std::string> codes =
      GruppeLesen(mask, GruppenArt::Basis, catalogue, code ? code : "", &status);
  // Any failed read answers 0, not only a missing record, and nothing is reported here.
  if (status != ISAM_OK) return 0;
  if (testFlag == 0) return 1;
  // Whole codes are compared, so "2211" does not match "22110". A blank `wanted` matches the first
  // unused place of the record.
  const std::string gesucht = GNotKGCode(wanted ? wanted : "");
  return std::find(codes.begin(), codes.end(), gesucht) != codes.end() ? 1 : 0;
}

int GNotKGSatzLesen(CKVI_Window* mask, const char* code, double* rate) {
  Record satz(mask, kErsteFassung.gebuehren, kErsteFassung.gebuehrenSatz, 1);
  const int status = satz.Find(code ? code : "");
  // With a null `rate` the call only tests whether the code exists: the stored number is neither
  // read nor held against its bound.
  if (status == ISAM_OK && rate)
    *rate = SatzZahl(satz, kSatzOffset, "Der Gebührensatz", Gebuehrensatz(Gebuehrenrecht::kGnotkg),
                     "Gebühr " + std::string(code ? code : ""))
                .Wert();
  return status;
}

int GruppenPlaetze(GruppenArt art) {
  return art == GruppenArt::Ausschluss ? 20 : 10;
}

std::vector<std::string> GruppeLesen(CKVI_Window* mask, GruppenArt art, long catalogue,
                                     std::string_view key, int* status) {
  const GruppenTabelle t = TabelleDer(art, catalogue);
  Record satz(mask, t.tabelle, t.satz, 1);
  const int s = satz.Find(key);
  // Set before the early return, because the empty vector alone does not tell a missing record
  // from a failed read.
  if (status) *status = s;
  std::vector<std::string> codes;
  if (s != ISAM_OK) return codes;
  // The index in the result is the place in the record, blanks included; the exclusion check
  // relies on this when it reports the first place differently from the later ones.
  for (int i = 0; i < GruppenPlaetze(art); ++i) codes.push_back(CodeAnPlatz(satz, i));
  return codes;
}

int GruppeSpeichern(CKVI_Window* mask, GruppenArt art, long catalogue, std::string_view key,
                    const std::vector<std::string>& codes) {
  const int plaetze = GruppenPlaetze(art);
  if (static_cast<int>(codes.size()) > plaetze)
    return GroesseAbgelehnt(mask,
                            art == GruppenArt::Ausschluss ? "Ausschlusskürzel" : "Basiskürzel",
                            static_cast<long>(codes.size()), plaetze);
  const GruppenTabelle t = TabelleDer(art, catalogue);
  Record satz(mask, t.tabelle, t.satz, 1);
  // The codes are written by byte position, so the record must reach to the end of the last place:
  // 210 bytes for an exclusion group, 110 for a base group.
  if (satz.Length() < kGruppenCodesAb + plaetze * kGNotKGCodeLaenge)
    return TabelleUnbekannt(mask, t.tabelle, t.satz, 1, ISAM_UNKNOWN_NAME, kFailed);

  // Each return between here and Abschliessen gives up the transaction, which brings back a record
  // already deleted.
  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler()) return Report(mask, kMsgNotDeleted, t.tabelle);
  const int gelesen = satz.Find(GNotKGCode(key));
  // A key not found is the normal case of a new group; any other status ends the call before
  // something is written.
  if (gelesen != ISAM_OK && gelesen != ISAM_KEY_NOT_FOUND)
    return Report(mask, kMsgNotFound, t.tabelle);
  if (gelesen == ISAM_OK && satz.Delete() != ISAM_OK)
    return Report(mask, kMsgNotDeleted, t.tabelle);
  if (!codes.empty()) {
    // After a successful read the buffer still holds the old record. Without the blanks, a group
    // cut from three codes to one would keep its second and third code.
    satz.Fill(' ');
    satz.SetBytes(0, GNotKGCode(key));
    for (std::size_t i = 0; i < codes.size(); ++i)
      satz.SetBytes(kGruppenCodesAb + static_cast<int>(i) * kGNotKGCodeLaenge,
                    GNotKGCode(codes[i]));
    if (satz.Insert() != ISAM_OK) return Report(mask, kMsgNotInserted, t.tabelle);
  }
  if (transaktion.Abschliessen() != ISAM_OK) return Report(mask, kMsgNotInserted, t.tabelle);
  return kDone;
}

// A code named twice in `codes` fails at its second insert and so takes back the whole call.
int EintraegeInZweiteFassung(CKVI_Window* mask, const std::vector<std::string>& codes) {
  Record quelle(mask, kErsteFassung.gebuehren, kErsteFassung.gebuehrenSatz, 1);
  Record ziel(mask, kZweiteFassung.gebuehren, kZweiteFassung.gebuehrenSatz, 1);
  const std::string detail = std::string("Datensatz ") + kZweiteFassung.gebuehrenSatz;
  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler()) return Report(mask, kMsgNotInserted, detail.c_str(), kFailedNegative);
  for (const std::string& code : codes) {
    // A code that the first catalogue lacks is passed over.
    if (quelle.Find(GNotKGCode(code)) != ISAM_OK) continue;
    // Only the length common to both records is copied, which keeps the read and the write inside
    // their buffers. The copy goes by position, so the differing field names do not matter.
    ziel.SetBytes(0, quelle.Bytes(0, std::min(quelle.Length(), ziel.Length())));
    if (ziel.Insert() != ISAM_OK)
      return Report(mask, kMsgNotInserted, detail.c_str(), kFailedNegative);
  }
  if (transaktion.Abschliessen() != ISAM_OK)
    return Report(mask, kMsgNotInserted, detail.c_str(), kFailedNegative);
  return kDone;
}

}  // namespace kvi
