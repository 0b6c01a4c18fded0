// What the bookkeeping pages share: the page's own copy of the bookkeeping data path, and for
// the account pages the width of the office's account numbers. An office keeps a chart of 4 or
// 5 digits; in a 4-digit chart an account number stands behind one leading blank in its
// 5-character field. The width is read once from one account of the office (the probe), and a
// short number the clerk types gets that blank in front before it becomes the start key.
#pragma once

#include <cstdlib>
#include <string>

#include "findlist32/dialog/library_module.h"
#include "findlist32/page/page_base.h"
#include "findlist32/page/start_texts.h"

// The index objects of the probes: the key as given, with the index's full key length, and no
// opening call.
#define KVI_VOLLSCHLUESSEL_INDEX(Klasse)                  \
  class Klasse : public CKVI_TUebSeq {                    \
   public:                                                \
    KVI_VISIBLE void KVI_UebSEQINDEX(char* key) override; \
  }
KVI_VOLLSCHLUESSEL_INDEX(CKVI_TIndex);   // ledger accounts
KVI_VOLLSCHLUESSEL_INDEX(CKVI_TIndex1);  // revenue accounts
KVI_VOLLSCHLUESSEL_INDEX(CKVI_TIndex2);  // DATEV accounts
KVI_VOLLSCHLUESSEL_INDEX(CKVI_TIndex3);  // bank accounts

namespace kvi::findlist {

// Where the probe reads: one record of `table` by `index` with `key` (`operation` 10000 reads
// that key, 9 the first record at or after it), whose field `feld` is an account number.
struct BreitenProbe {
  const char* table;
  const char* satzart;
  const char* index;
  int operation;
  const char* key;
  const char* feld;
};

// The width of the account numbers: 4 when the probe's account begins with a blank, 5 when it
// does not, 4 when no such account exists. A record definition without the field reports
// message 10404 with the field's name and gives 4. `index` (the probe's index object) is
// deleted here.
int KontoBreite(CKVI_IsamKavi* database, const BreitenProbe& probe, const char* dataPath,
                CKVI_TUebSeq* index);

// The start text of an account list: the entry without trailing blanks; in a 4-digit chart an
// entry shorter than 5 characters that does not begin with a blank gets one in front (an empty
// entry stays empty).
std::string KontoStartText(const std::string& eingabe, int breite);

// The most characters a bookkeeping page reads from edit 212 (a buffer of 100 bytes).
constexpr int kBuchhaltungsEingabe = 99;

}  // namespace kvi::findlist

// A page over a table of the bookkeeping database: the page keeps its own copy of the data path
// (null: the office database) and lists the table of its picture there.
template <class Bedingung>
class CKVI_BuchhaltungsSeite : public CKVI_ListenSeite<Bedingung> {
 public:
  CKVI_BuchhaltungsSeite(const kvi::findlist::Seitenbild& bild, const char* caption,
                         const char* dataPath, KVI_SEITE_PARAMETER)
      : CKVI_ListenSeite<Bedingung>(bild, tabs, kvi::findlist::kSeiteStandard, dialog, database,
                                    initText, result, module, extra),
        pfad_(dataPath ? kvi::findlist::PfadKopie(dataPath) : nullptr) {
    if (caption) this->ReiterHinzufuegen(caption);
  }
  ~CKVI_BuchhaltungsSeite() override { std::free(pfad_); }

 protected:
  const char* DatenPfad() const override { return pfad_; }

  char* pfad_;
};

// A page of accounts: the width probed when the page is constructed, edit 212 limited to 5
// characters, and the start by the start-text rule (no condition text).
template <class Bedingung>
class CKVI_KontenSeite : public CKVI_BuchhaltungsSeite<Bedingung> {
 public:
  CKVI_KontenSeite(const kvi::findlist::Seitenbild& bild, const char* caption, const char* dataPath,
                   const kvi::findlist::BreitenProbe& probe, CKVI_TUebSeq* probeIndex,
                   KVI_SEITE_PARAMETER)
      : CKVI_BuchhaltungsSeite<Bedingung>(bild, nullptr, dataPath, KVI_SEITE_ARGUMENTE) {
    breite_ = kvi::findlist::KontoBreite(database, probe, this->pfad_, probeIndex);
    this->StartfeldBegrenzen(kKontoStellen);
    this->ReiterHinzufuegen(caption);
  }
  void StartList() override {
    this->StartMitText(kvi::findlist::KontoStartText(
        this->StartText(kvi::findlist::kBuchhaltungsEingabe), breite_));
  }
  int32_t Breite() const { return breite_; }

 protected:
  static constexpr int kKontoStellen = 5;
  int32_t breite_ = 4;
};
