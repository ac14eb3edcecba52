// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "window/reading_dialogs.h"

#include "window/latin1_text.h"
#include "window/looks.h"

#include <QDialogButtonBox>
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
// A repaired text up to this long is shown whole, a longer one this many
// symbols on each side of the repair chosen.
constexpr std::size_t WholeText = 100'000;
constexpr std::size_t AroundPlace = 2'000;

QString yesOrNo(bool yes)
{
    return yes ? QStringLiteral("ja") : QStringLiteral("nein");
}

QTableWidgetItem *cellOf(const QString &text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

QString describedReading(qex::Reading reading)
{
    if (reading.isPlain())
        return QStringLiteral("der gewohnten Lesart");
    return QStringLiteral("Versatz %1, %2, Gruppen %3")
        .arg(reading.offset)
        .arg(reading.inverted ? QStringLiteral("invertiert") : QStringLiteral("nicht invertiert"),
             reading.reversed ? QStringLiteral("umgekehrt") : QStringLiteral("nicht umgekehrt"));
}

bool tooFewDigits(std::size_t digitCount)
{
    return digitCount < qex::GroupLength;
}

QString latin1Part(std::string_view text, std::size_t from, std::size_t length)
{
    return latin1Text(text.substr(std::min(from, text.size()), length));
}

const QString TooFewDigits =
    QStringLiteral("Im Eingabefeld stehen keine fünf Ziffern 0 und 1, es gibt nichts zu lesen.");
const QString NoReadingLooksLikeText =
    QStringLiteral("Keine der 20 Lesarten der Ziffern im Eingabefeld sieht nach Text aus.");

} // namespace

ReadingWorkDialog::ReadingWorkDialog(const char *name, const QString &title, QWidget *parent)
    : QDialog(parent)
    , layout_(new QVBoxLayout(this))
    , sentence_(new QLabel(this))
    , buttons_(new QDialogButtonBox(this))
{
    setObjectName(QLatin1String(name));
    setWindowTitle(title);
    setModal(true);
    sentence_->setObjectName(QStringLiteral("DialogSentence"));
    sentence_->setWordWrap(true);
    sentence_->setTextFormat(Qt::PlainText);
    layout_->addWidget(sentence_);

    QPushButton *takeOver = buttons_->addButton(QStringLiteral("Übernehmen"), QDialogButtonBox::AcceptRole);
    takeOver->setObjectName(QStringLiteral("TakeOverButton"));
    takeOver->setDefault(true);
    QPushButton *cancel = buttons_->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout_->addWidget(buttons_);
}

void ReadingWorkDialog::sayOnly(const QString &sentence)
{
    setSentence(sentence);
    buttons_->findChild<QPushButton *>(QStringLiteral("TakeOverButton"))->hide();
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
    auto *table = new QTableWidget(0, static_cast<int>(headers.size()), this);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(false);
    layout_->insertWidget(layout_->count() - 1, table, 1);
    return table;
}

QPlainTextEdit *ReadingWorkDialog::addTextField(const char *name, int pixelSize, int lines)
{
    auto *field = new QPlainTextEdit(this);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    field->setFont(looks::courierFont(pixelSize));
    looks::setColours(field, QPalette::Text, looks::White, QPalette::Base, looks::Green);
    field->setFixedHeight(field->fontMetrics().lineSpacing() * lines + 2 * field->frameWidth() + 8);
    layout_->insertWidget(layout_->count() - 1, field);
    return field;
}

ReadingDialog::ReadingDialog(ReadingFindings findings, QWidget *parent)
    : ReadingWorkDialog("ReadingDialog", QStringLiteral("Lesart suchen"), parent)
    , digits_(std::move(findings.digits))
{
    if (tooFewDigits(digits_.size())) {
        sayOnly(TooFewDigits);
        return;
    }
    qex::ReadingVerdict &verdict = findings.verdict;
    if (!verdict.starting) {
        sayOnly(NoReadingLooksLikeText);
        return;
    }
    ranking_ = std::move(verdict.ranking);
    resize(820, 560);
    setSentence(QStringLiteral("Die 20 Lesarten der Ziffern im Eingabefeld, die beste zuerst. „Übernehmen“ schreibt "
                               "die Ziffern der gewählten Lesart ins Eingabefeld; dann weiter mit „ASCII-Text "
                               "generieren“."));

    table_ = addTable("ReadingTable",
                      {QStringLiteral("Versatz"), QStringLiteral("invertiert"), QStringLiteral("Gruppen umgekehrt"),
                       QStringLiteral("Bewertung"), QStringLiteral("Textanfang")});
    const QLocale german(QLocale::German, QLocale::Germany);
    table_->setRowCount(static_cast<int>(ranking_.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const qex::ReadingScore &score = ranking_[static_cast<std::size_t>(row)];
        table_->setItem(row, 0, cellOf(QString::number(score.reading.offset), Qt::AlignRight));
        table_->setItem(row, 1, cellOf(yesOrNo(score.reading.inverted)));
        table_->setItem(row, 2, cellOf(yesOrNo(score.reading.reversed)));
        table_->setItem(row, 3, cellOf(german.toString(score.score, 'f', 3), Qt::AlignRight));
        table_->setItem(row, 4, cellOf(latin1Text(score.text)));
    }
    table_->resizeColumnsToContents();
    start_ = addTextField("ReadingStart", 19, 5);

    connect(table_, &QTableWidget::itemSelectionChanged, this, &ReadingDialog::showStart);
    connect(table_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    table_->selectRow(0);
}

void ReadingDialog::showStart()
{
    const int row = table_->currentRow();
    if (row < 0)
        return;
    const qex::Reading reading = ranking_[static_cast<std::size_t>(row)].reading;
    const std::string_view start =
        std::string_view(digits_).substr(0, reading.offset + StartSymbols * qex::GroupLength);
    start_->setPlainText(latin1Text(qex::decodeUnder(start, reading)));
}

std::string ReadingDialog::takeDigits()
{
    if (table_ == nullptr || table_->currentRow() < 0)
        return {};
    std::string plain = qex::plainDigitsOf(digits_, ranking_[static_cast<std::size_t>(table_->currentRow())].reading);
    std::string().swap(digits_);
    return plain;
}

RepairDialog::RepairDialog(RepairFindings findings, QWidget *parent)
    : ReadingWorkDialog("RepairDialog", QStringLiteral("Bitstrom reparieren"), parent)
    , repair_(std::move(findings))
{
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
    setSentence(QStringLiteral("%1 in %2, danach liest sich der Text wieder. „Übernehmen“ schreibt die reparierten "
                               "Ziffern ins Eingabefeld; dann weiter mit „ASCII-Text generieren“.")
                    .arg(count == 1 ? QStringLiteral("Eine Reparatur") : QStringLiteral("%1 Reparaturen").arg(count),
                         describedReading(reading)));

    table_ = addTable("RepairTable",
                      {QStringLiteral("Position"), QStringLiteral("eingefügt/entfernt"), QStringLiteral("Ziffern"),
                       QStringLiteral("Text davor"), QStringLiteral("Text danach")});
    const std::string_view text = repair_.text;
    repairSymbols_ = qex::symbolsOfRepairs(repairs, reading);
    table_->setRowCount(static_cast<int>(count));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const auto index = static_cast<std::size_t>(row);
        const qex::Repair &repair = repairs[index];
        const std::size_t symbol = repairSymbols_[index];
        const std::size_t from = symbol > Surroundings ? symbol - Surroundings : 0;
        const QString before = (from > 0 ? QStringLiteral("…") : QString()) + latin1Part(text, from, symbol - from);
        const QString after = latin1Part(text, symbol, Surroundings) +
                              (symbol + Surroundings < text.size() ? QStringLiteral("…") : QString());
        table_->setItem(row, 0, cellOf(QString::number(repair.position), Qt::AlignRight));
        table_->setItem(row, 1,
                        cellOf(repair.action == qex::Repair::Action::Inserted ? QStringLiteral("eingefügt")
                                                                              : QStringLiteral("entfernt")));
        table_->setItem(row, 2, cellOf(latin1Text(repair.digits)));
        table_->setItem(row, 3, cellOf(before, Qt::AlignRight));
        table_->setItem(row, 4, cellOf(after));
    }
    table_->resizeColumnsToContents();
    text_ = addTextField("RepairedText", 16, 6);
    if (text.size() <= WholeText)
        text_->setPlainText(latin1Text(text));

    connect(table_, &QTableWidget::itemSelectionChanged, this, &RepairDialog::showPlace);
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
    const std::size_t symbol = repairSymbols_[static_cast<std::size_t>(row)];
    std::size_t place = symbol;
    if (repair_.text.size() > WholeText) {
        const std::size_t from = symbol > AroundPlace ? symbol - AroundPlace : 0;
        const bool cutBefore = from > 0;
        const bool cutAfter = from + 2 * AroundPlace < repair_.text.size();
        text_->setPlainText((cutBefore ? QStringLiteral("…") : QString()) +
                            latin1Part(repair_.text, from, 2 * AroundPlace) +
                            (cutAfter ? QStringLiteral("…") : QString()));
        place = symbol - from + (cutBefore ? 1 : 0);
    }
    QTextCursor cursor = text_->textCursor();
    cursor.setPosition(static_cast<int>(place));
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    text_->setTextCursor(cursor);
    text_->centerCursor();
}

std::string RepairDialog::takeDigits()
{
    return std::move(repair_.plainDigits);
}
