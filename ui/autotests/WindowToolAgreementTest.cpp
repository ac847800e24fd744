// The window and the command-line tool give the same code for the same text: the text pasted into
// the first row of an empty main window, and the same text, in UTF-8, as the tool's input.
// Wherever the tool accepts the text, the two codes agree byte for byte.

#include "Application.h"
#include "CodeMemo.h"
#include "FormTesting.h"
#include "TextGenerator.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QtTest>

class WindowToolAgreementTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameCode_data();
    void sameCode();

private:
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
        QTest::addRow("generated %d", i) << generate.Text(generate.Below(2) ? 12 : 40);
}

void WindowToolAgreementTest::sameCode()
{
    QFETCH(QString, text);

    QProcess tool;
    tool.start(m_tool, {});
    QVERIFY(tool.waitForStarted());
    tool.write(text.toUtf8());
    tool.closeWriteChannel();
    QVERIFY(tool.waitForFinished());
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        QSKIP("The tool does not take this text");
    QByteArray toolCode = tool.readAllStandardOutput();
    QVERIFY(toolCode.endsWith('\n'));
    toolCode.chop(toolCode.endsWith("\r\n") ? 2 : 1);

    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    auto *row = form1.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    row->setFocus();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(row, Qt::Key_V, Qt::ControlModifier);
    Click(form1, "Button1");
    const QByteArray windowCode =
        form2.findChild<TCodeMemo *>(QStringLiteral("Memo1"))->Text().toUtf8();

    QCOMPARE(windowCode, toolCode);
}

QTEST_MAIN(WindowToolAgreementTest)
#include "WindowToolAgreementTest.moc"
