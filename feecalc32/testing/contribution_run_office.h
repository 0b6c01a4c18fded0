// The contribution run (KaViKorAbrech_Torbel) as its tests and the benchmarks of the fee and the
// enforcement library call it: its argument string, an office of numbered member files with what
// the postings need, and the run mask's fields. Reads and writes nothing itself, so that a
// benchmark includes it without the tests' helpers.
#pragma once

#include <cstdio>
#include <string>
#include <utility>

#include "common/mask_function.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/dates.h"

namespace kvi::testing {

// The run's tables (range 1 and 2, the member files, their client links, clients and additional
// data, the fields 3 to 9) and its posting list (fields 51 to 54); the argument string is the two
// one after the other.
constexpr const char* kLaufTabellen =
    "1,2,STAMM,STAMMSA,3,CMCATOAD,CMCATOADSA,3,MAND2,MAND2SA,0,PCMADDIW,PCMADDIWSA,0,3,4,5,6,7,8,"
    "9,";
constexpr const char* kLaufListe =
    "SOLL,,TB,REFRAE,RERA,0,REFRAE,RAE,0,RECHNGNR,RECHNGNRSA,0,BUCHSY,BUCHSYS,0,MAND4,MAND4SA,1,"
    "MAND3,MAND3SA,1,MAHN,MAHNSA,1,HONO,HONO_E,0,GRUNDB,GRUNDBSA,0,51,52,53,54";

inline std::string LaufArgumente() {
  return std::string(kLaufTabellen) + kLaufListe;
}

// An office of `mitglieder` member files numbered from 1 (file 00000i/26 of department VER and
// lawyer KRA, client i, template WV with the turnover 100 + i and the employees i, or i modulo
// `beschaeftigteZyklus` when it is not 0) and what the postings need (cost centre, booking
// symbol, receivables account, invoice counter at 1), as fixture text.
inline std::string BeitragsBuero(int mitglieder, int beschaeftigteZyklus = 0) {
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
    const int beschaeftigte = beschaeftigteZyklus ? i % beschaeftigteZyklus : i;
    akten += "D_LFDNR=" + n + " D_AZ=" + lfd + "/26 D_AZ_JAHR=2026 D_AZ_LFD=" + lfd +
             " D_REFERAT=VER D_RKVI1=KRA\n";
    links += "D_CMCTA_AZ_AUTO=" + n + " D_CMCTA_M2_AUTO=" + n +
             " D_CMCTA_BTYP=10 D_CMCTA_BTYP_U1=00 D_CMCTA_BTYP_U2=00\n";
    mandanten += "D_M2NR=" + n + " D_M2SUNA=MITGLIED" + n + " D_M2NAME=Mitglied" + n +
                 " D_M2RUNAM=Vorname D_M2STRA=\"Weg " + n +
                 "\" D_M2PLZN=12345 D_M2ORT=Stadt D_M2GKENN=M" + n + "\n";
    werte += "D_CMDS_AZ_AUTO=" + n + " D_CMDS_CMAI_NR=51 D_CMDS_NAME=" + std::to_string(100 + i) +
             "\nD_CMDS_AZ_AUTO=" + n +
             " D_CMDS_CMAI_NR=52 D_CMDS_NAME=" + std::to_string(beschaeftigte) + "\n";
  }
  return fixture + akten + links + mandanten + werte;
}

// The run mask's fields after the range (1 and 2, which the tests add before): range mode 3,
// path 4, the rates 5 to 8, progress 9 and the posting list 51 to 54; filled for the posting run
// into C:\TORBEL\SERIEN.TXT with the rates 10, 5, 2 and `satz8`, the accounts 4000 and 1599 and
// the list's dates `buchung` and `faellig` ("TT.MM.JJJJ").
inline void BeitragsMaske(CKVI_Window* mask, double satz8, const char* buchung,
                          const char* faellig) {
  mask->AddField(3, FieldKind::Text, 1);
  mask->AddField(4, FieldKind::Text, 99);
  for (int feld : {5, 6, 7, 8}) mask->AddField(feld, FieldKind::Double);
  mask->AddField(9, FieldKind::Text, 40);
  mask->AddField(51, FieldKind::Date);
  mask->AddField(52, FieldKind::Text, 5);
  mask->AddField(53, FieldKind::Text, 5);
  mask->AddField(54, FieldKind::Date);
  WriteText(mask, 0, 3, "1");
  WriteText(mask, 0, 4, "C:\\TORBEL\\SERIEN.TXT");
  WriteDouble(mask, 0, 5, 10);
  WriteDouble(mask, 0, 6, 5);
  WriteDouble(mask, 0, 7, 2);
  WriteDouble(mask, 0, 8, satz8);
  for (auto [feld, datum] : {std::pair{51, buchung}, std::pair{54, faellig}}) {
    unsigned short tag = KVI_NO_DATE;
    StringToJulianDate(datum, &tag);
    WriteDate(mask, 0, feld, tag);
  }
  WriteText(mask, 0, 52, "4000");
  WriteText(mask, 0, 53, "1599");
}

}  // namespace kvi::testing
