#pragma once

#include "ScreenModel.h"

#include <QList>
#include <QString>

class QInputMethodEvent;

// The one door of a row's input-method events, and the end of a composition the user sees through
// the input method, which the rows' model calls through the row's one gate (ScreenModel::
// EndComposition) when something else must come first ("Code it!", "Clear", a paste, a drop, a
// tool's edit or a move during it): it asks the input method to end the composition and waits for
// its answer, so that the row holds what it showed. The input method answers in one of three ways:
// it commits (older ibus-hangul), it takes the composition away and leaves the commit to the
// program (ibus's preedit commit mode), or it says nothing; in the last two, what the row showed
// goes in as the commit would have, after a rest or after the answer time. The input method, its
// clock and the wait are behind InputMethod, which a test plays.
class CompositionEnder final
{
public:
    class InputMethod
    {
    public:
        virtual ~InputMethod() = default;
        // Asks the input method to end its composition; it answers through Take, maybe later.
        virtual void Reset() = 0;
        // Runs what comes, but the user's input, until Stop or for `time` milliseconds; waits
        // inside one another stop from the innermost out.
        virtual void Wait(int time) = 0;
        virtual void Stop() = 0;
        // Stops the innermost wait `time` milliseconds from now, unless it stops before; a second
        // call starts the time again.
        virtual void StopAfter(int time) = 0;
        // Passes a click at `offset` of what it composes to the input method.
        virtual void Click(int offset) = 0;
    };

    static constexpr int AnswerTime = 1000; // milliseconds
    static constexpr int RestTime = 250;

    explicit CompositionEnder(InputMethod &inputMethod) : m_inputMethod(inputMethod) {}

    // What a row takes of an input method's event: its commit, its selection and what it composes.
    static InputMethodEdit EditOf(const QInputMethodEvent &event);
    // Takes an input method's event into row `row` of `screen`.
    Taken Take(ScreenModel &screen, int row, const InputMethodEdit &edit);
    // Ends row `row`'s composition so that it holds what it showed: with `asks`, where the input
    // method composes there, by asking it first and waiting for its answer.
    void End(ScreenModel &screen, int row, bool asks);

private:
    // Puts `shown` in as the input method's commit would, through the same door.
    void CommitShown(ScreenModel &screen, int row, const QString &shown);

    InputMethod &m_inputMethod;
    // The waits going on, the innermost last: what the composition showed, and how many
    // compositions had ended when it began.
    struct Waiting
    {
        QString shown;
        quint64 ended = 0;
    };
    QList<Waiting> m_waits;
    quint64 m_ended = 0; // compositions ended by a commit, the input method's or the ender's
};

// The input method of the running program, waited for in a nested event loop that takes no input.
class EventLoopInputMethod final : public CompositionEnder::InputMethod
{
public:
    void Reset() override;
    void Wait(int time) override;
    void Stop() override;
    void StopAfter(int time) override;
    void Click(int offset) override;

private:
    struct Loop;
    QList<Loop *> m_loops;
};
