// The window and the command-line tool give the same code for the same text: the text pasted into
// the first row of an empty main window, and the same text, in UTF-8, as the tool's input. Every
// text here is one the tool takes, and the two codes agree byte for byte. A text the tool refuses
// the window cleans and cuts: what its rows then hold, the tool takes and codes as the window does.

#include "Application.h"
#include "CodeMemo.h"
#include "FormTesting.h"
#include "RowEdit.h"
#include "TextGenerator.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QClipboard>
#include <QProcess>
#include <QtTest>
#include <cstdlib>
#include <optional>

class WindowToolAgreementTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameCode_data();
    void sameCode();
    void cleanedRowsCodeAlike_data();
    void cleanedRowsCodeAlike();

private:
    // The tool's code for `text`, or nothing if it refuses the text.
    std::optional<QByteArray> ToolCode(const QString &text) const;
    // The window's code for `text` pasted into its first row, and what its rows then hold.
    static QByteArray WindowCode(const QString &text, QStringList *rows = nullptr);

    QString m_tool;
};

void WindowToolAgreementTest::initTestCase()
{
    SetUpApplication();
    // The tool is built beside this test.
    m_tool = QCoreApplication::applicationDirPath() + QStringLiteral("/vantrel-disp-code");
#ifdef Q_OS_WIN
    m_tool += QStringLiteral(".exe");
#endif
    QVERIFY2(QFile::exists(m_tool), qPrintable(m_tool));
#ifdef Q_OS_LINUX
    // qemu-user, which runs an arm64 build on x86, refuses the clone with a pidfd that QProcess
    // asks for once the kernel under it has said it has pidfds: there QProcess starts nothing,
    // though the system starts the tool.
    QProcess probe;
    probe.start(m_tool, {QStringLiteral("--version")});
    if (!probe.waitForStarted() && probe.error() == QProcess::FailedToStart &&
        std::system(qPrintable(QStringLiteral("'%1' --version > /dev/null").arg(m_tool))) == 0)
        QSKIP("QProcess starts no program here, though the system does (qemu-user refuses the "
              "clone that QProcess asks of Linux)");
    probe.waitForFinished();
#endif
}

void WindowToolAgreementTest::sameCode_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("rows with gaps") << "SCORE BOARD\n\nPlayer 1:  120\n";
    QTest::newRow("CR LF and CR") << "a\r\nb\rc";
    QTest::newRow("seven full rows") << (QString(22, u'x') + "\n").repeated(7);
    QTest::newRow("quotes and colons") << "say \"hi\": 1;";
    QTest::newRow("accents, composed and not") << QStringLiteral("caf\u00e9 cafe\u0301");
    QTest::newRow("beyond the BMP, flags, joined emoji")
        << QStringLiteral("\U0001F600\U0001F1EB\U0001F1F7\U0001F468\u200d\U0001F469");
    QTest::newRow("right-to-left") << QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u0628");
    QTest::newRow("no-break space") << QStringLiteral("1\u00a0000");
    QTest::newRow("byte order mark first") << QStringLiteral("\ufeffA\n\ufeffB");
    QTest::newRow("only a line break") << "\n";
    QTest::newRow("empty") << "";

    TextGenerator generate(20261215);
    const int generated = qEnvironmentVariableIntValue("VANTREL_AGREEMENT_TEXTS") > 0
                              ? qEnvironmentVariableIntValue("VANTREL_AGREEMENT_TEXTS")
                              : 300;
    for (int i = 0; i < generated; ++i)
        QTest::addRow("generated %d", i) << generate.ScreenText();
}

std::optional<QByteArray> WindowToolAgreementTest::ToolCode(const QString &text) const
{
    QProcess tool;
    tool.start(m_tool, {});
    if (!tool.waitForStarted())
        return std::nullopt;
    tool.write(text.toUtf8());
    tool.closeWriteChannel();
    if (!tool.waitForFinished() || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return std::nullopt;
    QByteArray code = tool.readAllStandardOutput();
    if (!code.endsWith('\n'))
        return std::nullopt;
    code.chop(code.endsWith("\r\n") ? 2 : 1);
    return code;
}

QByteArray WindowToolAgreementTest::WindowCode(const QString &text, QStringList *rows)
{
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    auto *row = form1.findChild<TRowEdit *>(QStringLiteral("Edit1"));
    row->setFocus();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(row, Qt::Key_V, Qt::ControlModifier);
    Click(form1, "Button1");
    if (rows) {
        for (int i = 1; i <= 7; ++i)
            *rows << form1.findChild<TRowEdit *>(QStringLiteral("Edit%1").arg(i))->text();
    }
    return form2.findChild<TCodeMemo *>(QStringLiteral("Memo1"))->Text().toUtf8();
}

void WindowToolAgreementTest::sameCode()
{
    QFETCH(QString, text);

    const std::optional<QByteArray> toolCode = ToolCode(text);
    QVERIFY2(toolCode, "the tool refuses the text");
    QCOMPARE(WindowCode(text), *toolCode);
}

void WindowToolAgreementTest::cleanedRowsCodeAlike_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("control characters") << "a\tb\x01c";
    QTest::newRow("a line too long") << QString(30, u'x');
    QTest::newRow("eight lines") << "1\n2\n3\n4\n5\n6\n7\n8";
    QTest::newRow("line and paragraph separators") << QStringLiteral("a\u2028b\u2029c\u0085d");
    QTest::newRow("noncharacters") << QStringLiteral("a\ufdd0b\uffff");
    TextGenerator generate(20261216);
    for (int i = 0; i < 100; ++i)
        QTest::addRow("generated %d", i) << generate.Text(generate.Below(2) ? 12 : 40);
}

void WindowToolAgreementTest::cleanedRowsCodeAlike()
{
    QFETCH(QString, text);

    QStringList rows;
    const QByteArray windowCode = WindowCode(text, &rows);
    const std::optional<QByteArray> toolCode = ToolCode(rows.join(u'\n'));
    QVERIFY2(toolCode,
             qPrintable(QStringLiteral("the tool refuses the rows %1").arg(rows.join(u'|'))));
    QCOMPARE(windowCode, *toolCode);
}

QTEST_MAIN(WindowToolAgreementTest)
#include "WindowToolAgreementTest.moc"
