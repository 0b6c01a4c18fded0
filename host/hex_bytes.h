// Binary files in scenarios: a file written from lines of placed values, and a file printed as
// lines of 16 hexadecimal bytes.
//
//   file C:\TEMP\JOB1.DLC hex size=6069 fill=2E
//   5073: u32:4711
//   5081: i16:0 00 00
//   5105: message:WM_KVI_FORMFERTIG
//   5309: "HP LaserJet 4" 00
//   end
//
// Each line places its values one after the other from its (decimal) offset: "XX" one byte in
// hexadecimal, "text" its Windows-1252 bytes, u16:N i16:N u32:N i32:N f64:N a little-endian
// number, message:NAME the 32-bit number of a registered window message. Bytes that no line
// places are the fill byte (00 unless given); the file is `size` bytes long, or as long as the
// last value placed.
#pragma once

#include <iosfwd>
#include <string>

namespace kvi::host {

// The bytes of such a block; false with the reason in `error` for a line it can not read.
bool HexFileBytes(const std::string& block, std::size_t size, unsigned char fill,
                  std::string& bytes, std::string& error);

// Prints `bytes` as lines of the offset (decimal) and 16 bytes in hexadecimal; a line that
// repeats the one before is printed as "*" once; the last line gives the length.
void PrintHexBytes(std::ostream& out, const std::string& bytes);

}  // namespace kvi::host
