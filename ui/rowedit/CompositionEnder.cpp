#include "CompositionEnder.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QTimer>

InputMethodEdit CompositionEnder::EditOf(const QInputMethodEvent &event)
{
    InputMethodEdit edit = InputMethodEdit::Committing(
        event.commitString(), event.replacementStart(), event.replacementLength());
    Composition &composing = edit.composing;
    composing.text = event.preeditString();
    composing.cursor = int(composing.text.size());
    for (const QInputMethodEvent::Attribute &attribute : event.attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            composing.cursor = attribute.start;
            composing.cursorShown = attribute.length != 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            composing.formats.append({attribute.start, attribute.length, attribute.value});
        } else if (attribute.type == QInputMethodEvent::Selection) {
            edit.selection = std::pair(attribute.start, attribute.start + attribute.length);
        }
    }
    return edit;
}

Taken CompositionEnder::Take(ScreenModel &screen, int row, const InputMethodEdit &edit)
{
    const bool wasComposing = screen.Row(row).IsComposing();
    const Taken taken = screen.InputMethod(row, edit);
    if (m_waits.isEmpty()) {
        if (!edit.commit.isEmpty() && wasComposing)
            ++m_ended;
        return taken;
    }
    // A commit answers the wait; a composition taken away may still be followed by its commit.
    if (!edit.commit.isEmpty()) {
        ++m_ended;
        m_inputMethod.Stop();
    } else if (!screen.Row(row).IsComposing()) {
        m_inputMethod.StopAfter(RestTime);
    }
    return taken;
}

void CompositionEnder::End(ScreenModel &screen, int row, bool asks)
{
    if (!screen.Row(row).IsComposing()) {
        // The input method took the composition away, and a wait for its commit goes on outside
        // this call: what the row showed goes in now, as that wait would put it in when it ends,
        // so that whatever this call comes before, such as "Clear" emptying the rows, comes after.
        if (!m_waits.isEmpty() && m_ended == m_waits.last().ended)
            CommitShown(screen, row, m_waits.last().shown);
        return;
    }
    const QString shown = screen.Row(row).Composing().text;
    const quint64 ended = m_ended;
    if (asks) {
        // While this waits, a screen reader's or a timer's call may end the composition itself
        // (pressing "Clear", which empties the rows after): the wait outside this one then ends
        // too, and puts nothing in.
        m_waits.append({shown, ended});
        m_inputMethod.Reset();
        m_inputMethod.Wait(AnswerTime);
        m_waits.removeLast();
    }
    if (m_ended == ended) { // what the row showed goes in as the commit would have
        const RowModel &model = screen.Row(row);
        CommitShown(screen, row, model.IsComposing() ? model.Composing().text : shown);
    }
    if (!m_waits.isEmpty())
        m_inputMethod.Stop();
}

void CompositionEnder::CommitShown(ScreenModel &screen, int row, const QString &shown)
{
    Take(screen, row, InputMethodEdit::Committing(shown));
}

struct EventLoopInputMethod::Loop
{
    QEventLoop loop;
    QTimer rest;
};

void EventLoopInputMethod::Reset()
{
    // The input method answers through the event loop, as ibus does over D-Bus. commit() would
    // commit the shown text here at once, and an input method that commits on its own would do
    // so a moment later, where the focus is then.
    QGuiApplication::inputMethod()->reset();
}

void EventLoopInputMethod::Wait(int time)
{
    Loop waiting;
    waiting.rest.setSingleShot(true);
    QObject::connect(&waiting.rest, &QTimer::timeout, &waiting.loop, &QEventLoop::quit);
    QTimer::singleShot(time, &waiting.loop, &QEventLoop::quit);
    m_loops.append(&waiting);
    waiting.loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_loops.removeOne(&waiting);
}

void EventLoopInputMethod::Stop()
{
    if (!m_loops.isEmpty())
        m_loops.last()->loop.quit();
}

void EventLoopInputMethod::StopAfter(int time)
{
    if (!m_loops.isEmpty())
        m_loops.last()->rest.start(time);
}

void EventLoopInputMethod::Click(int offset)
{
    QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, offset);
}
