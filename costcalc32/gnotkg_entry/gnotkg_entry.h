// KaViKosGNOTKG: the GNotKG cost masks build and change a GNotKG cost sheet and keep the GNotKG
// catalogue. Each sub-function is one handler; modes.cpp holds the table from number to handler.
#pragma once

#include "common/call.h"

namespace kvi::gnotkg_eingabe {

// Catalogue upkeep (catalogue_upkeep.cpp).
int GruppenPflegen(const Aufruf& a);     // 2
int CodeFelderFuellen(const Aufruf& a);  // 3
int KatalogWaehlen(const Aufruf& a);     // 4
int CodesEntfernen(const Aufruf& a);     // 31
int InZweiteFassung(const Aufruf& a);    // 32

}  // namespace kvi::gnotkg_eingabe
