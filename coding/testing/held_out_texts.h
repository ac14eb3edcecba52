// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// Short German and English texts written for the tests, never seen by the
// text model, already in the 32-symbol alphabet; and how to write a text as
// a stream under a reading.
#pragma once

#include "reading/reading.h"

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace qex::testing_support {

inline constexpr std::string_view GermanText =
    "ALS DER REGEN AM ABEND ENDLICH NACHLIESS, GINGEN WIR NOCH EINMAL HINUNTER ZUM HAFEN. DIE FISCHER HATTEN "
    "IHRE BOOTE LAENGST FESTGEMACHT UND SASSEN VOR DER KLEINEN KNEIPE AN DER MOLE. EINER VON IHNEN ERZAEHLTE, "
    "DASS ER ALS JUNGE MIT SEINEM GROSSVATER WEIT HINAUS AUF DIE SEE GEFAHREN SEI, OBWOHL ES IHM STRENG VERBOTEN "
    "WAR. AM NAECHSTEN MORGEN WOLLTEN WIR MIT DEM ERSTEN ZUG WEITER NACH NORDEN FAHREN, ABER DER BAHNHOF WAR "
    "WEGEN EINES STURMS GESCHLOSSEN. SO BLIEBEN WIR NOCH ZWEI TAGE, LASEN ALTE ZEITUNGEN UND LERNTEN, WIE MAN "
    "EIN NETZ FLICKT. ALS WIR SCHLIESSLICH ABREISTEN, SCHENKTE UNS DIE WIRTIN EIN GLAS HONIG: FUER DIE REISE.";

inline constexpr std::string_view EnglishText =
    "WHEN THE RAIN FINALLY STOPPED IN THE EVENING, WE WALKED DOWN TO THE HARBOUR ONCE MORE. THE FISHERMEN HAD "
    "TIED UP THEIR BOATS LONG AGO AND WERE SITTING OUTSIDE THE LITTLE PUB ON THE PIER. ONE OF THEM TOLD US THAT "
    "AS A BOY HE HAD SAILED FAR OUT TO SEA WITH HIS GRANDFATHER, ALTHOUGH HE WAS STRICTLY FORBIDDEN TO DO SO. THE "
    "NEXT MORNING WE WANTED TO TAKE THE FIRST TRAIN NORTH, BUT THE STATION WAS CLOSED BECAUSE OF A STORM. SO WE "
    "STAYED TWO MORE DAYS, READ OLD NEWSPAPERS AND LEARNED HOW TO MEND A NET.";

// A short letter, the README's example.
inline constexpr std::string_view LetterText =
    "MORGEN UM NEUN UHR TREFFEN WIR UNS AM BAHNHOF, GLEIS DREI. BRING BITTE DIE KARTEN MIT.";

// The digits of `text` written under `reading`: its offset's stray digits
// (drawn from `random`) first, then each symbol's group as the reading
// writes it.
template <std::uniform_random_bit_generator RandomEngine>
std::string writtenUnder(std::string_view text, Reading reading, RandomEngine &random)
{
    std::string digits;
    for (unsigned i = 0; i < reading.offset; ++i)
        digits.push_back(static_cast<char>('0' + (random() & 1U)));
    for (const char symbol : text) {
        const unsigned written = WrittenGroupOf[reading.transform()][*codeValueOf(symbol)];
        for (unsigned i = GroupLength; i-- > 0;)
            digits.push_back(((written >> i) & 1U) != 0 ? '1' : '0');
    }
    return digits;
}

inline std::string writtenUnder(std::string_view text, Reading reading, unsigned seed = 1)
{
    std::mt19937 random(seed);
    return writtenUnder(text, reading, random);
}

// The letter written under `reading` with a digit lost at 80 and two that
// strayed in at 180, as in the README's example.
inline std::string damagedLetter(Reading reading)
{
    std::string digits = writtenUnder(LetterText, reading);
    digits.erase(80, 1);
    digits.insert(180, "11");
    return digits;
}

inline std::string randomDigits(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string digits;
    for (std::size_t i = 0; i < count; ++i)
        digits.push_back(static_cast<char>('0' + (random() & 1U)));
    return digits;
}

} // namespace qex::testing_support
