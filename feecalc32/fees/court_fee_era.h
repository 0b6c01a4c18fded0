// The GKG of a court fee (§ 71 I GKG): the court fees of proceedings are raised under the GKG in
// force on the day the proceedings became pending; a change of the law after that day leaves
// them under the old law, one before it puts them under the new. The fee-law version of a
// matter follows the day of the order (§ 60 RVG) and can name another era: a matter ordered on
// 20.05.2025 and filed on 10.06.2025 has the lawyer's fees of 2021 and the court fees of 2025.
// A mask that prices a court fee takes the era from the day the proceedings became pending
// where the mask carries that day, and from the fee-law version where it does not; the court
// fee of the cost list and that of the fee statement of an accident claim take it from here.
#pragma once

#include <optional>

#include "common/args.h"

class CKVI_IsamKavi;
class CKVI_Window;

namespace kvi::gkg {

// An EUR court-fee table of the GKG with what goes with it.
struct Fassung {
  double (*tabelle)(double);  // the fee of a value at the rate 1,0 (§ 34 I GKG)
  double mindest;             // the least fee (§ 34 II GKG): 10,00 EUR, from 01.08.2013 15,00
  bool hoechstwert;           // priced on at most 30 Mio EUR (§ 39 II GKG, from 01.07.2004)

  // The fee of `wert` at the rate 1,0, the value held to the highest value where it applies.
  double Gebuehr(double wert) const;
};

// The court fees that go with a fee-law version digit: '3' those of 2013, '4' of 2021, '5' of
// 01.06.2025, any other the EUR table of 2002 (with the highest value of § 39 II GKG when
// `hoechstwert`: a matter under the RVG).
Fassung DerVersion(char version, bool hoechstwert);

// The GKG in force on `tag` (a day number): the EUR table of 2002 up to the day before the 2013
// reform (KVI_GetKostRMoGDate), with the highest value from 01.07.2004; the table of 2013 up to
// 31.12.2020, that of 2021 up to 31.05.2025, that of 2025 from 01.06.2025.
Fassung Am(unsigned short tag, CKVI_IsamKavi* db);

// The GKG of the day the proceedings became pending, held by the date field that item `item`
// of the call names at mask level 0; none when the call has no such item or the field holds no
// date, and the fee-law version decides.
std::optional<Fassung> DesAnhaengigkeitstags(CKVI_Window* mask, const Args& args, int item);

}  // namespace kvi::gkg

namespace kvi {

// The RVG version in force on `tag` (a day number), which a fee priced on that day takes where
// the call names none: '1' (the table of 2004) up to the day before the 2013 reform
// (KVI_GetKostRMoGDate), '3' up to 31.12.2020, '4' up to 31.05.2025, '5' from 01.06.2025.
char RvgVersionAm(unsigned short tag, CKVI_IsamKavi* db);

}  // namespace kvi
