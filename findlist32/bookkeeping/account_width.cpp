/*
 * Finds out from one stored account whether the office's account numbers have 4 or 5 digits, and
 * shapes a typed number to match. KontoBreite reads the probe's record through an index object
 * that passes the key on at the index's full length. KontoStartText then applies the width found.
 * If the record can not be read, the width is 4.
 */
#include "findlist32/bookkeeping/account_width.h"

#include <memory>
#include <new>

#include "officecore3/messages.h"

namespace {
constexpr int kFeldFehlt = 10404;
constexpr int kVierstellig = 4;
constexpr int kFuenfstellig = 5;
}  // namespace

#define KVI_VOLLSCHLUESSEL_INDEX_BAU(Klasse)                                        \
  void Klasse::KVI_UebSEQINDEX(char* key) {                                         \
    KVI_UebIDX(1, 0, key, 0, static_cast<short>(KVI_GetIndexLength()), nullptr, 0); \
  }
KVI_VOLLSCHLUESSEL_INDEX_BAU(CKVI_TIndex)
KVI_VOLLSCHLUESSEL_INDEX_BAU(CKVI_TIndex1)
KVI_VOLLSCHLUESSEL_INDEX_BAU(CKVI_TIndex2)
KVI_VOLLSCHLUESSEL_INDEX_BAU(CKVI_TIndex3)

namespace kvi::findlist {

int KontoBreite(CKVI_IsamKavi* database, const BreitenProbe& probe, const char* dataPath,
                CKVI_TUebSeq* index) {
  // Taken over before the first return, so that the index object is deleted on the early exits
  // too.
  std::unique_ptr<CKVI_TUebSeq> indexObjekt(index);
  std::unique_ptr<CKVI_TUebSeq> satz(new (std::nothrow) CKVI_TUebSeq(probe.table, probe.satzart));
  if (!database || !indexObjekt || !satz) return kVierstellig;
  indexObjekt->Bind(database, probe.table, probe.satzart, probe.index);
  if (database->KVI_IO(probe.operation, 2, 2, 3, 0, nullptr, 0, 0, probe.key, dataPath,
                       indexObjekt.get(), satz.get(), 0, nullptr, 1, "Eröffnungskonto", nullptr,
                       false, 1, nullptr) != 0)
    return kVierstellig;
  if (database->KVI_GetRecordFieldName(probe.table, probe.satzart, probe.feld) != 0) {
    _ErrorMessage(nullptr, 0, 0, kFeldFehlt, "%s", probe.feld);
    return kVierstellig;
  }
  char* nummer = nullptr;
  satz->KVI_GetFieldInfo(probe.feld, &nummer, nullptr);
  // An account stored as " 1200" gives 4, one stored as "12000" gives 5.
  const int breite = nummer && nummer[0] == ' ' ? kVierstellig : kFuenfstellig;
  KVI_FreeMemory(&nummer);
  return breite;
}

std::string KontoStartText(const std::string& eingabe, int breite) {
  std::string text = OhneEndBlanks(eingabe);
  if (breite == kVierstellig && text.size() < static_cast<std::size_t>(kFuenfstellig) &&
      (text.empty() || text[0] != ' '))
    text.insert(text.begin(), ' ');
  // In a 4-digit chart an empty entry has just become a single blank; trimming again makes it
  // empty, while "1200" stays " 1200".
  return OhneEndBlanks(text);
}

}  // namespace kvi::findlist
