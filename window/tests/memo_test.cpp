// The memo picks the wrap mode that keeps layout linear, whatever way its
// text arrives: set by the program, pasted, or typed.
#include "memo.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

namespace {

QString run(qsizetype length, char digit = '1')
{
    return QString(length, QLatin1Char(digit));
}

} // namespace

class MemoTest : public QObject {
    Q_OBJECT

private slots:
    void modeFollowsTheWholeText_data();
    void modeFollowsTheWholeText();
    void pastedRunSwitchesToBreakingAnywhere();
    void typingALongRunSwitchesAndAShortTextSwitchesBack();
};

void MemoTest::modeFollowsTheWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("breaksAnywhere");

    const QString atLimit = run(TMemo::LongRun);
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("words") << QStringLiteral("DIE ERSTE ZEILE\nUND DIE ZWEITE") << false;
    QTest::newRow("run at the limit") << atLimit << false;
    QTest::newRow("run one beyond") << run(TMemo::LongRun + 1) << true;
    QTest::newRow("runs at the limit between blanks") << atLimit + QLatin1Char(' ') + atLimit << false;
    QTest::newRow("long run after words") << QStringLiteral("EIN TEXT\n") + run(100'000) << true;
    QTest::newRow("no-break spaces do not end a run")
        << QString(TMemo::LongRun / 2, QLatin1Char('0')) + QChar(0x202F) + QString(TMemo::LongRun / 2, QLatin1Char('0'))
        << true;
    QTest::newRow("tab and line break end runs")
        << atLimit + QLatin1Char('\t') + atLimit + QLatin1Char('\n') + atLimit << false;
}

void MemoTest::modeFollowsTheWholeText()
{
    QFETCH(QString, text);
    QFETCH(bool, breaksAnywhere);

    TMemo memo;
    memo.setPlainText(text);
    QCOMPARE(memo.toPlainText(), text);
    QCOMPARE(memo.wordWrapMode() == QTextOption::WrapAnywhere, breaksAnywhere);
}

void MemoTest::pastedRunSwitchesToBreakingAnywhere()
{
    TMemo memo;
    memo.setPlainText(QStringLiteral("00001 00010\n00011"));
    QApplication::clipboard()->setText(run(200'000, '0'));
    memo.moveCursor(QTextCursor::End);
    memo.paste();
    QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAnywhere);
    QCOMPARE(memo.toPlainText().size(), 17 + 200'000);
}

void MemoTest::typingALongRunSwitchesAndAShortTextSwitchesBack()
{
    TMemo memo;
    memo.setPlainText(QStringLiteral("ANFANG ") + run(TMemo::LongRun - 1) + QStringLiteral(" ENDE"));
    QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    memo.moveCursor(QTextCursor::Start);
    memo.moveCursor(QTextCursor::NextWord);
    QTest::keyClicks(&memo, QStringLiteral("1"));
    QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTest::keyClicks(&memo, QStringLiteral("1"));
    QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAnywhere);

    memo.setPlainText(QStringLiteral("KURZ"));
    QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo.clear();
    QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

QTEST_MAIN(MemoTest)
#include "memo_test.moc"
