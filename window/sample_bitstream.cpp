#include "sample_bitstream.h"

#include "coding/encoding.h"
#include "coding/symbol_code_table.h"

namespace {

constexpr const char *Text =
    "QEX MACHT AUS EINEM BITSTROM LESBAREN TEXT. JE FUENF BIT BILDEN EINE GRUPPE, "
    "UND JEDE GRUPPE STEHT FUER EINES VON ZWEIUNDDREISSIG ZEICHEN: DAS LEERZEICHEN, "
    "DIE BUCHSTABEN A BIS Z SOWIE PUNKT, KOMMA, DOPPELPUNKT, BINDESTRICH UND RAUTE #. "
    "SO GEHT ES: ERST DEN BITSTROM BEREINIGEN, DANN DEN ASCII-TEXT GENERIEREN. "
    "ALLES AUSSER NULL UND EINS WIRD DABEI ENTFERNT. DIE TABELLE RECHTS ZEIGT ZU JEDEM ZEICHEN "
    "SEIN BITMUSTER UND WIE OFT ES IM TEXT VORKOMMT. MIT WIEDERHOLEN BEGINNT EIN NEUER DURCHGANG. "
    "VIEL FREUDE BEIM ENTSCHLUESSELN - UND BEIM VERSCHLUESSELN EIGENER NACHRICHTEN FUER DIE KLASSE.";

constexpr int GroupsPerLine = 11;

} // namespace

QString sampleText()
{
    return QString::fromLatin1(Text);
}

// Every group is followed by a blank except the very last; every line,
// the last included, ends with a line break.
QString sampleBitStream()
{
    const std::string digits = qex::encodeSymbols(Text).value_or(std::string());
    const auto groupCount = static_cast<int>(digits.size() / qex::GroupLength);
    QString lines;
    lines.reserve(groupCount * static_cast<int>(qex::GroupLength + 1) + groupCount / GroupsPerLine + 1);
    for (int g = 0; g < groupCount; ++g) {
        lines += QLatin1StringView(digits.data() + static_cast<std::size_t>(g) * qex::GroupLength, qex::GroupLength);
        const bool lineFull = (g + 1) % GroupsPerLine == 0;
        const bool lastGroup = g + 1 == groupCount;
        if (!lastGroup)
            lines += QLatin1Char(' ');
        if (lineFull || lastGroup)
            lines += QLatin1Char('\n');
    }
    return lines;
}
