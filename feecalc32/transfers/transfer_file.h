// The transfer file of a fee claim for the AnwVS clearing house (AnwVSUebertragungsdatei): a
// header line of eight TAB-separated fields closed by CR LF, and a data line of 69 TAB-separated
// fields without line end, in Windows-1252.
//
// Header: kind ("RD" invoice, "GD" credit note), number, "1", amount, "EUR", the check value
// (AnwVSPruefsumme), the file's date and time YYYYMMDD_HHMMSS, the format version "2.1". The
// check value is the sum of the byte values of every byte of the file except its own digits,
// modulo 1024.
//
// The file is written in the user's temporary folder under a name of its own (created
// exclusively, so that a file left there never blocks a transfer and nothing planted there is
// followed; held until the run has deleted it, while the files of that form that earlier runs
// left go), copied to the target name in the transfer folder and then deleted there. A transfer
// file of that name that still stands there (not yet sent) is kept beside it under its name with
// the next free number in place of its extension (AT000012312_R_20120505.001), and a box says
// so. The target's name is the name of the path item followed by the number part of the invoice
// (or credit-note) number, the kind letter, "T" for a test transfer and the file's date:
// C:\AnwVS\AT.txt with invoice 0000123/12 on 5 May 2012 gives C:\AnwVS\AT000012312_R_20120505.txt.
// The answer file that the clearing house returns (AnwVSAntwortdatei) has the same name in the
// answer folder, with the extension the host expects.
#pragma once

#include <string>
#include <string_view>

#include "common/mask_function.h"

// The sum of the byte values (0 to 255) of the characters of `text`.
long ZeichenSummeBilden(std::string_view text);

namespace kvi::anwvs {

// An amount as the file writes it: two decimals, a decimal comma, no thousands separators
// (1234.5 gives "1234,50", -0.004 gives "-0,00").
std::string BetragText(double betrag);

// Mode 4 of KaViKorAnwVs (transfers/modes.cpp): writes the transfer file and gives the mask its
// result code 0 to 5 and the full name of the answer file; its items stand at its definition.
int UebertragungsdateiSchreiben(CKVI_Window* mask, const Args& args);

}  // namespace kvi::anwvs
