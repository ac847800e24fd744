// Writes WindowIcons.h, the window's icons as pixels, from their PNG files: each picture as runs
// of equal ARGB32 pixels (not premultiplied), row after row.
//
// Usage: MakeWindowIcons OUTPUT PNG...
// Each PNG's name ends in -SIZE.png, and its picture is SIZE pixels square.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QTextStream>
#include <cstdio>
#include <utility>

namespace {

struct Picture
{
    int size = 0;
    QList<std::pair<int, QRgb>> runs;
};

bool Read(const QString &fileName, Picture &picture)
{
    static const QRegularExpression sized(QStringLiteral("-(\\d+)\\.png$"));
    const QRegularExpressionMatch match = sized.match(fileName);
    const QImage image = QImage(fileName, "PNG").convertToFormat(QImage::Format_ARGB32);
    picture.size = match.hasMatch() ? match.captured(1).toInt() : 0;
    if (image.isNull() || image.width() != picture.size || image.height() != picture.size) {
        std::fprintf(stderr, "MakeWindowIcons: %s: not a square PNG of the size its name gives\n",
                     qPrintable(fileName));
        return false;
    }
    for (int y = 0; y < picture.size; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < picture.size; ++x) {
            if (!picture.runs.isEmpty() && picture.runs.back().second == row[x])
                ++picture.runs.back().first;
            else
                picture.runs.append({1, row[x]});
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("Usage: MakeWindowIcons OUTPUT PNG...\n", stderr);
        return 1;
    }
    QList<Picture> pictures;
    QStringList names;
    for (int i = 2; i < argc; ++i) {
        Picture picture;
        if (!Read(QString::fromLocal8Bit(argv[i]), picture))
            return 1;
        pictures.append(picture);
        names.append(QFileInfo(QString::fromLocal8Bit(argv[i])).fileName());
    }

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "MakeWindowIcons: %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    QTextStream out(&file);
    out << "// The window's icons as pixels, made by MakeWindowIcons (ui/icons/) from their "
           "PNGs:\n// "
        << names.join(QLatin1String(", ")) << ".\n"
        << "// Do not edit: make them again with the build's target window-icons.\n"
        << "#pragma once\n\n#include <cstddef>\n#include <cstdint>\n#include <iterator>\n\n"
        << "// A run of `count` equal pixels, ARGB32, not premultiplied.\n"
        << "struct PixelRun\n{\n    std::uint16_t count;\n    std::uint32_t argb;\n};\n\n"
        << "struct WindowIconPicture\n{\n    int size;  // pixels square\n"
        << "    const PixelRun *runs;  // row after row\n    std::size_t runCount;\n};\n\n";
    for (const Picture &picture : pictures) {
        out << "inline constexpr PixelRun WindowIcon" << picture.size << "[] = {";
        for (qsizetype i = 0; i < picture.runs.size(); ++i) {
            out << (i % 4 ? " " : "\n    ") << '{' << picture.runs[i].first << ", 0x"
                << QString::number(picture.runs[i].second, 16).rightJustified(8, u'0').toUpper()
                << "},";
        }
        out << "\n};\n\n";
    }
    out << "inline constexpr WindowIconPicture WindowIcons[] = {\n";
    for (const Picture &picture : pictures) {
        out << "    {" << picture.size << ", WindowIcon" << picture.size << ", std::size(WindowIcon"
            << picture.size << ")},\n";
    }
    out << "};\n";
    out.flush();
    if (out.status() != QTextStream::Ok || !file.flush()) {
        std::fprintf(stderr, "MakeWindowIcons: %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
