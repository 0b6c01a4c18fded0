#include "feecalc32/cancellation/cancellation.h"

namespace kvi::storno {

namespace {

std::string_view OhneBlanks(std::string_view text) {
  const std::size_t ende = text.find_last_not_of(' ');
  return ende == std::string_view::npos ? std::string_view() : text.substr(0, ende + 1);
}

}  // namespace

bool Auftrag::AufSonderkonto(std::string_view gegenkonto) const {
  const std::string_view sonder = OhneBlanks(sonderGegenkonto);
  return !sonder.empty() && OhneBlanks(gegenkonto) == sonder;
}

}  // namespace kvi::storno
