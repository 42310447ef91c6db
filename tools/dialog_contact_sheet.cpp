// The contact sheet of tools/dialog-gallery.sh: every picture the gallery
// folder's index names, shrunk into a grid, each with its file name, caption
// and size below it, in one PNG.
// Usage: dialog_contact_sheet <gallery folder> <sheet.png>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kCell = 320;       // the largest side of a picture on the sheet
constexpr int kCaption = 44;     // room for the caption lines below it
constexpr int kColumns = 6;
constexpr int kGap = 12;

struct Entry {
    QString file;
    QString caption;
};

std::vector<Entry> ReadIndex(const QDir& folder) {
    std::vector<Entry> entries;
    QFile index(folder.filePath(QStringLiteral("index.tsv")));
    if (!index.open(QIODevice::ReadOnly | QIODevice::Text)) return entries;
    QTextStream in(&index);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        if (fields.size() >= 3) entries.push_back({fields[0], fields[1] + QStringLiteral("  ") + fields[2]});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.file < b.file; });
    return entries;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dialog_contact_sheet <gallery folder> <sheet.png>\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const std::vector<Entry> entries = ReadIndex(folder);
    if (entries.empty()) {
        std::fprintf(stderr, "dialog_contact_sheet: no pictures in %s\n", argv[1]);
        return 1;
    }
    const int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
    QImage sheet(kColumns * (kCell + kGap) + kGap, rows * (kCell + kCaption + kGap) + kGap, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int x = kGap + static_cast<int>(i % kColumns) * (kCell + kGap);
        const int y = kGap + static_cast<int>(i / kColumns) * (kCell + kCaption + kGap);
        const QImage picture = QImage(folder.filePath(entries[i].file))
                                   .scaled(kCell, kCell, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(x, y, picture);
        painter.setPen(Qt::gray);
        painter.drawRect(x - 1, y - 1, picture.width() + 1, picture.height() + 1);
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, y + kCell + 2, kCell, kCaption - 2), Qt::TextWordWrap,
                         entries[i].file + QStringLiteral("  ") + entries[i].caption);
    }
    painter.end();
    return sheet.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
