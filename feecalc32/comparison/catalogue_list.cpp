/*
 * Supplies what the two fee pickers have in common: a kind of proceeding becomes a short code and
 * a caption, and a side's catalogue becomes a filled list. KatalogQuelle builds the source from
 * table, index, columns and conditions; KatalogListeFuellen then binds it to a list view and
 * starts it. The text functions cut at fixed positions, so they depend on the exact wording of the
 * kinds.
 */
#include "feecalc32/comparison/catalogue_list.h"

#include <cstring>
#include <vector>

#include "common/table_names.h"
#include "feecalc32/comparison/comparison_rows.h"
#include "feecalc32/comparison/library_module.h"

namespace kvi {

std::string VerfahrensKuerzelVon(const std::string& art) {
  if (art == "allgemein") return "a";
  auto zeichen = [&](std::size_t i) { return i < art.size() ? std::string(1, art[i]) : ""; };
  // Positions count single bytes, umlauts included: in "für Strafsachen - Wahlverteidiger" 4 is S
  // and 18 is W, giving SW.
  std::string kuerzel = zeichen(4);
  if (art.size() < 4 || art.compare(4, std::string::npos, "Sozialgerichtsverfahren") != 0)
    kuerzel += zeichen(kuerzel == "B" ? 20 : 18);
  return kuerzel;
}

std::string AuswahlTitel(const std::string& seite, const std::string& art) {
  const std::string titel =
      IstBrago(seite) ? "Gebührenauswahl - BRAGO - " : "Gebührenauswahl - RVG - ";
  if (art == "allgemein") return titel + art;
  return titel + (art.size() > 4 ? art.substr(4) : "");
}

void OhneSatzart(int, char** row) {
  if (!row || !*row || **row == '\0' || **row == '\t') return;
  // strlen still counts the dropped letter, so the move takes the terminator along: NPROZ1 moves 6
  // bytes.
  std::memmove(*row, *row + 1, std::strlen(*row));
}

void FeldBedingung(CKVI_TUebSeq& folge, const char* feld, short laenge, short vergleich,
                   const char* wert, bool weitere) {
  constexpr short kFeldTest = 2;
  folge.KVI_UebBED(kFeldTest, feld, 0, laenge, vergleich, wert, 0, weitere ? 1 : 0);
}

std::unique_ptr<CKVI_DBList> KatalogQuelle(TWindow& dialog, CKVI_IsamKavi* db, bool brago,
                                           std::initializer_list<const char*> felder,
                                           std::unique_ptr<CKVI_TUebSeq> bedingung1,
                                           std::unique_ptr<CKVI_TUebSeq> bedingung2) {
  std::vector<_DBLISTFIELD> spalten;
  for (const char* feld : felder) spalten.push_back({feld, {}});
  auto index = std::make_unique<TBtrDefaultIndex>();
  _INITDBLIST init{};
  init.database = db;
  init.table = brago ? kvi::tabelle::kGEBUE : kvi::tabelle::kGEBRVG;
  init.recordDefinition = brago ? kvi::tabelle::kGEBUE_N : kvi::tabelle::kGEBRVGSA;
  init.index = brago ? "I_KUERZ" : "I_KUERZ_RVG";
  init.indexObject = index.get();
  init.condition1 = bedingung1.get();
  init.condition2 = bedingung2.get();
  init.fieldCount = static_cast<int32_t>(spalten.size());
  // Taken after the last push_back, as growth would move the array.
  init.fields = spalten.data();
  auto quelle = std::make_unique<CKVI_DBList>(dialog.GetHandle(), &init, BibliotheksInstanz());
  // Released only once the constructor has returned; if it throws, the unique_ptrs still free all
  // three.
  index.release();
  bedingung1.release();
  bedingung2.release();
  return quelle;
}

void KatalogListeFuellen(CKVI_ListView& liste, CKVI_DBList& quelle, bool brago) {
  liste.KVI_SetDBObject(quelle.GetHandle(), true);
  if (brago)
    quelle.KVI_DbInit("N     ", 7, "N", 2, nullptr, 0, nullptr, 0);
  else
    quelle.KVI_DbInit("      ", 7, "", 0, nullptr, 0, nullptr, 0);
  liste.KVI_StartListView();
}

}  // namespace kvi
