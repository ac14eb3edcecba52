// Encoding turns text in the 32-symbol alphabet back into code texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qex {

// The code texts of every symbol of `text`, one after the other without
// separators; nothing when a character is not in the alphabet.
[[nodiscard]] std::optional<std::string> encodeSymbols(std::string_view text);

} // namespace qex
