#include "CompositionEnder.h"

#include <QtTest>
#include <functional>

namespace {

// An input method that answers as the test plays it, during the ender's wait, without a clock:
// a wait ends when it is stopped, when the rest the ender asked for has passed with nothing
// more, or when its time is up.
class PlayedInputMethod final : public CompositionEnder::InputMethod
{
public:
    std::function<void()> answer; // what the input method does while the ender waits
    int resets = 0;
    QList<int> waits;
    QList<int> rests;
    QString ended; // how the last wait ended

    void Reset() override { ++resets; }
    void Click(int) override {}
    void Wait(int time) override
    {
        waits << time;
        m_stops.append({false, -1});
        if (answer)
            std::exchange(answer, nullptr)();
        const Stops stops = m_stops.takeLast();
        ended = stops.stopped     ? QStringLiteral("stopped")
                : stops.rest >= 0 ? QStringLiteral("rested")
                                  : QStringLiteral("timed out");
    }
    void Stop() override
    {
        if (!m_stops.isEmpty())
            m_stops.last().stopped = true;
    }
    void StopAfter(int time) override
    {
        rests << time;
        if (!m_stops.isEmpty())
            m_stops.last().rest = time;
    }

private:
    struct Stops
    {
        bool stopped;
        int rest;
    };
    QList<Stops> m_stops;
};

// An input method's event that commits `text`, or that takes the composition away without one.
InputMethodEdit Commits(const QString &text)
{
    return InputMethodEdit::Committing(text);
}

} // namespace

Q_DECLARE_METATYPE(std::function<void(CompositionEnder &, ScreenModel &)>)

class CompositionEnderTest final : public QObject
{
    Q_OBJECT

private slots:
    void endsAsTheInputMethodAnswers_data();
    void endsAsTheInputMethodAnswers();
    void anEndDuringTheWaitComesFirst();
};

using Answer = std::function<void(CompositionEnder &, ScreenModel &)>;

void CompositionEnderTest::endsAsTheInputMethodAnswers_data()
{
    QTest::addColumn<bool>("asks");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ended");

    const QString syllable = QStringLiteral("\uD55C");
    QTest::newRow("it commits") << true << Answer([=](CompositionEnder &e, ScreenModel &s) {
        e.Take(s, 0, Commits(syllable));
    }) << "ab" + syllable << "stopped";
    QTest::newRow("it commits another text")
        << true << Answer([](CompositionEnder &e, ScreenModel &s) {
               e.Take(s, 0, Commits(QStringLiteral("\u97D3")));
           })
        << QStringLiteral("ab\u97D3") << "stopped";
    QTest::newRow("it takes the composition away, then commits")
        << true << Answer([=](CompositionEnder &e, ScreenModel &s) {
               e.Take(s, 0, {});
               e.Take(s, 0, Commits(syllable));
           })
        << "ab" + syllable << "stopped";
    QTest::newRow("it takes the composition away and leaves the commit to the row")
        << true << Answer([](CompositionEnder &e, ScreenModel &s) { e.Take(s, 0, {}); })
        << "ab" + syllable << "rested";
    QTest::newRow("it says nothing") << true << Answer() << "ab" + syllable << "timed out";
    QTest::newRow("it is not asked, where it composes elsewhere")
        << false << Answer() << "ab" + syllable << "";
}

// Whatever the input method answers, the row holds what it showed, once, and composes no more.
void CompositionEnderTest::endsAsTheInputMethodAnswers()
{
    QFETCH(bool, asks);
    QFETCH(Answer, answer);
    QFETCH(QString, text);
    QFETCH(QString, ended);

    ScreenModel screen(1);
    PlayedInputMethod inputMethod;
    CompositionEnder ender(inputMethod);
    screen.SetText(0, u"ab");
    InputMethodEdit composing;
    composing.composing.text = QStringLiteral("\uD55C");
    ender.Take(screen, 0, composing);
    QVERIFY(screen.Row(0).IsComposing());
    if (answer)
        inputMethod.answer = [&] { answer(ender, screen); };

    ender.End(screen, 0, asks);
    QCOMPARE(screen.Row(0).Text(), text);
    QVERIFY(!screen.Row(0).IsComposing());
    QCOMPARE(inputMethod.resets, asks ? 1 : 0);
    // The input method has a second to answer, as the manual says; where it took the composition
    // away, a quarter of a second more for a commit that may follow, so that "Code it!" does not
    // keep the user waiting the whole second.
    QCOMPARE(inputMethod.waits, asks ? QList<int>{1000} : QList<int>{});
    for (const int rest : inputMethod.rests)
        QCOMPARE(rest, 250);
    QVERIFY(ended != QLatin1String("rested") || !inputMethod.rests.isEmpty());
    QCOMPARE(inputMethod.ended, ended);
    // Nothing is left to put in a second time.
    ender.End(screen, 0, asks);
    QCOMPARE(screen.Row(0).Text(), text);
}

// "Clear" pressed by a screen reader while "Code it!" waits for an input method that took the
// composition away: what the row showed goes in before the rows are emptied, and the outer wait
// puts nothing in after.
void CompositionEnderTest::anEndDuringTheWaitComesFirst()
{
    ScreenModel screen(1);
    PlayedInputMethod inputMethod;
    CompositionEnder ender(inputMethod);
    InputMethodEdit composing;
    composing.composing.text = QStringLiteral("k");
    ender.Take(screen, 0, composing);
    inputMethod.answer = [&] {
        ender.Take(screen, 0, {});
        ender.End(screen, 0, true);
        QCOMPARE(screen.Row(0).Text(), QStringLiteral("k"));
        screen.Clear();
    };
    ender.End(screen, 0, true);
    QCOMPARE(screen.Row(0).Text(), QString());
    QCOMPARE(inputMethod.ended, QStringLiteral("stopped"));
    QVERIFY(screen.Undo(0));
    QCOMPARE(screen.Row(0).Text(), QStringLiteral("k"));
}

QTEST_GUILESS_MAIN(CompositionEnderTest)
#include "CompositionEnderTest.moc"
