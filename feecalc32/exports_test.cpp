// Every function the host and the other libraries call by name is exported unmangled, and the
// library loads with all its symbols bound.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(Exports, EveryNamedFunctionResolves) {
  void* library = dlopen(KVI_LIB_DIR "/libfeecalc32.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const char* names[] = {
      // Fees, rounding and time bills, called by the other libraries.
      "GebuehrenAkt", "GebuehrenAkt_EUR", "GebuehrenAkt_2013", "GebuehrenAkt_2021", "GerichtAkt",
      "GerichtAkt_EUR", "GerichtAkt_2013", "GerichtAkt_2021", "GebuehrenHebe", "GebuehrenHebe_EUR",
      "Glatt", "Runden", "Betrag_DM", "UpdateFile", "UpdateStatisticsBRAGO", "DeleteSP",
      "DeleteSP2",
      // Mask utilities and hooks.
      "KaViKorDatensatzVorhanden", "KaViKorFocusSetzen", "KaViKorCutRightBlanks",
      "KaViKorGetRateOfExchange", "KaViKorLaufendeNummerUpdate", "KaViKorMrgSetDocHisto",
      "KaViKorMsgQuipel",
      // Mask calculators.
      "KaViKorHebeGebuehrBerechnen", "KaViKorUnfHebeGebuehrBerechnen", "KaViKorPortoBerechnung",
      "KaViKorKopierKostenBerechnung", "KaViKorUnfallGebu", "KaViKorGebuehren",
      // Catalogue and table maintenance.
      "KaViKorDAV_Gebuehr", "KaViKorKonv1", "KaViKorKonv", "KaViKorMultiLi", "KaViKorTList",
      "KaViKorBuildIndex", "KaViKorBuildIndexSTPFL", "KaViKorBuildNewIndex",
      // The cost sheet.
      "KaViKorKostenBlattFuellen", "KaViKorKostenBlattNeu", "KaViKorKontrollSumme",
      "KaViKorKopierkosten", "KaViKorKostenBlattFuellen2", "KaViKorInDatei", "KaViKorInString",
      "KaViKorKostenListeFuellen"};
  for (const char* name : names) EXPECT_NE(dlsym(library, name), nullptr) << name;
  dlclose(library);
}

}  // namespace
