/*
 * Checks how a text is split into lines for rows and how much of a text fits in the room a row has
 * left. Qt Test runs each test slot once for every row of the table that the slot of the same name
 * ending in `_data` fills. The `QFETCH` names and types must match the columns added there.
 */
#include "RowText.h"

#include <QtTest>

class RowTextTest final : public QObject
{
    Q_OBJECT

private slots:
    void splitRows_data();
    void splitRows();
    void fitLength_data();
    void fitLength();
};

void RowTextTest::splitRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("leftOut");

    const QString x23(23, u'x');
    // An empty text still gives one line, an empty one, rather than none.
    QTest::newRow("nothing") << "" << 7 << QStringList{""} << false;
    QTest::newRow("every kind of line break")
        << QStringLiteral("a\nb\r\nc\rd\u0085e\u2028f\u2029g") << 7
        << QStringList{"a", "b", "c", "d", "e", "f", "g"} << false;
    QTest::newRow("one line break at the very end only ends the line")
        << "a\r\n"
        << 7 << QStringList{"a"} << false;
    QTest::newRow("a second one at the end is an empty line") << "a\n\n"
                                                              << 7 << QStringList{"a", ""} << false;
    QTest::newRow("a byte order mark at the start only")
        << QStringLiteral("\uFEFFa\uFEFF") << 7 << QStringList{QStringLiteral("a\uFEFF")} << false;
    QTest::newRow("lines past the most") << "1\n2\n3" << 2 << QStringList{"1", "2"} << true;
    QTest::newRow("barred characters") << QStringLiteral("a\tb\u007f\u0080c\uFDD0d") + QChar(0xdc00)
                                       << 7 << QStringList{"abcd"} << true;
    QTest::newRow("a pair of surrogates is one character")
        << QStringLiteral("\U0001F600") << 7 << QStringList{QStringLiteral("\U0001F600")} << false;
    // The first line has 25 characters and keeps 23; the second has exactly 23 and stays whole.
    QTest::newRow("each line is cut one past the limit")
        << x23 + "yy\n" + x23 << 7 << QStringList{x23, x23} << true;
}

void RowTextTest::splitRows()
{
    QFETCH(QString, text);
    QFETCH(int, maxLines);
    QFETCH(QStringList, lines);
    QFETCH(bool, leftOut);

    const SplitText split = SplitRows(text, maxLines);
    QCOMPARE(split.lines, lines);
    QCOMPARE(split.leftOut, leftOut);
}

// `room` counts code points, while the result counts UTF-16 units and ends only where a whole
// character does. `before` is the text already in front, which can change where the first
// character ends.
void RowTextTest::fitLength_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("fits"); // UTF-16 units

    QTest::newRow("all of it") << ""
                               << "abc" << 3 << 3;
    QTest::newRow("no room") << ""
                             << "abc" << 0 << 0;
    QTest::newRow("part of it") << ""
                                << "abc" << 2 << 2;
    QTest::newRow("a letter keeps its accent") << "" << QStringLiteral("ae\u0301") << 2 << 1;
    QTest::newRow("an accent joins the letter before it")
        << "e" << QStringLiteral("\u0301x") << 1 << 1;
    QTest::newRow("a flag is not split") << "" << QStringLiteral("a\U0001F1EB\U0001F1F7") << 2 << 1;
    QTest::newRow("flags after an emoji are not split")
        << "" << QStringLiteral("\U0001F600\U0001F1EB\U0001F1F7\U0001F1EB\U0001F1F7") << 2 << 2;
    // The emoji and one flag take 3 of the 4 code points, 6 units; the last one would hold only
    // half a flag.
    QTest::newRow("flags after an emoji, room for one")
        << "" << QStringLiteral("\U0001F600\U0001F1EB\U0001F1F7\U0001F1EB\U0001F1F7") << 4 << 6;
    // The first indicator completes the flag begun in `before`; the next two form another, which
    // would need room for 3.
    QTest::newRow("the second flag of a run of three")
        << QStringLiteral("\U0001F1EB")
        << QStringLiteral("\U0001F1F7\U0001F1EB\U0001F1F7\U0001F1EB") << 2 << 2;
    QTest::newRow("surrogate pairs count once")
        << "" << QStringLiteral("\U0001F600\U0001F600") << 1 << 2;
    QTest::newRow("a joined emoji is one character")
        << "" << QStringLiteral("\U0001F469\u200D\U0001F4BB!") << 3 << 5;
}

void RowTextTest::fitLength()
{
    QFETCH(QString, before);
    QFETCH(QString, text);
    QFETCH(int, room);
    QFETCH(int, fits);

    QCOMPARE(FitLength(before, text, room), qsizetype(fits));
}

QTEST_GUILESS_MAIN(RowTextTest)
#include "RowTextTest.moc"
