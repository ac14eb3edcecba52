// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
//
// What the window looks like, read from the pixels it paints: an opaque status
// bar, group box frames that run through their captions, the grid's fixed
// cells left-aligned and its cells at their pitch.
#include "rules/decoder_state.h"
#include "window/form1.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using qex::window_testing::control;

namespace {

// The leftmost and rightmost columns of `area` that hold a pixel of `ink`
// colour (give or take antialiasing), or -1.
std::pair<int, int> inkColumns(const QImage &image, const QRect &area, const QColor &ink)
{
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - ink.red()) + qAbs(pixel.green() - ink.green()) + qAbs(pixel.blue() - ink.blue()) <
                150) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

class AppearanceTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void statusBarCoversWhatLiesBehindIt();
    void groupBoxFramesRunThroughTheirCaptions_data();
    void groupBoxFramesRunThroughTheirCaptions();
    void gridHeaderIsLeftAlignedAndCellsKeepTheirPitch();

private:
    std::unique_ptr<qex::window_testing::ActiveWindow> window_;
};

void AppearanceTest::init()
{
    window_ = std::make_unique<qex::window_testing::ActiveWindow>();
}

void AppearanceTest::cleanup()
{
    window_.reset();
}

// A small window puts the status bar over the green output memo.
void AppearanceTest::statusBarCoversWhatLiesBehindIt()
{
    control<QAbstractButton>(window_->form, "BitBtn4")->click();
    control<QAbstractButton>(window_->form, "BitBtn2")->click();
    window_->form.resize(700, 400);
    auto *statusBar = control<QWidget>(window_->form, "StatusBar1");
    QTRY_COMPARE(statusBar->geometry(), QRect(0, 381, 700, 19));
    const auto *memo2 = control<QWidget>(window_->form, "Memo2");
    QVERIFY(QRect(memo2->mapTo(&window_->form, QPoint()), memo2->size()).intersects(statusBar->geometry()));

    const QImage shown = window_->form.grab().toImage();
    const QColor green(0, 128, 0);
    const QColor face = window_->form.palette().color(QPalette::Window);
    int facePixels = 0;
    for (int y = statusBar->y(); y < window_->form.height(); ++y) {
        for (int x = 0; x < window_->form.width(); ++x) {
            QVERIFY2(shown.pixelColor(x, y) != green, qPrintable(QStringLiteral("green at %1,%2").arg(x).arg(y)));
            facePixels += shown.pixelColor(x, y) == face;
        }
    }
    QVERIFY(facePixels > statusBar->width() * statusBar->height() / 2);
}

void AppearanceTest::groupBoxFramesRunThroughTheirCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("firstChildTop"); // the highest control placed inside

    QTest::newRow("GroupBox1") << QStringLiteral("GroupBox1") << 16; // Edit1
    QTest::newRow("GroupBox2") << QStringLiteral("GroupBox2") << 24; // BitBtn2, Edit2
    QTest::newRow("GroupBox3") << QStringLiteral("GroupBox3") << 32; // StringGrid1
}

// The frame's top line is the first row, from the top, that differs from the
// box's background at the right end, away from the caption.
void AppearanceTest::groupBoxFramesRunThroughTheirCaptions()
{
    QFETCH(QString, name);
    QFETCH(int, firstChildTop);

    auto *box = control<QGroupBox>(window_->form, qPrintable(name));
    QImage drawn(box->size(), QImage::Format_RGB32);
    box->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QColor background = drawn.pixelColor(box->width() / 2, box->height() / 2);
    int frameTop = -1;
    for (int y = 0; y < box->height() && frameTop < 0; ++y) {
        if (drawn.pixelColor(box->width() - 20, y) != background)
            frameTop = y;
    }
    const int captionHeight = box->fontMetrics().height();
    QVERIFY2(frameTop >= captionHeight / 3 && frameTop <= captionHeight * 2 / 3,
             qPrintable(QStringLiteral("frame at %1, caption %2 high").arg(frameTop).arg(captionHeight)));
    QVERIFY(frameTop < firstChildTop);
    for (const QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(child->y() > frameTop, qPrintable(child->objectName()));

    // The caption stands on the line, which breaks for it: between its
    // words nothing but background is drawn, the line included.
    const auto [captionLeft, captionRight] =
        inkColumns(drawn, QRect(0, 0, box->width(), captionHeight), box->palette().color(QPalette::WindowText));
    QVERIFY(captionLeft > 2);
    QVERIFY(captionRight - captionLeft > box->fontMetrics().horizontalAdvance(box->title()) / 2);
    bool lineBroken = false;
    for (int x = captionLeft; x < captionRight && !lineBroken; ++x) {
        bool blank = true;
        for (int y = 0; y < captionHeight && blank; ++y)
            blank = drawn.pixelColor(x, y) == background;
        lineBroken = blank;
    }
    QVERIFY(lineBroken);
}

// "Zeichen" is wider than its cell: left-aligned it reads "Zeiche", centred
// it lost letters on both sides. Cells are 70 by 25 pixels, and each is
// followed by a grid line of one pixel.
void AppearanceTest::gridHeaderIsLeftAlignedAndCellsKeepTheirPitch()
{
    auto *grid = control<QTableWidget>(window_->form, "StringGrid1");
    QHeaderView *header = grid->horizontalHeader();
    QCOMPARE(header->height(), 26);
    for (int column = 0; column < 4; ++column) {
        QCOMPARE(grid->columnViewportPosition(column), 71 * column);
        QCOMPARE(header->sectionViewportPosition(column), 71 * column);
    }
    for (int row = 0; row < 5; ++row)
        QCOMPARE(grid->rowViewportPosition(row), 26 * row);
    // The columns fill the grid up to its scroll bar: no empty strip between.
    QCOMPARE(grid->viewport()->width(), 4 * 71);

    const QImage drawn = header->grab().toImage();
    const QColor text = header->palette().color(QPalette::ButtonText);
    for (int column = 0; column < 4; ++column) {
        const QRect section(71 * column, 0, 71, header->height());
        const auto [left, right] = inkColumns(drawn, section, text);
        QVERIFY2(left >= section.left() + 1 && left <= section.left() + 4,
                 qPrintable(QStringLiteral("column %1 starts at %2").arg(column).arg(left - section.left())));
        QVERIFY(right <= section.right());
    }
}

QTEST_MAIN(AppearanceTest)
#include "appearance_test.moc"
