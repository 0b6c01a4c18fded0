// The path fields of the transfer masks: the transfer file, its answer folder and the office's
// file of the clearing house.
#pragma once

namespace kvi::anwvs {

constexpr int kPfadLaenge = 128;  // a path field, read with at most 127 characters

}  // namespace kvi::anwvs
