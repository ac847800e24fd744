// The rows' character and word boundaries held to Unicode's own tests of them,
// GraphemeBreakTest.txt and WordBreakTest.txt, as the system has them (Debian's package
// unicode-data): each line of the files is a case, named by its line number and its comment.
#include "RowText.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QtTest>
#include <algorithm>

namespace {

const QString GraphemeTests = QStringLiteral(UNICODE_BREAK_TESTS "/GraphemeBreakTest.txt");
const QString WordTests = QStringLiteral(UNICODE_BREAK_TESTS "/WordBreakTest.txt");

// One line of a test file: its code points, and between each two of them, and at either end,
// whether the line breaks there (÷) or not (×), and by which rule of Unicode's.
struct Case
{
    int line = 0;
    QString comment;
    QList<char32_t> codePoints;
    QList<bool> breaks; // one more than the code points
    QStringList rules;  // one for each of `breaks`, as the comment numbers them: "6.0"
};

QList<Case> ReadCases(const QString &path)
{
    QList<Case> cases;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return cases;
    static const QRegularExpression rule(QStringLiteral("[÷×] \\[([0-9.]+)\\]"));
    for (int number = 1; !file.atEnd(); ++number) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype hash = line.indexOf(u'#');
        const QStringList fields = line.left(hash).simplified().split(u' ', Qt::SkipEmptyParts);
        if (fields.isEmpty())
            continue;
        Case c;
        c.line = number;
        c.comment = hash < 0 ? QString() : line.mid(hash + 1).trimmed();
        for (const QString &field : fields) {
            if (field == u"÷" || field == u"×")
                c.breaks.append(field == u"÷");
            else
                c.codePoints.append(char32_t(field.toUInt(nullptr, 16)));
        }
        for (auto match = rule.globalMatch(c.comment); match.hasNext();)
            c.rules.append(match.next().captured(1));
        cases.append(c);
    }
    return cases;
}

// The text of `codePoints`, with a lone surrogate as one unit, and the UTF-16 offsets of `breaks`
// in it.
QString TextOf(const QList<char32_t> &codePoints, const QList<bool> &breaks, QList<int> &offsets)
{
    QString text;
    for (qsizetype i = 0; i <= codePoints.size(); ++i) {
        if (breaks[i])
            offsets.append(int(text.size()));
        if (i == codePoints.size())
            break;
        if (QChar::requiresSurrogates(codePoints[i]))
            text.append(QChar::highSurrogate(codePoints[i]))
                .append(QChar::lowSurrogate(codePoints[i]));
        else
            text.append(QChar(char16_t(codePoints[i])));
    }
    return text;
}

// `text` as the files write it, with ÷ at each offset of `breaks` and × at every other one between
// code points, for a failure to show where the two differ.
QString Marked(const QString &text, const QList<int> &breaks)
{
    QString marked;
    for (qsizetype i = 0, length = 0;; i += length) {
        marked += breaks.contains(int(i)) ? u"÷" : u"×";
        if (i >= text.size())
            return marked;
        marked += QStringLiteral(" %1 ")
                      .arg(uint(CodePointAt(text, i, length)), 4, 16, QChar(u'0'))
                      .toUpper();
    }
}

void AddRow(const Case &c, const QList<bool> &breaks, const char *note = "")
{
    QList<int> offsets;
    const QString text = TextOf(c.codePoints, breaks, offsets);
    QTest::addRow("line %d: %s%s", c.line, qPrintable(c.comment), note) << text << offsets;
}

// Where Unicode's default keeps a colon between letters inside a word, as in "a:b" (its rules WB6
// and WB7, for the colon is a MidLetter), the rows end a word before the colon and start one after
// it, as Qt does: in calculator code a colon separates statements, and a word move or a double
// click should stop at it. A case's breaks are changed at the colon, and checked all the same.
bool ColonBetweenLetters(const Case &c, QList<bool> &breaks)
{
    bool changed = false;
    for (qsizetype i = 1; i < c.codePoints.size(); ++i) {
        if (c.breaks[i] || i >= c.rules.size())
            continue;
        // WB6 holds the colon to the letter before it; WB7 the letter after it to the colon,
        // across the marks and format characters that follow the colon (WB4).
        qsizetype colon = c.rules[i] == u"6.0" ? i : c.rules[i] == u"7.0" ? i - 1 : -1;
        while (colon > 0 && c.rules[i] == u"7.0" && c.rules[colon] == u"4.0")
            --colon;
        if (colon >= 0 && c.codePoints[colon] == U':') {
            breaks[i] = true;
            changed = true;
        }
    }
    return changed;
}

} // namespace

class UnicodeBreakTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void characters_data();
    void characters();
    void words_data();
    void words();
};

void UnicodeBreakTest::initTestCase()
{
    // Without the files there is nothing to hold the rows to: that fails, rather than passes.
    for (const QString &path : {GraphemeTests, WordTests})
        QVERIFY2(ReadCases(path).size() > 100,
                 qPrintable(path + " is missing or holds no tests: install unicode-data"));
    QFile file(GraphemeTests);
    if (file.open(QIODevice::ReadOnly))
        qInfo("Qt %s, %s", qVersion(), file.readLine().trimmed().constData());
}

void UnicodeBreakTest::characters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("breaks");
    for (const Case &c : ReadCases(GraphemeTests))
        AddRow(c, c.breaks);
}

void UnicodeBreakTest::characters()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, breaks);

    QList<int> ends, down, up, downAsUnicode, upAsUnicode;
    for (int position = 0; position <= text.size(); ++position) {
        if (EndsCharacter(text, position))
            ends.append(position);
        down.append(int(CharacterBoundary(text, position, false)));
        up.append(int(CharacterBoundary(text, position, true)));
        downAsUnicode.append(*std::prev(std::upper_bound(breaks.begin(), breaks.end(), position)));
        upAsUnicode.append(*std::lower_bound(breaks.begin(), breaks.end(), position));
    }
    QCOMPARE(Marked(text, ends), Marked(text, breaks));
    QCOMPARE(ends, breaks); // and none between the halves of a pair
    QCOMPARE(down, downAsUnicode);
    QCOMPARE(up, upAsUnicode);
}

void UnicodeBreakTest::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("breaks");
    for (const Case &c : ReadCases(WordTests)) {
        QList<bool> breaks = c.breaks;
        if (ColonBetweenLetters(c, breaks))
            AddRow(c, breaks, " (the rows end a word at the colon)");
        else
            AddRow(c, breaks);
    }
}

void UnicodeBreakTest::words()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, breaks);

    // Every walk over the rows' words, on or back, goes through NextBoundary.
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    QList<int> on{0};
    for (qsizetype at = NextBoundary(words, text); at >= 0; at = NextBoundary(words, text))
        on.append(int(at));
    QCOMPARE(Marked(text, on), Marked(text, breaks));
    QCOMPARE(on, breaks); // and none between the halves of a pair

    words.toEnd();
    QList<int> back{int(text.size())};
    for (qsizetype at = NextBoundary(words, text, true); at >= 0;
         at = NextBoundary(words, text, true))
        back.prepend(int(at));
    QCOMPARE(Marked(text, back), Marked(text, breaks));
    QCOMPARE(back, breaks); // and none between the halves of a pair
}

QTEST_GUILESS_MAIN(UnicodeBreakTest)
#include "UnicodeBreakTest.moc"
