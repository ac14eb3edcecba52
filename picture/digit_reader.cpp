// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "picture/digit_reader.h"

#include "picture/picture_file.h"
#include "picture/preparation.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <stdexcept>

namespace qex::picture {
namespace {

// Tesseract is asked for the digits and what it would otherwise take them
// for, so it does not force an O onto the nearest digit by its shape alone.
constexpr const char *Allowed = "01OoDlI| ";

// A page of digits takes a second or two; a picture full of shapes that only
// look like glyphs (noise, a texture) could keep Tesseract busy for minutes.
constexpr int DeadlineSeconds = 30;

// Letters that the whitelist forces onto a digit come with a confidence near
// 0; digits mostly above 0.8, but the first zero of a group in the window's
// bold mono font at some sizes with as little as 0.1, and cutting at 0.3 lost
// them (random digits drawn in its yellow on navy: 99.96 % right with 0.3,
// 100 % with 0.05; screenshots and photos of them 100 % with either).
constexpr float LeastConfidence = 0.05F;

} // namespace

char digitFor(char character) noexcept
{
    switch (character) {
    case '0':
    case 'O':
    case 'o':
    case 'D': return '0';
    case '1':
    case 'l':
    case 'I':
    case '|': return '1';
    default: return 0;
    }
}

struct DigitReader::Engine {
    tesseract::TessBaseAPI api;
};

DigitReader::DigitReader()
    : engine_(std::make_unique<Engine>())
{
    silenceLibraries();
    tesseract::TessBaseAPI &api = engine_->api;
    if (api.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0)
        throw std::runtime_error("Tesseracts englisches Modell fehlt (Paket tesseract-ocr-eng)");
    api.SetVariable("debug_file", "/dev/null");
    api.SetVariable("tessedit_char_whitelist", Allowed);
    api.SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
}

DigitReader::~DigitReader()
{
    engine_->api.End();
}

DigitsRead DigitReader::read(std::string_view bytes)
{
    DigitsRead result;
    auto opened = openPicture(bytes);
    if (auto *problem = std::get_if<std::string>(&opened)) {
        result.problem = std::move(*problem);
        return result;
    }
    const PixPtr prepared = prepareForReading(std::get<PixPtr>(opened).get());
    if (!prepared) {
        result.problem = "keine Ziffern im Bild gefunden";
        return result;
    }

    tesseract::TessBaseAPI &api = engine_->api;
    api.SetImage(prepared.get());
    api.SetSourceResolution(300);
    tesseract::ETEXT_DESC monitor;
    monitor.set_deadline_msecs(DeadlineSeconds * 1000);
    if (api.Recognize(&monitor) != 0) {
        api.Clear();
        result.problem = monitor.deadline_exceeded()
                             ? "das Bild ließ sich nicht in " + std::to_string(DeadlineSeconds) +
                                   " Sekunden lesen: zu vieles darauf sieht aus wie Schrift"
                             : "Tesseract konnte das Bild nicht lesen";
        return result;
    }
    std::unique_ptr<tesseract::ResultIterator> symbols(api.GetIterator());
    std::string line;
    bool blankDue = false;
    for (bool more = symbols != nullptr; more; more = symbols->Next(tesseract::RIL_SYMBOL)) {
        if (symbols->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
            if (!line.empty())
                result.text += line + '\n';
            line.clear();
            blankDue = false;
        } else if (symbols->IsAtBeginningOf(tesseract::RIL_WORD)) {
            blankDue = !line.empty();
        }
        const std::unique_ptr<char[]> text(symbols->GetUTF8Text(tesseract::RIL_SYMBOL));
        const char digit = text && text[0] != 0 && text[1] == 0 ? digitFor(text[0]) : 0;
        const float confidence = symbols->Confidence(tesseract::RIL_SYMBOL) / 100.0F;
        if (digit == 0 || confidence < LeastConfidence)
            continue;
        if (blankDue)
            line += ' ';
        blankDue = false;
        line += digit;
        result.confidence.push_back(confidence);
    }
    if (!line.empty())
        result.text += line + '\n';
    api.Clear();
    if (result.text.empty())
        result.problem = "keine Ziffern im Bild gefunden";
    return result;
}

} // namespace qex::picture
