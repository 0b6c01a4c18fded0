// The tax adviser's EUR fee tables by the day. The figures are those of the ordinance's
// consolidated texts: each step reads "value up to ... EUR: full fee (10/10) ... EUR".
#include "feecalc32/fees/stbvv_tables.h"

#include <string>

#include "common/gate_refusal.h"
#include "feecalc32/fees/fee_tables.h"
#include "officecore3/dates.h"
#include "sheetcore/money/fee_bands.h"

namespace kvi {

namespace {

// Table A (advice table, Anlage 1) of 20.12.2012; above 600.000 EUR +126 per started 50.000 EUR
// up to 5 Mio, +95 up to 25 Mio, +74 above.
constexpr GebuehrenBand kA2012[] = {
    Fest(300, 26),
    Fest(600, 47),
    Fest(900, 68),
    Fest(1200, 89),
    Fest(1500, 110),
    Fest(2000, 140),
    Fest(2500, 169),
    Fest(3000, 198),
    Fest(3500, 228),
    Fest(4000, 257),
    Fest(4500, 287),
    Fest(5000, 316),
    Fest(6000, 355),
    Fest(7000, 394),
    Fest(8000, 433),
    Fest(9000, 471),
    Fest(10000, 510),
    Fest(13000, 552),
    Fest(16000, 594),
    Fest(19000, 636),
    Fest(22000, 678),
    Fest(25000, 720),
    Fest(30000, 796),
    Fest(35000, 872),
    Fest(40000, 947),
    Fest(45000, 1023),
    Fest(50000, 1098),
    Fest(65000, 1179),
    Fest(80000, 1260),
    Fest(95000, 1341),
    Fest(110000, 1422),
    Fest(125000, 1503),
    Fest(140000, 1583),
    Fest(155000, 1664),
    Fest(170000, 1745),
    Fest(185000, 1826),
    Fest(200000, 1907),
    Fest(230000, 2031),
    Fest(260000, 2155),
    Fest(290000, 2279),
    Fest(320000, 2408),
    Fest(350000, 2464),
    Fest(380000, 2519),
    Fest(410000, 2573),
    Fest(440000, 2624),
    Fest(470000, 2674),
    Fest(500000, 2724),
    Fest(550000, 2796),
    Fest(600000, 2867),
    Stufen(5000000, 600000, 2867, 50000, 126),
    Stufen(25000000, 5000000, 13955, 50000, 95),
    Stufen(kOhneGrenze, 25000000, 51955, 50000, 74),
};

// Table B (closing table, Anlage 2) of 20.12.2012; above 50 Mio EUR +230 per started 5 Mio up to
// 125 Mio, +402 per started 12,5 Mio up to 250 Mio, +573 per started 25 Mio above.
constexpr GebuehrenBand kB2012[] = {
    Fest(3000, 41),
    Fest(3500, 48),
    Fest(4000, 57),
    Fest(4500, 64),
    Fest(5000, 72),
    Fest(6000, 81),
    Fest(7000, 88),
    Fest(8000, 97),
    Fest(9000, 102),
    Fest(10000, 108),
    Fest(12500, 113),
    Fest(15000, 127),
    Fest(17500, 140),
    Fest(20000, 150),
    Fest(22500, 161),
    Fest(25000, 170),
    Fest(37500, 181),
    Fest(50000, 221),
    Fest(62500, 255),
    Fest(75000, 285),
    Fest(87500, 297),
    Fest(100000, 311),
    Fest(125000, 356),
    Fest(150000, 396),
    Fest(175000, 431),
    Fest(200000, 462),
    Fest(225000, 490),
    Fest(250000, 516),
    Fest(300000, 540),
    Fest(350000, 587),
    Fest(400000, 629),
    Fest(450000, 666),
    Fest(500000, 701),
    Fest(625000, 734),
    Fest(750000, 815),
    Fest(875000, 885),
    Fest(1000000, 948),
    Fest(1250000, 1005),
    Fest(1500000, 1115),
    Fest(1750000, 1212),
    Fest(2000000, 1299),
    Fest(2250000, 1377),
    Fest(2500000, 1447),
    Fest(3000000, 1513),
    Fest(3500000, 1644),
    Fest(4000000, 1760),
    Fest(4500000, 1865),
    Fest(5000000, 1961),
    Fest(7500000, 2291),
    Fest(10000000, 2663),
    Fest(12500000, 2965),
    Fest(15000000, 3217),
    Fest(17500000, 3431),
    Fest(20000000, 3616),
    Fest(22500000, 3852),
    Fest(25000000, 4070),
    Fest(30000000, 4477),
    Fest(35000000, 4851),
    Fest(40000000, 5199),
    Fest(45000000, 5524),
    Fest(50000000, 5832),
    Stufen(125000000, 50000000, 5832, 5000000, 230),
    Stufen(250000000, 125000000, 9282, 12500000, 402),
    Stufen(kOhneGrenze, 250000000, 13302, 25000000, 573),
};

// Table C (bookkeeping table, Anlage 3) of 20.12.2012; above 500.000 EUR +30 per started 50.000.
constexpr GebuehrenBand kC2012[] = {
    Fest(15000, 61),   Fest(17500, 67),   Fest(20000, 74),
    Fest(22500, 79),   Fest(25000, 85),   Fest(30000, 91),
    Fest(35000, 98),   Fest(40000, 103),  Fest(45000, 109),
    Fest(50000, 116),  Fest(62500, 122),  Fest(75000, 133),
    Fest(87500, 146),  Fest(100000, 158), Fest(125000, 176),
    Fest(150000, 194), Fest(200000, 231), Fest(250000, 267),
    Fest(300000, 303), Fest(350000, 340), Fest(400000, 371),
    Fest(450000, 400), Fest(500000, 431), Stufen(kOhneGrenze, 500000, 431, 50000, 30),
};

// Table E (appeal table, Anlage 5) of 20.12.2012: the steps and fees of table A of 2012 up to
// 290.000 EUR, then its own; above 500.000 EUR +158 per started 50.000.
constexpr GebuehrenBand kE2012[] = {
    Fest(300, 26),      Fest(600, 47),      Fest(900, 68),
    Fest(1200, 89),     Fest(1500, 110),    Fest(2000, 140),
    Fest(2500, 169),    Fest(3000, 198),    Fest(3500, 228),
    Fest(4000, 257),    Fest(4500, 287),    Fest(5000, 316),
    Fest(6000, 355),    Fest(7000, 394),    Fest(8000, 433),
    Fest(9000, 471),    Fest(10000, 510),   Fest(13000, 552),
    Fest(16000, 594),   Fest(19000, 636),   Fest(22000, 678),
    Fest(25000, 720),   Fest(30000, 796),   Fest(35000, 872),
    Fest(40000, 947),   Fest(45000, 1023),  Fest(50000, 1098),
    Fest(65000, 1179),  Fest(80000, 1260),  Fest(95000, 1341),
    Fest(110000, 1422), Fest(125000, 1503), Fest(140000, 1583),
    Fest(155000, 1664), Fest(170000, 1745), Fest(185000, 1826),
    Fest(200000, 1907), Fest(230000, 2031), Fest(260000, 2155),
    Fest(290000, 2279), Fest(320000, 2402), Fest(350000, 2526),
    Fest(380000, 2650), Fest(410000, 2774), Fest(440000, 2898),
    Fest(470000, 3022), Fest(500000, 3146), Stufen(kOhneGrenze, 500000, 3146, 50000, 158),
};

// Table A of 01.07.2020; above 600.000 EUR +141 / +106 / +83 per started 50.000 (up to 5 Mio /
// up to 25 Mio / above).
constexpr GebuehrenBand kA2020[] = {
    Fest(300, 29),
    Fest(600, 53),
    Fest(900, 76),
    Fest(1200, 100),
    Fest(1500, 123),
    Fest(2000, 157),
    Fest(2500, 189),
    Fest(3000, 222),
    Fest(3500, 255),
    Fest(4000, 288),
    Fest(4500, 321),
    Fest(5000, 354),
    Fest(6000, 398),
    Fest(7000, 441),
    Fest(8000, 485),
    Fest(9000, 528),
    Fest(10000, 571),
    Fest(13000, 618),
    Fest(16000, 665),
    Fest(19000, 712),
    Fest(22000, 759),
    Fest(25000, 806),
    Fest(30000, 892),
    Fest(35000, 977),
    Fest(40000, 1061),
    Fest(45000, 1146),
    Fest(50000, 1230),
    Fest(65000, 1320),
    Fest(80000, 1411),
    Fest(95000, 1502),
    Fest(110000, 1593),
    Fest(125000, 1683),
    Fest(140000, 1773),
    Fest(155000, 1864),
    Fest(170000, 1954),
    Fest(185000, 2045),
    Fest(200000, 2136),
    Fest(230000, 2275),
    Fest(260000, 2414),
    Fest(290000, 2552),
    Fest(320000, 2697),
    Fest(350000, 2760),
    Fest(380000, 2821),
    Fest(410000, 2882),
    Fest(440000, 2939),
    Fest(470000, 2995),
    Fest(500000, 3051),
    Fest(550000, 3132),
    Fest(600000, 3211),
    Stufen(5000000, 600000, 3211, 50000, 141),
    Stufen(25000000, 5000000, 15619, 50000, 106),
    Stufen(kOhneGrenze, 25000000, 58019, 50000, 83),
};

// Table A of 01.07.2025; above 600.000 EUR +149 / +112 / +88 per started 50.000.
constexpr GebuehrenBand kA2025[] = {
    Fest(300, 31),
    Fest(600, 56),
    Fest(900, 81),
    Fest(1200, 106),
    Fest(1500, 130),
    Fest(2000, 166),
    Fest(2500, 200),
    Fest(3000, 235),
    Fest(3500, 270),
    Fest(4000, 305),
    Fest(4500, 340),
    Fest(5000, 375),
    Fest(6000, 422),
    Fest(7000, 467),
    Fest(8000, 514),
    Fest(9000, 560),
    Fest(10000, 605),
    Fest(13000, 655),
    Fest(16000, 705),
    Fest(19000, 755),
    Fest(22000, 805),
    Fest(25000, 854),
    Fest(30000, 946),
    Fest(35000, 1036),
    Fest(40000, 1125),
    Fest(45000, 1215),
    Fest(50000, 1304),
    Fest(65000, 1399),
    Fest(80000, 1496),
    Fest(95000, 1592),
    Fest(110000, 1689),
    Fest(125000, 1784),
    Fest(140000, 1879),
    Fest(155000, 1976),
    Fest(170000, 2071),
    Fest(185000, 2168),
    Fest(200000, 2264),
    Fest(230000, 2412),
    Fest(260000, 2559),
    Fest(290000, 2705),
    Fest(320000, 2859),
    Fest(350000, 2926),
    Fest(380000, 2990),
    Fest(410000, 3055),
    Fest(440000, 3115),
    Fest(470000, 3175),
    Fest(500000, 3234),
    Fest(550000, 3320),
    Fest(600000, 3404),
    Stufen(5000000, 600000, 3404, 50000, 149),
    Stufen(25000000, 5000000, 16516, 50000, 112),
    Stufen(kOhneGrenze, 25000000, 61316, 50000, 88),
};

// Table B of 01.07.2025; above 50 Mio EUR +273 per started 5 Mio up to 125 Mio, +477 per started
// 12,5 Mio up to 250 Mio, +681 per started 25 Mio above.
constexpr GebuehrenBand kB2025[] = {
    Fest(3000, 49),
    Fest(3500, 57),
    Fest(4000, 68),
    Fest(4500, 76),
    Fest(5000, 86),
    Fest(6000, 96),
    Fest(7000, 105),
    Fest(8000, 116),
    Fest(9000, 121),
    Fest(10000, 127),
    Fest(12500, 134),
    Fest(15000, 151),
    Fest(17500, 166),
    Fest(20000, 178),
    Fest(22500, 191),
    Fest(25000, 201),
    Fest(37500, 215),
    Fest(50000, 263),
    Fest(62500, 303),
    Fest(75000, 338),
    Fest(87500, 353),
    Fest(100000, 369),
    Fest(125000, 423),
    Fest(150000, 471),
    Fest(175000, 512),
    Fest(200000, 548),
    Fest(225000, 582),
    Fest(250000, 613),
    Fest(300000, 641),
    Fest(350000, 696),
    Fest(400000, 746),
    Fest(450000, 791),
    Fest(500000, 832),
    Fest(625000, 871),
    Fest(750000, 968),
    Fest(875000, 1050),
    Fest(1000000, 1126),
    Fest(1250000, 1194),
    Fest(1500000, 1324),
    Fest(1750000, 1438),
    Fest(2000000, 1542),
    Fest(2250000, 1635),
    Fest(2500000, 1718),
    Fest(3000000, 1797),
    Fest(3500000, 1951),
    Fest(4000000, 2089),
    Fest(4500000, 2214),
    Fest(5000000, 2328),
    Fest(7500000, 2720),
    Fest(10000000, 3162),
    Fest(12500000, 3520),
    Fest(15000000, 3819),
    Fest(17500000, 4074),
    Fest(20000000, 4293),
    Fest(22500000, 4573),
    Fest(25000000, 4831),
    Fest(30000000, 5315),
    Fest(35000000, 5759),
    Fest(40000000, 6172),
    Fest(45000000, 6558),
    Fest(50000000, 6923),
    Stufen(125000000, 50000000, 6923, 5000000, 273),
    Stufen(250000000, 125000000, 11018, 12500000, 477),
    Stufen(kOhneGrenze, 250000000, 15788, 25000000, 681),
};

// Table C of 01.07.2025; above 500.000 EUR +36 per started 50.000.
constexpr GebuehrenBand kC2025[] = {
    Fest(15000, 72),   Fest(17500, 80),   Fest(20000, 88),
    Fest(22500, 93),   Fest(25000, 101),  Fest(30000, 108),
    Fest(35000, 117),  Fest(40000, 122),  Fest(45000, 129),
    Fest(50000, 138),  Fest(62500, 145),  Fest(75000, 158),
    Fest(87500, 174),  Fest(100000, 188), Fest(125000, 209),
    Fest(150000, 230), Fest(200000, 275), Fest(250000, 317),
    Fest(300000, 359), Fest(350000, 404), Fest(400000, 441),
    Fest(450000, 475), Fest(500000, 512), Stufen(kOhneGrenze, 500000, 512, 50000, 36),
};

// Ends a lookup by throwing, so it can stand in a branch of StBVVEuroTabelleAm where a return
// would be expected: [[noreturn]] tells the compiler that control does not come back. `fassung` is
// the first day of the version as printed text, `zusatz` is set directly behind it, and `tag` is
// the day that was asked for.
[[noreturn]] void NichtHinterlegt(char buchstabe, const char* fassung, const char* zusatz,
                                  unsigned short tag) {
  // Ten characters of a date such as "14.03.2024" and the terminating zero. The array starts
  // zeroed, so it stays terminated as long as no more than ten characters are written.
  char datum[11] = {};
  // The day of the fee, not the first day of the version: for table B on 14.03.2024 the text names
  // the version of 01.07.2020 and the date names 14.03.2024.
  JulianDateToString(datum, 10, tag);
  // Only the subject of the sentence is put together here; "ist nicht hinterlegt", the day in
  // brackets and the request to enter the fee by hand are added around it when the reason is read.
  // The wording therefore has to stay a singular noun phrase. The std::string at the front is
  // needed as well: a bare literal plus `buchstabe` would be pointer arithmetic, not an appended
  // letter.
  throw Verweigert(Ablehnung{
      Mangel::kFassungFehlt,
      std::string("Die Tabelle ") + buchstabe + " der StBVV in der Fassung ab " + fassung + zusatz,
      datum});
}

}  // namespace

// These wrappers bind one band table to the signature of StBVVTabelle, so that a version can be
// handed out as a plain function pointer. A limit still belongs to its own step: 300 gives 26 and
// 300.01 gives 47. A value of 0 costs 0, while a negative one takes the first step, so -5 gives
// 26.
double StBVV_A_2012(double value) {
  return Tabellengebuehr(kA2012, value);
}
// The start fee of an open-ended step must equal the end of the one before, or the fee would jump
// at the seam: 50 Mio to 125 Mio are 15 steps, 5832 + 15 x 230 = 9282, the figure the next entry
// starts from. One cent more begins a new step: 9282 + 402 = 9684.
double StBVV_B_2012(double value) {
  return Tabellengebuehr(kB2012, value);
}
// 600,000 lies two full steps above the last listed value: 431 + 2 x 30 = 491.
double StBVV_C_2012(double value) {
  return Tabellengebuehr(kC2012, value);
}
// Not interchangeable with table A of the same day although the low steps agree: 320,000 gives
// 2402 here and 2408 there.
double StBVV_E_2012(double value) {
  return Tabellengebuehr(kE2012, value);
}
// Check of both seams: 3211 + 88 x 141 = 15619 at 5 Mio, and 15619 + 400 x 106 = 58019 at 25 Mio.
// When a step fee changes, the start figures after it have to be worked out again.
double StBVV_A_2020(double value) {
  return Tabellengebuehr(kA2020, value);
}
// 650,000 is exactly one step above the listed values: 3404 + 149 = 3553.
double StBVV_A_2025(double value) {
  return Tabellengebuehr(kA2025, value);
}
// 275 Mio ends the first step of the top band: 15788 + 681 = 16469. A cent more would start the
// second one.
double StBVV_B_2025(double value) {
  return Tabellengebuehr(kB2025, value);
}
// 550,000 gives 512 + 36 = 548, since a value exactly on the end of a step does not start another.
double StBVV_C_2025(double value) {
  return Tabellengebuehr(kC2025, value);
}

// Has three outcomes a caller must tell apart: a function to price with, null for an unknown
// letter, and a thrown refusal for a known letter whose version has no table. The versions are
// tried from the oldest on, each test against the first day of the next version, so a block may
// rely on the day not being earlier than its own version; the order of the blocks must stay
// ascending.
StBVVTabelle StBVVEuroTabelleAm(char buchstabe, unsigned short tag) {
  // Stands before any look at the day, so an unknown letter gives null on every day and is not
  // refused: 'D' on 14.03.2026 is null, and so is a lower-case 'a'. It also lets the switches
  // below treat `default` as 'E'; a letter added here without a case of its own would be priced
  // from table E.
  if (buchstabe != 'A' && buchstabe != 'B' && buchstabe != 'C' && buchstabe != 'E') return nullptr;
  const KVI_Datum d;
  // Strictly less, since the date is the first day of the new version: 19.12.2012 still enters
  // this block, 20.12.2012 does not. There is no lower bound, so any earlier day gets these tables
  // too.
  if (tag < d.KVI_DateToJulian(20, 12, 2012)) {
    switch (buchstabe) {
      case 'A':
        return StBGebV_A_EUR;
      case 'B':
        return StBGebV_B_EUR;
      case 'C':
        return StBGebV_C_EUR;
      // Only 'E' can arrive here; written as `default`, the switch returns on every path and
      // nothing runs on into the next version.
      default:
        return StBGebV_E_EUR;
    }
  }
  // Covers 20.12.2012 to 30.06.2020, the one version of this file's own tables with all four
  // letters.
  if (tag < d.KVI_DateToJulian(1, 7, 2020)) {
    switch (buchstabe) {
      case 'A':
        return StBVV_A_2012;
      case 'B':
        return StBVV_B_2012;
      case 'C':
        return StBVV_C_2012;
      default:
        return StBVV_E_2012;
    }
  }
  if (tag < d.KVI_DateToJulian(1, 7, 2025)) {
    // Only table A has figures for this version. The other letters must not run on to the switch
    // below, which would price a day of 2024 with figures of 2025; the throw stops them.
    if (buchstabe == 'A') return StBVV_A_2020;
    NichtHinterlegt(buchstabe, "01.07.2020", "", tag);
  }
  // Reached from 01.07.2025 on, with no upper bound: a newer version needs its own date test in
  // front of this switch, or its days would go on taking these tables.
  switch (buchstabe) {
    case 'A':
      return StBVV_A_2025;
    case 'B':
      return StBVV_B_2025;
    case 'C':
      return StBVV_C_2025;
    default:
      // The addition begins with a blank because it is joined straight to the version's date. This
      // branch has no return; the function still has no path that runs off its end, as the call
      // throws.
      NichtHinterlegt(
          buchstabe, "01.07.2025",
          " (aufgehoben: § 40 StBVV verweist für das Rechtsbehelfsverfahren auf das RVG)", tag);
  }
}

// Reads the clock on each call, so the same letter can give another function the next day: 'A'
// gives StBVV_A_2020 on 30.06.2025 and StBVV_A_2025 on 01.07.2025. A pointer kept from an earlier
// call stays with its old version. Null and the refusal pass through unchanged.
StBVVTabelle StBVVEuroTabelle(char buchstabe) {
  return StBVVEuroTabelleAm(buchstabe, KVI_Datum().KVI_GetCurrentDateAsJulian());
}

}  // namespace kvi
