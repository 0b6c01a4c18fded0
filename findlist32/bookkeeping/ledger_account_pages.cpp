/*
 * Builds the list pages over the chart of accounts MAND4, where a page is one selection by the
 * special feature in D_KTOBESON. A condition class writes its selection as a chain of field tests,
 * mostly through Merkmale, which also closes the chain. CKVI_SachkontenList covers six selections
 * and picks the condition by mode in InitDbList; the revenue, disbursement and doubtful-debt pages
 * have theirs fixed as a template argument and add only a picture and a caption here.
 */
#include "findlist32/bookkeeping/ledger_account_pages.h"

#include <initializer_list>

#include "common/table_names.h"
#include "findlist32/page/terms.h"

using namespace kvi::findlist;

namespace kvi::findlist {
// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would stay local to this source.
const BreitenProbe kSaldovortragProbe{kvi::tabelle::kMAND4,
                                      kvi::tabelle::kMAND4SA,
                                      "I_BESON",
                                      10000,
                                      "SALDOVORTRAG        ",
                                      "D_NUMMER"};
}  // namespace kvi::findlist

namespace {

const Liste kKonten{kvi::tabelle::kMAND4,
                    kvi::tabelle::kMAND4SA,
                    "I_KONTO",
                    {"D_NUMMER", "D_KTOBEZ", "D_GRUZIFF", "D_KTOBESON"},
                    {}};
// The columns stand in the order of the fields of kKonten. The empty fourth entry belongs to
// D_KTOBESON, which is read but gets no heading.
const Seitenbild kSachkonten{
    kKonten, {{60, "Nummer"}, {300, "Kontobezeichnung"}, {80, "Gruppenziffer"}, {}}, 15};
const Seitenbild kErloes1{
    kKonten, {{60, "Nummer"}, {300, "Kontobezeichnung"}, {80, "Gruppenziffer"}, {}}, 48};
const Seitenbild kErloes2{
    kKonten, {{60, "Nummer"}, {300, "Kontobezeichnung"}, {80, "Gruppenziffer"}, {}}, 49};
const Seitenbild kErloes3{kKonten, {{60, "Nummer"}, {300, "Kontobezeichnung"}, {}, {}}, 50};
const Seitenbild kErloes4{kKonten, {{60, "Nummer"}, {300, "Kontobezeichnung"}, {}, {}}, 51};

// The special features of MAND4, 20 characters each.
const char* const kFinanzkonto = "FINANZKONTO         ";
const char* const kAbschluss = "ABSCHLUSS           ";
const char* const kUmbuchung = "UMBUCHUNG           ";
const char* const kSaldovortrag = "SALDOVORTRAG        ";
const char* const kSollstellung = "SOLLSTELLUNG        ";
const char* const kAbschreibung = "ABSCHREIBUNG        ";
const char* const kDubiose = "DUBIOSE             ";
const char* const kVerbindlichkeiten = "VERBINDLICHKEITEN   ";
const char* const kAnlage = "ANLAGE              ";
const char* const kAnlage15 = "ANLAGE § 15 USTG    ";
const char* const kAnderkonten = "ANDERKONTEN VERRECH ";
const char* const kForderungen = "FORDERUNGEN         ";
// The rate is aligned to the right: 0,0 has five blanks in front, 14,0 has four. The whole field
// is compared, so the blanks must match too.
const char* const kErloese0 = "AO-ERLÖSE     0,0 % ";
const char* const kErloese14 = "AO-ERLÖSE    14,0 % ";
const char* const kErloese15 = "AO-ERLÖSE    15,0 % ";
const char* const kErloese16 = "AO-ERLÖSE    16,0 % ";
const char* const kErloese19 = "AO-ERLÖSE    19,0 % ";

const char* const kErfasste = "Erfasste Sachkonten";
const char* const kAoErloese = "Sachkonten   AO - Erlöse";

// The feature compared over the whole field with each value, the terms joined by `link` (the
// last ends the list).
void Merkmale(CKVI_TUebSeq& folge, short comparison, std::initializer_list<const char*> werte,
              short link) {
  // Counts the terms to find the last. With two values the first gets n = 1 and the link, the
  // second n = 2 and kEnde. A single value never uses the link; an empty list would write no end.
  std::size_t n = 0;
  for (const char* wert : werte)
    Pruefen(folge, kFeldTest, "D_KTOBESON", kGanz, comparison, wert,
            ++n == werte.size() ? kEnde : link);
}

}  // namespace

// The tests need kUnd: with kOder every account would pass, since a feature differs from at least
// five of the six values.
void TSachkontenBedi::KVI_UebSEQBEDI(char*) {
  Merkmale(*this, kUngleich,
           {kFinanzkonto, kAbschluss, kUmbuchung, kSaldovortrag, kSollstellung, kAbschreibung},
           kUnd);
}
void TAlleSachkontenBedi::KVI_UebSEQBEDI(char*) {
  Merkmale(*this, kUngleich, {""}, kUnd);
}
// Whole fields are compared, so the longer "DUBIOSE FORDERUNGEN" does not match kDubiose, and
// kAnlage15 needs a term of its own beside kAnlage.
void TFinanzSachkonten2Bedi::KVI_UebSEQBEDI(char*) {
  Merkmale(*this, kGleich,
           {kFinanzkonto, kDubiose, kVerbindlichkeiten, kUmbuchung, kAnlage, kAnlage15,
            kSollstellung, kAnderkonten, kForderungen},
           kOder);
}
void TUmbuchungsSachkontenBedi::KVI_UebSEQBEDI(char*) {
  Merkmale(*this, kGleich, {kUmbuchung}, kOder);
}
// Not the complement of mode 0: kDubiose stands here in place of kAbschluss. A closing account is
// therefore in neither selection, and one marked plainly DUBIOSE is in both.
void TFinanzSachkonten1Bedi::KVI_UebSEQBEDI(char*) {
  Merkmale(*this, kGleich,
           {kFinanzkonto, kUmbuchung, kDubiose, kSaldovortrag, kSollstellung, kAbschreibung},
           kOder);
}
void TFinanzSachkonten3Bedi::KVI_UebSEQBEDI(char*) {
  Merkmale(*this, kGleich, {kFinanzkonto}, kOder);
}
void TErloeskonten1Bedi::KVI_UebSEQBEDI(char*) {
  Merkmale(*this, kGleich, {kErloese0}, kOder);
}
void TErloeskonten2Bedi::KVI_UebSEQBEDI(char*) {
  Merkmale(*this, kGleich, {kErloese14, kErloese15, kErloese16, kErloese19}, kOder);
}
// Every feature that begins with these words, whatever follows.
void TErloeskonten3Bedi::KVI_UebSEQBEDI(char*) {
  // 19 is the length of the text compared and must change with it; "STEUERFREIE AUSLAGEN" matches.
  Pruefen(*this, kFeldTest, "D_KTOBESON", 19, kGleich, "STEUERFREIE AUSLAGE", kEnde);
}
void TErloeskonten4Bedi::KVI_UebSEQBEDI(char*) {
  // The 7 characters of the word itself, so "DUBIOSE" and "DUBIOSE FORDERUNGEN" both match.
  Pruefen(*this, kFeldTest, "D_KTOBESON", 7, kGleich, "DUBIOSE", kEnde);
}
void TErloeskonten16Bedi::KVI_UebSEQBEDI(char*) {
  Merkmale(*this, kGleich, {kErloese16}, kOder);
}
void TErloeskonten19Bedi::KVI_UebSEQBEDI(char*) {
  Merkmale(*this, kGleich, {kErloese19}, kOder);
}

// The base is built before mode_ is set, so the choice by mode has to wait for InitDbList.
CKVI_SachkontenList::CKVI_SachkontenList(KVI_SEITE_PARAMETER, int mode, const char* dataPath)
    : CKVI_KontenSeite(kSachkonten, kErfasste, dataPath, kSaldovortragProbe, new CKVI_TIndex,
                       KVI_SEITE_ARGUMENTE),
      mode_(static_cast<int16_t>(mode)) {}

void CKVI_SachkontenList::InitDbList() {
  // Called twice below, so that the list gets two separate condition objects of the same class.
  // Mode 0 and unknown modes take the default.
  auto bedingung = [this]() -> CKVI_TUebSeq* {
    switch (mode_) {
      case 1:
        return new TAlleSachkontenBedi;
      case 2:
        return new TFinanzSachkonten2Bedi;
      case 3:
        return new TUmbuchungsSachkontenBedi;
      case 4:
        return new TFinanzSachkonten1Bedi;
      case 5:
        return new TFinanzSachkonten3Bedi;
      default:
        return new TSachkontenBedi;
    }
  };
  ListeEinrichten(kKonten, pfad_, new TDefaultIndex, bedingung(), bedingung());
}

CKVI_Erloeskonten1List::CKVI_Erloeskonten1List(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_ErloeskontenSeite(kErloes1, kAoErloese, KVI_SEITE_ARGUMENTE, dataPath) {}
CKVI_Erloeskonten2List::CKVI_Erloeskonten2List(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_ErloeskontenSeite(kErloes2, kAoErloese, KVI_SEITE_ARGUMENTE, dataPath) {}
CKVI_Erloeskonten3List::CKVI_Erloeskonten3List(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_ErloeskontenSeite(kErloes3, "Sachkonten   Steuerfreie Auslagen", KVI_SEITE_ARGUMENTE,
                             dataPath) {}
CKVI_Erloeskonten4List::CKVI_Erloeskonten4List(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_ErloeskontenSeite(kErloes4, "Sachkonten   Dubiose", KVI_SEITE_ARGUMENTE, dataPath) {}
// Shares the picture of the page for all four rates; only the condition and the caption narrow it
// to one.
CKVI_Erloeskonten16List::CKVI_Erloeskonten16List(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_ErloeskontenSeite(kErloes2, "Sachkonten   AO - Erlöse 16%", KVI_SEITE_ARGUMENTE,
                             dataPath) {}
CKVI_Erloeskonten19List::CKVI_Erloeskonten19List(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_ErloeskontenSeite(kErloes2, "Sachkonten   AO - Erlöse 19%", KVI_SEITE_ARGUMENTE,
                             dataPath) {}
