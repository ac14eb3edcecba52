// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "window/form1.h"

#include "window/background_work.h"
#include "window/bit_button.h"
#include "window/count_edit.h"
#include "window/given_picture.h"
#include "window/group_box.h"
#include "window/latin1_text.h"
#include "window/layout_memory.h"
#include "window/looks.h"
#include "window/memo.h"
#include "window/memo_link.h"
#include "window/picture_reading.h"
#include "window/plain_key.h"
#include "window/reading_dialogs.h"
#include "window/reading_work.h"
#include "window/sample_bitstream.h"
#include "window/stale_input_filter.h"
#include "window/status_bar.h"
#include "window/string_grid.h"

#include "rules/cleaning.h"
#include "rules/decoder_state.h"
#include "rules/symbol_code_table.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

namespace {

using namespace looks;

constexpr int GridColumns = 4;
constexpr int GridRows = 1 + static_cast<int>(qex::SymbolCount);
constexpr int CountColumn = 2;

template <typename Widget>
Widget *place(Widget *widget, const char *name, int x, int y, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

// A static text sizes itself to its caption.
QLabel *staticText(const char *name, const QString &caption, QWidget *parent, int x, int y, const QFont &font,
                   const QColor &colour)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    setColours(label, QPalette::WindowText, colour);
    label->move(x, y);
    label->adjustSize();
    return label;
}

TMemo *memo(const char *name, QWidget *parent, int x, int y, int width, int height, const QColor &text,
            const QColor &background)
{
    auto *edit = place(new TMemo(parent), name, x, y, width, height);
    QFont font = courierFont(16);
    // Digits and letters need no shaping; skipping it makes laying out a long
    // text several times faster.
    font.setStyleStrategy(QFont::PreferNoShaping);
    edit->setFont(font);
    setColours(edit, QPalette::Text, text, QPalette::Base, background);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setTabChangesFocus(true);
    return edit;
}

TCountEdit *countEdit(const char *name, QWidget *parent, int x, int y, int width, int height)
{
    return place(new TCountEdit(parent), name, x, y, width, height);
}

std::u16string_view utf16View(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// The digits of a text, cleaned a paragraph at a time and about a million
// characters a step, so that the window can handle its events in between:
// 50 MB take some 400 ms. The text whole would also be a copy of twice their
// size.
class DigitGathering {
public:
    explicit DigitGathering(const QTextDocument &document)
        : next_(document.begin())
    {
        digits_.reserve(static_cast<std::size_t>(document.characterCount()));
    }

    // False once all are gathered.
    bool step()
    {
        for (qsizetype taken = 0; next_.isValid() && taken < Step; next_ = next_.next()) {
            const QString text = next_.text();
            qex::appendBitDigits(utf16View(text), digits_);
            taken += text.size() + 1;
        }
        return next_.isValid();
    }

    [[nodiscard]] std::string take() { return std::move(digits_); }

private:
    static constexpr qsizetype Step = 1 << 20;

    QTextBlock next_;
    std::string digits_;
};

// Shows the wait cursor for as long as an action runs; input given meanwhile
// is dropped rather than acting on what the action leaves behind.
class WaitCursor {
public:
    explicit WaitCursor(StaleInputFilter &staleInput)
        : staleInput_(staleInput)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        QApplication::restoreOverrideCursor();
        staleInput_.workEnded();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    StaleInputFilter &staleInput_;
};

} // namespace

TForm1::TForm1(qex::DecoderState &state, QString pictureReader, QWidget *parent)
    : QWidget(parent)
    , state_(state)
    , pictureReader_(std::move(pictureReader))
    , staleInput_(new StaleInputFilter(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("QEX-Codierung vereinfacht"));
    setFont(sansFont(11));
    setAutoFillBackground(true);
    setColours(this, QPalette::Window, palette().color(QPalette::Button));
    setGeometry(254, 116, 1118, 607);

    createPanel();
    createInputGroup();
    createControlGroup();
    createTableGroup();
    createStatusBar();
    link_ = new MemoLink(Memo1, Memo2, StringGrid1, this);
    setTabOrderChain();
    connectHandlers();
    createReadingActions();
    applyAvailability(Moment::WindowCreated);
    FormCreate();
    Memo1->setFocus();
}

void TForm1::createPanel()
{
    Panel1 = place(new QFrame(this), "Panel1", 16, 16, 1097, 569);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

    const QColor windowText = palette().color(QPalette::WindowText);
    StaticText1 =
        staticText("StaticText1", QStringLiteral("Begonnen am: "), Panel1, 632, 24, timesFont(13), windowText);
    StaticText2 = staticText("StaticText2", QStringLiteral("Aktueller Arbeitsstand:"), Panel1, 840, 24, timesFont(13),
                             windowText);
    StaticText3 = staticText("StaticText3", QStringLiteral("23.6.2026 "), Panel1, 720, 24, timesFont(13), Green);
    StaticText4 = staticText("StaticText4", QStringLiteral("24.6.2026 "), Panel1, 984, 24, timesFont(13), Red);
    StaticText5 =
        staticText("StaticText5", QStringLiteral("QEX-Decodierung mit vereinfachtem ASCII-Zeichensatz und Bitmuster"),
                   Panel1, 8, 16, timesFont(19), Maroon);
}

void TForm1::createInputGroup()
{
    GroupBox1 =
        place(new TGroupBox(QStringLiteral("Ein- und Ausgabe Parameter"), Panel1), "GroupBox1", 8, 56, 697, 369);

    Memo1 = memo("Memo1", GroupBox1, 8, 48, 681, 137, Yellow, Navy);
    Memo1->setPlainText(sampleBitStream());
    Memo2 = memo("Memo2", GroupBox1, 8, 224, 673, 137, White, Green);

    StaticText6 = staticText(
        "StaticText6", QStringLiteral("... Ausgabe sind ausschließlich Zeichen aus dem ANSI-Codesaatz (ASCII 255)"),
        GroupBox1, 8, 16, timesFont(13), Red);
    BitBtn3 = place(new TBitBtn(ButtonKind::Cancel, QStringLiteral("Eingabe-Bitstrom  löschen"), GroupBox1), "BitBtn3",
                    8, 192, 193, 25);
    BitBtn4 = place(new TBitBtn(ButtonKind::Ok, QStringLiteral("Bitstrom bereigen"), GroupBox1), "BitBtn4", 216, 192,
                    193, 25);
    StaticText7 = staticText("StaticText7", QStringLiteral("Ausgabe:  Zeichensatz A bis Z sowie  Space , . : - #"),
                             GroupBox1, 424, 200, font(), palette().color(QPalette::WindowText));
    Edit1 = countEdit("Edit1", GroupBox1, 608, 16, 81, 21);
    StaticText8 =
        staticText("StaticText8", QStringLiteral("bereinigte Zeichenzahl"), GroupBox1, 464, 16, timesFont(13), Green);
}

void TForm1::createControlGroup()
{
    GroupBox2 = place(new TGroupBox(QStringLiteral("Ablaufsteuerung"), Panel1), "GroupBox2", 8, 432, 697, 129);

    BitBtn1 = place(new TBitBtn(ButtonKind::Close, QString(), GroupBox2), "BitBtn1", 8, 88, 193, 25);
    BitBtn2 = place(new TBitBtn(ButtonKind::Ok, QStringLiteral("ASCII-Text generieren"), GroupBox2), "BitBtn2", 8, 24,
                    193, 25);
    Edit2 = countEdit("Edit2", GroupBox2, 608, 24, 73, 26);
    Edit2->setFont(courierFont(16));
    StaticText9 = staticText("StaticText9", QStringLiteral("Anzahl der Ausgabe-Zeichen:"), GroupBox2, 432, 24, font(),
                             palette().color(QPalette::WindowText));
    BitBtn6 = place(new TBitBtn(ButtonKind::Retry, QString(), GroupBox2), "BitBtn6", 8, 56, 193, 25);
}

void TForm1::createTableGroup()
{
    GroupBox3 =
        place(new TGroupBox(QStringLiteral("Codierungstabelle berechnen"), Panel1), "GroupBox3", 720, 56, 345, 505);

    StringGrid1 = place(new TStringGrid(GridColumns, GridRows, GroupBox3), "StringGrid1", 8, 32, 305, 457);
    StringGrid1->setFont(courierFont(19));
    StringGrid1->horizontalHeader()->setFont(courierFont(19));
    StringGrid1->setColumnWidths(70);
    StringGrid1->setRowHeights(25);
}

void TForm1::createStatusBar()
{
    StatusBar1 = place(new TStatusBar({150, 50, 165, 50, 50, 50, 50}, this), "StatusBar1", 0, 588, 1118, 19);
    StatusBar1->setFont(sansFont(12)); // the desktop's usual status-bar size
    StatusBar1->setPanelText(0, QStringLiteral("Bitanzahl bereinigt"));
    StatusBar1->setPanelText(2, QStringLiteral("Anzahl der Ausgabe-Zeichen:"));
}

void TForm1::setTabOrderChain()
{
    QWidget *const chain[] = {Memo1, Memo2, BitBtn3, BitBtn4, Edit1, BitBtn1, BitBtn2, Edit2, BitBtn6, StringGrid1};
    for (std::size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void TForm1::connectHandlers()
{
    connect(Memo1, &TMemo::largeTextInserted, staleInput_, &StaleInputFilter::workEnded);
    connect(Memo2, &TMemo::largeTextInserted, staleInput_, &StaleInputFilter::workEnded);
    connect(BitBtn1, &QAbstractButton::clicked, this, &QWidget::close);
    connect(BitBtn2, &QAbstractButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn3, &QAbstractButton::clicked, this, &TForm1::BitBtn3Click);
    connect(BitBtn4, &QAbstractButton::clicked, this, &TForm1::BitBtn4Click);
    connect(BitBtn6, &QAbstractButton::clicked, this, &TForm1::BitBtn6Click);
    // Read once the paste or the drop is over: a drop's source waits for
    // the drop to end.
    Memo1->setTakesPictures(true);
    connect(Memo1, &TMemo::pictureGiven, this, [this](const GivenPicture &picture) {
        QTimer::singleShot(0, this, [this, picture] { readPicture(picture); });
    });
}

// Reached from the memos' context menus and, anywhere in the window, by keys
// that nothing else in it uses.
void TForm1::createReadingActions()
{
    const auto action = [this](const char *name, const QString &text, const QKeySequence &keys) {
        auto *created = new QAction(text, this);
        created->setObjectName(QLatin1String(name));
        created->setShortcut(keys);
        addAction(created);
        return created;
    };
    searchReadingAction_ =
        action("SearchReadingAction", QStringLiteral("Lesart suchen …"), QKeySequence(Qt::CTRL | Qt::Key_L));
    repairStreamAction_ =
        action("RepairStreamAction", QStringLiteral("Bitstrom reparieren …"), QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(searchReadingAction_, &QAction::triggered, this, &TForm1::searchReading);
    connect(repairStreamAction_, &QAction::triggered, this, &TForm1::repairStream);
    for (TMemo *memo : {Memo1, Memo2})
        memo->setContextActions({searchReadingAction_, repairStreamAction_});

    readPictureAction_ = new QAction(QStringLiteral("Bild einlesen …"), this);
    readPictureAction_->setObjectName(QStringLiteral("ReadPictureAction"));
    connect(readPictureAction_, &QAction::triggered, this, &TForm1::choosePicture);
    Memo1->setPasteActions({readPictureAction_});
}

void TForm1::FormCreate()
{
    StringGrid1->setCell(0, 0, QStringLiteral("Index"));
    StringGrid1->setCell(1, 0, QStringLiteral("Zeichen"));
    StringGrid1->setCell(2, 0, QStringLiteral("Anzahl"));
    StringGrid1->setCell(3, 0, QStringLiteral("Binär"));
    for (const qex::SymbolCode &row : qex::SymbolCodeTable) {
        const int gridRow = row.value + 1;
        StringGrid1->setCell(0, gridRow, QString::number(gridRow));
        StringGrid1->setCell(1, gridRow, latin1Text(row.gridLabel));
        StringGrid1->setCell(3, gridRow, latin1Text(row.codeText));
    }
}

// Cleaning: keep the digits of the input memo as the new bitstream.
void TForm1::BitBtn4Click()
{
    clean(Memo1->toPlainText(), TextShown::Raw);
}

void TForm1::clean(QString text, TextShown shown)
{
    qex::CleaningOutcome outcome{};
    {
        const WaitCursor waiting(*staleInput_);
        Memo2->empty();
        applyAvailability(Moment::CleaningStarted);
        outcome = qex::cleanInput(state_, utf16View(text));
        if (outcome == qex::CleaningOutcome::Cleaned) {
            if (shown == TextShown::Raw)
                text = Memo1->digitText(state_.BitStream);
            Memo1->setPlainText(text);
            text.clear();
            link_->digitsShown();
            Edit1->setCount(state_.BitCount);
            StatusBar1->setPanelCount(1, state_.BitCount);
        }
    }
    if (outcome == qex::CleaningOutcome::EmptyInput) {
        showEmptyInputWarning();
        applyAvailability(Moment::EmptyInputWarned);
    }
}

// Decoding: the bitstream of the last cleaning, in groups of five.
void TForm1::BitBtn2Click()
{
    const WaitCursor waiting(*staleInput_);
    applyAvailability(Moment::DecodingStarted);
    const std::size_t groupCount = qex::decodeBitStream(state_);
    if (groupCount > 0) {
        Memo2->setPlainText(latin1Text(state_.OutputText));
        link_->textShown(groupCount);
    }

    QStringList counts;
    for (const std::uint64_t count : state_.SymbolTally)
        counts.append(QString::number(count));
    setCountColumn(counts);
    Edit2->setCount(state_.OutputText.size());
    StatusBar1->setPanelCount(3, state_.OutputText.size());
}

void TForm1::BitBtn3Click()
{
    Memo1->empty();
}

// Retry: empty input, output and counts for the next bitstream.
void TForm1::BitBtn6Click()
{
    Memo1->empty();
    Memo2->empty();
    applyAvailability(Moment::Retry);
    qex::resetForRetry(state_);
    setCountColumn(QStringList());
    // What the memos held is freed; the C library would keep it for the
    // next layout (see layout_memory.h), but a new start needs none yet.
    returnFreedMemory();
}

// Both hand the memory of the work and of the dialog back afterwards: it
// would stay with the C library (see layout_memory.h), in pieces too small
// for the memos' next layouts.
void TForm1::searchReading()
{
    workOnDigits<ReadingDialog>(QStringLiteral("Lesarten werden bewertet …"), &findReadings);
    returnFreedMemory();
}

void TForm1::repairStream()
{
    workOnDigits<RepairDialog>(QStringLiteral("Bitstrom wird repariert …"), &findRepairs);
    returnFreedMemory();
}

// The dialog looks at Memo1's digits and changes nothing until the user
// takes its digits over. A cancelled work changes nothing either.
template <typename Dialog, typename Findings>
void TForm1::workOnDigits(const QString &doing, Findings (*work)(std::string, WorkProgress &, std::size_t))
{
    DigitGathering gathering(*Memo1->document());
    Findings findings;
    if (!runInBackground(
            this, doing, [&] { return gathering.step(); },
            [&](WorkProgress &progress) { findings = work(gathering.take(), progress, WorkSlice); }))
        return;
    std::optional<Dialog> dialog;
    {
        const WaitCursor waiting(*staleInput_);
        dialog.emplace(std::move(*findings), this);
        findings.reset();
    }
    if (dialog->exec() != QDialog::Accepted)
        return;
    std::string taken = dialog->takeDigits();
    dialog.reset();
    takeDigitsOver(std::move(taken));
}

// The window then stands exactly as after a cleaning of `digits`. They are
// clean already, so they are not read back from Memo1: the text that shows
// them is cleaned and shown.
void TForm1::takeDigitsOver(std::string digits)
{
    QString text;
    {
        const WaitCursor waiting(*staleInput_);
        // The old input goes before the new text is made, so that the two
        // are never held together.
        Memo1->empty();
        text = Memo1->digitText(digits);
        std::string().swap(digits);
    }
    clean(std::move(text), TextShown::CleanDigits);
}

// Files are told by their content, whatever their names: the filter only
// narrows what the dialog lists first. The dialog opens where the last
// picture came from, else in the pictures folder; a folder that does not
// exist would stand in the file name's field.
void TForm1::choosePicture()
{
    QString folder = pictureFolder_;
    if (!QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QFileDialog dialog(this, QStringLiteral("Bild einlesen"), folder,
                       QStringLiteral("Bilder (*.png *.jpg *.jpeg *.tif *.tiff *.bmp *.gif *.webp *.pnm *.pgm *.ppm "
                                      "*.pbm);;Alle Dateien (*)"));
    dialog.setObjectName(QStringLiteral("PictureFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    pictureFolder_ = QFileInfo(file).absolutePath();
    readPicture(GivenPicture{.bytes = {}, .file = file});
}

// A picture given while another is read is dropped, as keys and clicks are
// meanwhile: its digits would land where the cursor happens to stand once
// the first picture's have gone in.
void TForm1::readPicture(const GivenPicture &picture)
{
    if (readingPicture_)
        return;
    const QScopedValueRollback reading(readingPicture_, true);
    const std::optional<qex::picture::DigitsRead> read = readPictureInWindow(this, pictureReader_, picture);
    if (!read)
        return;
    if (!read->problem.empty()) {
        showPictureProblem(QString::fromStdString(read->problem));
        return;
    }
    Memo1->pasteText(QString::fromLatin1(read->text));
}

void TForm1::showPictureProblem(const QString &problem)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Bild einlesen"),
                    QStringLiteral("Das Bild ließ sich nicht einlesen: %1.").arg(problem), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("PictureProblem"));
    box.exec();
}

void TForm1::setCountColumn(const QStringList &counts)
{
    for (int row = 1; row < GridRows; ++row)
        StringGrid1->setCell(CountColumn, row, counts.value(row - 1));
}

void TForm1::applyAvailability(Moment moment)
{
    const ButtonAvailability row = availabilityAt(moment);
    const struct {
        TBitBtn *button;
        std::optional<bool> enabled;
    } buttons[] = {{BitBtn2, row.BitBtn2}, {BitBtn3, row.BitBtn3}, {BitBtn4, row.BitBtn4}, {BitBtn6, row.BitBtn6}};

    bool disablesFocusedButton = false;
    for (const auto &[button, enabled] : buttons) {
        if (enabled == true)
            button->setEnabled(true);
        disablesFocusedButton = disablesFocusedButton || (enabled == false && focusWidget() == button);
    }
    // Qt would hand the focus of a disabled button on along the tab chain,
    // possibly to "Schließen"; the first button this moment enables is the
    // step the user takes next.
    if (disablesFocusedButton) {
        for (const auto &[button, enabled] : buttons) {
            if (enabled == true) {
                button->setFocus();
                break;
            }
        }
    }
    for (const auto &[button, enabled] : buttons) {
        if (enabled == false)
            button->setEnabled(false);
    }
}

void TForm1::showEmptyInputWarning()
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Achtung"),
                    QStringLiteral("Die Eingabeseite darf nicht leer sein!"), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("EmptyInputWarning"));
    box.exec();
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    // Keys reach the window only when the focused control leaves them: the
    // memos keep Enter for new lines, buttons keep Enter for themselves.
    QWidget *focused = focusWidget();
    const bool onButtonOrGrid = qobject_cast<TBitBtn *>(focused) != nullptr || focused == StringGrid1;

    if (isPlainKey(*event, {Qt::Key_Return, Qt::Key_Enter}) && focused == StringGrid1) {
        // The two default buttons (kind OK), in layout order.
        for (TBitBtn *button : {BitBtn4, BitBtn2}) {
            if (button->isEnabled()) {
                button->click();
                break;
            }
        }
        event->accept();
        return;
    }
    if (isPlainKey(*event, {Qt::Key_Escape}) && onButtonOrGrid) {
        BitBtn3->click(); // the cancel button; does nothing while it is disabled
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    StatusBar1->setGeometry(0, height() - StatusBar1->height(), width(), StatusBar1->height());
}
