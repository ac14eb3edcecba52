// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/repairs.h"

#include <algorithm>

namespace qex {

// Walks the repairs in stream order, copying the untouched digits between them, with next as the
// first input digit neither copied nor dropped. Positions index the input: in 10110, removing two
// digits at 1 and inserting 0 at 4 gives 1100.
std::string appliedRepairs(std::string_view digits, const std::vector<Repair> &repairs)
{
    std::string out;
    out.reserve(digits.size() + 2 * repairs.size());
    std::uint64_t next = 0;
    for (const Repair &repair : repairs) {
        const std::uint64_t at = std::min<std::uint64_t>(repair.position, digits.size());
        if (at >= next) {
            out.append(digits.substr(next, at - next));
            next = at;
        }
        switch (repair.action) {
        case Repair::Action::Inserted: out.append(repair.digits); break;
        case Repair::Action::Removed:
            // Removals that overlap drop each digit once: three digits at 2, then two at 3, leave
            // next at 5.
            next = std::max<std::uint64_t>(next, std::min<std::uint64_t>(at + repair.digits.size(), digits.size()));
            break;
        case Repair::Action::Flipped:
            // A digit already taken out or flipped stays as it is.
            if (at == next && at < digits.size()) {
                out.append(repair.digits);
                ++next;
            }
            break;
        }
    }
    out.append(digits.substr(std::min<std::uint64_t>(next, digits.size())));
    return out;
}

} // namespace qex
