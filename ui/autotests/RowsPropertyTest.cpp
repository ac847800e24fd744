// Random sequences of what users do in the main window, checked after every step against the
// rules the rows keep. VANTREL_PROPERTY_SEED and VANTREL_PROPERTY_STEPS set the seed and the number
// of steps for longer runs; a failure names the seed and the step.

#include "Application.h"
#include "CodeMemo.h"
#include "FormTesting.h"
#include "MakeCode.h"
#include "RowEdit.h"
#include "RowRules.h"
#include "TextGenerator.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QMimeData>
#include <QTextBoundaryFinder>
#include <QtTest>
#include <array>

namespace {

quint32 Setting(const char *name, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

// Where a user can put the cursor: the ends of user-perceived characters.
QList<int> CursorPlaces(const QString &text)
{
    QList<int> places{0};
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = clusters.toNextBoundary(); at > 0; at = clusters.toNextBoundary())
        places << int(at);
    return places;
}

// Why `text` cannot stand in a row, or nothing.
QString RowFault(const QString &text)
{
    int count = 0;
    for (const char32_t c : text.toUcs4()) {
        if (IsBarredFromRow(c))
            return QStringLiteral("holds U+%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        ++count;
    }
    return count > int(RowLength) ? QStringLiteral("holds %1 characters").arg(count) : QString();
}

bool HasLineBreak(const QString &text)
{
    for (const char32_t c : text.toUcs4()) {
        if (IsLineBreak(c))
            return true;
    }
    return false;
}

// `text` without what has no place in a row, as it goes in at the most.
QString Clean(const QString &text)
{
    QString clean;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (!IsBarredFromRow(c) && !(i == 0 && c == 0xfeff))
            clean += text.mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
    }
    return clean;
}

QString Expected(const std::array<TRowEdit *, LineCount> &rows, bool erase, bool freeze)
{
    std::array<QByteArray, LineCount> texts;
    Lines lines;
    for (std::size_t i = 0; i < LineCount; ++i) {
        texts[i] = rows[i]->text().toUtf8();
        lines[i] = std::string_view(texts[i].constData(), texts[i].size());
    }
    return QString::fromStdString(MakeCode(lines, erase, freeze));
}

} // namespace

class RowsPropertyTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    void randomUserActionsKeepTheRules();
};

void RowsPropertyTest::randomUserActionsKeepTheRules()
{
    const quint32 seed = Setting("VANTREL_PROPERTY_SEED", 20261215);
    const quint32 steps = Setting("VANTREL_PROPERTY_STEPS", 10000);
    TextGenerator generate(seed);

    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    form1.show();
    std::array<TRowEdit *, LineCount> rows{};
    for (std::size_t i = 0; i < LineCount; ++i)
        rows[i] = form1.findChild<TRowEdit *>(QStringLiteral("Edit%1").arg(i + 1));
    auto *memo = form2.findChild<TCodeMemo *>(QStringLiteral("Memo1"));
    auto *erase = form1.findChild<QAbstractButton *>(QStringLiteral("CheckBox1"));
    auto *freeze = form1.findChild<QAbstractButton *>(QStringLiteral("CheckBox2"));

    for (quint32 step = 1; step <= steps; ++step) {
        int action = -1;
        const auto where = [&](const QString &what) {
            return qPrintable(QStringLiteral("seed %1, step %2 (action %3): %4")
                                  .arg(seed)
                                  .arg(step)
                                  .arg(action)
                                  .arg(what));
        };
        TRowEdit &row = *rows[generate.Below(int(LineCount))];
        row.setFocus();
        const QList<int> places = CursorPlaces(row.text());
        const int cursor = places[generate.Below(int(places.size()))];
        const int anchor =
            generate.Below(4) == 0 ? places[generate.Below(int(places.size()))] : cursor;
        row.setSelection(anchor, cursor - anchor);

        std::array<QString, LineCount> before;
        for (std::size_t i = 0; i < LineCount; ++i)
            before[i] = rows[i]->text();
        const QString codeBefore = memo->Text();
        const QString text = generate.Text(generate.Below(5) == 0 ? 40 : 8);
        bool codeIt = false;
        // Where one insertion of `text` goes, for the kinds of input that insert it whole.
        int insertStart = -1, insertEnd = -1;
        const auto insertsAt = [&](int from, int to) { insertStart = from, insertEnd = to; };

        action = generate.Below(11);
        switch (action) {
        case 0:
        case 1:
            Type(&row, text); // one insertion for each key
            break;
        case 2: {
            insertsAt(std::min(anchor, cursor), std::max(anchor, cursor));
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(&row, &commit);
            break;
        }
        case 3:
            insertsAt(std::min(anchor, cursor), std::max(anchor, cursor));
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(&row, Qt::Key_V, Qt::ControlModifier);
            break;
        case 4: {
            const QPoint at(generate.Below(row.width()), row.height() / 2);
            insertsAt(row.cursorPositionAt(at), row.cursorPositionAt(at));
            QMimeData data;
            data.setText(text);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&row, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&row, &drop);
            break;
        }
        case 5:
            insertsAt(cursor, cursor);
            QAccessible::queryAccessibleInterface(&row)->editableTextInterface()->insertText(cursor,
                                                                                             text);
            break;
        case 6:
            insertsAt(0, int(row.text().size()));
            QAccessible::queryAccessibleInterface(&row)->setText(QAccessible::Value, text);
            break;
        case 7:
            QTest::keyClick(&row, generate.Below(2) ? Qt::Key_Delete : Qt::Key_Backspace);
            break;
        case 8:
            Click(form1, "Button2"); // Clear
            break;
        case 9:
            if (generate.Below(3) == 0)
                QTest::mouseClick(generate.Below(2) ? erase : freeze, Qt::LeftButton);
            Click(form1, "Button1"); // Code it!
            codeIt = true;
            break;
        default: // the user touches up the code
            memo->setFocus();
            Type(memo, generate.Text(3));
            break;
        }

        for (std::size_t i = 0; i < LineCount; ++i) {
            TRowEdit &changed = *rows[i];
            const QString now = changed.text();
            const QString fault = RowFault(now);
            QVERIFY2(fault.isEmpty(), where(QStringLiteral("row %1 %2").arg(i + 1).arg(fault)));
            if (now == before[i])
                continue;
            if (&changed == &row && insertStart >= 0 && !HasLineBreak(text)) {
                // What goes in is the start of what came in, cut where a character ends.
                const QString head = before[i].left(insertStart);
                const QString tail = before[i].mid(insertEnd);
                QVERIFY2(now.startsWith(head) && now.endsWith(tail),
                         where(QStringLiteral("row %1 changed outside the insertion").arg(i + 1)));
                const QString added = now.mid(head.size(), now.size() - head.size() - tail.size());
                const QString clean = Clean(text);
                QVERIFY2(added.isEmpty() || clean.startsWith(added),
                         where(QStringLiteral("row %1 took \"%2\" of \"%3\" (%4)")
                                   .arg(i + 1)
                                   .arg(QString::fromLatin1(added.toUtf8().toHex()),
                                        QString::fromLatin1(clean.toUtf8().toHex()),
                                        QString::fromLatin1(text.toUtf8().toHex()))));
                QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, head + clean);
                clusters.setPosition(head.size() + added.size());
                QVERIFY2(added == clean || clusters.isAtBoundary(),
                         where(QStringLiteral("row %1 ends in a split character").arg(i + 1)));
            }
            // Each change is one undo step; the history before it stays.
            changed.Undo();
            QVERIFY2(changed.text() == before[i],
                     where(QStringLiteral("undo in row %1 gave \"%2\", not \"%3\"")
                               .arg(i + 1)
                               .arg(changed.text(), before[i])));
            changed.Redo();
            QVERIFY2(changed.text() == now, where(QStringLiteral("redo in row %1").arg(i + 1)));
            // A cursor move ends the undo step, as the user's next click would.
            changed.end(false);
            changed.home(false);
        }
        if (codeIt) {
            const QString code = Expected(rows, erase->isChecked(), freeze->isChecked());
            QVERIFY2(memo->Text() == code, where("the code box holds other than the code"));
            QVERIFY2(memo->blockCount() == 1, where("the code box split the code into lines"));
            if (code != codeBefore) {
                memo->undo();
                QVERIFY2(memo->Text() == codeBefore, where("undo in the code box"));
                memo->redo();
                QVERIFY2(memo->Text() == code, where("redo in the code box"));
            }
        }
    }
}

QTEST_MAIN(RowsPropertyTest)
#include "RowsPropertyTest.moc"
