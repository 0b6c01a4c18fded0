// Value-to-fee tables of the lawyer, court, legal-aid and tax-adviser fees, and the collection
// fee. Each table is the law's numbers as a list of bands; one band algorithm
// (sheetcore/money/fee_bands.h) reads them all.
#include "feecalc32/fees/fee_tables.h"

#include <cmath>
#include <span>
#include <string>

#include "common/gate_refusal.h"
#include "feecalc32/exports.h"
#include "officecore3/dates.h"
#include "officecore3/texts.h"

namespace {

// Lawyer fee in DM from 1 July 1994 (§ 11 BRAGO): 50 DM up to 600 DM, then +40 DM per started
// 600 DM, and so on.
constexpr GebuehrenBand kGebuehrenAkt[] = {
    Stufen(3000, 600, 50, 600, 40),
    Stufen(10000, 3000, 210, 1000, 55),
    Stufen(20000, 10000, 595, 2000, 70),
    Stufen(50000, 20000, 945, 5000, 80),
    Stufen(100000, 50000, 1425, 10000, 140),
    Stufen(400000, 100000, 2125, 30000, 160),
    Stufen(1000000, 400000, 3725, 60000, 250),
    Stufen(kOhneGrenze, 1000000, 6225, 100000, 300),
};

// Lawyer fee in DM until 30 June 1994.
constexpr GebuehrenBand kGebuehrenNeu[] = {
    Stufen(3000, 300, 40, 300, 15),
    Stufen(10000, 3000, 175, 500, 26),
    Stufen(20000, 10000, 539, 1000, 31),
    Stufen(100000, 20000, 849, 5000, 65),
    Stufen(400000, 100000, 1889, 15000, 75),
    Stufen(1000000, 400000, 3389, 30000, 120),
    Stufen(kOhneGrenze, 1000000, 5789, 50000, 150),
};

// Lawyer fee in DM until 31 December 1986; some bands are fixed fees.
constexpr GebuehrenBand kGebuehrenAlt[] = {
    Stufen(300, 100, 20, 100, 10),
    Stufen(900, 300, 40, 200, 10),
    Fest(1200, 85),
    Stufen(5600, 1200, 85, 400, 18),
    Fest(6400, 321),
    Stufen(8000, 6400, 321, 800, 37),
    Stufen(10000, 8000, 395, 1000, 47),
    Stufen(14000, 10000, 489, 2000, 63),
    Stufen(18000, 14000, 615, 2000, 62),
    Fest(20000, 800),
    Stufen(45000, 20000, 800, 5000, 80),
    Stufen(100000, 45000, 1200, 5000, 35),
    Stufen(120000, 100000, 1585, 10000, 20),
    Fest(130000, 1640),
    Stufen(200000, 130000, 1640, 10000, 70),
    Stufen(400000, 200000, 2130, 20000, 120),
    Stufen(1000000, 400000, 3330, 30000, 120),
    Stufen(kOhneGrenze, 1000000, 5730, 50000, 150),
};

// Lawyer fee in EUR from 1 January 2002 (BRAGO, and § 13 RVG until 31 July 2013): 25 EUR up to
// 300 EUR, then +20 EUR per started 300 EUR, and so on.
constexpr GebuehrenBand kGebuehrenAktEUR[] = {
    Stufen(1500, 300, 25, 300, 20),           Stufen(5000, 1500, 105, 500, 28),
    Stufen(10000, 5000, 301, 1000, 37),       Stufen(25000, 10000, 486, 3000, 40),
    Stufen(50000, 25000, 686, 5000, 72),      Stufen(200000, 50000, 1046, 15000, 77),
    Stufen(500000, 200000, 1816, 30000, 118), Stufen(kOhneGrenze, 500000, 2996, 50000, 150),
};

// Lawyer fee in EUR, § 13 RVG from 1 August 2013: 45 EUR up to 500 EUR, then +35 EUR per
// started 500 EUR, and so on.
constexpr GebuehrenBand kGebuehrenAkt2013[] = {
    Fest(500, 45),
    Stufen(2000, 500, 45, 500, 35),
    Stufen(10000, 2000, 150, 1000, 51),
    Stufen(25000, 10000, 558, 3000, 46),
    Stufen(50000, 25000, 788, 5000, 75),
    Stufen(200000, 50000, 1163, 15000, 85),
    Stufen(500000, 200000, 2013, 30000, 120),
    Stufen(kOhneGrenze, 500000, 3213, 50000, 150),
};

// Lawyer fee in EUR, § 13 RVG from 1 January 2021: 49 EUR up to 500 EUR, then +39 EUR per
// started 500 EUR, and so on.
constexpr GebuehrenBand kGebuehrenAkt2021[] = {
    Fest(500, 49),
    Stufen(2000, 500, 49, 500, 39),
    Stufen(10000, 2000, 166, 1000, 56),
    Stufen(25000, 10000, 614, 3000, 52),
    Stufen(50000, 25000, 874, 5000, 81),
    Stufen(200000, 50000, 1279, 15000, 94),
    Stufen(500000, 200000, 2219, 30000, 132),
    Stufen(kOhneGrenze, 500000, 3539, 50000, 165),
};

// Lawyer fee in EUR, § 13 RVG from 1 June 2025 (KostBRÄG 2025): 51,50 EUR up to 500 EUR, then
// +41,50 EUR per started 500 EUR, and so on.
constexpr GebuehrenBand kGebuehrenAkt2025[] = {
    Fest(500, 51.50),
    Stufen(2000, 500, 51.50, 500, 41.50),
    Stufen(10000, 2000, 176, 1000, 59.50),
    Stufen(25000, 10000, 652, 3000, 55),
    Stufen(50000, 25000, 927, 5000, 86),
    Stufen(200000, 50000, 1357, 15000, 99.50),
    Stufen(500000, 200000, 2352, 30000, 140),
    Stufen(kOhneGrenze, 500000, 3752, 50000, 175),
};

// Court fee in DM from 1 July 1994 (GKG).
constexpr GebuehrenBand kGerichtAkt[] = {
    Stufen(3000, 600, 50, 600, 20),
    Stufen(10000, 3000, 130, 1000, 15),
    Stufen(20000, 10000, 235, 2000, 30),
    Stufen(50000, 20000, 385, 5000, 45),
    Stufen(100000, 50000, 655, 10000, 60),
    Stufen(400000, 100000, 955, 30000, 200),
    Stufen(1000000, 400000, 2955, 60000, 295),
    Stufen(kOhneGrenze, 1000000, 5905, 100000, 300),
};

// Court fee in DM until 30 June 1994.
constexpr GebuehrenBand kGerichtNeu[] = {
    Stufen(3000, 300, 15, 300, 9),
    Stufen(10000, 3000, 96, 500, 9),
    Stufen(20000, 10000, 222, 1000, 12),
    Stufen(100000, 20000, 342, 5000, 36),
    Stufen(400000, 100000, 918, 15000, 90),
    Stufen(1000000, 400000, 2718, 30000, 180),
    Stufen(kOhneGrenze, 1000000, 6318, 50000, 150),
};

// Court fee in DM until 31 December 1986.
constexpr GebuehrenBand kGerichtAlt[] = {
    Stufen(600, 300, 15, 100, 4),
    Stufen(1700, 600, 27, 100, 3),
    Stufen(2000, 1700, 60, 100, 2),
    Stufen(5000, 2000, 66, 300, 5),
    Stufen(7400, 5000, 116, 400, 6),
    Stufen(9000, 7400, 152, 400, 5),
    Stufen(10000, 9000, 172, 500, 5),
    Stufen(100000, 10000, 182, 1000, 7),
    Stufen(kOhneGrenze, 100000, 812, 2000, 12),
};

// Court fee in EUR from 1 January 2002 until 31 July 2013 (GKG).
constexpr GebuehrenBand kGerichtAktEUR[] = {
    Stufen(1500, 300, 25, 300, 10),           Stufen(5000, 1500, 65, 500, 8),
    Stufen(10000, 5000, 121, 1000, 15),       Stufen(25000, 10000, 196, 3000, 23),
    Stufen(50000, 25000, 311, 5000, 29),      Stufen(200000, 50000, 456, 15000, 100),
    Stufen(500000, 200000, 1456, 30000, 150), Stufen(kOhneGrenze, 500000, 2956, 50000, 150),
};

// Court fee in EUR, § 34 GKG from 1 August 2013: 35 EUR up to 500 EUR, then +18 EUR per started
// 500 EUR, and so on.
constexpr GebuehrenBand kGerichtAkt2013[] = {
    Stufen(2000, 500, 35, 500, 18),
    Stufen(10000, 2000, 89, 1000, 19),
    Stufen(25000, 10000, 241, 3000, 26),
    Stufen(50000, 25000, 371, 5000, 35),
    Stufen(200000, 50000, 546, 15000, 120),
    Stufen(500000, 200000, 1746, 30000, 179),
    Stufen(kOhneGrenze, 500000, 3536, 50000, 180),
};

// Court fee in EUR, § 34 GKG from 1 January 2021: 38 EUR up to 500 EUR, then +20 EUR per started
// 500 EUR, and so on.
constexpr GebuehrenBand kGerichtAkt2021[] = {
    Stufen(2000, 500, 38, 500, 20),
    Stufen(10000, 2000, 98, 1000, 21),
    Stufen(25000, 10000, 266, 3000, 29),
    Stufen(50000, 25000, 411, 5000, 38),
    Stufen(200000, 50000, 601, 15000, 132),
    Stufen(500000, 200000, 1921, 30000, 198),
    Stufen(kOhneGrenze, 500000, 3901, 50000, 198),
};

// Court fee in EUR, § 34 GKG from 1 June 2025 (KostBRÄG 2025): 40 EUR up to 500 EUR, then
// +21 EUR per started 500 EUR, and so on.
constexpr GebuehrenBand kGerichtAkt2025[] = {
    Stufen(2000, 500, 40, 500, 21),
    Stufen(10000, 2000, 103, 1000, 22.50),
    Stufen(25000, 10000, 283, 3000, 30.50),
    Stufen(50000, 25000, 435.50, 5000, 40.50),
    Stufen(200000, 50000, 638, 15000, 140),
    Stufen(500000, 200000, 2038, 30000, 210),
    Stufen(kOhneGrenze, 500000, 4138, 50000, 210),
};

// Legal-aid fee in DM, old table. Between 7200 and 8000 DM the fee is 346 DM (the steps of that
// band start at 8000); from 45000 DM on it stays at 540 DM.
constexpr GebuehrenBand kGebuehrenPkhAlt[] = {
    Stufen(300, 100, 20, 100, 10),
    Stufen(900, 300, 40, 200, 10),
    Fest(1200, 85),
    Stufen(5600, 1200, 85, 400, 18),
    Fest(6400, 298),
    Fest(7200, 324),
    Stufen(10000, 8000, 346, 1000, 22),
    Stufen(20000, 10000, 390, 2000, 18),
    Stufen(45000, 20000, 480, 5000, 11),
    Fest(kOhneGrenze, 540),
};

// Legal-aid fee in DM, new table (§ 123 BRAGO); from 50000 DM on it stays at 765 DM.
constexpr GebuehrenBand kGebuehrenPkhNeu[] = {
    Stufen(3000, 600, 50, 600, 40),      Stufen(6000, 3000, 210, 1000, 55),
    Stufen(10000, 6000, 375, 1000, 15),  Stufen(20000, 10000, 435, 2000, 10),
    Stufen(50000, 20000, 485, 5000, 40), Fest(kOhneGrenze, 765),
};

// Legal-aid fee in EUR (§ 123 BRAGO from 2002, § 49 RVG until 31 July 2013). Its increments
// shrink from step to step, so the law gives it value by value; above 30000 EUR it is 391 EUR.
constexpr GebuehrenBand kGebuehrenPkhEUR[] = {
    Fest(300, 25),    Fest(600, 45),    Fest(900, 65),    Fest(1200, 85),         Fest(1500, 105),
    Fest(2000, 133),  Fest(2500, 161),  Fest(3000, 189),  Fest(3500, 195),        Fest(4000, 204),
    Fest(4500, 212),  Fest(5000, 219),  Fest(6000, 225),  Fest(7000, 230),        Fest(8000, 234),
    Fest(9000, 238),  Fest(10000, 242), Fest(13000, 246), Fest(16000, 257),       Fest(19000, 272),
    Fest(22000, 293), Fest(25000, 318), Fest(30000, 354), Fest(kOhneGrenze, 391),
};

// Legal-aid fee in EUR, § 49 RVG from 1 August 2013: the full table up to 4000 EUR; above
// 30000 EUR it is 447 EUR.
constexpr GebuehrenBand kGebuehrenPkh2013[] = {
    Fest(500, 45),
    Stufen(2000, 500, 45, 500, 35),
    Stufen(4000, 2000, 150, 1000, 51),
    Fest(5000, 257),
    Stufen(10000, 5000, 257, 1000, 10),
    Stufen(25000, 10000, 307, 3000, 14),
    Fest(30000, 412),
    Fest(kOhneGrenze, 447),
};

// Legal-aid fee in EUR, § 49 RVG from 1 January 2021: the full table up to 4000 EUR; from
// 30000 EUR +39 EUR per started 5000 EUR up to 609 EUR at 50000 EUR; above 50000 EUR it is
// 659 EUR.
constexpr GebuehrenBand kGebuehrenPkh2021[] = {
    Fest(500, 49),    Stufen(2000, 500, 49, 500, 39),      Stufen(4000, 2000, 166, 1000, 56),
    Fest(5000, 284),  Stufen(10000, 5000, 284, 1000, 11),  Stufen(25000, 10000, 339, 3000, 15),
    Fest(30000, 453), Stufen(50000, 30000, 453, 5000, 39), Fest(kOhneGrenze, 659),
};

// StBGebV table A (advice table, Anlage 1), DM: the lawyer's DM table up to 580000 DM, the law's
// values up to 1.2 million DM, then steps of 100000 DM.
constexpr GebuehrenBand kStBGebVADM[] = {
    Stufen(3000, 600, 50, 600, 40),
    Stufen(10000, 3000, 210, 1000, 55),
    Stufen(20000, 10000, 595, 2000, 70),
    Stufen(50000, 20000, 945, 5000, 80),
    Stufen(100000, 50000, 1425, 10000, 140),
    Stufen(400000, 100000, 2125, 30000, 160),
    Stufen(580000, 400000, 3725, 60000, 250),
    Fest(640000, 4586),
    Fest(700000, 4694),
    Fest(760000, 4798),
    Fest(820000, 4900),
    Fest(880000, 4998),
    Fest(940000, 5094),
    Fest(1000000, 5187),
    Fest(1100000, 5326),
    Fest(1200000, 5460),
    Stufen(10000000, 1200000, 5460, 100000, 240),
    Stufen(50000000, 10000000, 26580, 100000, 180),
    Stufen(kOhneGrenze, 50000000, 98580, 100000, 140),
};

// StBGebV table A (advice table, Anlage 1), EUR.
constexpr GebuehrenBand kStBGebVAEUR[] = {
    Stufen(1500, 300, 25, 300, 20),
    Stufen(5000, 1500, 105, 500, 28),
    Stufen(10000, 5000, 301, 1000, 37),
    Stufen(25000, 10000, 486, 3000, 40),
    Stufen(50000, 25000, 686, 5000, 72),
    Stufen(200000, 50000, 1046, 15000, 77),
    Stufen(290000, 200000, 1816, 30000, 118),
    Fest(320000, 2293),
    Fest(350000, 2347),
    Fest(380000, 2399),
    Fest(410000, 2450),
    Fest(440000, 2499),
    Fest(470000, 2547),
    Fest(500000, 2594),
    Fest(550000, 2663),
    Fest(600000, 2730),
    Stufen(5000000, 600000, 2730, 50000, 120),
    Stufen(25000000, 5000000, 13290, 50000, 90),
    Stufen(kOhneGrenze, 25000000, 49290, 50000, 70),
};

// StBGebV table B (closing table, Anlage 2), DM: value by value up to 100 million DM, then steps.
constexpr GebuehrenBand kStBGebVBDM[] = {
    Fest(6000, 77),
    Fest(7000, 91),
    Fest(8000, 107),
    Fest(9000, 122),
    Fest(10000, 138),
    Fest(12000, 153),
    Fest(14000, 168),
    Fest(16000, 183),
    Fest(18000, 194),
    Fest(20000, 206),
    Fest(25000, 215),
    Fest(30000, 242),
    Fest(35000, 265),
    Fest(40000, 286),
    Fest(45000, 306),
    Fest(50000, 324),
    Fest(75000, 343),
    Fest(100000, 419),
    Fest(125000, 485),
    Fest(150000, 542),
    Fest(175000, 566),
    Fest(200000, 592),
    Fest(250000, 678),
    Fest(300000, 754),
    Fest(350000, 820),
    Fest(400000, 879),
    Fest(450000, 933),
    Fest(500000, 982),
    Fest(600000, 1027),
    Fest(700000, 1117),
    Fest(800000, 1197),
    Fest(900000, 1268),
    Fest(1000000, 1336),
    Fest(1250000, 1398),
    Fest(1500000, 1551),
    Fest(1750000, 1686),
    Fest(2000000, 1806),
    Fest(2500000, 1914),
    Fest(3000000, 2124),
    Fest(3500000, 2308),
    Fest(4000000, 2473),
    Fest(4500000, 2621),
    Fest(5000000, 2756),
    Fest(6000000, 2881),
    Fest(7000000, 3131),
    Fest(8000000, 3352),
    Fest(9000000, 3551),
    Fest(10000000, 3735),
    Fest(15000000, 4363),
    Fest(20000000, 5072),
    Fest(25000000, 5647),
    Fest(30000000, 6127),
    Fest(35000000, 6536),
    Fest(40000000, 6888),
    Fest(45000000, 7338),
    Fest(50000000, 7752),
    Fest(60000000, 8528),
    Fest(70000000, 9239),
    Fest(80000000, 9902),
    Fest(90000000, 10521),
    Fest(100000000, 11107),
    Stufen(250000000, 100000000, 11107, 10000000, 437),
    Stufen(500000000, 250000000, 17662, 25000000, 765),
    Stufen(kOhneGrenze, 500000000, 25312, 50000000, 1092),
};

// StBGebV table B (closing table, Anlage 2), EUR: value by value up to 50 million EUR, then
// steps.
constexpr GebuehrenBand kStBGebVBEUR[] = {
    Fest(3000, 39),
    Fest(3500, 46),
    Fest(4000, 54),
    Fest(4500, 61),
    Fest(5000, 69),
    Fest(6000, 77),
    Fest(7000, 84),
    Fest(8000, 92),
    Fest(9000, 97),
    Fest(10000, 103),
    Fest(12500, 108),
    Fest(15000, 121),
    Fest(17500, 133),
    Fest(20000, 143),
    Fest(22500, 153),
    Fest(25000, 162),
    Fest(37500, 172),
    Fest(50000, 210),
    Fest(62500, 243),
    Fest(75000, 271),
    Fest(87500, 283),
    Fest(100000, 296),
    Fest(125000, 339),
    Fest(150000, 377),
    Fest(175000, 410),
    Fest(200000, 440),
    Fest(225000, 467),
    Fest(250000, 491),
    Fest(300000, 514),
    Fest(350000, 559),
    Fest(400000, 599),
    Fest(450000, 634),
    Fest(500000, 668),
    Fest(625000, 699),
    Fest(750000, 776),
    Fest(875000, 843),
    Fest(1000000, 903),
    Fest(1250000, 957),
    Fest(1500000, 1062),
    Fest(1750000, 1154),
    Fest(2000000, 1237),
    Fest(2250000, 1311),
    Fest(2500000, 1378),
    Fest(3000000, 1441),
    Fest(3500000, 1566),
    Fest(4000000, 1676),
    Fest(4500000, 1776),
    Fest(5000000, 1868),
    Fest(7500000, 2182),
    Fest(10000000, 2536),
    Fest(12500000, 2824),
    Fest(15000000, 3064),
    Fest(17500000, 3268),
    Fest(20000000, 3444),
    Fest(22500000, 3669),
    Fest(25000000, 3876),
    Fest(30000000, 4264),
    Fest(35000000, 4620),
    Fest(40000000, 4951),
    Fest(45000000, 5261),
    Fest(50000000, 5554),
    Stufen(125000000, 50000000, 5554, 5000000, 219),
    Stufen(250000000, 125000000, 8839, 12500000, 383),
    Stufen(kOhneGrenze, 250000000, 12669, 25000000, 546),
};

// StBGebV table C (bookkeeping table, Anlage 3), DM: value by value up to 900000 DM, then +58 DM
// per started 100000 DM.
constexpr GebuehrenBand kStBGebVCDM[] = {
    Fest(30000, 116),
    Fest(35000, 127),
    Fest(40000, 139),
    Fest(45000, 150),
    Fest(50000, 162),
    Fest(60000, 173),
    Fest(70000, 185),
    Fest(80000, 196),
    Fest(90000, 208),
    Fest(100000, 219),
    Fest(125000, 231),
    Fest(150000, 254),
    Fest(175000, 277),
    Fest(200000, 300),
    Fest(250000, 335),
    Fest(300000, 370),
    Fest(400000, 439),
    Fest(500000, 508),
    Fest(600000, 578),
    Fest(700000, 647),
    Fest(800000, 705),
    Fest(900000, 762),
    Stufen(kOhneGrenze, 900000, 762, 100000, 58),
};

// StBGebV table C (bookkeeping table, Anlage 3), EUR: value by value up to 500000 EUR, then
// +29 EUR per started 50000 EUR.
constexpr GebuehrenBand kStBGebVCEUR[] = {
    Fest(15000, 58),   Fest(17500, 64),   Fest(20000, 70),
    Fest(22500, 75),   Fest(25000, 81),   Fest(30000, 87),
    Fest(35000, 93),   Fest(40000, 98),   Fest(45000, 104),
    Fest(50000, 110),  Fest(62500, 116),  Fest(75000, 127),
    Fest(87500, 139),  Fest(100000, 150), Fest(125000, 168),
    Fest(150000, 185), Fest(200000, 220), Fest(250000, 254),
    Fest(300000, 289), Fest(350000, 324), Fest(400000, 353),
    Fest(450000, 381), Fest(500000, 410), Stufen(kOhneGrenze, 500000, 410, 50000, 29),
};

// StBGebV table E (appeal table, Anlage 5), DM: the lawyer's DM table, except that every value
// up to 1200 DM gives 90 DM.
constexpr GebuehrenBand kStBGebVEDM[] = {
    Stufen(3000, 1200, 90, 600, 40),           Stufen(10000, 3000, 210, 1000, 55),
    Stufen(20000, 10000, 595, 2000, 70),       Stufen(50000, 20000, 945, 5000, 80),
    Stufen(100000, 50000, 1425, 10000, 140),   Stufen(400000, 100000, 2125, 30000, 160),
    Stufen(1000000, 400000, 3725, 60000, 250), Stufen(kOhneGrenze, 1000000, 6225, 100000, 300),
};

// StBGebV table E in EUR has the numbers of the lawyer's EUR table.
constexpr std::span<const GebuehrenBand> kStBGebVEEUR = kGebuehrenAktEUR;

// One band of a collection fee: amounts up to `bis` pay `gebuehr` plus `satz` of the part above
// `ab`.
struct HebeBand {
  double bis;
  double ab;
  double gebuehr;
  double satz;
};

// § 22 BRAGO: 1 % up to 5000 DM, 0.5 % of the part up to 20000 DM, 0.25 % of the rest.
constexpr HebeBand kHebeDM[] = {
    {5000, 0, 0, 0.01},
    {20000, 5000, 50, 0.005},
    {kOhneGrenze, 20000, 125, 0.0025},
};

// The same in EUR (Nr. 1009 VV RVG): 1 % up to 2500 EUR, 0.5 % up to 10000 EUR, 0.25 % above.
constexpr HebeBand kHebeEUR[] = {
    {2500, 0, 0, 0.01},
    {10000, 2500, 25, 0.005},
    {kOhneGrenze, 10000, 62.5, 0.0025},
};

// The collection fee of a paid-out amount, not rounded. The least fee is 1.00, for a negative
// amount too; nothing paid out, no fee.
double Hebegebuehr(std::span<const HebeBand> baender, double betrag) {
  if (betrag == 0) return 0;
  if (betrag <= 100) return 1.0;
  const HebeBand& band = BandDesWertes(baender, betrag, &HebeBand::bis);
  return (betrag - band.ab) * band.satz + band.gebuehr;
}

}  // namespace

extern "C" {

double GebuehrenAkt(double value) {
  return Tabellengebuehr(kGebuehrenAkt, value);
}
double GebuehrenAkt_EUR(double value) {
  return Tabellengebuehr(kGebuehrenAktEUR, value);
}
double GebuehrenAkt_2013(double value) {
  return Tabellengebuehr(kGebuehrenAkt2013, value);
}
double GebuehrenAkt_2021(double value) {
  return Tabellengebuehr(kGebuehrenAkt2021, value);
}
double GebuehrenAkt_2025(double value) {
  return Tabellengebuehr(kGebuehrenAkt2025, value);
}
double GerichtAkt(double value) {
  return Tabellengebuehr(kGerichtAkt, value);
}
double GerichtAkt_EUR(double value) {
  return Tabellengebuehr(kGerichtAktEUR, value);
}
double GerichtAkt_2013(double value) {
  return Tabellengebuehr(kGerichtAkt2013, value);
}
double GerichtAkt_2021(double value) {
  return Tabellengebuehr(kGerichtAkt2021, value);
}
double GerichtAkt_2025(double value) {
  return Tabellengebuehr(kGerichtAkt2025, value);
}

double GebuehrenHebe(double amount) {
  // Three decimals as the fee text shows them, then up to the next tenth of a DM.
  return Glatt(DezimalRunden(Hebegebuehr(kHebeDM, amount), 3));
}

double GebuehrenHebe_EUR(double amount) {
  return Hebegebuehr(kHebeEUR, amount);
}

}  // extern "C"

double GebuehrenNeu(double value) {
  return Tabellengebuehr(kGebuehrenNeu, value);
}
double GebuehrenAlt(double value) {
  return Tabellengebuehr(kGebuehrenAlt, value);
}
double GerichtNeu(double value) {
  return Tabellengebuehr(kGerichtNeu, value);
}
double GerichtAlt(double value) {
  return Tabellengebuehr(kGerichtAlt, value);
}
double GebuehrenPkhAlt(double value) {
  return Tabellengebuehr(kGebuehrenPkhAlt, value);
}
double GebuehrenPkhNeu(double value) {
  return Tabellengebuehr(kGebuehrenPkhNeu, value);
}
double GebuehrenPkh_EUR(double value) {
  return Tabellengebuehr(kGebuehrenPkhEUR, value);
}
double GebuehrenPkh_2013(double value) {
  return Tabellengebuehr(kGebuehrenPkh2013, value);
}
double GebuehrenPkh_2021(double value) {
  return Tabellengebuehr(kGebuehrenPkh2021, value);
}
double GebuehrenPkh_2025(double value) {
  if (value > kvi::kPkh2025VolleGebuehrBis) {
    kvi::Ablehnung fehlt{kvi::Mangel::kTabelleFehlt,
                         "Die Tabelle des § 49 RVG in der Fassung ab 01.06.2025",
                         kvi::DoubleText(value, 0, 2)};
    fehlt.groesste = kvi::kPkh2025VolleGebuehrBis;
    throw kvi::Verweigert(fehlt);
  }
  return GebuehrenAkt_2025(value);
}
double StBGebV_A_DM(double value) {
  return Tabellengebuehr(kStBGebVADM, value);
}
double StBGebV_A_EUR(double value) {
  return Tabellengebuehr(kStBGebVAEUR, value);
}
double StBGebV_B_DM(double value) {
  return Tabellengebuehr(kStBGebVBDM, value);
}
double StBGebV_B_EUR(double value) {
  return Tabellengebuehr(kStBGebVBEUR, value);
}
double StBGebV_C_DM(double value) {
  return Tabellengebuehr(kStBGebVCDM, value);
}
double StBGebV_C_EUR(double value) {
  return Tabellengebuehr(kStBGebVCEUR, value);
}
double StBGebV_E_DM(double value) {
  return Tabellengebuehr(kStBGebVEDM, value);
}
double StBGebV_E_EUR(double value) {
  return Tabellengebuehr(kStBGebVEEUR, value);
}

namespace kvi {

std::span<const GebuehrenBand> DMBaender(GebuehrArt art) {
  switch (art) {
    case GebuehrArt::J:
      return kGebuehrenAkt;
    case GebuehrArt::N:
      return kGebuehrenNeu;
    case GebuehrArt::A:
      return kGebuehrenAlt;
    case GebuehrArt::Q:
      return kGebuehrenPkhNeu;
    default:
      return kGebuehrenPkhAlt;
  }
}

std::span<const NamedFeeTable> InternalFeeTables() {
#define KVI_NAMED(table) \
  NamedFeeTable {        \
#table, table        \
  }
  static constexpr NamedFeeTable kTabellen[] = {
      KVI_NAMED(GebuehrenNeu),     KVI_NAMED(GebuehrenAlt),      KVI_NAMED(GerichtNeu),
      KVI_NAMED(GerichtAlt),       KVI_NAMED(GebuehrenPkhAlt),   KVI_NAMED(GebuehrenPkhNeu),
      KVI_NAMED(GebuehrenPkh_EUR), KVI_NAMED(GebuehrenPkh_2013), KVI_NAMED(GebuehrenPkh_2021),
      KVI_NAMED(StBGebV_A_DM),     KVI_NAMED(StBGebV_A_EUR),     KVI_NAMED(StBGebV_B_DM),
      KVI_NAMED(StBGebV_B_EUR),    KVI_NAMED(StBGebV_C_DM),      KVI_NAMED(StBGebV_C_EUR),
      KVI_NAMED(StBGebV_E_DM),     KVI_NAMED(StBGebV_E_EUR),
  };
#undef KVI_NAMED
  return kTabellen;
}

}  // namespace kvi
