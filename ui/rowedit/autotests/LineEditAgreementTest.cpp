// A row and a plain QLineEdit side by side, fed the same input and compared after each step, on the
// Qt the test is built with: what they hold (text, cursor, selection, clipboard), what they tell
// (their signals, the accessibility events, the input method's updates) and what they answer (every
// input-method query, with and without an argument). The table of inputs runs every key the row
// handles, and those QLineEdit handles, under every combination of Shift, Control, Alt and Meta, at
// the start, middle and end of texts with and without a selection; input-method events; clicks at
// every x; the focus coming in for every reason. Where the row differs on purpose, Deliberate says
// so, and why.

#include "RowAccessible.h"
#include "InputMethodUpdates.h"
#include "RowEdit.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethod>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QMetaObject>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

namespace {

// What one widget held, told and answered after one step.
struct Snapshot
{
    QString text;
    bool textIsNull = false;
    bool composing = false; // the row's composition; a line edit's is not public
    int cursor = 0;
    int selectionStart = 0;
    QString selectedText;
    QString clipboard;
    QStringList told; // signals, in order
    int inputMethodUpdates = 0;
    Qt::InputMethodQueries updated; // what the updates asked the input method to read anew
    bool focused = false;
    QString heard; // the text around the cursor, as the input method read it at its last update
    QList<QVariant> answers; // input-method queries

    // Where the cursor moves told took it from, and to: nothing where none was told.
    QString Moves() const
    {
        const QStringList moves = Told(QLatin1String("cursorPositionChanged"));
        if (moves.isEmpty())
            return {};
        static const QRegularExpression ends(QStringLiteral("\\((\\d+),(\\d+)\\)"));
        const QString from = ends.match(moves.front()).captured(1);
        const QString to = ends.match(moves.back()).captured(2);
        return from == to ? QString() : from + u'-' + to;
    }
    // The signals of one kind, in order.
    QStringList Told(QLatin1String kind) const
    {
        return told.filter(QRegularExpression(u'^' + QString(kind)));
    }
};

// The queries QLineEdit answers itself, and those QWidget answers for it.
const Qt::InputMethodQuery Queries[] = {
    Qt::ImEnabled,
    Qt::ImCursorRectangle,
    Qt::ImFont,
    Qt::ImCursorPosition,
    Qt::ImSurroundingText,
    Qt::ImCurrentSelection,
    Qt::ImAnchorPosition,
    Qt::ImHints,
    Qt::ImPreferredLanguage,
    Qt::ImAbsolutePosition,
    Qt::ImTextBeforeCursor,
    Qt::ImTextAfterCursor,
    Qt::ImEnterKeyType,
    Qt::ImAnchorRectangle,
    Qt::ImInputItemClipRectangle,
    Qt::ImReadOnly,
};

// What an input method reads anew of the text where it is told to: an update that leaves one out
// leaves it working on what it read last, perhaps of another field.
constexpr Qt::InputMethodQueries ReadAnew = Qt::ImSurroundingText | Qt::ImCursorPosition |
                                            Qt::ImAnchorPosition | Qt::ImCurrentSelection |
                                            Qt::ImCursorRectangle;

// The query with an argument, as an input method makes it: through the meta-object.
QMetaMethod QueryAtPoint(const QMetaObject &kind)
{
    const QMetaMethod query =
        kind.method(kind.indexOfMethod("inputMethodQuery(Qt::InputMethodQuery,QVariant)"));
    if (!query.isValid())
        qFatal("%s answers no input-method query with an argument", kind.className());
    return query;
}

// Feeds one step to a widget.
using Step = std::function<void(QWidget &)>;

// Both widgets, alike in size, font and place, in one window of `direction`, and what each tells
// while it is fed.
class SideBySide
{
public:
    explicit SideBySide(Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        m_window.setLayoutDirection(direction);
        m_window.resize(400, 100);
        for (QWidget *w : {static_cast<QWidget *>(&m_plain), static_cast<QWidget *>(&m_row)}) {
            w->setParent(&m_window);
            w->setGeometry(10, 10, 180, m_plain.sizeHint().height());
        }
        m_window.show();
        m_window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_window));
        Watch(m_plain);
        Watch(m_row);
        QObject::connect(
            QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, &m_window,
            [this] {
                ++m_updates;
                m_heard = QInputMethod::queryFocusObject(Qt::ImSurroundingText, {}).toString();
            });
        InputMethodUpdates::Listen(
            [this](Qt::InputMethodQueries queries) { m_updated |= queries; });
    }
    ~SideBySide() { InputMethodUpdates::Listen({}); }

    QLineEdit &Plain() { return m_plain; }
    TRowEdit &Row() { return m_row; }

    // Both traces, the QLineEdit's first, the row's last; their differences, but for `differs`.
    QString Agree(const QString &text, int anchor, int cursor, const std::vector<Step> &steps,
                  unsigned differs, Qt::FocusReason focus = Qt::OtherFocusReason);

    // Sets `w` up with `text` and the selection from `anchor` to `cursor`, then runs `steps` on it,
    // taking a snapshot after each.
    template <typename Edit>
    QList<Snapshot> Trace(Edit &w, const QString &text, int anchor, int cursor,
                          const std::vector<Step> &steps,
                          Qt::FocusReason focus = Qt::OtherFocusReason)
    {
        w.setFocus(focus);
        w.setText(text);
        w.setSelection(anchor, cursor - anchor);
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        QList<Snapshot> trace;
        Snapshot setUp;
        Take(w, setUp);
        trace << setUp;
        for (const Step &step : steps) {
            Snapshot shot;
            Record(shot, [&] { step(w); });
            Take(w, shot);
            trace << shot;
        }
        return trace;
    }

private:
    template <typename Edit> void Watch(Edit &w)
    {
        QObject::connect(&w, &Edit::textChanged, &m_window, [this](const QString &t) {
            m_told
                << QStringLiteral("textChanged(%1)").arg(t.isNull() ? QStringLiteral("null") : t);
        });
        QObject::connect(&w, &Edit::cursorPositionChanged, &m_window, [this](int from, int to) {
            m_told << QStringLiteral("cursorPositionChanged(%1,%2)").arg(from).arg(to);
        });
        QObject::connect(&w, &Edit::selectionChanged, &m_window,
                         [this] { m_told << QStringLiteral("selectionChanged"); });
    }

    void Record(Snapshot &shot, const std::function<void()> &feed)
    {
        m_told.clear();
        m_updates = 0;
        m_updated = {};
        m_heard.clear();
        feed();
        shot.updated = m_updated;
        shot.told = m_told;
        shot.inputMethodUpdates = m_updates;
        shot.heard = m_heard;
    }

    template <typename Edit> static void Take(Edit &w, Snapshot &shot)
    {
        w.grab(QRect(0, 0, 1, 1)); // drawn, as on the screen, which scrolls it
        shot.text = w.text();
        shot.textIsNull = w.text().isNull();
        shot.cursor = w.cursorPosition();
        shot.selectionStart = w.selectionStart();
        shot.selectedText = w.selectedText();
        shot.clipboard = QGuiApplication::clipboard()->text();
        shot.focused = w.hasFocus();
        if constexpr (std::is_same_v<Edit, TRowEdit>)
            shot.composing = w.IsComposing();
        static const QMetaMethod askAt = QueryAtPoint(Edit::staticMetaObject);
        for (const Qt::InputMethodQuery query : Queries) {
            shot.answers << w.inputMethodQuery(query);
            for (const int x : {0, 30, 200}) {
                QVariant answer;
                askAt.invoke(&w, Qt::DirectConnection, Q_RETURN_ARG(QVariant, answer),
                             Q_ARG(Qt::InputMethodQuery, query), Q_ARG(QVariant, QPointF(x, 5)));
                shot.answers << answer;
            }
        }
    }

    QWidget m_window;
    QLineEdit m_plain;
    TRowEdit m_row;
    QStringList m_told;
    int m_updates = 0;
    Qt::InputMethodQueries m_updated;
    QString m_heard;
};

QString Describe(const Snapshot &s)
{
    return QStringLiteral("\"%1\"%2 cursor %3 selection %4 \"%5\" clipboard \"%6\"\n  told %7\n  "
                          "input method updates %8")
        .arg(s.text, s.textIsNull ? QStringLiteral(" (null)") : QString())
        .arg(s.cursor)
        .arg(s.selectionStart)
        .arg(s.selectedText, s.clipboard, s.told.join(u", "))
        .arg(s.inputMethodUpdates)
        .append(QStringLiteral(" reading anew 0x%1").arg(int(s.updated & ReadAnew), 0, 16));
}

// Why the row differs on purpose from QLineEdit in what a step does; empty where it does not.
enum Difference : unsigned {
    Same = 0,
    History = 1, // the row's history is its own: a program's text is a step, as the manual says
    Words = 2,   // words as Unicode's boundaries find them
    Edge = 4,    // Left and Right with a selection go to its start and its end
};

// Compares the two traces, but for what `differs` leaves out; a failure message, or nothing.
QString Compare(const QList<Snapshot> &plain, const QList<Snapshot> &row, unsigned differs)
{
    for (qsizetype i = 1; i < plain.size(); ++i) {
        const Snapshot &q = plain[i];
        const Snapshot &r = row[i];
        const Snapshot &last = row[i - 1];
        const QString step = QStringLiteral("step %1\n QLineEdit %2\n row       %3")
                                 .arg(i)
                                 .arg(Describe(q), Describe(r));
        if (differs & (History | Words | Edge))
            return {};
        if (q.text != r.text || q.textIsNull != r.textIsNull || q.cursor != r.cursor ||
            q.selectionStart != r.selectionStart || q.selectedText != r.selectedText ||
            q.clipboard != r.clipboard)
            return QStringLiteral("holds otherwise at ") + step;
        // The text and the cursor are told as QLineEdit tells them. A selection is told when it
        // changed, once: QLineEdit tells it also after a selecting key that changed nothing, and
        // after an input method's event, which the row does not. The input method hears of each
        // change; QLineEdit tells it several times of some.
        // QLineEdit tells its text also after a commit that left it as it was.
        const bool textMoved = last.text != r.text;
        // A double click tells the cursor's move to the word's start and on to its end; the row
        // tells the one move it made.
        if ((textMoved &&
             q.Told(QLatin1String("textChanged")) != r.Told(QLatin1String("textChanged"))) ||
            q.Moves() != r.Moves())
            return QStringLiteral("signals otherwise at ") + step;
        const bool selectionMoved =
            last.selectionStart != r.selectionStart || last.selectedText != r.selectedText;
        const auto selections = r.Told(QLatin1String("selectionChanged")).size();
        if (selections != (selectionMoved ? 1 : 0) ||
            (selectionMoved && q.Told(QLatin1String("selectionChanged")).isEmpty()))
            return QStringLiteral("tells the selection otherwise at ") + step;
        // The input method hears of every change where it hears of it from QLineEdit.
        const bool changed = textMoved || last.cursor != r.cursor || selectionMoved;
        // What it reads anew, it reads anew of the row too, after a change and when the focus
        // comes in: it may hold another field's text.
        const bool focusIn = r.focused && !last.focused;
        if ((changed && q.inputMethodUpdates > 0 && r.inputMethodUpdates == 0) ||
            ((changed || focusIn) && q.updated & ~r.updated & ReadAnew))
            return QStringLiteral("updates the input method otherwise at ") + step;
        for (qsizetype a = 0; a < q.answers.size(); ++a) {
            const Qt::InputMethodQuery query = Queries[a / 4];
            // Asked of a point during a composition, QLineEdit answers a position among the
            // composed characters too, which its text does not hold; the row, one of its text.
            const bool ofText = query == Qt::ImCursorPosition || query == Qt::ImAbsolutePosition ||
                                query == Qt::ImTextBeforeCursor || query == Qt::ImTextAfterCursor;
            if (r.composing && a % 4 && ofText)
                continue;
            if (q.answers[a] != r.answers[a])
                return QStringLiteral("answers query %1 (%2) with %3 where QLineEdit answers %4 "
                                      "at ")
                           .arg(int(query))
                           .arg(a % 4 ? QStringLiteral("at a point") : QStringLiteral("plain"))
                           .arg(QDebug::toString(r.answers[a]), QDebug::toString(q.answers[a])) +
                       step;
        }
    }
    return {};
}

QString SideBySide::Agree(const QString &text, int anchor, int cursor,
                          const std::vector<Step> &steps, unsigned differs, Qt::FocusReason focus)
{
    const QList<Snapshot> plain = Trace(m_plain, text, anchor, cursor, steps, focus);
    const QList<Snapshot> row = Trace(m_row, text, anchor, cursor, steps, focus);
    return Compare(plain, row, differs);
}

QString ModifierName(Qt::KeyboardModifiers modifiers)
{
    QString name;
    if (modifiers & Qt::ShiftModifier)
        name += QLatin1String("Shift+");
    if (modifiers & Qt::ControlModifier)
        name += QLatin1String("Ctrl+");
    if (modifiers & Qt::AltModifier)
        name += QLatin1String("Alt+");
    if (modifiers & Qt::MetaModifier)
        name += QLatin1String("Meta+");
    return name;
}

bool IsWordKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    const bool arrows = key == Qt::Key_Left || key == Qt::Key_Right;
    const bool deletes = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    return (arrows || deletes) && modifiers & Qt::ControlModifier;
}

// Texts in which the row's words and QLineEdit's are the same: letters with one space between.
bool PlainWords(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isLetter() && c != u' ')
            return false;
    }
    return !text.contains(QLatin1String("  ")) && !text.startsWith(u' ') && !text.endsWith(u' ');
}

struct Setup
{
    QString text;
    int anchor;
    int cursor;
};

// The texts the keys run on, each with the cursor at its start, middle and end, and with a
// selection to there from the other end.
QList<Setup> Setups()
{
    const QString texts[] = {
        QString(),
        QStringLiteral("abc def"),
        QStringLiteral("e\u0301te"),                       // a combining mark
        QStringLiteral("\U0001F1EB\U0001F1F7x"),           // a flag
        QStringLiteral("\U0001F469\u200D\U0001F4BB hi"),   // a joined emoji
        QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2"), // right to left
        QStringLiteral("ab \u05E9\u05DC"),                 // both directions
    };
    QList<Setup> setups;
    for (const QString &text : texts) {
        const int size = int(text.size());
        QList<int> places{0};
        if (size > 0)
            places << size;
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        characters.setPosition(size / 2);
        if (size > 2) // a place between characters, as the user puts the cursor
            places.insert(1,
                          characters.isAtBoundary() ? size / 2 : int(characters.toNextBoundary()));
        for (const int at : places) {
            setups << Setup{text, at, at};
            if (size > 0)
                setups << Setup{text, at == 0 ? size : 0, at};
        }
    }
    return setups;
}

} // namespace

Q_DECLARE_METATYPE(Step)

class LineEditAgreementTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallRowAccessibility(); }
    void keysAgree_data();
    void keysAgree();
    void inputMethodEventsAgree_data();
    void inputMethodEventsAgree();
    void clicksAgree_data();
    void clicksAgree();
    void lateThirdClickAgrees();
    void focusAgrees_data();
    void focusAgrees();
    void assistiveSelectionsAgree_data();
    void assistiveSelectionsAgree();
    void sizesAgree();
    void programCallsAgree_data();
    void programCallsAgree();
    void contextMenusAgree_data();
    void contextMenusAgree();
};

void LineEditAgreementTest::keysAgree_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// Every key under every combination of modifiers, in a window of either direction. A table of
// cases would be of some 25,000 rows a direction; the failures are gathered and listed together
// instead.
void LineEditAgreementTest::keysAgree()
{
    QFETCH(Qt::LayoutDirection, direction);

    const Qt::Key keys[] = {
        Qt::Key_Left,   Qt::Key_Right,     Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Home,
        Qt::Key_End,    Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Return,
        Qt::Key_Escape, Qt::Key_A,         Qt::Key_B,      Qt::Key_C,      Qt::Key_D,
        Qt::Key_E,      Qt::Key_F,         Qt::Key_H,      Qt::Key_K,      Qt::Key_U,
        Qt::Key_V,      Qt::Key_W,         Qt::Key_X,      Qt::Key_Y,      Qt::Key_Z,
    };
    const Qt::KeyboardModifier each[] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
                                         Qt::MetaModifier};
    SideBySide both(direction);
    const QList<Setup> setups = Setups();
    QStringList faults;
    for (const Qt::Key key : keys) {
        for (int combination = 0; combination < 16; ++combination) {
            Qt::KeyboardModifiers modifiers;
            for (int m = 0; m < 4; ++m) {
                if (combination & (1 << m))
                    modifiers |= each[m];
            }
            const std::vector<Step> steps{[=](QWidget &w) { QTest::keyClick(&w, key, modifiers); }};
            const QKeyEvent event(QEvent::KeyPress, key, modifiers);
            const bool history = event.matches(QKeySequence::Undo) ||
                                 event.matches(QKeySequence::Redo) ||
                                 (key == Qt::Key_Y && modifiers == Qt::ControlModifier);
            for (const Setup &setup : setups) {
                unsigned differs = history ? History : Same;
                // A word key deletes a selection, and at either end of the row deletes or moves
                // nothing more; QLineEdit's Ctrl+Backspace at the start deletes the character
                // after the cursor.
                const bool inside = setup.anchor == setup.cursor && setup.cursor > 0 &&
                                    setup.cursor < setup.text.size();
                if (IsWordKey(key, modifiers) && (!PlainWords(setup.text) || !inside))
                    differs |= Words;
                if ((key == Qt::Key_Left || key == Qt::Key_Right) &&
                    !(modifiers & Qt::ShiftModifier) && setup.anchor != setup.cursor)
                    differs |= Edge;
                // Where the row differs on purpose there is nothing to compare; the row still
                // runs the key, for the sanitizers to watch.
                if (differs != Same) {
                    both.Trace(both.Row(), setup.text, setup.anchor, setup.cursor, steps);
                    continue;
                }
                const QString fault =
                    both.Agree(setup.text, setup.anchor, setup.cursor, steps, differs);
                if (!fault.isEmpty())
                    faults << QStringLiteral("%1%2 on \"%3\" %4-%5: %6")
                                  .arg(ModifierName(modifiers), QKeySequence(key).toString(),
                                       setup.text)
                                  .arg(setup.anchor)
                                  .arg(setup.cursor)
                                  .arg(fault);
            }
        }
    }
    if (qEnvironmentVariableIsSet("LIST_ALL"))
        for (const QString &f : faults)
            qWarning().noquote() << f;
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1 keys differ; the first ten:\n").arg(faults.size()) +
                        faults.mid(0, 10).join(u'\n')));
}

void LineEditAgreementTest::inputMethodEventsAgree_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<std::vector<Step>>("steps");

    using Attribute = QInputMethodEvent::Attribute;
    const auto event = [](QString preedit, QString commit, int from, int length,
                          QList<Attribute> attributes) {
        return Step([=](QWidget &w) {
            QInputMethodEvent e(preedit, attributes);
            e.setCommitString(commit, from, length);
            QCoreApplication::sendEvent(&w, &e);
        });
    };
    const Attribute caret(QInputMethodEvent::Cursor, 1, 1);
    QTest::newRow("a syllable composed, then committed")
        << "ab" << 2 << 2
        << std::vector<Step>{event(QStringLiteral("\u3131"), {}, 0, 0, {caret}),
                             event(QStringLiteral("\uAC00"), {}, 0, 0, {caret}),
                             event({}, QStringLiteral("\uAC00"), 0, 0, {})};
    QTest::newRow("a commit in place of the characters before the cursor")
        << "abcd" << 4 << 4 << std::vector<Step>{event({}, QStringLiteral("X"), -2, 2, {})};
    QTest::newRow("a commit in place of the characters after the cursor")
        << "abcd" << 1 << 1 << std::vector<Step>{event({}, QStringLiteral("X"), 1, 2, {})};
    QTest::newRow("a commit over a selection")
        << "abcd" << 1 << 3 << std::vector<Step>{event({}, QStringLiteral("X"), 0, 0, {})};
    QTest::newRow("a composition over a selection")
        << "abcd" << 3 << 1 << std::vector<Step>{event(QStringLiteral("k"), {}, 0, 0, {})};
    QTest::newRow("a commit that sets a selection")
        << "abcd" << 0 << 0
        << std::vector<Step>{event({}, QStringLiteral("XY"), 0, 0,
                                   {Attribute(QInputMethodEvent::Selection, 1, 3)})};
    QTest::newRow("a selection set alone")
        << "abcd" << 0 << 0
        << std::vector<Step>{event({}, {}, 0, 0, {Attribute(QInputMethodEvent::Selection, 3, -2)})};
    QTest::newRow("a selection set to the cursor")
        << "abcd" << 0 << 2
        << std::vector<Step>{event({}, {}, 0, 0, {Attribute(QInputMethodEvent::Selection, 1, 0)})};
    QTest::newRow("a commit that changes nothing, before a joiner")
        << QStringLiteral("yu\u200C") << 1 << 1
        << std::vector<Step>{event({}, QStringLiteral("u"), 0, 1, {})};
    QTest::newRow("a composition taken away")
        << "ab" << 1 << 1
        << std::vector<Step>{event(QStringLiteral("x"), {}, 0, 0, {}), event({}, {}, 0, 0, {})};
}

void LineEditAgreementTest::inputMethodEventsAgree()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(std::vector<Step>, steps);

    SideBySide both;
    const QString fault = both.Agree(text, anchor, cursor, steps, Same);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void LineEditAgreementTest::clicksAgree_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("how");

    const QString texts[] = {QString(), QStringLiteral("SCORE BOARD"), QString(22, u'W'),
                             QStringLiteral("\u05E9\u05DC\u05D5\u05DD x")};
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        const char *window = direction == Qt::LeftToRight ? "" : ", right to left";
        for (const QString &text : texts) {
            for (const char *how : {"click", "shift click", "double click", "triple click",
                                    "press and drag down", "press and drag up"}) {
                QTest::addRow("%s on \"%s\"%s", how, qPrintable(text), window)
                    << direction << text << 0 << QString(how);
                QTest::addRow("%s on \"%s\", scrolled%s", how, qPrintable(text), window)
                    << direction << text << int(text.size()) << QString(how);
            }
        }
    }
}

// At every x of the text, in a window of either direction: the row puts the cursor, selects and
// selects words as QLineEdit does.
void LineEditAgreementTest::clicksAgree()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, how);

    SideBySide both(direction);
    const bool plainWords = PlainWords(text);
    for (int x = 0; x < both.Row().width(); ++x) {
        const QPoint at(x, both.Row().height() / 2);
        std::vector<Step> steps;
        if (how == QLatin1String("click")) {
            steps.push_back([=](QWidget &w) { QTest::mouseClick(&w, Qt::LeftButton, {}, at); });
        } else if (how == QLatin1String("shift click")) {
            steps.push_back(
                [=](QWidget &w) { QTest::mouseClick(&w, Qt::LeftButton, Qt::ShiftModifier, at); });
        } else if (how == QLatin1String("double click")) {
            if (!plainWords && text.size() != 22)
                continue; // words as Unicode finds them
            steps.push_back([=](QWidget &w) { QTest::mouseDClick(&w, Qt::LeftButton, {}, at); });
        } else if (how == QLatin1String("triple click")) {
            if (!plainWords && text.size() != 22)
                continue;
            steps.push_back([=](QWidget &w) { QTest::mouseDClick(&w, Qt::LeftButton, {}, at); });
            steps.push_back([=](QWidget &w) { QTest::mousePress(&w, Qt::LeftButton, {}, at); });
            steps.push_back([=](QWidget &w) { QTest::mouseRelease(&w, Qt::LeftButton, {}, at); });
        } else {
            const int dy = how.endsWith(QLatin1String("down")) ? 40 : -40;
            steps.push_back([=](QWidget &w) { QTest::mousePress(&w, Qt::LeftButton, {}, at); });
            steps.push_back([=](QWidget &w) { QTest::mouseMove(&w, at + QPoint(0, dy)); });
            steps.push_back([=](QWidget &w) {
                QTest::mouseRelease(&w, Qt::LeftButton, {}, at + QPoint(0, dy));
            });
        }
        const QString fault = both.Agree(text, cursor, cursor, steps, Same);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("at x %1: ").arg(x) + fault));
    }
}

// A press that comes after a double click, but later than a double click may take, is a click of
// its own, not the third of a triple click that selects the row.
void LineEditAgreementTest::lateThirdClickAgrees()
{
    SideBySide both;
    const QPoint at(both.Row().width() / 2, both.Row().height() / 2);
    const int late = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
    const std::vector<Step> steps{
        [=](QWidget &w) { QTest::mouseDClick(&w, Qt::LeftButton, {}, at); },
        [=](QWidget &) { QTest::qWait(late); },
        [=](QWidget &w) { QTest::mousePress(&w, Qt::LeftButton, {}, at); },
        [=](QWidget &w) { QTest::mouseRelease(&w, Qt::LeftButton, {}, at); },
    };
    const QString fault = both.Agree(QStringLiteral("SCORE BOARD"), 0, 0, steps, Same);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void LineEditAgreementTest::focusAgrees_data()
{
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<QString>("text");

    const std::pair<const char *, Qt::FocusReason> reasons[] = {
        {"Tab", Qt::TabFocusReason},
        {"Shift+Tab", Qt::BacktabFocusReason},
        {"a click", Qt::MouseFocusReason},
        {"a shortcut", Qt::ShortcutFocusReason},
        {"a popup's end", Qt::PopupFocusReason},
        {"the window", Qt::ActiveWindowFocusReason},
    };
    for (const auto &[name, reason] : reasons) {
        QTest::addRow("%s, into a text", name) << reason << QStringLiteral("abc");
        QTest::addRow("%s, into an empty row", name) << reason << QString();
    }
}

// The focus coming in selects and updates the input method as it does in QLineEdit: an input
// method composing in the row reads the row's own text and cursor from then on.
void LineEditAgreementTest::focusAgrees()
{
    QFETCH(Qt::FocusReason, reason);
    QFETCH(QString, text);

    SideBySide both;
    QLineEdit elsewhere(QStringLiteral("elsewhere"), both.Row().parentWidget());
    elsewhere.show();
    const std::vector<Step> steps{[&](QWidget &) { elsewhere.setFocus(); },
                                  [&](QWidget &w) { w.setFocus(reason); }};
    const QString fault = both.Agree(text, 1, 1, steps, Same);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The input method composes in the row from now on: it is told to read the row's text and
    // cursor, whatever the last field held, also where the focus changed nothing of the row.
    const QList<Snapshot> row = both.Trace(both.Row(), text, 1, 1, steps);
    QVERIFY(row[2].inputMethodUpdates > 0);
    QCOMPARE(row[2].heard, text);
    QVERIFY(both.Row().hasFocus());
    QCOMPARE(QInputMethod::queryFocusObject(Qt::ImSurroundingText, {}).toString(), text);
}

void LineEditAgreementTest::assistiveSelectionsAgree_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("add");

    QTest::newRow("in order") << 2 << 5 << false;
    QTest::newRow("end first") << 5 << 2 << false;
    QTest::newRow("added end first") << 5 << 2 << true;
    QTest::newRow("empty") << 3 << 3 << false;
}

// A tool's selection, also given end first, and the first selection read back with nothing
// selected.
void LineEditAgreementTest::assistiveSelectionsAgree()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, add);

    SideBySide both;
    const std::vector<Step> steps{
        [](QWidget &w) {
            int s = 0, e = 0;
            QAccessible::queryAccessibleInterface(&w)->textInterface()->selection(0, &s, &e);
            w.setProperty("read", QStringLiteral("%1-%2").arg(s).arg(e));
        },
        [=](QWidget &w) {
            QAccessibleTextInterface *text =
                QAccessible::queryAccessibleInterface(&w)->textInterface();
            if (add)
                text->addSelection(start, end);
            else
                text->setSelection(0, start, end);
        }};
    const QString fault = both.Agree(QStringLiteral("abcdefg"), 0, 0, steps, Same);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(both.Row().property("read"), both.Plain().property("read"));
}

void LineEditAgreementTest::programCallsAgree_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");

    QTest::newRow("a selection") << 1 << 3;
    QTest::newRow("a selection back from its start") << 5 << -3;
    QTest::newRow("a selection past the end") << 2 << 100;
    QTest::newRow("a selection past the start") << 2 << -100;
    QTest::newRow("no selection") << 3 << 0;
    QTest::newRow("a start before the text") << -1 << 0;
    QTest::newRow("a start after the text") << 8 << 1;
}

// A program's selection, also one that starts outside the text, which QLineEdit ignores.
void LineEditAgreementTest::programCallsAgree()
{
    QFETCH(int, start);
    QFETCH(int, length);

    SideBySide both;
    const auto select = [=](QWidget &w) {
        if (auto *plain = qobject_cast<QLineEdit *>(&w))
            plain->setSelection(start, length);
        else
            static_cast<TRowEdit &>(w).setSelection(start, length);
    };
    if (start < 0 || start > 7)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Invalid start")));
    const QString fault = both.Agree(QStringLiteral("abcdefg"), 2, 4, {select}, Same);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void LineEditAgreementTest::contextMenusAgree_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("empty, nothing to paste") << "" << 0 << 0 << "";
    QTest::newRow("empty, something to paste") << "" << 0 << 0 << "clip";
    QTest::newRow("a text") << "abc" << 3 << 3 << "clip";
    QTest::newRow("a selection") << "abc" << 0 << 2 << "clip";
    QTest::newRow("all selected") << "abc" << 0 << 3 << "";
}

// The context menu's entries can be chosen where QLineEdit's can; the row's history differs on
// purpose (a program's text is a step of it), so Undo is compared on a row typed into only.
void LineEditAgreementTest::contextMenusAgree()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(QString, clipboard);

    SideBySide both;
    const auto entries = [](const QMenu *menu) {
        QStringList shown;
        for (const QAction *action : menu->actions()) {
            const QString name = action->text().section(u'\t', 0, 0);
            if (!name.isEmpty() && name != QLatin1String("&Undo") && name != QLatin1String("&Redo"))
                shown << name + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
        }
        return shown;
    };
    QGuiApplication::clipboard()->setText(clipboard);
    both.Plain().setText(text);
    both.Plain().setSelection(anchor, cursor - anchor);
    const std::unique_ptr<QMenu> standard(both.Plain().createStandardContextMenu());
    const QStringList plain = entries(standard.get());
    QVERIFY(plain.size() >= 5);

    both.Row().setText(text);
    both.Row().setSelection(anchor, cursor - anchor);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                            both.Row().mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&both.Row(), &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    const QStringList row = entries(menu);
    menu->close();
    QCOMPARE(row, plain);
}

// A row asks for a line edit's sizes, and tells input methods the most characters it holds.
void LineEditAgreementTest::sizesAgree()
{
    SideBySide both;
    QCOMPARE(both.Row().sizeHint(), both.Plain().sizeHint());
    QCOMPARE(both.Row().minimumSizeHint(), both.Plain().minimumSizeHint());
    QCOMPARE(both.Row().inputMethodQuery(Qt::ImMaximumTextLength), QVariant(22));
}

QTEST_MAIN(LineEditAgreementTest)
#include "LineEditAgreementTest.moc"
