// What one move of a drag over a row costs, for a text of 16 MiB on one line: the row answers each
// move from the text split once when the drag came in, so a move costs the same whatever the
// text's size. Runs on Qt's offscreen platform unless another is asked for.

#include "RowEdit.h"
#include "Unit1.h"

#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QMimeData>
#include <benchmark/benchmark.h>

namespace {

void DragMove(benchmark::State &state)
{
    TForm1 window;
    window.show();
    auto *row = window.findChild<TRowEdit *>(QStringLiteral("Edit1"));
    QMimeData data;
    data.setText(QString(qsizetype(state.range(0)) << 20, u'D'));
    const QPoint at(row->width() / 2, row->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(row, &enter);
    int x = 0;
    for (auto _ : state) {
        // The pointer moves across the row, as a hand does.
        QDragMoveEvent move(QPoint(x++ % row->width(), at.y()), Qt::CopyAction | Qt::MoveAction,
                            &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(row, &move);
        benchmark::DoNotOptimize(move.dropAction());
    }
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(row, &leave);
}
BENCHMARK(DragMove)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace
