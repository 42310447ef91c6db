#pragma once
// The drawing toolkit of the resource generator: an 8-bit picture of palette
// indexes with the few operations pixel art needs. Index 0 is transparent:
// keyed copies skip it and outlines grow around everything else. Shapes take
// their coordinates in pixels; round shapes test pixel centres, so the same
// call gives the same pixels on every machine.
#include <cstdint>
#include <functional>
#include <vector>

namespace resources {

struct cPoint {
    double x;
    double y;
};

class cCanvas {
public:
    cCanvas() = default;
    cCanvas(int width, int height, uint8_t fill = 0);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    const std::vector<uint8_t>& Pixels() const { return m_Pixels; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }
    // Index 0 outside the picture.
    uint8_t At(int x, int y) const { return Inside(x, y) ? m_Pixels[Offset(x, y)] : 0; }
    // Writes are clipped to the picture.
    void Set(int x, int y, uint8_t c) {
        if (Inside(x, y)) m_Pixels[Offset(x, y)] = c;
    }

    void Fill(uint8_t c);
    void FillRect(int x, int y, int w, int h, uint8_t c);
    // A rectangle's border, t dots thick, inside the rectangle.
    void FrameRect(int x, int y, int w, int h, uint8_t c, int t = 1);
    void HLine(int x0, int x1, int y, uint8_t c);
    void VLine(int x, int y0, int y1, uint8_t c);
    void Line(int x0, int y0, int x1, int y1, uint8_t c);
    // Pixels whose centre lies inside the ellipse.
    void FillEllipse(double cx, double cy, double rx, double ry, uint8_t c);
    void FillCircle(double cx, double cy, double r, uint8_t c) { FillEllipse(cx, cy, r, r, c); }
    // Pixels whose centre lies inside the polygon (even-odd rule).
    void FillPolygon(const std::vector<cPoint>& points, uint8_t c);
    // Calls paint(x, y) for every pixel of a shape; paint decides the index
    // (shading by position, dithering).
    void PaintEllipse(double cx, double cy, double rx, double ry, const std::function<uint8_t(int, int)>& paint);
    void PaintPolygon(const std::vector<cPoint>& points, const std::function<uint8_t(int, int)>& paint);
    void PaintRect(int x, int y, int w, int h, const std::function<uint8_t(int, int)>& paint);

    // Copies w x h pixels from (sx, sy) of src to (dx, dy); keyed copies leave
    // the destination where the source is transparent.
    void Blit(const cCanvas& src, int sx, int sy, int w, int h, int dx, int dy, bool keyed = true);
    void Blit(const cCanvas& src, int dx, int dy, bool keyed = true) {
        Blit(src, 0, 0, src.Width(), src.Height(), dx, dy, keyed);
    }
    // Every pixel of the region whose index is from becomes to.
    void Replace(int x, int y, int w, int h, uint8_t from, uint8_t to);
    // Each opaque pixel of the whole picture passes through map (transparent ones stay).
    void Recolour(const std::function<uint8_t(uint8_t)>& map);
    // Transparent pixels next to an opaque pixel (four neighbours) become c.
    void Outline(uint8_t c);
    // Transparent pixels below and right of opaque ones become c (a drop shadow).
    void Shadow(uint8_t c, int dx = 1, int dy = 1);

    cCanvas MirroredX() const;
    // Every pixel becomes a factor x factor block.
    cCanvas Scaled(int factor) const;
    // Half the size: each 2 x 2 block becomes its most frequent opaque index,
    // or transparent when fewer than two of its pixels are opaque.
    cCanvas Halved() const;
    // A part of the picture as a picture of its own.
    cCanvas Cut(int x, int y, int w, int h) const;
    // True when any pixel of the picture has this index.
    bool Uses(uint8_t c) const;

private:
    std::size_t Offset(int x, int y) const { return static_cast<std::size_t>(y) * m_Width + x; }

    int m_Width = 0;
    int m_Height = 0;
    std::vector<uint8_t> m_Pixels;
};

// A sheet of cells numbered column by column, as the Game's cell sheets
// are: picture n at column n / perColumn, row n % perColumn. Pictures past
// the sheet's last cell are left out.
cCanvas ColumnSheet(int width, int height, int cellWidth, int cellHeight, const std::vector<cCanvas>& cells);

// A 4 x 4 ordered-dither threshold (0..15) for pixel (x, y).
int DitherThreshold(int x, int y);
// Between two indexes at a fraction t (0..1) of the way from a to b, by dither.
uint8_t DitherPick(uint8_t a, uint8_t b, double t, int x, int y);

}  // namespace resources
