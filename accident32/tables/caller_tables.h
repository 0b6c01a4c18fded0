// The tables that the host names in the argument string of an accident function: table, record
// definition and key number as three items, and fields of the record definition by number. A
// table, key or field that the database does not give is reported as what it is (the table, the
// key number or the field the record definition lacks), with the result 1000, before anything is
// written.
#pragma once

#include <optional>

#include "common/mask_function.h"
#include "common/record.h"

namespace kvi::unfall {

// The record of the table that items `item` to `item` + 2 name, with record and key buffers of
// the lengths the database gives; none after the message of TabelleUnbekannt for an unknown
// table, record definition or key number.
std::optional<Record> TabelleDerItems(CKVI_Window* mask, const Args& args, int item);

// The field whose number item `item` gives, inside the record; with `laenge` (not 0) it must be
// that many bytes wide (a 32-bit number 4, a double 8). False after the message of
// FeldUnbekannt otherwise.
bool FeldDesItems(CKVI_Window* mask, const Record& satz, const Args& args, int item, int laenge,
                  TRECORDFIELD& feld);

// The 4 bytes of a 32-bit number as a key or a field holds it (least significant first).
std::string ZahlBytes(int32_t zahl);

// True after message 14237 (the table and the cause) when a read of `satz` answered anything but
// a record, "not found" or the end of the table: a table that could not be read is never taken
// for one without the records the call looks for.
bool LeseFehler(CKVI_Window* mask, const Record& satz, int status);

}  // namespace kvi::unfall
