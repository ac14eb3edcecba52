// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Hostile input read from a file and pasted into the window as a user would:
// select all, paste, clean, decode. The window must come through and show
// exactly what the coding library makes of the same text.
#include "rules/decoder_state.h"
#include "testing/hostile_inputs.h"
#include "window/form1.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using qex::testing_support::CoreResult;
using qex::testing_support::hostileInputs;
using qex::window_testing::cell;
using qex::window_testing::control;

class HostilePasteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pastedJunkGivesTheCoresResult_data();
    void pastedJunkGivesTheCoresResult();

private:
    void paste(QMimeData *content);

    qex::DecoderState state_;
    TForm1 form_{state_};
};

void HostilePasteTest::initTestCase()
{
    form_.show();
    QVERIFY(QTest::qWaitForWindowActive(&form_));
}

void HostilePasteTest::paste(QMimeData *content)
{
    QApplication::clipboard()->setMimeData(content);
    auto *memo = control<QPlainTextEdit>(form_, "Memo1");
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
}

void HostilePasteTest::pastedJunkGivesTheCoresResult_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf16");
    for (const auto &input : hostileInputs())
        QTest::newRow(input.name) << QByteArray::fromStdString(input.bytes) << input.utf16;
}

void HostilePasteTest::pastedJunkGivesTheCoresResult()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf16);

    const QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("input")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray read = file.readAll();
    QCOMPARE(read, bytes);

    // UTF-8 arrives as the clipboard's bytes and is decoded by Qt; UTF-16
    // arrives as it stands, lone surrogates and all.
    auto *content = new QMimeData;
    CoreResult expected;
    if (utf16) {
        const std::u16string units = qex::testing_support::utf16LeUnits(read.toStdString());
        content->setText(QString(reinterpret_cast<const QChar *>(units.data()), static_cast<qsizetype>(units.size())));
        expected = qex::testing_support::coreResultOf(std::u16string_view(units));
    } else {
        content->setData(QStringLiteral("text/plain"), read);
        expected = qex::testing_support::coreResultOf(
            std::string_view(read.constData(), static_cast<std::size_t>(read.size())));
    }
    paste(content);
    QVERIFY(!control<QPlainTextEdit>(form_, "Memo1")->toPlainText().isEmpty());

    control<QAbstractButton>(form_, "BitBtn4")->click();
    QCOMPARE(control<QPlainTextEdit>(form_, "Memo1")->toPlainText(), QString::fromLatin1(expected.digits));
    QCOMPARE(control<QLineEdit>(form_, "Edit1")->text(), QString::number(expected.digits.size()));

    control<QAbstractButton>(form_, "BitBtn2")->click();
    QCOMPARE(state_.OutputText, expected.text);
    if (!expected.text.empty())
        QCOMPARE(control<QPlainTextEdit>(form_, "Memo2")->toPlainText(), QString::fromLatin1(expected.text));
    QCOMPARE(control<QLineEdit>(form_, "Edit2")->text(), QString::number(expected.text.size()));
    for (int row = 1; row <= 32; ++row)
        QCOMPARE(cell(form_, 2, row), QString::number(expected.counts[static_cast<std::size_t>(row - 1)]));

    // Ready for the next input, as after any decoding.
    control<QAbstractButton>(form_, "BitBtn6")->click();
}

QTEST_MAIN(HostilePasteTest)
#include "hostile_paste_test.moc"
