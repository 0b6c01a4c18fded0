// Helpers of the tests of the contribution run (KaViKorAbrech_Torbel): the member files with
// their clients and additional data, what the postings need, the argument string and the run's
// mask over an office of its own.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/bookkeeping_testing.h"
#include "feecalc32/testing/contribution_run_office.h"
#include "winapi/journal.h"

namespace kvi::testing {

// The member files: 000001/26 (Müller, 120 and 3 employees), 000002/26 archived, 000003/26 with
// both values 0, 000004/26 (Schulz, 2.500,50 and 12 employees), 000005/26 (Weber, 40 and no
// employees). The template WV with its items; the other template XX has an item "Umsatz" too,
// whose values are not read.
constexpr const char* kMitglieder =
    "table STAMM\n"
    "D_LFDNR=101 D_AZ=000001/26 D_AZ_JAHR=2026 D_AZ_LFD=000001 D_REFERAT=ZIV D_RKVI1=MEI "
    "D_HONSOLL=10\n"
    "D_LFDNR=102 D_AZ=000002/26 D_AZ_JAHR=2026 D_AZ_LFD=000002 D_ABLNR=A0000001\n"
    "D_LFDNR=103 D_AZ=000003/26 D_AZ_JAHR=2026 D_AZ_LFD=000003\n"
    "D_LFDNR=104 D_AZ=\" 000004/26\" D_AZ_JAHR=2026 D_AZ_LFD=000004 D_REFERAT=ZIV D_RKVI1=MEI\n"
    "D_LFDNR=105 D_AZ=000005/26 D_AZ_JAHR=2026 D_AZ_LFD=000005 D_REFERAT=ZIV D_RKVI1=MEI\n"
    "table CMCATOAD\n"
    "D_CMCTA_AZ_AUTO=101 D_CMCTA_M2_AUTO=9 D_CMCTA_BTYP=20 D_CMCTA_BTYP_U1=00 D_CMCTA_BTYP_U2=00\n"
    "D_CMCTA_AZ_AUTO=101 D_CMCTA_M2_AUTO=7 D_CMCTA_BTYP=10 D_CMCTA_BTYP_U1=00 D_CMCTA_BTYP_U2=00\n"
    "D_CMCTA_AZ_AUTO=102 D_CMCTA_M2_AUTO=7 D_CMCTA_BTYP=10 D_CMCTA_BTYP_U1=00 D_CMCTA_BTYP_U2=00\n"
    "D_CMCTA_AZ_AUTO=103 D_CMCTA_M2_AUTO=7 D_CMCTA_BTYP=10 D_CMCTA_BTYP_U1=00 D_CMCTA_BTYP_U2=00\n"
    "D_CMCTA_AZ_AUTO=104 D_CMCTA_M2_AUTO=8 D_CMCTA_BTYP=10 D_CMCTA_BTYP_U1=00 D_CMCTA_BTYP_U2=00\n"
    "D_CMCTA_AZ_AUTO=105 D_CMCTA_M2_AUTO=9 D_CMCTA_BTYP=10 D_CMCTA_BTYP_U1=00 D_CMCTA_BTYP_U2=00\n"
    "table MAND2\n"
    "D_M2NR=7 D_M2SUNA=MUELLER D_M2NAME=\" Müller \" D_M2RUNAM=Hans D_M2STRA=\"Gartenweg 3\" "
    "D_M2PLZN=12345 D_M2ORT=Musterstadt D_M2GKENN=M0007\n"
    "D_M2NR=8 D_M2SUNA=SCHULZ D_M2NAME=Schulz D_M2RUNAM=Erika D_M2STRA=\"Hauptstr. 1\" "
    "D_M2PLZN=54321 D_M2ORT=Beispielhausen D_M2GKENN=S0008\n"
    "D_M2NR=9 D_M2SUNA=WEBER D_M2NAME=Weber D_M2RUNAM=Otto D_M2STRA=\"Am Markt 2\" "
    "D_M2PLZN=11111 D_M2ORT=Neustadt D_M2GKENN=W0009\n"
    "table PCMADDIH\n"
    "D_CMAH_NR=4 D_CMAH_NAME=XX\n"
    "D_CMAH_NR=3 D_CMAH_NAME=WV\n"
    "table PCMADDII\n"
    "D_CMAI_AUTO=1 D_CMAI_CMAH_NR=4 D_CMAI_NR=50 D_CMAI_NAME=Umsatz\n"
    "D_CMAI_AUTO=2 D_CMAI_CMAH_NR=3 D_CMAI_NR=51 D_CMAI_NAME=Umsatz\n"
    "D_CMAI_AUTO=3 D_CMAI_CMAH_NR=3 D_CMAI_NR=52 D_CMAI_NAME=Beschäftigte\n"
    "table PCMADDIW\n"
    "D_CMDS_AZ_AUTO=101 D_CMDS_CMAI_NR=50 D_CMDS_NAME=999\n"
    "D_CMDS_AZ_AUTO=101 D_CMDS_CMAI_NR=51 D_CMDS_NAME=120\n"
    "D_CMDS_AZ_AUTO=101 D_CMDS_CMAI_NR=52 D_CMDS_NAME=\" 3\"\n"
    "D_CMDS_AZ_AUTO=102 D_CMDS_CMAI_NR=51 D_CMDS_NAME=500\n"
    "D_CMDS_AZ_AUTO=103 D_CMDS_CMAI_NR=51 D_CMDS_NAME=0\n"
    "D_CMDS_AZ_AUTO=104 D_CMDS_CMAI_NR=51 D_CMDS_NAME=2500,5\n"
    "D_CMDS_AZ_AUTO=104 D_CMDS_CMAI_NR=52 D_CMDS_NAME=12\n"
    "D_CMDS_AZ_AUTO=105 D_CMDS_CMAI_NR=51 D_CMDS_NAME=40\n";

// What the postings need: department and lawyer with a cost centre, the booking symbol, the
// receivables account, the invoice counter at 42.
constexpr const char* kBuchhaltung =
    "table REFRAE record RERA\n"
    "D_RERAFU=\"!R!ZIV MEI\" D_RERAKST=KST01\n"
    "table BUCHSY\n"
    "D_BSGUELT=A D_BSYMB=BGA D_BSFORDSTAT=2\n"
    "table MAND4\n"
    "D_NUMMER=14000 D_KTOBEZ=Forderungen D_KTOBESON=SOLLSTELLUNG\n"
    "table RECHNGNR\n"
    "D_RNSATZ=0 D_RNART=|||||||| D_STRECH=42\n";

// The run mask: range 1 and 2, range mode 3, path 4, the rates 5 to 8 (10, 5, 2, 30), progress
// 9, and the fields of the posting list (51 to 54).
struct BeitragsLauf {
  BookkeepingOffice office;
  std::optional<CKVI_Window> maske;
  CKVI_Window* mask = nullptr;
  explicit BeitragsLauf(const std::string& fixture = std::string(kMitglieder) + kBuchhaltung)
      : office(fixture) {
    Maske();
    std::filesystem::create_directories(office.Root() / "office" / "TORBEL");
    Journal::Instance().Clear();
  }
  // Opens the database anew (with `settings`) and makes the mask anew on it.
  void NeuOeffnen(const DatabaseSettings& settings = {}) {
    maske.reset();
    office.Reopen(settings);
    Maske();
  }
  void Maske() {
    mask = &maske.emplace(office.Db());
    mask->AddField(1, FieldKind::Text, 12);
    mask->AddField(2, FieldKind::Text, 12);
    BeitragsMaske(mask, 30, "15.03.2026", "15.04.2026");
  }
  ~BeitragsLauf() { Journal::Instance().Clear(); }
  int Buchen(const std::string& liste = kLaufListe) {
    return KaViKorAbrech_Torbel(mask, 0, (kLaufTabellen + liste).c_str());
  }
  int Drucken() { return Buchen("DRUCK"); }
  std::string Datei() {
    std::ifstream in(office.Root() / "office" / "TORBEL" / "SERIEN.TXT", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool DateiDa() {
    return std::filesystem::exists(office.Root() / "office" / "TORBEL" / "SERIEN.TXT");
  }
  // Every table the run writes, as its dumps print them.
  std::string Datenbank() {
    std::string alles;
    for (const char* tabelle : {"STAMM", "RECHNGNR", "MAND3", "MAHN", "HONO"})
      alles += office.Dump(tabelle);
    for (const char* monat : {"0326", "0426"})
      alles += office.Dump("GRUNDB", std::string("\\FIBU\\TB") + monat);
    return alles;
  }
  std::vector<std::string> Meldungen() { return Journal::Instance().Lines(); }
};

}  // namespace kvi::testing
