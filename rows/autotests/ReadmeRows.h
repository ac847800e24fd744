#pragma once

// For the tests: what a paste of text leaves in the rows, and the code Code it! makes of them,
// worked out the slow way from the rules as the manual, vantrel-disp(1), words them, on its own,
// with nothing of the program's but the answer's type. Where Unicode's rules decide what one
// character the user sees is, they are taken from Unicode's own data, the system's Unicode
// Character Database (Debian's unicode-data) in the folder UNICODE_DATA_FOLDER, never from Qt.

#include "RowModel.h"

#include <QChar>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <vector>

#ifndef UNICODE_DATA_FOLDER
#error "UNICODE_DATA_FOLDER names the folder of the Unicode Character Database"
#endif

namespace Readme {

constexpr int Rows = 7;
constexpr int RowCharacters = 22;

inline bool IsHigh(QChar c)
{
    return c.unicode() >= 0xd800 && c.unicode() <= 0xdbff;
}
inline bool IsLow(QChar c)
{
    return c.unicode() >= 0xdc00 && c.unicode() <= 0xdfff;
}

// The characters of `text`, a lone surrogate as one of its own.
inline QStringList Characters(const QString &text)
{
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) {
            characters << text.mid(i, 2);
            ++i;
        } else {
            characters << QString(text[i]);
        }
    }
    return characters;
}

inline char32_t CodeOf(const QString &character)
{
    return character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                 : character[0].unicode();
}

// "Line breaks are LF, CR LF, CR, NEXT LINE and the Unicode line and paragraph separators."
inline bool Breaks(char32_t c)
{
    return c == 0x0a || c == 0x0d || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// "the other control characters, the Unicode noncharacters (U+FDD0 to U+FDEF and every code point
// ending in FFFE or FFFF) and lone surrogates"
inline bool CannotStand(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0xfdd0 && c <= 0xfdef) ||
           (c & 0xffff) == 0xfffe || (c & 0xffff) == 0xffff || (c >= 0xd800 && c <= 0xdfff);
}

inline qsizetype Count(const QString &text)
{
    return Characters(text).size();
}

// What Unicode's rules for user-perceived characters (its annex 29, "grapheme clusters") know of
// a code point.
struct Grapheme
{
    enum Kind {
        Other,
        CR,
        LF,
        Control,
        Extend,
        ZWJ,
        RegionalIndicator,
        Prepend,
        SpacingMark,
        L,
        V,
        T,
        LV,
        LVT
    };
    enum Conjunct { NoConjunct, Consonant, Linker, ConjunctExtend };
    Kind kind = Other;
    bool pictographic = false;      // Extended_Pictographic
    Conjunct conjunct = NoConjunct; // Indic_Conjunct_Break, from Unicode 15.1 on
};

// The properties, read once from the database's files.
class GraphemeData
{
public:
    static const GraphemeData &Get()
    {
        static const GraphemeData data;
        return data;
    }

    // A code point that Qt's Unicode does not know yet is unassigned to the rows, whose character
    // properties are Qt's: Other, or Control among the tags' reserved code points, as Unicode has
    // unassigned code points; but for what the rows take from Unicode's data rather than from Qt,
    // a character that joins the one after it (Prepend) and the parts of an Indic conjunct.
    Grapheme Of(char32_t c) const
    {
        Grapheme properties = m_properties.value(c);
        properties.pictographic = m_pictographic.contains(c);
        if (QChar::unicodeVersion(c) == QChar::Unicode_Unassigned &&
            properties.kind != Grapheme::Prepend)
            properties.kind = c >= 0xe0000 && c <= 0xe0fff ? Grapheme::Control : Grapheme::Other;
        return properties;
    }

private:
    GraphemeData()
    {
        static const QHash<QString, Grapheme::Kind> kinds{
            {"CR", Grapheme::CR},
            {"LF", Grapheme::LF},
            {"Control", Grapheme::Control},
            {"Extend", Grapheme::Extend},
            {"ZWJ", Grapheme::ZWJ},
            {"Regional_Indicator", Grapheme::RegionalIndicator},
            {"Prepend", Grapheme::Prepend},
            {"SpacingMark", Grapheme::SpacingMark},
            {"L", Grapheme::L},
            {"V", Grapheme::V},
            {"T", Grapheme::T},
            {"LV", Grapheme::LV},
            {"LVT", Grapheme::LVT},
        };
        Read("auxiliary/GraphemeBreakProperty.txt", [&](char32_t c, const QStringList &fields) {
            m_properties[c].kind = kinds.value(fields.value(1), Grapheme::Other);
        });
        Read("emoji/emoji-data.txt", [&](char32_t c, const QStringList &fields) {
            if (fields.value(1) == QLatin1String("Extended_Pictographic"))
                m_pictographic.insert(c, true);
        });
        static const QHash<QString, Grapheme::Conjunct> conjuncts{
            {"Consonant", Grapheme::Consonant},
            {"Linker", Grapheme::Linker},
            {"Extend", Grapheme::ConjunctExtend},
        };
        // Its first line names the version: "# DerivedCoreProperties-15.0.0.txt".
        const QString header =
            Read("DerivedCoreProperties.txt", [&](char32_t c, const QStringList &fields) {
                if (fields.value(1) == QLatin1String("InCB"))
                    m_properties[c].conjunct =
                        conjuncts.value(fields.value(2), Grapheme::NoConjunct);
            });
        m_version = header.section(u'-', 1).section(u'.', 0, 0).toInt();
    }

    // Calls `take` for every code point of each line of the file `name`: "0300..036F ; Extend".
    // Returns the file's first line.
    template <typename Take> static QString Read(const char *name, Take take)
    {
        QFile file(QStringLiteral(UNICODE_DATA_FOLDER "/") + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("The Unicode Character Database has no %s in %s", name, UNICODE_DATA_FOLDER);
        QString first;
        while (!file.atEnd()) {
            const QString whole = QString::fromUtf8(file.readLine());
            if (first.isNull())
                first = whole.trimmed();
            const QString line = whole.section(u'#', 0, 0);
            QStringList fields = line.split(u';');
            if (fields.size() < 2)
                continue;
            for (QString &field : fields)
                field = field.trimmed();
            const QStringList range = fields[0].split(QStringLiteral(".."));
            const char32_t from = range[0].toUInt(nullptr, 16);
            const char32_t last = range.size() > 1 ? range[1].toUInt(nullptr, 16) : from;
            for (char32_t c = from; c <= last; ++c)
                take(c, fields);
        }
        return first;
    }

public:
    // The database's version of Unicode: its major number.
    int Version() const { return m_version; }

private:
    QHash<char32_t, Grapheme> m_properties;
    QHash<char32_t, bool> m_pictographic;
    int m_version = 0;
};

// The version of Unicode whose rules the README promises for the rows' characters.
constexpr int RowsUnicode = 17;

// Whether Unicode's rules, as the system's database gives them, decide every end of a character
// in `text`. Unicode keeps an Indic conjunct whole, a consonant, a virama that links it and the
// consonant after (GB9c), since version 15.1, and for the consonants and viramas of more scripts
// in later versions: where the database is older than the version the rows follow, it cannot say
// whether a character ends between a virama (canonical combining class 9) and the letter after it.
inline bool DecidesEveryEnd(const QString &text)
{
    if (GraphemeData::Get().Version() >= RowsUnicode)
        return true;
    const QList<uint> codes = text.toUcs4();
    for (qsizetype i = 1; i < codes.size(); ++i) {
        if (QChar::combiningClass(codes[i - 1]) == 9 && QChar::isLetter(codes[i]))
            return false;
    }
    return true;
}

// Whether Unicode's rules put the end of a character the user sees between code points `i - 1`
// and `i` of `codes`: its rules GB3 to GB999, in their order.
inline bool UnicodeBreaks(const std::vector<char32_t> &codes, std::size_t i)
{
    const GraphemeData &data = GraphemeData::Get();
    const Grapheme before = data.Of(codes[i - 1]);
    const Grapheme after = data.Of(codes[i]);
    using G = Grapheme;
    const auto is = [](const Grapheme &g, std::initializer_list<G::Kind> kinds) {
        return std::find(kinds.begin(), kinds.end(), g.kind) != kinds.end();
    };
    if (before.kind == G::CR && after.kind == G::LF)
        return false; // GB3
    if (is(before, {G::Control, G::CR, G::LF}) || is(after, {G::Control, G::CR, G::LF}))
        return true; // GB4, GB5
    if (before.kind == G::L && is(after, {G::L, G::V, G::LV, G::LVT}))
        return false; // GB6
    if (is(before, {G::LV, G::V}) && is(after, {G::V, G::T}))
        return false; // GB7
    if (is(before, {G::LVT, G::T}) && after.kind == G::T)
        return false; // GB8
    if (is(after, {G::Extend, G::ZWJ, G::SpacingMark}) || before.kind == G::Prepend)
        return false;                     // GB9, GB9a, GB9b
    if (after.conjunct == G::Consonant) { // GB9c: a consonant, linkers and extenders, a consonant
        bool linked = false;
        std::size_t j = i;
        while (j > 0 && (data.Of(codes[j - 1]).conjunct == G::Linker ||
                         data.Of(codes[j - 1]).conjunct == G::ConjunctExtend)) {
            linked |= data.Of(codes[j - 1]).conjunct == G::Linker;
            --j;
        }
        if (linked && j > 0 && data.Of(codes[j - 1]).conjunct == G::Consonant)
            return false;
    }
    if (before.kind == G::ZWJ && after.pictographic) { // GB11
        std::size_t j = i - 1;
        while (j > 0 && data.Of(codes[j - 1]).kind == G::Extend)
            --j;
        if (j > 0 && data.Of(codes[j - 1]).pictographic)
            return false;
    }
    if (before.kind == G::RegionalIndicator && after.kind == G::RegionalIndicator) {
        std::size_t indicators = 0; // GB12, GB13: flags go in pairs
        for (std::size_t j = i; j > 0 && data.Of(codes[j - 1]).kind == G::RegionalIndicator; --j)
            ++indicators;
        return indicators % 2 == 0;
    }
    return true; // GB999
}

// Whether a character the user sees ends at `end` of `joined`, as Unicode's rules decide it; never
// between the halves of a pair.
inline bool EndsThere(const QString &joined, qsizetype end)
{
    if (end <= 0 || end >= joined.size())
        return true;
    if (IsHigh(joined[end - 1]) && IsLow(joined[end]))
        return false;
    const QStringList before = Characters(joined.left(end));
    std::vector<char32_t> codes;
    for (const QString &character : before)
        codes.push_back(CodeOf(character));
    codes.push_back(CodeOf(Characters(joined.mid(end, 2)).front()));
    return UnicodeBreaks(codes, codes.size() - 1);
}

// How much of `line` goes in after `before` in `room` characters: the most that ends where a
// character the user sees ends, so no accent leaves its letter and no flag is cut in two, nor
// any character.
inline QString Fit(const QString &before, const QString &line, qsizetype room)
{
    const QString joined = before + line;
    QString fits;
    for (qsizetype end = before.size() + 1; end <= joined.size(); ++end) {
        const QString part = line.left(end - before.size());
        if (Count(part) <= room && EndsThere(joined, end))
            fits = part;
    }
    return fits;
}

// The lines of a pasted `text`, without what cannot stand in a row; `leftOut` whether any of that
// was there.
inline QStringList Lines(const QString &text, bool &leftOut)
{
    QStringList characters = Characters(text);
    if (!characters.isEmpty() && characters.front() == QStringLiteral("\uFEFF"))
        characters.removeFirst(); // "a byte order mark at its very start"
    QStringList lines{QString()};
    leftOut = false;
    bool broken = false; // the text ends with a line break
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t c = CodeOf(characters[i]);
        broken = Breaks(c);
        if (broken) {
            if (c == 0x0d && i + 1 < characters.size() && characters[i + 1] == QStringLiteral("\n"))
                ++i;
            lines << QString();
        } else if (CannotStand(c)) {
            leftOut = true;
        } else {
            lines.back() += characters[i];
        }
    }
    // "One line break at the very end of the text is ignored"
    if (broken)
        lines.removeLast();
    return lines;
}

// A range held to `text`, never between the halves of a pair.
inline void Hold(const QString &text, int &start, int &end)
{
    start = std::clamp(start, 0, int(text.size()));
    end = std::clamp(end, start, int(text.size()));
    if (start > 0 && start < text.size() && IsHigh(text[start - 1]) && IsLow(text[start]))
        --start;
    if (end > 0 && end < text.size() && IsHigh(text[end - 1]) && IsLow(text[end]))
        ++end;
}

// Pastes `text` in place of `start`..`end` of row `row` of `rows`, returning how much went in.
inline Taken Paste(QStringList &rows, int row, const QString &text, int start, int end)
{
    bool leftOut = false;
    const QStringList lines = Lines(text, leftOut);
    const QString was = rows[row];
    Hold(was, start, end);
    const QString before = was.left(start);
    const QString after = was.mid(end);
    const int count = int(std::min<qsizetype>(lines.size(), Rows - row));
    QStringList next = rows;
    bool whole = count == lines.size() && !leftOut;
    if (count == 1) {
        const QString fits = Fit(before, lines[0], RowCharacters - Count(before) - Count(after));
        if (fits.isEmpty() && !lines[0].isEmpty())
            return Taken::Nothing;
        whole = whole && fits == lines[0];
        next[row] = before + fits + after;
    } else {
        // "what stood after the cursor follows the last line"
        const QString first = Fit(before, lines[0], RowCharacters - Count(before));
        if (first.isEmpty() && !lines[0].isEmpty())
            return Taken::Nothing;
        whole = whole && first == lines[0];
        next[row] = before + first;
        for (int i = 1; i < count; ++i) {
            const QString tail = i == count - 1 ? after : QString();
            const QString fits = Fit({}, lines[i], RowCharacters - Count(tail));
            whole = whole && fits == lines[i];
            next[row + i] = fits + tail;
        }
    }
    if (next == rows)
        return Taken::Nothing;
    rows = next;
    return whole ? Taken::All : Taken::Part;
}

// The code Code it! makes of `rows`: "ERASE: " first when the screen is erased first, then for
// each row that holds anything, top down, DISP with the row's number and its text between double
// quotes, each statement ending in a colon and a space, and "FREEZE: " last when it freezes.
inline QString Code(const QStringList &rows, bool erase, bool freeze)
{
    QString code = erase ? QStringLiteral("ERASE: ") : QString();
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (!rows[row].isEmpty())
            code += QStringLiteral("DISP %1;\"%2\": ").arg(row + 1).arg(rows[row]);
    }
    return freeze ? code + QStringLiteral("FREEZE: ") : code;
}

} // namespace Readme
