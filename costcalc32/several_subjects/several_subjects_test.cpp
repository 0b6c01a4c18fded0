// KaViKosKostenBlatt44: the box that says how a deed of several subjects is billed, and the lines
// that go into the parent's sheet, for fees worked out by hand from table B of the GNotKG
// (10000 -> 75, 20000 -> 107, 30000 -> 125; § 91: 125 -> 115) and table E of the KostO
// (1000 -> 10, 3000 -> 26).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "costcalc32/exports.h"
#include "costcalc32/testing/kosto_sheet_testing.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

namespace {

using namespace kosto_test;

Zeile GNotKG(std::string_view betrag, std::string_view satz) {
  return Zeile("aGEBU0", "Beurkundung")
      .An(81, "21100")
      .Rechts(91, 7, satz)
      .An(104, "G")
      .Betrag(betrag);
}

struct GegenstandsMasken {
  CKVI_Window K{nullptr, nullptr, "Kostenmaske"};
  CKVI_Window E{nullptr, &K, "Mehrere Gegenstände"};
  GegenstandsMasken() {
    K.AddField(10, FieldKind::List);
    K.AddField(4, FieldKind::Double);
    E.AddField(20, FieldKind::List);
    E.AddField(3, FieldKind::Text, 5);
    E.AddField(4, FieldKind::Double);
    E.AddField(5, FieldKind::Text, 4);
    kvi::Journal::Instance().Clear();
  }
  ~GegenstandsMasken() { kvi::Journal::Instance().Clear(); }
  TListBox& Liste(CKVI_Window& m, int f) {
    return *static_cast<TListBox*>(m.Field(f)->control.get());
  }
  void Eingabe(const Blatt& zeilen) {
    for (const std::string& z : zeilen) Liste(E, 20).AddString(z.c_str());
    Liste(K, 10).AddString(std::string(Zeile("_INST0", "Kauf")).c_str());
    Liste(K, 10).AddString(std::string(Zeile("_LEER0")).c_str());
    Liste(K, 10).SetSelIndex(1);
  }
  // The lines put into the sheet between the header and the empty line.
  Blatt Neu() {
    Blatt z = Liste(K, 10).Items();
    return Blatt(z.begin() + 1, z.end() - 1);
  }
  std::string Box() {
    const auto& e = kvi::Journal::Instance().Entries();
    return e.size() == 1 && e[0].caption == "Meldung" ? e[0].text : "?";
  }
};

const Zeile kLeer = Zeile("_LEER0");

TEST(KaViKosKostenBlatt44, GNotKGByTheLargestAndTheSummedValue) {
  const Blatt liste = {WertZeile("10.000,00"), GNotKG("75,00", "1,00"), WertZeile("20.000,00"),
                       GNotKG("53,50", "0,50"), kLeer};
  // § 94 II (one subject, § 109: the largest value): 1,0 on 20000 = 107,00 below the separate
  // 128,50: the combined calculation.
  {
    GegenstandsMasken m;
    m.Eingabe(liste);
    kvi::WriteText(&m.E, 0, 3, "EUR");
    EXPECT_EQ(0, KaViKosKostenBlatt44(&m.E, 0, "3,10,20,3"));
    EXPECT_EQ("Nach § 94 II wie folgt zu berechnen:", m.Box());
    const Blatt erwartet = {Zeile("_TEXT0", "Berechnung nach § 94 II GNotKG:"),
                            WertZeile("20.000,00"), GNotKG("107,00", "1,00")};
    EXPECT_EQ(erwartet, m.Neu());
    EXPECT_EQ(4, m.Liste(m.K, 10).GetSelIndex());
  }
  // By the summed value 30000: 125,00, with the values listed as a value determination.
  {
    GegenstandsMasken m;
    m.Eingabe(liste);
    kvi::WriteText(&m.E, 0, 3, "EUR");
    EXPECT_EQ(0, KaViKosKostenBlatt44(&m.E, 0, "4,10,20,3"));
    EXPECT_EQ("Nach § 94 I wie folgt zu berechnen:", m.Box());
    const Blatt erwartet = {
        Zeile("_TEXT0", "Berechnung nach § 94 I GNotKG:"),
        // The head rows carry '0' and '1' at column 80 ("QWERT0 ", "QWERT1 "), as every value
        // determination does, so that the sheet's removal refuses them; they were written as
        // " 0" and " 1" and could be removed.
        Zeile("QWERT", "Wertermittlung:").An(80, "0"),
        Zeile("QWERT", "---------------").An(80, "1"),
        Zeile("QWERT", "1) Geschäftswert").An(80, " 2").Rechts(32, 15, "10.000,00").An(47, " EUR"),
        Zeile("QWERT", "2) Geschäftswert").An(80, " 3").Rechts(32, 15, "20.000,00").An(47, " EUR"),
        Zeile("QWERT").An(80, " 4").An(30, std::string(21, '-')),
        Zeile("qWERT").An(80, " 5").Rechts(30, 17, "30.000,00").An(47, " EUR"),
        GNotKG("125,00", "1,00")};
    EXPECT_EQ(erwartet, m.Neu());
    EXPECT_EQ(m.Neu()[1].substr(75, 7), "QWERT0 ");
    EXPECT_EQ(m.Neu()[2].substr(75, 7), "QWERT1 ");
  }
}

// In order: the separate positions copied (the last line of the list never), a reduced fee as two
// rows with its fee under § 91; an equal sum counts as in order; a list without fee lines too.
TEST(KaViKosKostenBlatt44, InOrderCopiesThePositions) {
  {
    GegenstandsMasken m;
    m.Eingabe({WertZeile("30.000,00"), GNotKG("115,00", "1,00").Marke(103), kLeer});
    kvi::WriteText(&m.E, 0, 3, "EUR");
    EXPECT_EQ(0, KaViKosKostenBlatt44(&m.E, 0, "3,10,20,3"));
    EXPECT_EQ("Nach § 94 II ist diese Berechnung in Ordnung", m.Box());
    const Blatt erwartet = {
        WertZeile("30.000,00"), Zeile("AGEBU0", "Beurkundung"),
        GNotKG("115,00", "1,00").Marke(103).An(0, "ermässigt nach §91 ").An(80, "1")};
    EXPECT_EQ(erwartet, m.Neu());
  }
  {
    // KostO, table E, EUR: 10/10 on 3000 = 26,00 equals the separate fees 16 + 10.
    GegenstandsMasken m;
    m.Eingabe({WertZeile("3.000,00").An(104, "E"),
               GebuehrZeile("Beurkundung", "10,00", "10", "16,00").An(104, "E"),
               GebuehrZeile("Beglaubigung", "5,00", "10", "10,00").An(104, "E"), kLeer});
    kvi::WriteText(&m.E, 0, 3, "WEST");
    kvi::WriteText(&m.E, 0, 5, "EUR");
    EXPECT_EQ(0, KaViKosKostenBlatt44(&m.E, 0, "1,10,20,3,4,5"));
    EXPECT_EQ("Nach § 44 I ist diese Berechnung in Ordnung", m.Box());
    EXPECT_EQ(3u, m.Neu().size());
  }
  {
    // No fee line: a combined fee of 0 is in order, never a division by a denominator of 0.
    GegenstandsMasken m;
    m.Eingabe({WertZeile("1.000,00").An(104, "E"), Zeile("_TEXT0", "Hinweis"), kLeer});
    kvi::WriteText(&m.E, 0, 5, "EUR");
    EXPECT_EQ(0, KaViKosKostenBlatt44(&m.E, 0, "2,10,20,3,4,5"));
    EXPECT_EQ("Nach § 44 II ist diese Berechnung in Ordnung", m.Box());
    EXPECT_EQ(2u, m.Neu().size());
  }
  GegenstandsMasken m;
  EXPECT_EQ(0, KaViKosKostenBlatt44(&m.E, 0, "5,10,20,3"));
  EXPECT_EQ(0, KaViKosKostenBlatt44(&m.E, 0, "3,10,99,3"));
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
}

// Sub-function 1 with the region percentage of the parent mask: 10/10 on 3000 (table E) is
// 26,00, at 80 % 20,80, below the separate 26,00: the combined calculation on the largest value.
TEST(KaViKosKostenBlatt44, RegionPercentage) {
  GegenstandsMasken m;
  const Zeile beurkundung = GebuehrZeile("Beurkundung", "10,00", "10", "16,00").An(104, "E");
  m.Eingabe({WertZeile("1.000,00").An(104, "E"), beurkundung, WertZeile("3.000,00").An(104, "E"),
             GebuehrZeile("Beglaubigung", "5,00", "10", "10,00").An(104, "E"), kLeer});
  kvi::WriteText(&m.E, 0, 3, "OST");
  kvi::WriteDouble(&m.K, 0, 4, 80);
  kvi::WriteText(&m.E, 0, 5, "EUR");
  EXPECT_EQ(0, KaViKosKostenBlatt44(&m.E, 0, "1,10,20,3,4,5"));
  EXPECT_EQ("Nach § 44 I wie folgt zu berechnen:", m.Box());
  const Blatt erwartet = {Zeile("_TEXT0", "Berechnung nach § 44 I KostO:"),
                          WertZeile("3.000,00").An(104, "E"),
                          GebuehrZeile("Beurkundung", "10,00", "10", "20,80").An(104, "E")};
  EXPECT_EQ(erwartet, m.Neu());
}

// Sub-function 4 on nine value lines and a value determination of the entry list: its item
// becomes item 10 and moves one column to the right, its mark at 98 staying; a value text longer
// than the room of its item goes on in a second row that carries the value. The summed 10.000,00
// give 75,00 (table B), below the separate 80,00.
TEST(KaViKosKostenBlatt44, ValueDeterminationPastNine) {
  Blatt liste = {
      Zeile("_WERT0", "Wohnungseigentum Nr. 4 Haus Süd").Rechts(32, 15, "1.000,00").An(47, " EUR")};
  for (int i = 0; i < 8; ++i) liste.push_back(WertZeile("1.000,00"));
  const Blatt ermittlung = {Zeile("QWERT", "Wertermittlung:").An(80, " 0"),
                            Zeile("QWERT", "---------------").An(80, " 1"),
                            Zeile("QWERT", "1) Grundstück")
                                .Rechts(32, 15, "1.000,00")
                                .An(47, " EUR")
                                .An(80, " 2")
                                .Marke(98),
                            Zeile("QWERT").An(30, std::string(21, '-')).An(80, " 3"),
                            Zeile("qWERT").Rechts(30, 17, "1.000,00").An(47, " EUR").An(80, " 4")};
  liste.insert(liste.end(), ermittlung.begin(), ermittlung.end());
  liste.push_back(GNotKG("80,00", "1,00"));
  liste.push_back(kLeer);
  GegenstandsMasken m;
  m.Eingabe(liste);
  kvi::WriteText(&m.E, 0, 3, "EUR");
  EXPECT_EQ(0, KaViKosKostenBlatt44(&m.E, 0, "4,10,20,3"));
  EXPECT_EQ("Nach § 94 I wie folgt zu berechnen:", m.Box());
  auto posten = [](const char* zeile, std::string_view text, std::string_view wert = "") {
    Zeile z("QWERT", text);
    z.An(80, zeile);
    if (!wert.empty()) z.Rechts(32, 15, wert).An(47, " EUR");
    return z;
  };
  Blatt erwartet = {Zeile("_TEXT0", "Berechnung nach § 94 I GNotKG:"),
                    posten("0", "Wertermittlung:"), posten("1", "---------------"),
                    posten(" 2", "1) Wohnungseigentum Nr. 4 Haus"),
                    posten(" 3", "   Süd", "1.000,00")};
  const char* zeilen[] = {" 4", " 5", " 6", " 7", " 8", " 9", "10", "11"};
  for (int i = 0; i < 8; ++i)
    erwartet.push_back(posten(zeilen[i], std::to_string(i + 2) + ") Geschäftswert", "1.000,00"));
  erwartet.push_back(posten("12", "10) Grundstück", "1.000,00").Marke(98));
  erwartet.push_back(Zeile("QWERT").An(30, std::string(21, '-')).An(80, "13"));
  erwartet.push_back(Zeile("qWERT").Rechts(30, 17, "10.000,00").An(47, " EUR").An(80, "14"));
  erwartet.push_back(GNotKG("75,00", "1,00"));
  EXPECT_EQ(erwartet, m.Neu());
}

}  // namespace
