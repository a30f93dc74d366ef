// Draws the program's icons into PNG files: talewisp_draw_icons OUTPUT_FOLDER.
// The PNGs are kept in the repository; run this only after changing a drawing.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

using Drawing = std::function<void(QPainter&)>;  // draws on a 32 × 32 canvas

// A folder with a sheet of paper: change the file.
void Open(QPainter& p) {
  p.setPen(QPen(QColor(0x8A, 0x5A, 0x10), 1.2));
  QPainterPath back;
  back.moveTo(3, 8);
  back.lineTo(12, 8);
  back.lineTo(14.5, 11);
  back.lineTo(28, 11);
  back.lineTo(28, 26);
  back.lineTo(3, 26);
  back.closeSubpath();
  p.setBrush(QColor(0xE0, 0xA8, 0x30));
  p.drawPath(back);
  // The sheet spans y 5 to 20 and the flap begins at 14, so painting the flap last hides the
  // sheet's lower part and leaves the rest sticking out of the folder.
  p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(8, 5, 15, 15));
  p.setPen(QPen(QColor(0x40, 0x60, 0xA0), 1));
  // Lines at y 9, 12 and 15; the flap later covers the last one.
  for (int y = 9; y <= 15; y += 3) p.drawLine(QPointF(11, y), QPointF(20, y));
  QLinearGradient front(0, 14, 0, 27);
  front.setColorAt(0, QColor(0xFF, 0xD8, 0x60));
  front.setColorAt(1, QColor(0xE8, 0xAC, 0x28));
  p.setPen(QPen(QColor(0x8A, 0x5A, 0x10), 1.2));
  p.setBrush(front);
  QPainterPath flap;
  flap.moveTo(6, 14);
  flap.lineTo(31, 14);
  flap.lineTo(28, 26);
  flap.lineTo(3, 26);
  flap.closeSubpath();
  p.drawPath(flap);
}

// A shaded disc, lit from the upper left, with a darker rim.
void Disc(QPainter& p, QColor light, QColor dark, QColor rim) {
  // The gradient's centre lies up and left of the disc's own centre (16, 16). The far rim is about
  // 5.8 + 13.5 = 19.3 units from it, past the radius of 18, so the lower right reaches the full
  // dark colour.
  QRadialGradient disc(QPointF(13, 11), 18);
  disc.setColorAt(0, light);
  disc.setColorAt(1, dark);
  p.setPen(QPen(rim, 1.2));
  p.setBrush(disc);
  p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
}

// A green disc with a white triangle: start the game.
void Start(QPainter& p) {
  Disc(p, QColor(0x7C, 0xE0, 0x6A), QColor(0x1E, 0x8C, 0x2A), QColor(0x10, 0x5A, 0x18));
  QPainterPath play;
  play.moveTo(12.5, 9);
  play.lineTo(23.5, 16);
  play.lineTo(12.5, 23);
  play.closeSubpath();
  // Disc leaves its rim pen and gradient brush set, so both are replaced before the triangle is
  // drawn.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(play);
}

// A red disc with the power sign: leave the program.
void Exit(QPainter& p) {
  Disc(p, QColor(0xF2, 0x70, 0x60), QColor(0xB0, 0x18, 0x18), QColor(0x70, 0x0C, 0x0C));
  p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. From 120
  // degrees, 300 more end at 420, that is 60, which leaves a gap of 60 degrees at the top for the
  // upright stroke.
  p.drawArc(QRectF(9, 9.5, 14, 14), 120 * 16, 300 * 16);
  p.drawLine(QPointF(16, 7), QPointF(16, 15.5));
}

// A will-o'-the-wisp: a pale flame with a glow.
void Wisp(QPainter& p) {
  QRadialGradient glow(QPointF(16, 19), 14);
  glow.setColorAt(0, QColor(0x90, 0xE8, 0xFF, 0xB0));
  glow.setColorAt(1, QColor(0x90, 0xE8, 0xFF, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  // The ellipse shares the glow's centre (16, 19) and radius 14, so its edge falls where the alpha
  // reaches 0 and no rim shows.
  p.drawEllipse(QRectF(2, 5, 28, 28));
  QPainterPath flame;
  // The last of the six curves ends at the starting tip (16, 2), so the outline closes without
  // closeSubpath.
  flame.moveTo(16, 2);
  flame.cubicTo(19, 9, 25, 13, 24, 20);
  flame.cubicTo(23.5, 26, 19.5, 29, 16, 29);
  flame.cubicTo(12.5, 29, 8.5, 26, 8, 21);
  flame.cubicTo(7.5, 16, 11, 14, 12, 9);
  flame.cubicTo(13.5, 12, 14, 14, 15, 15);
  flame.cubicTo(16, 11, 17, 7, 16, 2);
  QLinearGradient body(0, 2, 0, 29);
  body.setColorAt(0, QColor(0x50, 0xB0, 0xFF));
  body.setColorAt(1, QColor(0xD0, 0xF4, 0xFF));
  p.setBrush(body);
  p.drawPath(flame);
  p.setBrush(QColor(0xFF, 0xFF, 0xF0));
  p.drawEllipse(QRectF(12.5, 19, 7, 8));
}

// An open book: the tale.
void Book(QPainter& p) {
  p.setPen(QPen(QColor(0x5A, 0x30, 0x10), 1.2));
  p.setBrush(QColor(0x9A, 0x50, 0x1C));
  QPainterPath cover;
  cover.moveTo(1.5, 9);
  cover.lineTo(16, 12);
  cover.lineTo(30.5, 9);
  cover.lineTo(30.5, 27);
  cover.lineTo(16, 29.5);
  cover.lineTo(1.5, 27);
  cover.closeSubpath();
  p.drawPath(cover);
  p.setPen(QPen(QColor(0x80, 0x78, 0x60), 1));
  p.setBrush(QColor(0xFF, 0xF8, 0xE4));
  // `side` mirrors the page about the spine at x 16: the outer edge, 16 + side * 13, is 3 on the
  // left and 29 on the right.
  for (const int side : {-1, 1}) {
    QPainterPath page;
    page.moveTo(16, 11);
    page.cubicTo(16 + side * 5, 6.5, 16 + side * 10, 6.5, 16 + side * 13, 7);
    page.lineTo(16 + side * 13, 25);
    page.cubicTo(16 + side * 10, 24.5, 16 + side * 5, 24.5, 16, 27.5);
    page.closeSubpath();
    p.drawPath(page);
    p.setPen(QPen(QColor(0x90, 0x88, 0x70), 0.9));
    // Four lines, starting at y 12, 15, 18 and 21 near the spine and rising 1.5 towards the outer
    // edge.
    for (int y = 12; y <= 22; y += 3) {
      p.drawLine(QPointF(16 + side * 3, y), QPointF(16 + side * 11, y - 1.5));
    }
    // The text lines changed the pen; the second page needs the outline pen again.
    p.setPen(QPen(QColor(0x80, 0x78, 0x60), 1));
  }
}

// The program's own icon: the wisp over the book on a dark tile.
void Program(QPainter& p) {
  QLinearGradient tile(0, 0, 0, 32);
  tile.setColorAt(0, QColor(0x2C, 0x40, 0x62));
  tile.setColorAt(1, QColor(0x14, 0x1E, 0x32));
  p.setPen(Qt::NoPen);
  p.setBrush(tile);
  p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);
  // Book and Wisp draw in full 32-unit coordinates, so each is shrunk by a transform of its own.
  // Here a point goes to (4 + 0.75x, 14 + 0.55y): the cover, x 1.5 to 30.5 and y 9 to 29.5, lands
  // at about x 5 to 27 and y 19 to 30.
  p.save();
  p.translate(4, 14);
  p.scale(0.75, 0.55);
  Book(p);
  p.restore();
  // The restore above keeps this move out of the book's scaled units. The flame's tip lands at
  // (16, 1.6) and its foot at about y 16.5.
  p.save();
  p.translate(8, 0.5);
  p.scale(0.5, 0.55);
  Wisp(p);
  p.restore();
}

// Draws on a transparent square and writes it in the format that the name's suffix tells Qt. False
// when the file could not be written.
bool Save(const QString& folder, const QString& name, int size, const Drawing& draw) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Maps the 32-unit canvas onto the image: at 64 pixels a unit is 2 pixels, at 256 it is 8.
  painter.scale(size / 32.0, size / 32.0);
  draw(painter);
  // Painting ends before save reads the image.
  painter.end();
  return image.save(QDir(folder).filePath(name));
}

}  // namespace

// The exit status is 0 when all icons were written, 1 when one could not be, and 2 for a wrong
// number of arguments.
int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: talewisp_draw_icons OUTPUT_FOLDER\n", stderr);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // The launcher's pictures at 32 pixels and, for screens of more dots per inch, at 64.
  bool ok = true;
  for (const auto& [name, drawing] : {std::pair{"open", Drawing(Open)},
                                      {"start", Drawing(Start)},
                                      {"exit", Drawing(Exit)},
                                      {"wisp", Drawing(Wisp)},
                                      {"book", Drawing(Book)}}) {
    // After the first failure `ok` stays false and the short circuit skips the remaining saves, in
    // the next loop as well; files already written stay.
    ok = ok && Save(folder, QStringLiteral("%1.png").arg(name), 32, drawing) &&
         Save(folder, QStringLiteral("%1-64.png").arg(name), 64, drawing);
  }
  for (const int size : {32, 64, 128, 256}) {
    ok = ok && Save(folder, QStringLiteral("talewisp-%1.png").arg(size), size, Program);
  }
  if (!ok) std::fputs("talewisp_draw_icons: could not write the icons\n", stderr);
  return ok ? 0 : 1;
}
