// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Pictures of digits given to the window as a user gives them: a screenshot
// pasted with Ctrl+V, a picture file dropped on the input field or chosen
// with "Bild einlesen …". The digits on it go in as a paste of them would,
// one step to undo; a stopped reading, a picture without digits or a missing
// reader change nothing, the last two saying why. Text on the clipboard is
// still pasted as text. The pictures are drawn here and read by the real
// qex-read-picture; the reading that is stopped by one that never answers.
#include "picture/tests/drawn_picture.h"
#include "window/background_work.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>

using qex::window_testing::control;

namespace {

using Window = qex::window_testing::ActiveWindow;

// Both paths are set by the build as string literals. A test picks its reader by the path it gives
// to Window.
const QString Reader = QStringLiteral(QEX_PICTURE_READER);
const QString HangingReader = QStringLiteral(QEX_HANGING_READER);

// Read back exactly by the reader's own tests.
const std::string Digits = "01001 10010 00101\n10100 01111 00000\n";
// The tests count on its positions: the three A and the blank take 0 to 3, and "BBB" begins at 4
// and ends at 7.
const QString Before = QStringLiteral("AAA BBB");

QByteArray drawnDigits()
{
    return QByteArray::fromStdString(qex::picture::drawnPicture({"", "DejaVu Sans", 22, false, 0.0}, Digits));
}

// The image is filled because a new QImage holds whatever was in its memory, which a reader might
// take for marks.
QByteArray blankPicture()
{
    QImage white(400, 200, QImage::Format_RGB32);
    white.fill(Qt::white);
    return QByteArray::fromStdString(qex::picture::png(white));
}

// Fails the test, rather than hanging it, where a reading never ends.
constexpr int ReadingTimeout = 60'000;

// Longer than the progress dialog takes to appear. A test that expects no reading waits this long
// before it looks, since a dialog missing earlier would prove nothing.
constexpr auto AfterTheDelay = ProgressDelay + std::chrono::milliseconds(300);

QPlainTextEdit *memo1(const Window &w)
{
    return control<QPlainTextEdit>(w.form, "Memo1");
}

// "AAA BBB" with "BBB" selected.
void selectBbb(QPlainTextEdit &memo)
{
    // This also clears the undo history, so an undo step found later comes from what the test did.
    memo.setPlainText(Before);
    QTextCursor cursor = memo.textCursor();
    // The first position sets both ends of the selection, the second moves one of them and keeps
    // the anchor at 4. textCursor() gives a copy, so the memo shows the selection only after
    // setTextCursor().
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    memo.setFocus();
}

// The clipboard becomes the owner of the content, so the caller must not delete it afterwards. The
// paste is a key press and not a call of paste(), so it takes the way of a user's Ctrl+V.
void pasteFromClipboard(QMimeData *content, QPlainTextEdit &memo)
{
    QApplication::clipboard()->setMimeData(content);
    QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
}

// Decodes the bytes, so that the content offers an image and not a PNG file. The caller owns the
// result until it is given to the clipboard.
QMimeData *imageOf(const QByteArray &png)
{
    auto *content = new QMimeData;
    content->setImageData(QImage::fromData(png, "PNG"));
    return content;
}

// Drags `content` over the memo and drops it where `position` of its text is
// shown; whether the drag was taken.
bool drop(const QMimeData &content, QPlainTextEdit &memo, int position)
{
    // Works on a copy of the cursor, so finding the point neither moves the memo's cursor nor
    // drops its selection.
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(position);
    const QPoint at = memo.cursorRect(cursor).center();
    // Enter, move and drop come in the order in which Qt sends them, and to the viewport, to whose
    // corner the point is relative. A refused enter ends the drag there, as it would for a user.
    QDragEnterEvent enter(at, Qt::CopyAction, &content, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::CopyAction, &content, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &move);
    QDropEvent dropped(at, Qt::CopyAction, &content, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &dropped);
    return dropped.isAccepted();
}

// The file is closed when the function returns, so its bytes are written out before anyone opens
// the path. A write that fails or falls short ends the whole test program, as the test would
// otherwise judge a broken file.
QString writtenFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The dialog can exist before it is shown, so finding it is not enough: a hidden one counts as
// none.
QProgressDialog *shownProgress(const QWidget &window)
{
    auto *dialog = window.findChild<QProgressDialog *>(QStringLiteral("ProgressDialog"));
    return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
}

// Runs `step` once, as soon as `ready` holds, looking every 20 ms from
// within whatever loop runs: a slow machine only takes longer.
class Once {
public:
    // Looking starts at once, so an object of this class has to be made before the call it
    // watches, which may not return until the step has run. The timer is a member: when the object
    // goes, nothing fires any more, and what the two functions refer to has to live as long.
    Once(std::function<bool()> ready, std::function<void()> step)
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this, ready = std::move(ready), step = std::move(step)] {
            if (!ready())
                return;
            // Stopped and marked before the step runs, because the step may itself handle events,
            // by a click or by closing a window, and the timer would then start it a second time.
            // So done() is already true while the step is still running.
            timer_.stop();
            done_ = true;
            step();
        });
        timer_.start();
    }
    [[nodiscard]] bool done() const { return done_; }

private:
    QTimer timer_;
    bool done_ = false;
};

// The name is checked as well, so that a watch does not click away some other dialog that happens
// to be open.
QMessageBox *pictureProblem()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box != nullptr && box->objectName() == QLatin1String("PictureProblem") ? box : nullptr;
}

// Answers the message box about a picture with OK and keeps its text.
class ProblemWatch {
public:
    [[nodiscard]] const std::optional<QString> &said() const { return said_; }
    [[nodiscard]] const QString &title() const { return title_; }

private:
    // Empty until a box was seen, which tells a box without text from no box at all.
    std::optional<QString> said_;
    QString title_;
    // Declared last on purpose of order: the timer starts when the two strings above exist and is
    // destroyed before them, so the step never writes to a member that is gone.
    Once answer_{[] { return pictureProblem() != nullptr; },
                 [this] {
                     // Not null here, as the condition was checked in the same call of the timer.
                     // Text and title are read before the click, which closes the box.
                     QMessageBox *box = pictureProblem();
                     said_ = box->text();
                     title_ = box->windowTitle();
                     box->button(QMessageBox::Ok)->click();
                 }};
};

// The hanging reader notes its process id here.
class HangingReaderWatch {
public:
    // A process gets its environment when it starts, so this object has to be made before the
    // reading begins. The tests make it before the window, and so it also outlives the window.
    HangingReaderWatch() { qputenv("QEX_HANGING_READER_PID", pidFile().toLocal8Bit()); }
    ~HangingReaderWatch() { qunsetenv("QEX_HANGING_READER_PID"); }
    HangingReaderWatch(const HangingReaderWatch &) = delete;
    HangingReaderWatch &operator=(const HangingReaderWatch &) = delete;

    // 0 until the reader has started.
    [[nodiscard]] pid_t pid() const
    {
        // A file that is missing, still empty or not a number gives 0. The tests wait for a number
        // above 0 before they use it, since kill() takes 0 for the caller's whole process group.
        QFile file(pidFile());
        return file.open(QIODevice::ReadOnly) ? static_cast<pid_t>(file.readAll().trimmed().toInt()) : 0;
    }

private:
    [[nodiscard]] QString pidFile() const { return folder_.filePath(QStringLiteral("pid")); }
    QTemporaryDir folder_;
};

} // namespace

// Each test makes its own window with the reader it needs, and most of the waiting is done by Once
// objects set up before the paste. They act from inside the event loop, even while the window has
// a dialog open.
class PicturePasteTest : public QObject {
    Q_OBJECT

private slots:
    void aPastedPictureGivesItsDigitsInOneUndoStep_data();
    void aPastedPictureGivesItsDigitsInOneUndoStep();
    void aDroppedPictureFileGoesWhereItFell();
    void aDroppedTextFileIsTakenAsBefore();
    void bildEinlesenReadsTheChosenFile();
    void aPictureWithoutDigitsChangesNothingAndSaysWhy_data();
    void aPictureWithoutDigitsChangesNothingAndSaysWhy();
    void textOnTheClipboardIsPastedAsText();
    void aStoppedReadingChangesNothing_data();
    void aStoppedReadingChangesNothing();
    void picturesGivenWhileOneIsReadAreDropped();
    // Last: it ends the application's loops as quitting does.
    void closingTheWindowWhileAPictureIsReadEndsTheReader();
};

// The same picture in the two forms a clipboard can offer: as a decoded image, or as the bytes of
// a PNG file under their MIME type.
void PicturePasteTest::aPastedPictureGivesItsDigitsInOneUndoStep_data()
{
    QTest::addColumn<bool>("asPng");
    QTest::newRow("an image") << false;
    // As X11 screenshot tools offer it.
    QTest::newRow("a PNG file's bytes") << true;
}

void PicturePasteTest::aPastedPictureGivesItsDigitsInOneUndoStep()
{
    QFETCH(bool, asPng);
    Window w(Reader);
    QPlainTextEdit *memo = memo1(w);
    selectBbb(*memo);
    QMimeData *content = imageOf(drawnDigits());
    if (asPng) {
        // Not yet given to the clipboard, so it still belongs to the test and is deleted here.
        delete content;
        content = new QMimeData;
        content->setData(QStringLiteral("image/png"), drawnDigits());
    }
    bool waitCursor = false;
    // Made before the paste, so that it sees the cursor while the reading runs; afterwards the
    // cursor is gone again.
    const Once waiting([] { return QApplication::overrideCursor() != nullptr; },
                       [&] { waitCursor = QApplication::overrideCursor()->shape() == Qt::WaitCursor; });
    pasteFromClipboard(content, *memo);
    QTRY_COMPARE_WITH_TIMEOUT(memo->toPlainText(), QStringLiteral("AAA ") + QString::fromStdString(Digits),
                              ReadingTimeout);
    QVERIFY(waiting.done() && waitCursor);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // The digits are 36 characters with their blanks and line breaks, so the cursor stands at 4 +
    // 36 = 40, behind what was put in, as after any paste.
    QCOMPARE(memo->textCursor().position(), 4 + static_cast<int>(Digits.size()));

    // One undo brings "BBB" back and leaves no further step, so taking out the selection and
    // putting in the digits count as a single change.
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), Before);
    QVERIFY(!memo->document()->isUndoAvailable());
}

void PicturePasteTest::aDroppedPictureFileGoesWhereItFell()
{
    const QTemporaryDir folder;
    auto content = std::make_unique<QMimeData>();
    // No name ending tells it: its first bytes do.
    content->setUrls({QUrl::fromLocalFile(writtenFile(folder, QStringLiteral("bildschirmfoto"), drawnDigits()))});
    Window w(Reader);
    QPlainTextEdit *memo = memo1(w);
    memo->setPlainText(Before);
    // Position 4 lies between the blank and "BBB". Nothing is selected, so the digits go in
    // between and "BBB" stays behind them.
    QVERIFY(drop(*content, *memo, 4));
    QTRY_COMPARE_WITH_TIMEOUT(memo->toPlainText(), QStringLiteral("AAA ") + QString::fromStdString(Digits) + "BBB",
                              ReadingTimeout);
    memo->undo();
    QCOMPARE(memo->toPlainText(), Before);
}

void PicturePasteTest::aDroppedTextFileIsTakenAsBefore()
{
    const QTemporaryDir folder;
    // The counterpart of the test above: here the name ends like a picture's, but the bytes are
    // text, and the drop must not start a reading.
    const QUrl file = QUrl::fromLocalFile(writtenFile(folder, QStringLiteral("ziffern.png"), "01001 10010\n"));
    auto content = std::make_unique<QMimeData>();
    content->setUrls({file});
    Window w(Reader);
    QPlainTextEdit *memo = memo1(w);
    memo->setPlainText(Before);
    // A plain text field puts in the file's name.
    QVERIFY(drop(*content, *memo, 4));
    QCOMPARE(memo->toPlainText(), QStringLiteral("AAA ") + file.toString() + "BBB");
    // A reading begun by mistake would have its dialog up by now, and might have changed the text
    // since the first comparison.
    QTest::qWait(static_cast<int>(AfterTheDelay.count()));
    QCOMPARE(shownProgress(w.form), nullptr);
    QCOMPARE(memo->toPlainText(), QStringLiteral("AAA ") + file.toString() + "BBB");
}

void PicturePasteTest::bildEinlesenReadsTheChosenFile()
{
    const QTemporaryDir folder;
    const QString file = writtenFile(folder, QStringLiteral("ziffern.png"), drawnDigits());
    Window w(Reader);
    QPlainTextEdit *memo = memo1(w);
    selectBbb(*memo);

    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), memo->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(memo->viewport(), &event);
    // The menu is still open when sendEvent() returns, so it can be looked up as the active popup.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    const QList<QAction *> actions = menu->actions();
    const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
        return action->objectName() == QLatin1String("edit-paste");
    });
    // Both ends are checked before the next action is taken, since "edit-paste" could be missing
    // or stand last. The entry for pictures has to follow it directly.
    QVERIFY(paste != actions.end() && std::next(paste) != actions.end());
    QAction *readPicture = *std::next(paste);
    QCOMPARE(readPicture->text(), QStringLiteral("Bild einlesen …"));
    menu->close();

    QString title;
    QStringList filters;
    // A list the dialog would not give. If no dialog opens it stays as it is, and the comparison
    // with an empty list fails instead of passing by chance.
    QStringList chosenAtFirst{QStringLiteral("no dialog")};
    // Queued before the action is triggered, because trigger() does not return while the dialog is
    // open. The timer fires in the dialog's own loop, reads what it shows and only then selects
    // the file, which would change the chosen files.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        chosenAtFirst = dialog->selectedFiles();
        dialog->selectFile(file);
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept, which is protected there
    });
    readPicture->trigger();
    QCOMPARE(title, QStringLiteral("Bild einlesen"));
    // In a folder that exists, with no name in the field.
    QCOMPARE(chosenAtFirst, QStringList());
    QCOMPARE(filters, QStringList({QStringLiteral("Bilder (*.png *.jpg *.jpeg *.tif *.tiff *.bmp *.gif *.webp *.pnm "
                                                  "*.pgm *.ppm *.pbm)"),
                                   QStringLiteral("Alle Dateien (*)")}));
    // Compared without waiting: trigger() must return only after the file was chosen and read and
    // its digits put in place of "BBB".
    QCOMPARE(memo->toPlainText(), QStringLiteral("AAA ") + QString::fromStdString(Digits));
}

void PicturePasteTest::aPictureWithoutDigitsChangesNothingAndSaysWhy_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QString>("said");
    QTest::newRow("a blank picture") << Reader << blankPicture()
                                     << QStringLiteral("Das Bild ließ sich nicht einlesen: keine Ziffern im Bild "
                                                       "gefunden.");
    QTest::newRow("no reader") << QString() << drawnDigits()
                               << QStringLiteral("Das Bild ließ sich nicht einlesen: der Bildleser qex-read-picture "
                                                 "fehlt (er gehört zu qex).");
    // /bin/false ends at once with a failure and without output, which stands for a reader that
    // breaks off.
    QTest::newRow("a reader that fails") << QStringLiteral("/bin/false") << drawnDigits()
                                         << QStringLiteral("Das Bild ließ sich nicht einlesen: der Bildleser brach "
                                                           "beim Lesen des Bildes ab.");
}

void PicturePasteTest::aPictureWithoutDigitsChangesNothingAndSaysWhy()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, picture);
    QFETCH(QString, said);
    Window w(reader);
    QPlainTextEdit *memo = memo1(w);
    selectBbb(*memo);
    // Made before the paste, as the message box waits for an answer in a loop of its own, and this
    // object gives it from within that loop.
    const ProblemWatch watch;
    pasteFromClipboard(imageOf(picture), *memo);
    QTRY_VERIFY_WITH_TIMEOUT(watch.said().has_value(), ReadingTimeout);
    QCOMPARE(*watch.said(), said);
    QCOMPARE(watch.title(), QStringLiteral("Bild einlesen"));
    QCOMPARE(memo->toPlainText(), Before);
    // The text alone would not show it: the selection must survive too, so that the user can paste
    // something else over it.
    QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("BBB"));
    QVERIFY(!memo->document()->isUndoAvailable());
}

// A spreadsheet puts its cells on the clipboard as text and as a picture.
void PicturePasteTest::textOnTheClipboardIsPastedAsText()
{
    Window w(Reader);
    QPlainTextEdit *memo = memo1(w);
    selectBbb(*memo);
    // One content with both forms, so the window has to choose. The text must win, and it is put
    // in at once, without a reader.
    QMimeData *content = imageOf(drawnDigits());
    content->setText(QStringLiteral("11111"));
    pasteFromClipboard(content, *memo);
    QCOMPARE(memo->toPlainText(), QStringLiteral("AAA 11111"));
    QTest::qWait(static_cast<int>(AfterTheDelay.count()));
    QCOMPARE(shownProgress(w.form), nullptr);
    QCOMPARE(memo->toPlainText(), QStringLiteral("AAA 11111"));
}

void PicturePasteTest::aStoppedReadingChangesNothing_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Abbrechen") << false;
    QTest::newRow("Escape") << true;
}

void PicturePasteTest::aStoppedReadingChangesNothing()
{
    QFETCH(bool, byEscape);
    const HangingReaderWatch reader;
    Window w(HangingReader);
    QPlainTextEdit *memo = memo1(w);
    selectBbb(*memo);
    QString label;
    QString cancel;
    // Waits for the dialog and for the reader's process id, as either may come first. Stopping
    // earlier would leave no id with which to check that the process has ended.
    const Once stop([&] { return shownProgress(w.form) != nullptr && reader.pid() > 0; },
                    [&] {
                        QProgressDialog *dialog = shownProgress(w.form);
                        // Label and button text are kept before the dialog is stopped and compared
                        // later, outside the step.
                        label = dialog->labelText();
                        cancel = dialog->findChild<QPushButton *>()->text();
                        if (byEscape)
                            QTest::keyClick(dialog, Qt::Key_Escape);
                        else
                            QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
                    });
    pasteFromClipboard(imageOf(drawnDigits()), *memo);
    QTRY_VERIFY_WITH_TIMEOUT(stop.done(), ReadingTimeout);
    QCOMPARE(label, QStringLiteral("Bild wird gelesen …"));
    QCOMPARE(cancel, QStringLiteral("Abbrechen"));
    // The window may still be on its way out of the reading when the step has run, so the cursor
    // is given time to go.
    QTRY_COMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(memo->toPlainText(), Before);
    QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("BBB"));
    QVERIFY(!memo->document()->isUndoAvailable());
    // The reader is gone, not left running.
    QCOMPARE(::kill(reader.pid(), 0), -1);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// Another Ctrl+V or a drop while a picture is read starts no second reading.
void PicturePasteTest::picturesGivenWhileOneIsReadAreDropped()
{
    const HangingReaderWatch reader;
    const QTemporaryDir folder;
    auto dropped = std::make_unique<QMimeData>();
    dropped->setUrls({QUrl::fromLocalFile(writtenFile(folder, QStringLiteral("ziffern.png"), drawnDigits()))});
    Window w(HangingReader);
    QPlainTextEdit *memo = memo1(w);
    selectBbb(*memo);
    // Starts as true, so the check below passes only if the drop was really tried and refused.
    bool dropTaken = true;
    // While the window waits, before the dialog shows and after.
    const Once again([] { return QApplication::overrideCursor() != nullptr; },
                     [&] {
                         QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
                         dropTaken = drop(*dropped, *memo, 0);
                     });
    // Waits for the first attempts to have begun, then for the dialog. So Ctrl+V is pressed once
    // before the dialog is up or as it comes, and once while it is surely shown, before the
    // reading is stopped.
    const Once stop([&] { return again.done() && shownProgress(w.form) != nullptr; },
                    [&] {
                        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
                        QTest::mouseClick(shownProgress(w.form)->findChild<QPushButton *>(), Qt::LeftButton);
                    });
    pasteFromClipboard(imageOf(drawnDigits()), *memo);
    QTRY_VERIFY_WITH_TIMEOUT(stop.done(), ReadingTimeout);
    QVERIFY(!dropTaken);
    // Had one of the dropped pictures been kept for later, its reading would start after the stop
    // and show its dialog within this time.
    QTest::qWait(static_cast<int>(AfterTheDelay.count()));
    QCOMPARE(shownProgress(w.form), nullptr);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(memo->toPlainText(), Before);
}

void PicturePasteTest::closingTheWindowWhileAPictureIsReadEndsTheReader()
{
    const HangingReaderWatch reader;
    Window w(HangingReader);
    QPlainTextEdit *memo = memo1(w);
    selectBbb(*memo);
    bool closed = false;
    const Once close([&] { return reader.pid() > 0; },
                     [&] {
                         // Closing must be accepted although a reading runs. exit() then ends the
                         // event loops that are running, as quitting the application does, so the
                         // reading cannot count on its loop to go on until the reader answers.
                         closed = w.form.close();
                         QCoreApplication::exit(0);
                     });
    pasteFromClipboard(imageOf(drawnDigits()), *memo);
    QTRY_VERIFY_WITH_TIMEOUT(close.done(), ReadingTimeout);
    QVERIFY(closed);
    // Signal 0 is not delivered; kill() only looks whether the process exists. A process that has
    // ended but was not yet waited for still counts as existing, so -1 shows that it was also
    // collected.
    QCOMPARE(::kill(reader.pid(), 0), -1);
    QCOMPARE(memo->toPlainText(), Before);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(PicturePasteTest)
#include "picture_paste_test.moc"
