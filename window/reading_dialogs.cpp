// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "window/reading_dialogs.h"

#include "window/latin1_text.h"
#include "window/looks.h"

#include "rules/utf8.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// How much of a reading's text the larger field shows.
constexpr std::size_t StartSymbols = 400;
// Symbols on each side of a repair in its row.
constexpr std::size_t Surroundings = 10;
// A repaired text up to this many bytes is shown whole, a longer one this
// many characters on each side of the repair chosen.
constexpr std::size_t WholeText = 100'000;
constexpr std::size_t AroundPlace = 2'000;

QString yesOrNo(bool yes)
{
    return yes ? QStringLiteral("ja") : QStringLiteral("nein");
}

QTableWidgetItem *cellOf(const QString &text, Qt::Alignment alignment = Qt::AlignLeft)
{
    // The item has no owner yet; the table takes it over in setItem().
    auto *item = new QTableWidgetItem(text);
    // The alignment set here replaces the default as a whole, so the vertical part has to be given
    // along with the horizontal one.
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

// A repair's kind, as its column names it.
QString kindOf(qex::Repair::Action action)
{
    // There is no default case, so that a compiler can warn when an action is added without a name
    // here.
    switch (action) {
    case qex::Repair::Action::Inserted: return QStringLiteral("eingefügt");
    case qex::Repair::Action::Removed: return QStringLiteral("entfernt");
    case qex::Repair::Action::Flipped: return QStringLiteral("geändert");
    }
    return {};
}

QString alphabetName(qex::Alphabet alphabet)
{
    return latin1Text(qex::nameOf(alphabet));
}

QString describedReading(qex::Reading reading)
{
    // The result is a piece of a sentence that follows "in". Offset 2, inverted, groups not
    // reversed, in another alphabet X gives "Versatz 2, invertiert, Gruppen nicht umgekehrt, im
    // Alphabet X"; for the window's own alphabet the last part falls away.
    const QString alphabet = reading.alphabet == qex::Alphabet::Qex
                                 ? QString()
                                 : QStringLiteral(" im Alphabet %1").arg(alphabetName(reading.alphabet));
    if (reading.isPlain())
        return QStringLiteral("der gewohnten Lesart") + alphabet;
    return QStringLiteral("Versatz %1, %2, Gruppen %3")
               .arg(reading.offset)
               .arg(reading.inverted ? QStringLiteral("invertiert") : QStringLiteral("nicht invertiert"),
                    reading.reversed ? QStringLiteral("umgekehrt") : QStringLiteral("nicht umgekehrt")) +
           (alphabet.isEmpty() ? QString() : QLatin1Char(',') + alphabet);
}

bool tooFewDigits(std::size_t digitCount)
{
    return digitCount < qex::GroupLength;
}

// Texts in an alphabet are UTF-8; the window's own symbols are ASCII.
QString utf8Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A line break of the telegraph alphabets, in a cell of one line.
QString inOneLine(std::string_view text)
{
    // For display alone: what gets copied comes from utf8Text() and keeps its line breaks.
    return utf8Text(text).replace(QLatin1Char('\n'), QStringLiteral("↵"));
}

// The byte `count` characters before `at` in UTF-8 `text`, or its start.
std::size_t charactersBack(std::string_view text, std::size_t at, std::size_t count)
{
    // `at` must be where a character begins, or the end. Each round steps back over the bytes that
    // continue a character: in "aäb", with ä in bytes 1 and 2, one character back from 3 passes 2
    // and stops at 1.
    for (; count > 0 && at > 0; --count) {
        do
            --at;
        while (at > 0 && !qex::beginsCharacter(text[at]));
    }
    return at;
}

// The byte `count` characters after `at` in UTF-8 `text`, or its end.
std::size_t charactersOn(std::string_view text, std::size_t at, std::size_t count)
{
    // The counterpart of charactersBack(): in "aäb" one character on from 1 passes byte 2 and
    // stops at 3. The result never exceeds the text's size, so it can go straight into substr().
    for (; count > 0 && at < text.size(); --count) {
        do
            ++at;
        while (at < text.size() && !qex::beginsCharacter(text[at]));
    }
    return at;
}

// Every character of the alphabets is one UTF-16 unit, as a text field
// counts its positions.
int charactersIn(std::string_view text)
{
    // Counts the bytes that begin a character, which turns a length in UTF-8 bytes into a distance
    // in field positions.
    return static_cast<int>(std::count_if(text.begin(), text.end(), qex::beginsCharacter));
}

static_assert(qex::Alphabets.size() == 5, "the sentences below say five alphabets");
const QString TooFewDigits =
    QStringLiteral("Im Eingabefeld stehen keine fünf Ziffern 0 und 1, es gibt nichts zu lesen.");
const QString NoReadingLooksLikeText =
    QStringLiteral("Keine Lesart der Ziffern im Eingabefeld sieht in einem der fünf Alphabete nach Text aus.");

QLabel *sentenceLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    // Keeps the label from taking a sentence for rich text because of characters that look like
    // markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// takeOver_ and copy_ are made from buttons_, so buttons_ has to stay declared before them in the
// class.
ReadingWorkDialog::ReadingWorkDialog(const char *name, const QString &title, QWidget *parent)
    : QDialog(parent)
    , layout_(new QVBoxLayout(this))
    , sentence_(sentenceLabel("DialogSentence", this))
    , alphabetNote_(sentenceLabel("AlphabetNote", this))
    , buttons_(new QDialogButtonBox(this))
    , takeOver_(buttons_->addButton(QStringLiteral("Übernehmen"), QDialogButtonBox::AcceptRole))
    , copy_(buttons_->addButton(QStringLiteral("Text kopieren"), QDialogButtonBox::ActionRole))
{
    setObjectName(QLatin1String(name));
    setWindowTitle(title);
    setModal(true);
    layout_->addWidget(sentence_);
    alphabetNote_->hide();
    // The note also marks a place: addTable() and addTextField() insert before it, so their
    // widgets stand below the sentence in the order of the calls.
    layout_->addWidget(alphabetNote_);

    takeOver_->setObjectName(QStringLiteral("TakeOverButton"));
    takeOver_->setDefault(true);
    copy_->setObjectName(QStringLiteral("CopyTextButton"));
    QPushButton *cancel = buttons_->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    // sayOnly() finds the button by this name.
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // Not before: adding a button shows all of them again.
    copy_->hide();
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Nothing is taken over: the window stays as it was.
    connect(copy_, &QPushButton::clicked, this, [this] {
        // The derived dialog supplies the text, and not until the click, so a large one is not
        // built for nothing. An ActionRole button triggers neither accepted() nor rejected(),
        // which is why it closes the dialog itself.
        QGuiApplication::clipboard()->setText(textToCopy());
        reject();
    });
    layout_->addWidget(buttons_);
}

// For a dialog with nothing to offer. The constructor has already hidden the copy button, so the
// cancel button alone remains and, renamed, answers Enter as well.
void ReadingWorkDialog::sayOnly(const QString &sentence)
{
    setSentence(sentence);
    takeOver_->hide();
    auto *close = buttons_->findChild<QPushButton *>(QStringLiteral("CancelButton"));
    close->setText(QStringLiteral("Schließen"));
    close->setDefault(true);
}

void ReadingWorkDialog::setSentence(const QString &sentence)
{
    sentence_->setText(sentence);
}

QTableWidget *ReadingWorkDialog::addTable(const char *name, const QStringList &headers)
{
    // Starts without rows; the caller sets their number before filling them.
    auto *table = new QTableWidget(0, static_cast<int>(headers.size()), this);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(false);
    // Inserting at the note's index pushes the note down. The stretch of 1 gives the table the
    // spare height, since the text fields have a fixed one.
    layout_->insertWidget(layout_->indexOf(alphabetNote_), table, 1);
    return table;
}

QPlainTextEdit *ReadingWorkDialog::addTextField(const char *name, int pixelSize, int lines)
{
    auto *field = new QPlainTextEdit(this);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    field->setFont(looks::courierFont(pixelSize));
    looks::setColours(field, QPalette::Text, looks::White, QPalette::Base, looks::Green);
    // Needs the font set above, whose line spacing it uses: 5 lines of 20 pixels with a frame of 1
    // make 100 + 2 + 8 = 110.
    field->setFixedHeight(field->fontMetrics().lineSpacing() * lines + 2 * field->frameWidth() + 8);
    layout_->insertWidget(layout_->indexOf(alphabetNote_), field);
    return field;
}

void ReadingWorkDialog::offerTextIn(qex::Alphabet alphabet)
{
    // Exactly one of the two buttons is shown and is the default. The reading dialog calls this at
    // each choice, so both states are set in full each time.
    const bool own = alphabet == qex::Alphabet::Qex;
    alphabetNote_->setText(own ? QString()
                               : QStringLiteral("Die Felder und die Codierungstabelle des Fensters zeigen nur das "
                                                "eigene Alphabet; Text in %1 lässt sich kopieren.")
                                     .arg(alphabetName(alphabet)));
    alphabetNote_->setVisible(!own);
    takeOver_->setVisible(own);
    copy_->setVisible(!own);
    (own ? takeOver_ : copy_)->setDefault(true);
}

// A double click does what the button on offer does. isHidden() tells what offerTextIn() set,
// whereas isVisible() would also depend on whether the dialog itself is on screen.
void ReadingWorkDialog::choose()
{
    (takeOver_->isHidden() ? copy_ : takeOver_)->click();
}

ReadingDialog::ReadingDialog(ReadingFindings findings, QWidget *parent)
    : ReadingWorkDialog("ReadingDialog", QStringLiteral("Lesart suchen"), parent)
    , digits_(std::move(findings.digits))
{
    // Each early return leaves the dialog without a table, a state takeDigits() has to allow for.
    if (tooFewDigits(digits_.size())) {
        sayOnly(TooFewDigits);
        return;
    }
    qex::ReadingVerdict &verdict = findings.verdict;
    if (!verdict.starting) {
        sayOnly(NoReadingLooksLikeText);
        return;
    }
    // Row n of the table stands for ranking_[n], so neither may be reordered without the other.
    ranking_ = std::move(verdict.ranking);
    resize(820, 560);
    setSentence(QStringLiteral("Die Lesarten der Ziffern im Eingabefeld in allen fünf Alphabeten, die beste zuerst. "
                               "„Übernehmen“ schreibt die Ziffern der gewählten Lesart ins Eingabefeld; dann weiter "
                               "mit „ASCII-Text generieren“."));

    table_ = addTable("ReadingTable",
                      {QStringLiteral("Alphabet"), QStringLiteral("Versatz"), QStringLiteral("invertiert"),
                       QStringLiteral("Gruppen umgekehrt"), QStringLiteral("Bewertung"), QStringLiteral("Textanfang")});
    // Writes the scores with a decimal comma, 0.125 as "0,125".
    const QLocale german(QLocale::German, QLocale::Germany);
    table_->setRowCount(static_cast<int>(ranking_.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const qex::ReadingScore &score = ranking_[static_cast<std::size_t>(row)];
        table_->setItem(row, 0, cellOf(alphabetName(score.reading.alphabet)));
        table_->setItem(row, 1, cellOf(QString::number(score.reading.offset), Qt::AlignRight));
        table_->setItem(row, 2, cellOf(yesOrNo(score.reading.inverted)));
        table_->setItem(row, 3, cellOf(yesOrNo(score.reading.reversed)));
        table_->setItem(row, 4, cellOf(german.toString(score.score, 'f', 3), Qt::AlignRight));
        table_->setItem(row, 5, cellOf(inOneLine(score.text)));
    }
    // The widths come from the cells, so this has to follow the filling.
    table_->resizeColumnsToContents();
    start_ = addTextField("ReadingStart", 19, 5);

    connect(table_, &QTableWidget::itemSelectionChanged, this, &ReadingDialog::showChosen);
    connect(table_, &QTableWidget::cellDoubleClicked, this, &ReadingDialog::choose);
    // Fires the signal connected above, so showChosen() fills the field and sets the buttons for
    // the best reading. That is why start_ must exist by now.
    table_->selectRow(0);
}

void ReadingDialog::showChosen()
{
    // The current row is -1 when there is none, and chosen() would index with it.
    if (table_->currentRow() < 0)
        return;
    const qex::Reading reading = chosen();
    // The digits skipped by the offset are added, so that the full number of symbols remains:
    // offset 3 and groups of five need 3 + 400 * 5 = 2003 digits. substr() stops at the end of
    // shorter input, and the view copies nothing.
    const std::string_view start =
        std::string_view(digits_).substr(0, reading.offset + StartSymbols * qex::GroupLength);
    start_->setPlainText(utf8Text(textUnder(start, reading)));
    offerTextIn(reading.alphabet);
}

qex::Reading ReadingDialog::chosen() const
{
    // Needs a current row; -1 would turn into a huge index.
    return ranking_[static_cast<std::size_t>(table_->currentRow())].reading;
}

QString ReadingDialog::textToCopy() const
{
    // Reads all the digits, not just the start that the field shows.
    return utf8Text(textUnder(digits_, chosen()));
}

std::string ReadingDialog::takeDigits()
{
    // There is no table when the constructor had just a sentence to say; the empty string then
    // means that there is nothing to take over.
    if (table_ == nullptr || table_->currentRow() < 0)
        return {};
    std::string plain = qex::plainDigitsOf(digits_, chosen());
    // Swapping with a temporary gives the memory back, where clear() may keep it. Afterwards the
    // dialog can neither show nor copy a reading, so this is for the end of its life.
    std::string().swap(digits_);
    return plain;
}

RepairDialog::RepairDialog(RepairFindings findings, QWidget *parent)
    : ReadingWorkDialog("RepairDialog", QStringLiteral("Bitstrom reparieren"), parent)
    , repair_(std::move(findings))
{
    // The order counts: the reading is dereferenced further down only because a missing one has
    // returned here, and an empty list of repairs means good text only once there is a reading.
    if (tooFewDigits(repair_.digitCount)) {
        sayOnly(TooFewDigits);
        return;
    }
    if (!repair_.reading) {
        sayOnly(NoReadingLooksLikeText);
        return;
    }
    const qex::Reading reading = *repair_.reading;
    const std::vector<qex::Repair> &repairs = repair_.repairs;
    if (repairs.empty()) {
        sayOnly(QStringLiteral("Die Ziffern im Eingabefeld lesen sich in %1 gut, es gibt nichts zu reparieren.")
                    .arg(describedReading(reading)));
        return;
    }
    resize(820, 560);
    const qsizetype count = static_cast<qsizetype>(repairs.size());
    // The inner arg() fills in the number first; the outer one replaces both places in a single
    // pass, so nothing inserted is searched for place markers again.
    const QString repaired =
        QStringLiteral("%1 in %2, danach liest sich der Text wieder.")
            .arg(count == 1 ? QStringLiteral("Eine Reparatur") : QStringLiteral("%1 Reparaturen").arg(count),
                 describedReading(reading));
    // In another alphabet offerTextIn() hides the button this sentence speaks of.
    setSentence(reading.alphabet != qex::Alphabet::Qex
                    ? repaired
                    : repaired + QStringLiteral(" „Übernehmen“ schreibt die reparierten Ziffern ins Eingabefeld; "
                                                "dann weiter mit „ASCII-Text generieren“."));

    table_ = addTable("RepairTable", {QStringLiteral("Position"), QStringLiteral("Art"), QStringLiteral("Ziffern"),
                                      QStringLiteral("Text davor"), QStringLiteral("Text danach")});
    // A view into the member, not into the parameter, whose contents were moved away.
    const std::string_view text = repair_.text;
    table_->setRowCount(static_cast<int>(count));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const auto index = static_cast<std::size_t>(row);
        const qex::Repair &repair = repairs[index];
        // places runs parallel to repairs: one byte offset into the repaired text for each, at the
        // start of a character or at the end.
        const std::size_t place = repair_.places[index];
        const std::size_t from = charactersBack(text, place, Surroundings);
        const std::size_t to = charactersOn(text, place, Surroundings);
        // The ellipsis appears where text was cut off, not where the text itself begins or ends.
        const QString before =
            (from > 0 ? QStringLiteral("…") : QString()) + inOneLine(text.substr(from, place - from));
        const QString after =
            inOneLine(text.substr(place, to - place)) + (to < text.size() ? QStringLiteral("…") : QString());
        table_->setItem(row, 0, cellOf(QString::number(repair.position), Qt::AlignRight));
        table_->setItem(row, 1, cellOf(kindOf(repair.action)));
        table_->setItem(row, 2, cellOf(latin1Text(repair.digits)));
        // Aligned right, so that the text before and the text after meet at the repair.
        table_->setItem(row, 3, cellOf(before, Qt::AlignRight));
        table_->setItem(row, 4, cellOf(after));
    }
    table_->resizeColumnsToContents();
    text_ = addTextField("RepairedText", 16, 6);
    // A short text is set once and stays; for a longer one showPlace() fills the field anew at
    // each choice.
    if (text.size() <= WholeText)
        text_->setPlainText(utf8Text(text));
    offerTextIn(reading.alphabet);

    connect(table_, &QTableWidget::itemSelectionChanged, this, &RepairDialog::showPlace);
    // Brings the first repair into view through showPlace(), which needs text_ to exist.
    table_->selectRow(0);
}

// The repaired symbol is selected in the text below and brought into view.
// A long text is shown only around it: the field lays out all it holds, at
// some 36 bytes a symbol.
void RepairDialog::showPlace()
{
    const int row = table_->currentRow();
    if (row < 0)
        return;
    const std::string_view text = repair_.text;
    const std::size_t at = repair_.places[static_cast<std::size_t>(row)];
    // These starting values fit a text shown whole: the field then begins at byte 0 and has no
    // ellipsis in front.
    std::size_t from = 0;
    int place = 0;
    if (text.size() > WholeText) {
        from = charactersBack(text, at, AroundPlace);
        // Counted from `from`, not from the repair, so a repair near the start still gets a full
        // excerpt. In 150,000 ASCII characters a repair at 60,000 shows 58,000 to 62,000, one at
        // 500 shows 0 to 4,000.
        const std::size_t to = charactersOn(text, from, 2 * AroundPlace);
        const bool cutBefore = from > 0;
        text_->setPlainText((cutBefore ? QStringLiteral("…") : QString()) + utf8Text(text.substr(from, to - from)) +
                            (to < text.size() ? QStringLiteral("…") : QString()));
        // The leading ellipsis takes one position in the field. In the example, the repair at
        // 60,000 is selected at 1 + 2,000 = 2,001.
        place = cutBefore ? 1 : 0;
    }
    // The offsets are bytes and the field counts characters, so the stretch before the repair has
    // to be counted, not subtracted.
    place += charactersIn(text.substr(from, at - from));
    // textCursor() returns a copy, so the field shows the selection once setTextCursor() hands it
    // back; centerCursor() relies on that.
    QTextCursor cursor = text_->textCursor();
    cursor.setPosition(place);
    // At the very end of the text there is no next character, and the cursor just stands there
    // without a selection.
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    text_->setTextCursor(cursor);
    text_->centerCursor();
}

QString RepairDialog::textToCopy() const
{
    return utf8Text(repair_.text);
}

std::string RepairDialog::takeDigits()
{
    // No row matters here, as the repairs are taken over together. The digits are moved out, not
    // copied, so this is to be called once.
    return std::move(repair_.plainDigits);
}
