// KaViKosKostenBlatt44: several subjects in one deed, checked against § 44 I and II KostO and
// § 94 II and I GNotKG (several_subjects.cpp); modes.cpp holds the table from sub-function to
// handler.
#pragma once

#include "common/call.h"

namespace kvi::mehrere_gegenstaende {

int Paragraph44I(const Aufruf& a);          // 1
int Paragraph44II(const Aufruf& a);         // 2
int Paragraph94Hoechster(const Aufruf& a);  // 3
int Paragraph94Summe(const Aufruf& a);      // 4

}  // namespace kvi::mehrere_gegenstaende
