#include "RowValidator.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QtTest>
#include <array>

namespace {

constexpr int RowCount = 7;
constexpr int MaxChars = 22;

// Seven row fields, each handing its overflow to the one below, as the main window has them.
struct RowFields
{
    QWidget window;
    std::array<QLineEdit *, RowCount> fields{};

    RowFields()
    {
        for (int row = 0; row < RowCount; ++row) {
            fields[row] = new QLineEdit(&window);
            fields[row]->setMaxLength(MaxChars);
            fields[row]->move(0, row * 24);
        }
        for (int row = RowCount - 1; row >= 0; --row)
            RowValidator::Attach(*fields[row], row + 1 < RowCount ? fields[row + 1] : nullptr);
        window.show();
    }

    QStringList texts() const
    {
        QStringList result;
        for (const QLineEdit *field : fields)
            result << field->text();
        return result;
    }
};

enum class Entry { Paste, Type, SetText, Drop };

} // namespace

Q_DECLARE_METATYPE(Entry)

namespace {

void Enter(QLineEdit &field, Entry how, const QString &text)
{
    switch (how) {
    case Entry::Paste:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::Type:
        QTest::keyClicks(&field, text);
        break;
    case Entry::SetText:
        field.setText(text);
        break;
    case Entry::Drop: {
        QMimeData data;
        data.setText(text);
        const QPoint end(field.width() - 1, field.height() / 2); // after the text
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&field, &enter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(QCoreApplication::sendEvent(&field, &drop));
        break;
    }
    }
}

QStringList Rows(std::initializer_list<QString> filled)
{
    QStringList rows(filled);
    while (rows.size() < RowCount)
        rows << QString();
    return rows;
}

} // namespace

class RowValidatorTest final : public QObject
{
    Q_OBJECT

private slots:
    void entersText_data();
    void entersText();
    void typingIntoAFullFieldKeepsItsUndo();
};

void RowValidatorTest::entersText_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<Entry>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("rows");

    const QString smile = QStringLiteral("\U0001F600"); // two UTF-16 units, one character
    const QString a21(21, u'A');

    QTest::newRow("plain text") << 0 << "" << 0 << Entry::Type << "Hello, World"
                                << Rows({"Hello, World"});
    QTest::newRow("typing stops at the limit")
        << 2 << "" << 0 << Entry::Type << QString(30, u'x') << Rows({"", "", QString(22, u'x')});
    QTest::newRow("pasted lines fill the rows below")
        << 0 << "" << 0 << Entry::Paste << "one\ntwo\r\nthree\rfour"
        << Rows({"one", "two", "three", "four"});
    QTest::newRow("lines past the last row are dropped")
        << 4 << "" << 0 << Entry::Paste << "5\n6\n7\n8\n9" << Rows({"", "", "", "", "5", "6", "7"});
    QTest::newRow("the rest of the line moves down with the paste")
        << 0 << "XY" << 1 << Entry::Paste << "a\nb" << Rows({"Xa", "bY"});
    QTest::newRow("each pasted line is held to the limit")
        << 0 << "" << 0 << Entry::Paste << "line one\nline two and more text that does not fit"
        << Rows({"line one", "line two and more text"});
    QTest::newRow("a blank line empties its row")
        << 0 << "" << 0 << Entry::Paste << "top\n\nbottom" << Rows({"top", "", "bottom"});
    QTest::newRow("a trailing line break empties the row below")
        << 0 << "" << 0 << Entry::Paste << "only\n"
        << Rows({"only", ""});
    QTest::newRow("control characters are dropped")
        << 0 << "" << 0 << Entry::Paste << QStringLiteral("A\tB") + QChar(0) + "C\x7f\x1b" + "D"
        << Rows({"ABCD"});
    QTest::newRow("a character is never split at the limit")
        << 0 << "" << 0 << Entry::Paste << a21 + smile + smile << Rows({a21 + smile});
    QTest::newRow("the limit counts characters, not UTF-16 units")
        << 0 << "" << 0 << Entry::Paste << smile.repeated(25) << Rows({smile.repeated(22)});
    QTest::newRow("an over-long paste keeps what follows the cursor")
        << 0 << "ABC" << 1 << Entry::Paste << QString(30, u'x')
        << Rows({"A" + QString(19, u'x') + "BC"});
    QTest::newRow("quotes, semicolons and colons stay")
        << 0 << "" << 0 << Entry::Paste << "say \"hi\"; x: 1" << Rows({"say \"hi\"; x: 1"});
    QTest::newRow("text set from code is split as well")
        << 1 << "" << 0 << Entry::SetText << "first\nsecond\tline"
        << Rows({"", "first", "secondline"});
    QTest::newRow("dropped text is split as well")
        << 0 << "" << 0 << Entry::Drop << "drop\nme" << Rows({"drop", "me"});
    QTest::newRow("a megabyte paste is held to the limit")
        << 0 << "" << 0 << Entry::Paste << QString(1 << 20, u'M') + "\nnext"
        << Rows({QString(22, u'M'), "next"});
}

void RowValidatorTest::entersText()
{
    QFETCH(int, row);
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(Entry, how);
    QFETCH(QString, input);
    QFETCH(QStringList, rows);

    RowFields rowFields;
    QLineEdit &field = *rowFields.fields[row];
    field.setText(before);
    field.setCursorPosition(cursor);
    field.setFocus();

    Enter(field, how, input);

    QCOMPARE(rowFields.texts(), rows);
}

void RowValidatorTest::typingIntoAFullFieldKeepsItsUndo()
{
    RowFields rowFields;
    QLineEdit &field = *rowFields.fields[0];
    QTest::keyClicks(&field, QString(22, u'a'));
    QTest::keyClicks(&field, "bc");
    QCOMPARE(field.text(), QString(22, u'a'));
    QVERIFY(field.isUndoAvailable());
    field.undo();
    QCOMPARE(field.text(), QString());
}

QTEST_MAIN(RowValidatorTest)
#include "RowValidatorTest.moc"
