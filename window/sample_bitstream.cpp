// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "window/sample_bitstream.h"

#include "rules/text_encoder.h"

namespace {

constexpr const char *Text =
    "QEX MACHT AUS EINEM BITSTROM LESBAREN TEXT. JE FUENF BIT BILDEN EINE GRUPPE, "
    "UND JEDE GRUPPE STEHT FUER EINES VON ZWEIUNDDREISSIG ZEICHEN: DAS LEERZEICHEN, "
    "DIE BUCHSTABEN A BIS Z SOWIE PUNKT, KOMMA, DOPPELPUNKT, BINDESTRICH UND RAUTE #. "
    "SO GEHT ES: ERST DEN BITSTROM BEREINIGEN, DANN DEN ASCII-TEXT GENERIEREN. "
    "ALLES AUSSER NULL UND EINS WIRD DABEI ENTFERNT. DIE TABELLE RECHTS ZEIGT ZU JEDEM ZEICHEN "
    "SEIN BITMUSTER UND WIE OFT ES IM TEXT VORKOMMT. MIT WIEDERHOLEN BEGINNT EIN NEUER DURCHGANG. "
    "VIEL FREUDE BEIM ENTSCHLUESSELN - UND BEIM VERSCHLUESSELN EIGENER NACHRICHTEN FUER DIE KLASSE.";

} // namespace

QString sampleText()
{
    return QString::fromLatin1(Text);
}

// Every group is followed by a blank except the very last; every line,
// the last included, ends with a line break. A sample text the encoder
// refused would throw here, at start-up.
QString sampleBitStream()
{
    const std::string lines = qex::groupLinesOf(Text, qex::GroupLineWriter::LineEnd::AfterBlank);
    return QString::fromLatin1(lines.data(), static_cast<qsizetype>(lines.size()));
}
