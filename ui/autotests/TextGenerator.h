#pragma once

#include "RowText.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <iterator>

// Random text of the kinds users paste, type and drop: letters of several scripts, combining
// accents, joiners, characters beyond the Basic Multilingual Plane, flags, right-to-left text,
// line breaks of every kind, control characters and noncharacters.
class TextGenerator
{
public:
    explicit TextGenerator(quint32 seed) : m_random(seed) {}

    QRandomGenerator &random() { return m_random; }

    int Below(int bound) { return int(m_random.bounded(bound)); }

    // One piece: a character, or a short sequence that forms one.
    QString Piece()
    {
        static const QStringList pieces = {
            "A",
            "b",
            "7",
            " ",
            "\"",
            ";",
            ":",
            "-", // what rows usually hold
            QStringLiteral("\u00e9"),
            QStringLiteral("e\u0301"), // é, composed and not
            QStringLiteral("\u0301"),  // an accent alone
            QStringLiteral("\u200d"),
            QStringLiteral("\u200c"),                     // joiners
            QStringLiteral("\U0001F600"),                 // beyond the BMP
            QStringLiteral("\U0001F1EB\U0001F1F7"),       // a flag
            QStringLiteral("\U0001F468\u200d\U0001F469"), // a joined emoji
            QStringLiteral("\u05e9\u05dc"),
            QStringLiteral("\u0628"), // right-to-left
            QStringLiteral("\u00a0"), // no-break space
            "\n",
            "\r\n",
            "\r",
            QStringLiteral("\u0085"),
            QStringLiteral("\u2028"),
            QStringLiteral("\u2029"), // line breaks
            "\t",
            QStringLiteral("\u0001"),
            QStringLiteral("\u007f"),
            QStringLiteral("\u009b"), // control characters
            QStringLiteral("\ufdd0"),
            QStringLiteral("\ufdd1"),
            QStringLiteral("\uffff"),
            QStringLiteral("\U0001FFFE"), // noncharacters
            QStringLiteral("\ufeff"),     // byte order mark
        };
        return pieces[Below(int(pieces.size()))];
    }

    // Up to `pieces` pieces; mostly plain letters, so that rows fill up.
    QString Text(int pieces)
    {
        QString text;
        const int count = Below(pieces + 1);
        for (int i = 0; i < count; ++i)
            text += Below(3) == 0 ? Piece() : QString(QChar(u'a' + Below(26)));
        return text;
    }

    // A screen that the command-line tool takes as it is: up to seven lines of at most 22
    // characters, of the pieces a row can hold (Piece's, less line breaks and barred characters),
    // between line breaks of every kind the tool reads, maybe with a byte order mark first and a
    // line break last.
    QString ScreenText()
    {
        static const QStringList breaks = {"\n", "\r\n", "\r"};
        QString text = Below(8) == 0 ? QStringLiteral("\ufeff") : QString();
        const int lines = 1 + Below(7);
        for (int line = 0; line < lines; ++line) {
            if (line > 0)
                text += breaks[Below(int(breaks.size()))];
            int room = Below(3) == 0 ? 22 : Below(23); // characters (code points) left
            while (room > 0) {
                const QString piece = Below(2) ? RowPiece() : QString(QChar(u'a' + Below(26)));
                const int size = int(piece.toUcs4().size());
                if (size > room)
                    break;
                text += piece;
                room -= size;
            }
        }
        if (Below(3) == 0)
            text += breaks[Below(int(breaks.size()))];
        return text;
    }

private:
    // A piece that a row can hold.
    QString RowPiece()
    {
        for (;;) {
            const QString piece = Piece();
            if (IsRowText(piece))
                return piece;
        }
    }

    QRandomGenerator m_random;
};
