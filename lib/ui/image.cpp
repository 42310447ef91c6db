#include "lib/ui/image.h"

#include <QFont>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "lib/bmp_file.h"
#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/str_util.h"
#include "lib/ui/image_qt.h"
#include "lib/ui/qt_text.h"

cPaletteTable g_ProgramPalette;

// An 8- or 24-bit image and its mask as 32-bit colours: what a copy into a
// colour canvas reads, so that it copies rows of colours (the mask's AND
// and the source's OR, as between 32-bit images) with no palette look-up
// per pixel. It is made on the first such copy and made again when the
// image or its mask changed (Qt gives an altered image a new cache key) or,
// for an 8-bit image, the program palette changed.
struct cColourForm {
    QImage image;
    QImage mask;
    qint64 imageKey = 0;
    qint64 maskKey = 0;
    uint64_t palette = 0;
};

struct cImage::Data {
    QImage image;
    QImage mask;
    cColourForm colour;
    int bits = 0;
    bool hasFont = false;
    QFont font;
    bool hasPen = false;
    QPen pen{QColor(0, 0, 0)};
};

namespace {

constexpr int kLineSpacing = 20;
// The height the system gives a font created without one (12 points on a 96 dpi screen).
constexpr int kDefaultFontHeight = 16;

// The colour of a program palette entry as 0x00RRGGBB: entry 0 is always
// black and 255 always white.
uint32_t PaletteRgb(int index) {
    if (index == 0) return 0;
    if (index == 255) return 0xFFFFFF;
    const uint8_t* e = g_ProgramPalette.entries + index * 4;
    return e[0] | (e[1] << 8) | (uint32_t(e[2]) << 16);
}

QVector<QRgb> ProgramColourTable() {
    QVector<QRgb> table(256);
    for (int i = 0; i < 256; ++i) table[i] = 0xFF000000u | PaletteRgb(i);
    return table;
}

QImage::Format FormatFor(int bits) {
    switch (bits) {
        case 8:
            return QImage::Format_Indexed8;
        case 24:
            return QImage::Format_BGR888;
        case 32:
            return QImage::Format_RGB32;
        default:
            return QImage::Format_Invalid;
    }
}

QImage MakeWhite(int width, int height, int bits) {
    QImage image(width, height, FormatFor(bits));
    if (image.isNull()) return image;
    if (bits == 8) {
        image.setColorTable(ProgramColourTable());
        image.fill(255);
    } else {
        image.fill(QColor(255, 255, 255));
    }
    return image;
}

// Pixels as raw values: the index of an 8-bit image, else 0x00RRGGBB.
uint32_t RawAt(const QImage& image, int bits, int x, int y) {
    const uchar* row = image.constScanLine(y);
    switch (bits) {
        case 8:
            return row[x];
        case 24:
            return row[x * 3] | (row[x * 3 + 1] << 8) | (uint32_t(row[x * 3 + 2]) << 16);
        default:
            return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
    }
}

void SetRawAt(QImage& image, int bits, int x, int y, uint32_t v) {
    uchar* row = image.scanLine(y);
    switch (bits) {
        case 8:
            row[x] = static_cast<uchar>(v);
            break;
        case 24:
            row[x * 3] = v & 0xFF;
            row[x * 3 + 1] = (v >> 8) & 0xFF;
            row[x * 3 + 2] = (v >> 16) & 0xFF;
            break;
        default:
            reinterpret_cast<uint32_t*>(row)[x] = 0xFF000000u | (v & 0xFFFFFFu);
            break;
    }
}

int NearestIndex(uint32_t rgb) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        const uint32_t c = PaletteRgb(i);
        long d = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const long diff = long((c >> shift) & 0xFF) - long((rgb >> shift) & 0xFF);
            d += diff * diff;
        }
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Pixel k of an extent: forwards from the origin, or backwards from it when negative.
int Step(int origin, int extent, int k) { return extent >= 0 ? origin + k : origin - k; }

// Raw values in the rows of each depth.
template <int Bits>
struct RowPixels;
template <>
struct RowPixels<8> {
    static uint32_t Get(const uchar* row, int x) { return row[x]; }
    static void Set(uchar* row, int x, uint32_t v) { row[x] = static_cast<uchar>(v); }
};
template <>
struct RowPixels<24> {
    static uint32_t Get(const uchar* row, int x) {
        return row[x * 3] | (row[x * 3 + 1] << 8) | (uint32_t(row[x * 3 + 2]) << 16);
    }
    static void Set(uchar* row, int x, uint32_t v) {
        row[x * 3] = v & 0xFF;
        row[x * 3 + 1] = (v >> 8) & 0xFF;
        row[x * 3 + 2] = (v >> 16) & 0xFF;
    }
};
template <>
struct RowPixels<32> {
    static uint32_t Get(const uchar* row, int x) { return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu; }
    static void Set(uchar* row, int x, uint32_t v) { reinterpret_cast<uint32_t*>(row)[x] = 0xFF000000u | (v & 0xFFFFFFu); }
};

// The program palette as raw colour values, rebuilt when the palette
// changed (its entries are compared on every use, as code may write them
// directly). Each build has a number of its own, on every thread, so that a
// colour form made from an older build is known.
struct PaletteColours {
    const uint32_t* rgb;
    uint64_t build;
};

PaletteColours ProgramPaletteColours() {
    static std::atomic<uint64_t> lastBuild{0};
    static thread_local uint32_t table[256];
    static thread_local uint8_t builtFrom[sizeof g_ProgramPalette.entries];
    static thread_local uint64_t build = 0;
    if (build == 0 || std::memcmp(builtFrom, g_ProgramPalette.entries, sizeof builtFrom) != 0) {
        std::memcpy(builtFrom, g_ProgramPalette.entries, sizeof builtFrom);
        for (int i = 0; i < 256; ++i) table[i] = PaletteRgb(i);
        build = ++lastBuild;
    }
    return {table, build};
}

const uint32_t* PaletteRgbTable() { return ProgramPaletteColours().rgb; }

// The 32-bit colours of an 8-bit (through the palette) or 24-bit image.
QImage ColoursOf(const QImage& source, int bits, const uint32_t* palette) {
    QImage out(source.width(), source.height(), QImage::Format_RGB32);
    if (out.isNull()) return out;
    for (int y = 0; y < source.height(); ++y) {
        const uchar* row = source.constScanLine(y);
        uint32_t* o = reinterpret_cast<uint32_t*>(out.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            o[x] = 0xFF000000u | (bits == 8 ? palette[row[x]] : RowPixels<24>::Get(row, x));
    }
    return out;
}

// The image's colour form, made again when it is out of date. A form that
// cannot be made (no memory) is null and the copy reads the image itself.
const cColourForm& ColourFormOf(cImage::Data& d) {
    cColourForm& form = d.colour;
    const PaletteColours palette = d.bits == 8 ? ProgramPaletteColours() : PaletteColours{nullptr, 0};
    if (!form.image.isNull() && form.imageKey == d.image.cacheKey() && form.maskKey == d.mask.cacheKey() &&
        form.palette == palette.build)
        return form;
    form = cColourForm();
    QImage colours = ColoursOf(d.image, d.bits, palette.rgb);
    QImage maskColours = d.mask.isNull() ? QImage() : ColoursOf(d.mask, d.bits, palette.rgb);
    if (colours.isNull() || maskColours.isNull() != d.mask.isNull()) return form;
    form.image = std::move(colours);
    form.mask = std::move(maskColours);
    form.imageKey = d.image.cacheKey();
    form.maskKey = d.mask.cacheKey();
    form.palette = palette.build;
    return form;
}

// Source values in the destination's form: indexes copy between 8-bit
// images and colours between colour images; an 8-bit source into a colour
// image shows its palette colours; a colour source into an 8-bit image takes
// the nearest palette entry (the last answer kept).
template <int From, int To>
class ValueConverter {
public:
    ValueConverter() : m_Table(From == 8 && To != 8 ? PaletteRgbTable() : nullptr) {}
    uint32_t operator()(uint32_t raw) {
        if ((From == 8) == (To == 8)) return raw;
        if (From == 8) return m_Table[raw & 0xFF];
        if (raw != m_LastRaw) {
            m_LastRaw = raw;
            m_LastIndex = static_cast<uint32_t>(NearestIndex(raw));
        }
        return m_LastIndex;
    }

private:
    const uint32_t* m_Table;
    uint32_t m_LastRaw = 0xFFFFFFFFu;
    uint32_t m_LastIndex = 0;
};

// Which pixels a copy maps along one axis: destination and source
// positions, only where both lie inside their images. A negative extent runs
// backwards from its origin; a source extent that differs stretches. A copy
// of the same size runs side by side in both images and keeps only its
// first positions and count.
struct CopyAxis {
    bool straight = false;
    int dst0 = 0, src0 = 0, count = 0;
    std::vector<int> dst, src;
    int Dst(int k) const { return straight ? dst0 + k : dst[static_cast<std::size_t>(k)]; }
    int Src(int k) const { return straight ? src0 + k : src[static_cast<std::size_t>(k)]; }
};

void MapAxis(int origin, int extent, int srcOrigin, int srcExtent, int dstSize, int srcSize, CopyAxis& axis) {
    axis.dst.clear();
    axis.src.clear();
    axis.straight = extent > 0 && extent == srcExtent;
    if (axis.straight) {
        const int first = std::max({0, -origin, -srcOrigin});
        const int end = std::min({extent, dstSize - origin, srcSize - srcOrigin});
        axis.dst0 = origin + first;
        axis.src0 = srcOrigin + first;
        axis.count = std::max(0, end - first);
        return;
    }
    const int count = std::abs(extent), srcCount = std::abs(srcExtent);
    for (int k = 0; k < count; ++k) {
        const int d = Step(origin, extent, k);
        const int s = Step(srcOrigin, srcExtent, static_cast<int>(int64_t(k) * srcCount / count));
        if (d < 0 || d >= dstSize || s < 0 || s >= srcSize) continue;
        axis.dst.push_back(d);
        axis.src.push_back(s);
    }
    axis.count = static_cast<int>(axis.dst.size());
}

// A run of pixels between images of one depth, side by side: what the
// pixel loop below does, over whole rows. 8 and 24 bits are bytes (a masked
// byte is ANDed with the mask's and ORed with the source's, channel by
// channel as the loop does); 32 bits keep the top byte set, as Set sets it.
template <int Bits>
void CopyRun(uchar* d, const uchar* s, const uchar* m, int count) {
    if (Bits == 32) {
        uint32_t* dp = reinterpret_cast<uint32_t*>(d);
        const uint32_t* sp = reinterpret_cast<const uint32_t*>(s);
        const uint32_t* mp = reinterpret_cast<const uint32_t*>(m);
        if (mp)
            for (int i = 0; i < count; ++i) dp[i] = 0xFF000000u | (((dp[i] & mp[i]) | sp[i]) & 0xFFFFFFu);
        else
            for (int i = 0; i < count; ++i) dp[i] = 0xFF000000u | sp[i];
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(count) * (Bits / 8);
    if (!m) {
        std::memmove(d, s, bytes);
        return;
    }
    for (std::size_t k = 0; k < bytes; ++k) d[k] = static_cast<uchar>((d[k] & m[k]) | s[k]);
}

// Copies the mapped pixels row by row; with a mask, the destination is
// ANDed with the mask and ORed with the source, as a transparent copy is.
template <int From, int To>
void CopyPixelRows(QImage& dst, const QImage& src, const QImage* mask, const CopyAxis& columns, const CopyAxis& rows) {
    if (From == To && columns.straight) {
        // Nothing stretched or converted: whole runs (the source is never
        // the destination itself; StretchBlt copies it first).
        constexpr int kBytes = From / 8;
        const qsizetype dstPitch = dst.bytesPerLine(), srcPitch = src.bytesPerLine();
        uchar* dstBits = dst.bits();
        const uchar* srcBits = src.constBits();
        const uchar* maskBits = mask ? mask->constBits() : nullptr;
        for (int j = 0; j < rows.count; ++j) {
            const qsizetype srcOffset = rows.Src(j) * srcPitch + qsizetype(columns.src0) * kBytes;
            CopyRun<From>(dstBits + rows.Dst(j) * dstPitch + qsizetype(columns.dst0) * kBytes, srcBits + srcOffset,
                          maskBits ? maskBits + srcOffset : nullptr, columns.count);
        }
        return;
    }
    ValueConverter<From, To> convert;
    const int count = columns.count;
    const int dx0 = columns.dst0, sx0 = columns.src0;
    uchar* dstBits = dst.bits();
    const uchar* srcBits = src.constBits();
    const uchar* maskBits = mask ? mask->constBits() : nullptr;
    const qsizetype dstPitch = dst.bytesPerLine(), srcPitch = src.bytesPerLine();
    for (int j = 0; j < rows.count; ++j) {
        uchar* drow = dstBits + rows.Dst(j) * dstPitch;
        const uchar* srow = srcBits + rows.Src(j) * srcPitch;
        if (maskBits) {
            const uchar* mrow = maskBits + rows.Src(j) * srcPitch;
            if (columns.straight) {
                for (int i = 0; i < count; ++i) {
                    const uint32_t d = RowPixels<To>::Get(drow, dx0 + i);
                    const uint32_t m = convert(RowPixels<From>::Get(mrow, sx0 + i));
                    RowPixels<To>::Set(drow, dx0 + i, (d & m) | convert(RowPixels<From>::Get(srow, sx0 + i)));
                }
                continue;
            }
            for (int i = 0; i < count; ++i) {
                const int dx = columns.dst[static_cast<std::size_t>(i)], sx = columns.src[static_cast<std::size_t>(i)];
                const uint32_t d = RowPixels<To>::Get(drow, dx);
                const uint32_t m = convert(RowPixels<From>::Get(mrow, sx));
                RowPixels<To>::Set(drow, dx, (d & m) | convert(RowPixels<From>::Get(srow, sx)));
            }
            continue;
        }
        for (int i = 0; i < count; ++i)
            RowPixels<To>::Set(drow, columns.Dst(i), convert(RowPixels<From>::Get(srow, columns.Src(i))));
    }
}

template <int From>
void CopyRowsInto(int toBits, QImage& dst, const QImage& src, const QImage* mask, const CopyAxis& columns,
                  const CopyAxis& rows) {
    switch (toBits) {
        case 8: CopyPixelRows<From, 8>(dst, src, mask, columns, rows); break;
        case 24: CopyPixelRows<From, 24>(dst, src, mask, columns, rows); break;
        default: CopyPixelRows<From, 32>(dst, src, mask, columns, rows); break;
    }
}

void CopyPixels(QImage& dst, int dstBits, int x, int y, int w, int h, const QImage& src, const QImage* mask,
                int srcBits, int sx, int sy, int sw, int sh) {
    if (w == 0 || h == 0 || sw == 0 || sh == 0) return;
    static thread_local CopyAxis columns, rows;
    MapAxis(x, w, sx, sw, dst.width(), src.width(), columns);
    MapAxis(y, h, sy, sh, dst.height(), src.height(), rows);
    if (columns.count <= 0 || rows.count <= 0) return;
    switch (srcBits) {
        case 8: CopyRowsInto<8>(dstBits, dst, src, mask, columns, rows); break;
        case 24: CopyRowsInto<24>(dstBits, dst, src, mask, columns, rows); break;
        default: CopyRowsInto<32>(dstBits, dst, src, mask, columns, rows); break;
    }
}

// Paints on the image; 8-bit images are painted in colour and mapped back
// to the program palette.
template <class Paint>
void PaintOn(cImage::Data& d, Paint paint) {
    if (d.image.isNull()) return;
    if (d.bits != 8) {
        QPainter painter(&d.image);
        paint(painter);
        return;
    }
    QImage colour = d.image.convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&colour);
        paint(painter);
    }
    d.image = colour.convertToFormat(QImage::Format_Indexed8, ProgramColourTable(), Qt::ThresholdDither);
}

QColor ColourOf(win::COLORREF c) { return QColor(win::GetRValue(c), win::GetGValue(c), win::GetBValue(c)); }

// Paints the lines with the image's pen in one pass, each without its last
// point, as a platform line is drawn; lines of no length draw nothing.
void PaintLines(cImage::Data& d, const std::vector<QLine>& lines) {
    std::vector<QLine> drawn;
    for (const QLine& line : lines) {
        const int x1 = line.x1(), y1 = line.y1(), x2 = line.x2(), y2 = line.y2();
        if (x1 == x2 && y1 == y2) continue;
        if (x1 == x2 || y1 == y2)
            drawn.emplace_back(x1, y1, x2 - (x2 > x1) + (x2 < x1), y2 - (y2 > y1) + (y2 < y1));
        else
            drawn.push_back(line);
    }
    if (drawn.empty()) return;
    PaintOn(d, [&](QPainter& p) {
        p.setPen(d.pen);
        for (const QLine& line : drawn) p.drawLine(line);
    });
}

// Mirrors a rectangle of the image in place, left-right and/or top-bottom.
void FlipCell(QImage& image, int bits, int x, int y, int w, int h, bool horizontal, bool vertical) {
    const QImage copy = image.copy(x, y, w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int si = horizontal ? w - 1 - i : i;
            const int sj = vertical ? h - 1 - j : j;
            SetRawAt(image, bits, x + i, y + j, RawAt(copy, bits, si, sj));
        }
}

void FlipCells(QImage& image, int bits, int cellWidth, int cellHeight) {
    const int w = image.width(), h = image.height();
    if (cellWidth > 0 && cellHeight > 0) {
        for (int cy = 0; cy + cellHeight <= h; cy += cellHeight)
            for (int cx = 0; cx + cellWidth <= w; cx += cellWidth)
                FlipCell(image, bits, cx, cy, cellWidth, cellHeight, true, true);
    } else if (cellWidth > 0) {
        for (int cx = 0; cx + cellWidth <= w; cx += cellWidth) FlipCell(image, bits, cx, 0, cellWidth, h, true, false);
    } else if (cellHeight > 0) {
        for (int cy = 0; cy + cellHeight <= h; cy += cellHeight) FlipCell(image, bits, 0, cy, w, cellHeight, false, true);
    }
}

// The file's rows into an image of the same size and depth (32-bit pixels opaque).
void CopyRows(const cBmpFile& bmp, QImage& image) {
    for (int y = 0; y < bmp.height; ++y) {
        const uint8_t* row = bmp.Row(y);
        if (bmp.bitCount == 32) {
            uint32_t* o = reinterpret_cast<uint32_t*>(image.scanLine(y));
            for (int x = 0; x < bmp.width; ++x)
                o[x] = 0xFF000000u | row[x * 4] | (row[x * 4 + 1] << 8) | (uint32_t(row[x * 4 + 2]) << 16);
        } else {
            std::memcpy(image.scanLine(y), row, static_cast<std::size_t>(bmp.rowBytes));
        }
    }
}

}  // namespace

cImage::cImage() : m_d(std::make_unique<Data>()) {}
cImage::cImage(const cImage& other) : m_d(std::make_unique<Data>(*other.m_d)) {}
cImage& cImage::operator=(const cImage& other) {
    if (this != &other) *m_d = *other.m_d;
    return *this;
}
cImage::~cImage() = default;

bool cImage::Create(int width, int height, int bits, int mask) {
    Release();
    if (width <= 0 || height <= 0 || FormatFor(bits) == QImage::Format_Invalid) return false;
    QImage image = MakeWhite(width, height, bits);
    if (image.isNull()) return false;
    if (mask) {
        m_d->mask = MakeWhite(width, height, bits);
        if (m_d->mask.isNull()) return false;
    }
    m_d->image = std::move(image);
    m_d->bits = bits;
    return true;
}

bool cImage::LoadBmp(const std::string& file, int bits, int mask, int cellWidth, int cellHeight) {
    cImageLoadDesc desc;
    desc.file = file;
    desc.bits = bits;
    desc.mask = mask;
    desc.cellWidth = cellWidth;
    desc.cellHeight = cellHeight;
    return LoadBmp(desc);
}

bool cImage::LoadBmp(const cImageLoadDesc& desc) {
    const char* file = desc.file.c_str();
    if (desc.file == "E") {
        if (Create(desc.width, desc.height, desc.bits, desc.mask)) return true;
        ErrorBoxF("%s が読み込めません！", file);
        return false;
    }
    cBmpFile bmp;
    const std::string native = NativeDataPath(desc.file);
    const BmpStatus status = native.empty() ? BmpStatus::CannotOpen : ReadBmpFile(native, bmp);
    if (status == BmpStatus::CannotOpen || status == BmpStatus::Damaged) {
        ErrorBoxF("%s が読み込めません！", file);
        return false;
    }
    // The reader takes more forms than an image of the Editor does: the
    // file's own bit count decides.
    const int fileBits = bmp.fileBitCount;
    if (status != BmpStatus::Ok || (fileBits != 8 && fileBits != 24 && fileBits != 32)) {
        ErrorBoxF("%s の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。", file);
        return false;
    }
    if (!Create(bmp.width, bmp.height, bmp.bitCount, desc.mask)) {
        if (bmp.bitCount == 8) ErrorBoxF("%s が読み込めません！", file);
        return false;
    }
    QImage& image = m_d->image;
    CopyRows(bmp, image);
    FlipCells(image, m_d->bits, desc.cellWidth, desc.cellHeight);
    if (desc.mask) {
        QImage& maskImage = m_d->mask;
        for (int y = 0; y < bmp.height; ++y)
            for (int x = 0; x < bmp.width; ++x) {
                const uint32_t v = RawAt(image, m_d->bits, x, y);
                uint32_t m;
                if (m_d->bits == 8)
                    m = (static_cast<int>(v) == g_ProgramPalette.transparentIndex) ? 255u
                                                                                  : uint32_t(g_ProgramPalette.maskIndex);
                else
                    m = v == (g_ProgramPalette.transparent24 & 0xFFFFFFu) ? 0xFFFFFFu : 0u;
                SetRawAt(maskImage, m_d->bits, x, y, m);
            }
    }
    if (m_d->bits != 8) {
        for (int y = 0; y < bmp.height; ++y)
            for (int x = 0; x < bmp.width; ++x)
                if (RawAt(image, m_d->bits, x, y) == (g_ProgramPalette.transparent24 & 0xFFFFFFu))
                    SetRawAt(image, m_d->bits, x, y, 0);
    }
    return true;
}

void cImage::Release() {
    m_d->image = QImage();
    m_d->mask = QImage();
    m_d->colour = cColourForm();
    m_d->bits = 0;
}

void cImage::Blt(int x, int y, int width, int height, const cImage& source, int srcX, int srcY, int opaque) {
    StretchBlt(x, y, width, height, source, srcX, srcY, width, height, opaque);
}

void cImage::StretchBlt(int x, int y, int width, int height, const cImage& source, int srcX, int srcY,
                        int srcWidth, int srcHeight, int opaque) {
    if (IsNull() || source.IsNull()) return;
    Data& s = *source.m_d;
    // A copy of the source guards against drawing an image onto itself.
    QImage self;
    if (&source == this) self = s.image.copy();
    const QImage* image = &source == this ? &self : &s.image;
    const QImage* mask = (!s.mask.isNull() && !opaque) ? &s.mask : nullptr;
    int srcBits = s.bits;
    if (m_d->bits == 32 && srcBits != 32) {
        const cColourForm& form = ColourFormOf(s);
        if (!form.image.isNull()) {
            image = &form.image;
            if (mask) mask = &form.mask;
            srcBits = 32;
        }
    }
    CopyPixels(m_d->image, m_d->bits, x, y, width, height, *image, mask, srcBits, srcX, srcY, srcWidth, srcHeight);
}

void cImage::Fill(win::COLORREF colour) {
    SetPen(win::PS_SOLID, 1, colour);
    const QColor c = ColourOf(colour);
    PaintOn(*m_d, [&](QPainter& p) { p.fillRect(0, 0, Width(), Height(), c); });
}

void cImage::FillRGB(uint8_t first, uint8_t second, uint8_t third) {
    Fill((uint32_t(first) << 16) | (uint32_t(second) << 8) | third);
}

std::string FontFamilyFor(const std::string& face) {
    static const std::pair<const char*, const char*> kFaces[] = {
        {"ＭＳ ゴシック", "IPAGothic"},   {"MS Gothic", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"},
        {"ＭＳ 明朝", "IPAGothic"},       {"MS Mincho", "IPAGothic"},
        {"ＭＳ Ｐ明朝", "IPAPGothic"},     {"MS PMincho", "IPAPGothic"},
        {"ＭＳ ＵＩ ゴシック", "IPAPGothic"}, {"MS UI Gothic", "IPAPGothic"},
    };
    for (const auto& f : kFaces)
        if (face == f.first) return f.second;
    return face.empty() ? std::string("IPAGothic") : face;
}

bool cImage::CreateFont(const std::string& face, int charWidth, int charHeight) {
    QFont font(ToQString(FontFamilyFor(face)));
    // A height of 0 leaves it to the system: the face's default height.
    const int height = charHeight != 0 ? std::abs(charHeight) : kDefaultFontHeight;
    font.setPixelSize(height);
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::NoAntialias);
    // A double-byte character is two character widths wide.
    if (charWidth > 0) font.setStretch(std::clamp(charWidth * 200 / height, 1, 4000));
    m_d->font = font;
    m_d->hasFont = true;
    return true;
}

void cImage::TextOut(int x, int y, const std::string& text, win::COLORREF colour, int backgroundMode) {
    const QString all = ToQString(text);
    const QStringList lines = all.split(QLatin1Char('\n'));
    PaintOn(*m_d, [&](QPainter& p) {
        if (m_d->hasFont) p.setFont(m_d->font);
        p.setPen(ColourOf(colour));
        p.setBackgroundMode(backgroundMode == win::OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        p.setBackground(QColor(255, 255, 255));
        int lineY = y;
        for (const QString& line : lines) {
            p.drawText(QRect(x, lineY, 100000, 1000), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, line);
            lineY += kLineSpacing;
        }
    });
}

void cImage::TextOutF(int x, int y, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = StrFormatV(format, args);
    va_end(args);
    TextOut(x, y, text, 0xFFFFFF, win::TRANSPARENT);
}

bool cImage::SetPen(int style, int width, win::COLORREF colour) {
    QPen pen(ColourOf(colour));
    pen.setWidth(std::max(width, 1));
    pen.setStyle(style == win::PS_DOT ? Qt::DotLine : style == win::PS_DASH ? Qt::DashLine : Qt::SolidLine);
    m_d->pen = pen;
    m_d->hasPen = true;
    return true;
}

bool cImage::DeletePen() {
    m_d->pen = QPen(QColor(0, 0, 0));
    const bool had = m_d->hasPen;
    m_d->hasPen = false;
    return had;
}

void cImage::DrawLine(int x1, int y1, int x2, int y2) { PaintLines(*m_d, {QLine(x1, y1, x2, y2)}); }

void cImage::FrameRect(int x, int y, int width, int height) {
    const int right = x + width, bottom = y + height;
    PaintLines(*m_d, {QLine(x, y, right, y), QLine(right, y, right, bottom), QLine(right, bottom, x, bottom),
                      QLine(x, bottom, x, y)});
}

void cImage::DrawGrid(int x, int y, int width, int height, int cellWidth, int cellHeight, win::COLORREF colour) {
    if (cellWidth == 0 || cellHeight == 0) return;
    SetPen(win::PS_SOLID, 1, colour);
    std::vector<QLine> lines;
    for (int i = 0; i <= width / cellWidth; ++i) {
        const int lineX = std::min(x + i * cellWidth, x + width - 1);
        lines.emplace_back(lineX, y, lineX, y + height);
    }
    for (int j = 0; j <= height / cellHeight; ++j) {
        const int lineY = std::min(y + j * cellHeight, y + height - 1);
        lines.emplace_back(x, lineY, x + width, lineY);
    }
    PaintLines(*m_d, lines);
    DeletePen();
}

int cImage::Width() const { return m_d->image.width(); }
int cImage::Height() const { return m_d->image.height(); }
int cImage::Bits() const { return m_d->bits; }
bool cImage::HasMask() const { return !m_d->mask.isNull(); }

uint32_t cImage::GetRaw(int x, int y) const {
    if (IsNull() || x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
    return RawAt(m_d->image, m_d->bits, x, y);
}

void cImage::SetRaw(int x, int y, uint32_t value) {
    if (IsNull() || x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    SetRawAt(m_d->image, m_d->bits, x, y, value);
}

void cImage::SetMaskRaw(int x, int y, uint32_t value) {
    if (!HasMask() || x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    SetRawAt(m_d->mask, m_d->bits, x, y, value);
}

static win::COLORREF ColourRefOf(uint32_t raw, int bits) {
    const uint32_t rgb = bits == 8 ? PaletteRgb(static_cast<int>(raw)) : raw;
    return win::Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

win::COLORREF cImage::GetPixel(int x, int y) const { return ColourRefOf(GetRaw(x, y), m_d->bits); }

win::COLORREF cImage::GetMaskPixel(int x, int y) const {
    if (!HasMask() || x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
    return ColourRefOf(RawAt(m_d->mask, m_d->bits, x, y), m_d->bits);
}

const QImage& QtImageOf(const cImage& image) { return image.D().image; }

bool LoadQImageFromBmp(const std::string& file, QImage& out, bool programPalette) {
    cBmpFile bmp;
    if (ReadBmpFile(NativePath(file), bmp) != BmpStatus::Ok) return false;
    QImage image(bmp.width, bmp.height, FormatFor(bmp.bitCount));
    if (image.isNull()) return false;
    if (bmp.bitCount == 8) {
        QVector<QRgb> table = ProgramColourTable();
        if (!programPalette)
            for (int i = 0; i < 256; ++i) table[i] = 0xFF000000u | bmp.IndexColour(i);
        image.setColorTable(table);
    }
    CopyRows(bmp, image);
    out = image;
    return true;
}

bool LoadPalette(uint8_t* destination, const std::string& file) {
    cBmpFile bmp;
    if (ReadBmpFile(NativePath(file), bmp) != BmpStatus::Ok || bmp.PaletteEntries() == 0) return false;
    std::memset(destination, 0, 256 * 4);
    std::memcpy(destination, bmp.palette.data(), bmp.palette.size());
    return true;
}

bool LoadProgramPalette(const std::string& file) { return LoadPalette(g_ProgramPalette.entries, file); }

static int FindPaletteIndex(uint8_t blue, uint8_t green, uint8_t red, int keep) {
    for (int i = 0; i < 256; ++i) {
        const uint8_t* e = g_ProgramPalette.entries + i * 4;
        if (e[0] == blue && e[1] == green && e[2] == red) return i;
    }
    return keep;
}

void SetTransparentColor8(uint32_t colour) {
    g_ProgramPalette.transparent8 = colour;
    g_ProgramPalette.transparentIndex = FindPaletteIndex(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF,
                                                         g_ProgramPalette.transparentIndex);
}

void SetTransparentColor24(uint32_t colour) { g_ProgramPalette.transparent24 = colour; }

void SetMaskColor(uint8_t blue, uint8_t green, uint8_t red) {
    g_ProgramPalette.maskIndex = FindPaletteIndex(blue, green, red, g_ProgramPalette.maskIndex);
}
