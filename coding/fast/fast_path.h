// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The fast path for large streams: cleaning bytes and decoding 32 bytes at a
// time, with SSE2 and, where the processor runs it fast, BMI2 pext. Its one
// contract is the same result as the rules: appendBitDigits and
// GroupDecoder::feed of coding/rules, whose tables it derives its own from.
#pragma once

#include "rules/group_decoder.h"

#include <string>
#include <string_view>

namespace qex::fast {

// The same as qex::appendBitDigits on bytes.
void appendBitDigits(std::string_view raw, std::string &digits);

// The same as cleaning `raw` and feeding the digits to `decoder`, without
// holding the digits.
void cleanAndFeed(GroupDecoder &decoder, std::string_view raw, std::string &text);

} // namespace qex::fast
