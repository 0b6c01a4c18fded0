// Cost of the association's contribution run in posting mode by the number of member files (100
// and 1,000, every member billed): the walk over the files, each member's client and additional
// data read, its line written into the serial-letter file, its file updated and its postings
// (invoice number, two account postings, receivable, fee-book entry, two journal lines) written
// in the run's one transaction. Every run starts from a fresh office (not timed). The time per
// member should stay about the same from size to size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/mask_function.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/bench_office.h"
#include "isamdb/fixture.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"
#include "winapi/paths.h"

namespace {

// An office of `mitglieder` member files, each with its client link, client and the two items of
// its additional data, and the run mask.
class Office : public kvi::testing::BenchOffice {
 public:
  explicit Office(int mitglieder)
      : BenchOffice("feecalc_torbel_bench_" + std::to_string(mitglieder), "Torbel") {
    Felder();
    std::string fixture =
        "table PCMADDIH\nD_CMAH_NR=3 D_CMAH_NAME=WV\n"
        "table PCMADDII\nD_CMAI_AUTO=1 D_CMAI_CMAH_NR=3 D_CMAI_NR=51 D_CMAI_NAME=Umsatz\n"
        "D_CMAI_AUTO=2 D_CMAI_CMAH_NR=3 D_CMAI_NR=52 D_CMAI_NAME=Beschäftigte\n"
        "table REFRAE record RERA\nD_RERAFU=\"!R!VER KRA\" D_RERAKST=KST10\n"
        "table BUCHSY\nD_BSGUELT=A D_BSYMB=BGA D_BSFORDSTAT=2\n"
        "table MAND4\nD_NUMMER=14000 D_KTOBESON=SOLLSTELLUNG\n"
        "table RECHNGNR\nD_RNSATZ=0 D_RNART=|||||||| D_STRECH=1\n";
    std::string akten = "table STAMM\n", links = "table CMCATOAD\n", mandanten = "table MAND2\n",
                werte = "table PCMADDIW\n";
    for (int i = 1; i <= mitglieder; ++i) {
      char lfd[16];
      std::snprintf(lfd, sizeof lfd, "%06d", i);
      const std::string n = std::to_string(i);
      akten += "D_LFDNR=" + n + " D_AZ=" + lfd + "/26 D_AZ_JAHR=2026 D_AZ_LFD=" + lfd +
               " D_REFERAT=VER D_RKVI1=KRA\n";
      links += "D_CMCTA_AZ_AUTO=" + n + " D_CMCTA_M2_AUTO=" + n +
               " D_CMCTA_BTYP=10 D_CMCTA_BTYP_U1=00 D_CMCTA_BTYP_U2=00\n";
      mandanten += "D_M2NR=" + n + " D_M2SUNA=MITGLIED" + n + " D_M2NAME=Mitglied" + n +
                   " D_M2RUNAM=Vorname D_M2STRA=\"Weg " + n +
                   "\" D_M2PLZN=12345 D_M2ORT=Stadt D_M2GKENN=M" + n + "\n";
      werte += "D_CMDS_AZ_AUTO=" + n + " D_CMDS_CMAI_NR=51 D_CMDS_NAME=" + std::to_string(100 + i) +
               "\nD_CMDS_AZ_AUTO=" + n +
               " D_CMDS_CMAI_NR=52 D_CMDS_NAME=" + std::to_string(i % 20) + "\n";
    }
    std::string error;
    if (!isam::LoadFixture(Db()->Engine(), fixture + akten + links + mandanten + werte, &error))
      throw std::runtime_error(error);
    std::filesystem::create_directories(kvi::FileRoot() / "TORBEL");
  }

 private:
  void Felder() {
    CKVI_Window* mask = Mask();
    mask->AddField(3, FieldKind::Text, 1);
    mask->AddField(4, FieldKind::Text, 99);
    for (int feld : {5, 6, 7, 8}) mask->AddField(feld, FieldKind::Double);
    mask->AddField(9, FieldKind::Text, 40);
    mask->AddField(51, FieldKind::Date);
    mask->AddField(52, FieldKind::Text, 5);
    mask->AddField(53, FieldKind::Text, 5);
    mask->AddField(54, FieldKind::Date);
    kvi::WriteText(mask, 0, 3, "1");
    kvi::WriteText(mask, 0, 4, "C:\\TORBEL\\SERIEN.TXT");
    kvi::WriteDouble(mask, 0, 5, 10);
    kvi::WriteDouble(mask, 0, 6, 5);
    kvi::WriteDouble(mask, 0, 7, 2);
    kvi::WriteDouble(mask, 0, 8, 25);
    unsigned short tag = KVI_NO_DATE;
    StringToJulianDate("20.03.2026", &tag);
    kvi::WriteDate(mask, 0, 51, tag);
    kvi::WriteDate(mask, 0, 54, tag);
    kvi::WriteText(mask, 0, 52, "4000");
    kvi::WriteText(mask, 0, 53, "1599");
  }
};

constexpr const char* kArgs =
    "1,2,STAMM,STAMMSA,3,CMCATOAD,CMCATOADSA,3,MAND2,MAND2SA,0,PCMADDIW,PCMADDIWSA,0,3,4,5,6,7,8,9,"
    "SOLL,,TB,REFRAE,RERA,0,REFRAE,RAE,0,RECHNGNR,RECHNGNRSA,0,BUCHSY,BUCHSYS,0,MAND4,MAND4SA,1,"
    "MAND3,MAND3SA,1,MAHN,MAHNSA,1,HONO,HONO_E,0,GRUNDB,GRUNDBSA,0,51,52,53,54";

void Beitragslauf(benchmark::State& state) {
  const int mitglieder = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto office = std::make_unique<Office>(mitglieder);
    state.ResumeTiming();
    if (KaViKorAbrech_Torbel(office->Mask(), 0, kArgs) != 0) state.SkipWithError("the run failed");
    state.PauseTiming();
    office.reset();
    kvi::Journal::Instance().Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * mitglieder);
}

BENCHMARK(Beitragslauf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
