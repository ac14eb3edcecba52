// Hostile input read from a file and pasted into the window as a user would:
// select all, paste, clean, decode. The window must come through and show
// exactly what the coding library makes of the same text.
#include "decoder_state.h"
#include "hostile_inputs.h"
#include "form1.h"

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

class HostilePasteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pastedJunkGivesTheCoresResult_data();
    void pastedJunkGivesTheCoresResult();

private:
    template <typename T>
    T *control(const char *name) const
    {
        auto *widget = form_.findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    void paste(QMimeData *content);
    QString cell(int column, int row) const;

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
    auto *memo = control<QPlainTextEdit>("Memo1");
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
}

QString HostilePasteTest::cell(int column, int row) const
{
    QString text;
    QMetaObject::invokeMethod(control<QWidget>("StringGrid1"), "cellText", Q_RETURN_ARG(QString, text),
                              Q_ARG(int, column), Q_ARG(int, row));
    return text;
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
    QVERIFY(!control<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());

    control<QAbstractButton>("BitBtn4")->click();
    QCOMPARE(control<QPlainTextEdit>("Memo1")->toPlainText(), QString::fromLatin1(expected.digits));
    QCOMPARE(control<QLineEdit>("Edit1")->text(), QString::number(expected.digits.size()));

    control<QAbstractButton>("BitBtn2")->click();
    QCOMPARE(state_.OutputText, expected.text);
    if (!expected.text.empty())
        QCOMPARE(control<QPlainTextEdit>("Memo2")->toPlainText(), QString::fromLatin1(expected.text));
    QCOMPARE(control<QLineEdit>("Edit2")->text(), QString::number(expected.text.size()));
    for (int row = 1; row <= 32; ++row)
        QCOMPARE(cell(2, row), QString::number(expected.counts[static_cast<std::size_t>(row - 1)]));

    // Ready for the next input, as after any decoding.
    control<QAbstractButton>("BitBtn6")->click();
}

QTEST_MAIN(HostilePasteTest)
#include "hostile_paste_test.moc"
