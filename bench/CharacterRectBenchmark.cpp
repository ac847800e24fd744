// What 22,000 questions of a screen reader for a character's rectangle cost, over the
// accessibility interface, asked of a row and of a QLineEdit holding the same text side by side
// in one window: a tool that reads a row's extents asks for each offset of it. Target: the row at
// most twice QLineEdit. Runs on Qt's offscreen platform unless another is asked for.

#include "Accessibility.h"
#include "RowEdit.h"
#include "Unit1.h"

#include <QAccessible>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

constexpr int Questions = 22000;
const QString Text = QStringLiteral("Player 1:  120 \u00e9\U0001F600");

void Ask(benchmark::State &state, QWidget &field)
{
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&field)->textInterface();
    for (auto _ : state) {
        for (int i = 0; i < Questions; ++i)
            benchmark::DoNotOptimize(text->characterRect(i % int(Text.size())));
    }
}

void Row(benchmark::State &state)
{
    TForm1 window;
    window.show();
    auto *row = window.findChild<TRowEdit *>(QStringLiteral("Edit1"));
    row->setText(Text);
    Ask(state, *row);
}
BENCHMARK(Row)->Unit(benchmark::kMillisecond);

void LineEdit(benchmark::State &state)
{
    TForm1 window;
    auto *row = window.findChild<TRowEdit *>(QStringLiteral("Edit1"));
    QLineEdit plain(Text, &window);
    plain.setGeometry(row->geometry());
    window.show();
    Ask(state, plain);
}
BENCHMARK(LineEdit)->Unit(benchmark::kMillisecond);

} // namespace
