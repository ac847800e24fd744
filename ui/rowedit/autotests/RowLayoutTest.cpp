#include "RowLayout.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTextBoundaryFinder>
#include <QtTest>

namespace {

const QRect Contents(0, 0, 120, 20);

RowLayout::Content Shown(const QString &text, int cursor, const QString &composed = {})
{
    RowLayout::Content content;
    content.text = text;
    content.cursor = cursor;
    content.composing.text = composed;
    content.composing.cursor = int(composed.size());
    content.font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    content.contents = Contents;
    return content;
}

// A layout of `content`, scrolled as it is drawn.
struct LaidOut
{
    RowLayout layout;
    explicit LaidOut(const RowLayout::Content &content)
    {
        layout.Update(content);
        layout.Scroll();
    }
    const RowLayout *operator->() const { return &layout; }
};

// The places between user-perceived characters of `text`.
QList<int> Places(const QString &text)
{
    QList<int> places{0};
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary())
        places << int(at);
    return places;
}

} // namespace

class RowLayoutTest final : public QObject
{
    Q_OBJECT

private slots:
    void clicksLandOnTheCursorsPlace_data();
    void clicksLandOnTheCursorsPlace();
    void caretShowsWhereverItGoes();
    void scrollsNoMoreThanItMust();
    void compositionStandsAtTheCursor();
    void noPositionSplitsAPair();
    void characterRectsFollowOneAnother();
    void characterRectsStandBetweenTheirCursors_data();
    void characterRectsStandBetweenTheirCursors();
    void caretShowsAsTheInputMethodAsks_data();
    void caretShowsAsTheInputMethodAsks();
    void objectReplacementStandsAsASpace();
};

void RowLayoutTest::clicksLandOnTheCursorsPlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << "SCORE BOARD";
    QTest::newRow("accents") << QStringLiteral("e\u0301te\u0301");
    QTest::newRow("emoji") << QStringLiteral("\U0001F600a\U0001F469\u200D\U0001F4BB");
    QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD");
    QTest::newRow("scrolled") << QString(22, u'W');
}

// A press where the cursor at a place is drawn puts the cursor at that place.
void RowLayoutTest::clicksLandOnTheCursorsPlace()
{
    QFETCH(QString, text);
    for (const int cursor : {0, int(text.size())}) {
        const LaidOut layout(Shown(text, cursor));
        for (const int place : Places(text)) {
            const int x = layout->CursorX(place);
            if (Contents.contains(x, 5))
                QCOMPARE(layout->PositionAt(x), place);
        }
    }
}

// After any move, the caret is inside the line the text is drawn in, which keeps a margin of 2
// pixels on either side, whatever the width: moved one place on and back, as the arrow keys move
// it.
void RowLayoutTest::caretShowsWhereverItGoes()
{
    const QString wide(22, u'W');
    QList<int> cursors;
    for (int cursor = 0; cursor <= 22; ++cursor)
        cursors << cursor;
    for (int cursor = 22; cursor >= 0; --cursor)
        cursors << cursor;
    for (int width = 90; width < 150; ++width) {
        RowLayout layout;
        for (const int cursor : cursors) {
            RowLayout::Content content = Shown(wide, cursor);
            content.contents.setWidth(width);
            layout.Update(content);
            layout.Scroll();
            QVERIFY2(layout.CaretX() >= content.contents.left() + 2 &&
                         layout.CaretX() <= content.contents.right() - 1,
                     qPrintable(QStringLiteral("width %1, cursor %2").arg(width).arg(cursor)));
        }
    }
}

// A caret that shows leaves the text where it is; a text that fits is not scrolled at all.
void RowLayoutTest::scrollsNoMoreThanItMust()
{
    const QString wide(22, u'W');
    RowLayout layout;
    layout.Update(Shown(wide, 22));
    layout.Scroll();
    const int start = layout.CursorX(0);
    QVERIFY(start < Contents.left());
    layout.Update(Shown(wide, 20));
    layout.Scroll();
    QCOMPARE(layout.CursorX(0), start);

    const LaidOut fits(Shown(QStringLiteral("ab"), 2));
    QCOMPARE(fits->CursorX(0), Contents.left() + 2);
}

// What an input method composes is drawn at the cursor, and the text after it moves on.
void RowLayoutTest::compositionStandsAtTheCursor()
{
    const LaidOut plain(Shown(QStringLiteral("abcd"), 2));
    const LaidOut composing(Shown(QStringLiteral("abcd"), 2, QStringLiteral("xyz")));
    QCOMPARE(composing->CursorX(2), plain->CursorX(2));
    QVERIFY(composing->CursorX(3) > plain->CursorX(3));
    QVERIFY(composing->CaretX() > composing->CursorX(2));
    QVERIFY(composing->CaretX() < composing->CursorX(3));
    QCOMPARE(composing->CompositionOffsetAt(composing->CursorX(2) + 1), 0);
    QCOMPARE(composing->CompositionOffsetAt(plain->CursorX(1)), -1);
    QCOMPARE(plain->CompositionOffsetAt(plain->CursorX(2)), -1);
    QCOMPARE(composing->PositionAt(composing->CursorX(4)), 4);
    QVERIFY(composing->CharacterRect(2).left() >= composing->CursorX(2) + 1);

    // An input method that moves the cursor and composes on draws its composition there.
    RowLayout moved;
    moved.Update(Shown(QStringLiteral("iiii"), 2, QStringLiteral("WWW")));
    moved.Update(Shown(QStringLiteral("iiii"), 4, QStringLiteral("WWW")));
    moved.Scroll();
    const LaidOut there(Shown(QStringLiteral("iiii"), 4, QStringLiteral("WWW")));
    QCOMPARE(moved.CaretX(), there->CaretX());
    QCOMPARE(moved.CharacterRect(3), there->CharacterRect(3));
}

// Wherever a press lands, also where Qt's boundaries fall inside a surrogate pair (before an emoji,
// after Indic, Tibetan, Myanmar and Khmer letters), the position is between whole code points. The
// layout takes that from Qt's text line (xToCursor) as it answers, with no guard of its own, and
// the row's model takes any position inside a character to its start (RowModelTest): this holds
// the Qt the program is built with to what the layout relies on, for the answers it gives an
// input method and a drop, which do not go through the model's selection.
void RowLayoutTest::noPositionSplitsAPair()
{
    QStringList faults;
    for (char32_t c = 0x0900; c < 0x1800; ++c) {
        const QChar letter{char16_t(c)};
        if (!letter.isPrint())
            continue;
        const QString text = QString(letter) + QStringLiteral("\U0001F600b");
        const LaidOut layout(Shown(text, 0));
        for (int x = Contents.left(); x < Contents.left() + 60; ++x) {
            if (layout->PositionAt(x) == 2) {
                faults << QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0'));
                break;
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(u' ')));
}

// Each character's rectangle starts where the one before ends; there is none outside the text.
void RowLayoutTest::characterRectsFollowOneAnother()
{
    const QString text = QStringLiteral("SCORE");
    const LaidOut layout(Shown(text, 0));
    for (int i = 0; i + 1 < text.size(); ++i) {
        QVERIFY(!layout->CharacterRect(i).isEmpty());
        QVERIFY(qAbs(layout->CharacterRect(i).right() + 1 - layout->CharacterRect(i + 1).left()) <=
                1);
    }
    QVERIFY(layout->CharacterRect(-1).isNull());
    QVERIFY(layout->CharacterRect(int(text.size())).isNull());
}

void RowLayoutTest::characterRectsStandBetweenTheirCursors_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("left to right") << QStringLiteral("SCORE");
    QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD\u05D9\u05DD");
    QTest::newRow("Arabic, joined") << QStringLiteral("\u0645\u0631\u062D\u0628\u0627");
}

// A character's rectangle, which a screen reader shows and magnifies, stands between the cursor
// before it and the cursor after it, in either direction: in right-to-left text, the one before
// it is on its right.
void RowLayoutTest::characterRectsStandBetweenTheirCursors()
{
    QFETCH(QString, text);
    const LaidOut layout(Shown(text, 0));
    for (int i = 0; i < text.size(); ++i) {
        const QRect rect = layout->CharacterRect(i);
        const int before = layout->CursorX(i);
        const int after = layout->CursorX(i + 1);
        QVERIFY2(qAbs(rect.left() - std::min(before, after)) <= 1, qPrintable(QString::number(i)));
        QVERIFY2(qAbs(rect.right() + 1 - std::max(before, after)) <= 1,
                 qPrintable(QString::number(i)));
    }
}

void RowLayoutTest::caretShowsAsTheInputMethodAsks_data()
{
    QTest::addColumn<QString>("composed");
    QTest::addColumn<bool>("shown"); // whether the input method shows its cursor
    QTest::addColumn<bool>("drawn");
    QTest::newRow("no composition") << "" << true << true;
    QTest::newRow("a composition with its cursor") << "xyz" << true << true;
    QTest::newRow("a composition that hides it") << "xyz" << false << false;
}

// The caret is drawn where the cursor is, and in a composition only where the input method shows
// its cursor, as in a line edit: an input method that marks its composition otherwise hides it.
void RowLayoutTest::caretShowsAsTheInputMethodAsks()
{
    QFETCH(QString, composed);
    QFETCH(bool, shown);
    QFETCH(bool, drawn);
    RowLayout::Content content = Shown(QStringLiteral("ab"), 1, composed);
    content.composing.cursorShown = shown;
    const LaidOut layout(content);
    const auto draw = [&layout](bool caret) {
        QImage image(Contents.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        layout->Draw(painter, QPalette(), {1, 1}, caret, 1, -1);
        return image;
    };
    QCOMPARE(draw(true) != draw(false), drawn);
}

// The object replacement character, which a text layout takes for an object of no size of its
// own, stands in a row as a space does: it takes a space's room, and a click finds it.
void RowLayoutTest::objectReplacementStandsAsASpace()
{
    const LaidOut object(Shown(QStringLiteral("a\uFFFCb"), 0));
    const LaidOut space(Shown(QStringLiteral("a b"), 0));
    for (int position = 0; position <= 3; ++position)
        QCOMPARE(object->CursorX(position), space->CursorX(position));
    QCOMPARE(object->CharacterRect(1), space->CharacterRect(1));
}

QTEST_MAIN(RowLayoutTest)
#include "RowLayoutTest.moc"
