/*
 * Draws the icons as vector artwork on a canvas of 64 by 64 units, so that one set of coordinates
 * serves every size. render() finds the name in the artworks table, scales a painter from canvas
 * units to pixels and hands it to the drawing function of that row. The functions paint from back
 * to front, so the order of their steps decides what covers what. The helpers leave their pen and
 * brush set on the painter, so a function sets its own again before its next shape. names() reads
 * the same table, which keeps the list of known names in step with what can be drawn.
 */
#include "IconArtwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <array>

namespace {

// Every artwork is drawn on a canvas of this many units square.
constexpr qreal canvas = 64.0;

// Some of these colours are shared: alertRed with alertEdge appears in the exit, cancel and remove
// signs, so a change here shows in all three.
const QColor outlineGrey(0x5f, 0x6b, 0x78);
const QColor paperWhite(0xfd, 0xfd, 0xfb);
const QColor lineGrey(0xa7, 0xb1, 0xbc);
const QColor folderBack(0xe0, 0xa1, 0x26);
const QColor folderFront(0xf6, 0xc4, 0x45);
const QColor folderEdge(0xa0, 0x6c, 0x14);
const QColor diskBlue(0x2f, 0x6f, 0xb7);
const QColor diskEdge(0x1c, 0x45, 0x73);
const QColor infoBlue(0x1e, 0x7b, 0xd0);
const QColor infoEdge(0x0d, 0x47, 0xa1);
const QColor okGreen(0x43, 0xa0, 0x47);
const QColor okEdge(0x1b, 0x5e, 0x20);
const QColor alertRed(0xe5, 0x39, 0x35);
const QColor alertEdge(0xa3, 0x1a, 0x1a);

// The width is in canvas units and scales with the drawing: 2.0 becomes one pixel in an icon of 32
// pixels. Round joins keep sharp corners from growing spikes.
QPen outline(const QColor &colour, qreal width = 2.0)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with its top right corner folded over.
void drawPage(QPainter &p, const QRectF &r, qreal fold = 10.0)
{
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.setPen(outline(outlineGrey));
    p.setBrush(paperWhite);
    p.drawPath(sheet);

    // The flap lies against the cut edge of the sheet and is drawn with the same pen. For the page
    // in the open folder, with its right edge at 49, its top at 18 and a fold of 7, the corners
    // are (42, 18), (42, 25) and (49, 25).
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    corner.closeSubpath();
    p.setBrush(QColor(0xd5, 0xdb, 0xe1));
    p.drawPath(corner);
}

// Every third line stops at 60 percent of the width. With left 14, right 40, top 17, step 7 and
// five lines, they lie at y = 17, 24, 31, 38 and 45, and the one at 31 ends at x = 29.6. Fewer
// than three lines all run the full width.
void drawTextLines(QPainter &p, qreal left, qreal right, qreal top, qreal step, int count)
{
    p.setPen(outline(lineGrey, 2.5));
    for (int i = 0; i < count; ++i) {
        // A ragged right edge reads as text rather than as a table.
        const qreal end = (i % 3 == 2) ? left + (right - left) * 0.6 : right;
        p.drawLine(QPointF(left, top + i * step), QPointF(end, top + i * step));
    }
}

// A round badge with an outline, the base of the about, cancel and remove signs.
void drawDisc(QPainter &p, const QPointF &centre, qreal radius, const QColor &fill, const QColor &edge)
{
    // The bright centre sits half a radius up and to the left, as if lit from there. For a disc of
    // radius 27 at (32, 32) it is at (23.9, 21.2), and the shade has reached the plain fill colour
    // 37.8 units away, just short of the far rim at 40.5.
    QRadialGradient shade(centre.x() - radius * 0.3, centre.y() - radius * 0.4, radius * 1.4);
    shade.setColorAt(0.0, fill.lighter(125));
    shade.setColorAt(1.0, fill);
    p.setPen(outline(edge, 2.0));
    p.setBrush(shade);
    p.drawEllipse(centre, radius, radius);
}

QFont boldFont(qreal pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // The hint steers the choice of a substitute where the named font is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    // Pixels here mean canvas units, since the text becomes a path that the painter scales. Qt
    // takes whole numbers only, hence the rounding.
    font.setPixelSize(qRound(pixelSize));
    return font;
}

void drawCentredText(
    QPainter &p, const QRectF &box, const QString &text, qreal pixelSize, const QColor &colour)
{
    // Text as outlines, so that it scales with the canvas like every other stroke.
    QPainterPath path;
    // The text is laid out at the origin, measured, then moved so that the middle of its visible
    // shape meets the middle of the box. Only the centre of the box counts: text too large for it
    // is neither shrunk nor cut, so pixelSize has to suit the box.
    path.addText(0, 0, boldFont(pixelSize), text);
    const QRectF bounds = path.boundingRect();
    path.translate(box.center() - bounds.center());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

// The page is painted between the back and the front of the folder, which makes it look tucked in.
// The back and the front share their lower edge at y = 54.
void drawOpenFolder(QPainter &p)
{
    QPainterPath back;
    back.moveTo(4, 14);
    back.lineTo(4, 10);
    back.quadTo(4, 8, 6, 8);
    back.lineTo(20, 8);
    back.lineTo(25, 13);
    back.lineTo(54, 13);
    back.quadTo(56, 13, 56, 15);
    back.lineTo(56, 54);
    back.lineTo(4, 54);
    back.closeSubpath();
    p.setPen(outline(folderEdge));
    p.setBrush(folderBack);
    p.drawPath(back);

    drawPage(p, QRectF(11, 18, 38, 30), 7);

    // Starts at y = 27 while the page starts at 18, so it is mainly the top nine units of the page
    // that stay in view.
    QPainterPath front;
    front.moveTo(14, 27);
    front.lineTo(61, 27);
    front.lineTo(54, 54);
    front.lineTo(4, 54);
    front.closeSubpath();
    QLinearGradient light(0, 27, 0, 54);
    light.setColorAt(0.0, folderFront.lighter(108));
    light.setColorAt(1.0, folderFront);
    p.setPen(outline(folderEdge));
    p.setBrush(light);
    p.drawPath(front);
}

void drawFloppy(QPainter &p)
{
    QPainterPath body;
    body.moveTo(8, 10);
    body.quadTo(8, 7, 11, 7);
    body.lineTo(48, 7);
    body.lineTo(57, 16);
    body.lineTo(57, 54);
    body.quadTo(57, 57, 54, 57);
    body.lineTo(11, 57);
    body.quadTo(8, 57, 8, 54);
    body.closeSubpath();
    p.setPen(outline(diskEdge));
    p.setBrush(diskBlue);
    p.drawPath(body);

    // The metal shutter with its window onto the disk.
    p.setPen(outline(QColor(0x6b, 0x78, 0x85), 1.5));
    p.setBrush(QColor(0xcf, 0xd6, 0xdd));
    // Its top lies on the upper edge of the body at y = 7, so the shutter seems to slide in from
    // there.
    p.drawRect(QRectF(17, 7, 28, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(diskEdge);
    p.drawRect(QRectF(35, 10, 6, 12));

    // The label.
    p.setPen(outline(QColor(0x9a, 0xa5, 0xb1), 1.5));
    p.setBrush(paperWhite);
    // The label ends at 33 + 24 = 57, on the lower edge of the body; moving one means moving the
    // other.
    p.drawRoundedRect(QRectF(14, 33, 37, 24), 2, 2);
    p.setPen(outline(lineGrey, 2.0));
    p.drawLine(QPointF(19, 41), QPointF(46, 41));
    p.drawLine(QPointF(19, 48), QPointF(40, 48));
}

// Places the pencil by its tip: the origin moves there and the axes turn, so the shapes below need
// no trigonometry. Positive angles turn clockwise, as y grows downwards. The save and restore keep
// this transform from reaching what the caller draws next.
void drawPencil(QPainter &p, const QPointF &tip, qreal length, qreal angleDegrees)
{
    p.save();
    p.translate(tip);
    p.rotate(angleDegrees);
    // Drawn pointing along +x from the tip at the origin.
    const qreal w = 9.0;
    QPainterPath wood;
    wood.moveTo(0, 0);
    wood.lineTo(10, -w / 2);
    wood.lineTo(10, w / 2);
    wood.closeSubpath();
    p.setPen(outline(QColor(0x5d, 0x40, 0x37), 1.5));
    p.setBrush(QColor(0xf1, 0xd3, 0xa1));
    p.drawPath(wood);
    QPainterPath lead;
    lead.moveTo(0, 0);
    // The wood widens to half of w over 10 units, so at 3.5 its half width is w * 0.175. The lead
    // therefore ends exactly on the slanted edges of the wood; change the 3.5 and the factor
    // together.
    lead.lineTo(3.5, -w * 0.175);
    lead.lineTo(3.5, w * 0.175);
    lead.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x37, 0x37, 0x37));
    p.drawPath(lead);
    p.setPen(outline(QColor(0x8d, 0x6e, 0x00), 1.5));
    p.setBrush(QColor(0xf4, 0xc4, 0x30));
    // The parts follow one another along the length: for 38 the barrel covers 10 to 30, the metal
    // band 30 to 33 and the rubber 33 to 38. The length must be more than 18, or nothing is left
    // for the barrel.
    p.drawRect(QRectF(10, -w / 2, length - 18, w));
    p.setBrush(QColor(0xb0, 0xbe, 0xc5));
    p.drawRect(QRectF(length - 8, -w / 2, 3, w));
    p.setBrush(QColor(0xe5, 0x73, 0x73));
    p.drawRoundedRect(QRectF(length - 5, -w / 2, 5, w), 1.5, 1.5);
    p.restore();
}

void drawSave(QPainter &p)
{
    drawFloppy(p);
}

void drawSaveAs(QPainter &p)
{
    p.save();
    // Scaling about the top left corner shrinks the floppy's 8 to 57 across to about 6.6 to 46.7,
    // which frees the right and lower sides for the pencil. The scale is undone before the pencil
    // is drawn, so that one is given in full canvas units.
    p.scale(0.82, 0.82);
    drawFloppy(p);
    p.restore();
    // At -45 degrees the body rises to the right of the tip: with a length of 38 its far end is
    // near (57.9, 33.1).
    drawPencil(p, QPointF(31, 60), 38, -45);
}

void drawExit(QPainter &p)
{
    // The dark doorway and the door swung open towards the viewer.
    p.setPen(outline(QColor(0x3e, 0x27, 0x23)));
    p.setBrush(QColor(0x4e, 0x34, 0x2e));
    p.drawRect(QRectF(8, 6, 28, 52));
    // The door shares its hinge side, x = 8, with the doorway. Its free side runs from y = 11 to
    // 61, below the doorway's own foot at 58, and that slant makes it look opened forwards.
    QPainterPath door;
    door.moveTo(8, 6);
    door.lineTo(24, 11);
    door.lineTo(24, 61);
    door.lineTo(8, 58);
    door.closeSubpath();
    p.setBrush(QColor(0xa1, 0x88, 0x7f));
    p.drawPath(door);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xd5, 0x4f));
    p.drawEllipse(QPointF(20, 35), 2, 2);

    // The arrow is symmetrical about y = 32, with a shaft from 27 to 37 and a head from 17 to 47.
    // It is painted last because its tail starts at x = 30, inside the doorway.
    QPainterPath arrow;
    arrow.moveTo(30, 27);
    arrow.lineTo(45, 27);
    arrow.lineTo(45, 17);
    arrow.lineTo(61, 32);
    arrow.lineTo(45, 47);
    arrow.lineTo(45, 37);
    arrow.lineTo(30, 37);
    arrow.closeSubpath();
    p.setPen(outline(alertEdge));
    p.setBrush(alertRed);
    p.drawPath(arrow);
}

// Returns the gear as a single outline, so that one pen stroke goes round it with no lines where
// the teeth meet the body. The hole is a real gap and lets the background through.
QPainterPath gearPath(const QPointF &centre, qreal bodyRadius, qreal toothRadius, int teeth, qreal toothWidth)
{
    QPainterPath gear;
    gear.addEllipse(centre, bodyRadius, bodyRadius);
    for (int i = 0; i < teeth; ++i) {
        QTransform turn;
        // The operation added last is applied first: the tooth turns about the origin and is then
        // moved to the centre. Eight teeth stand 45 degrees apart.
        turn.translate(centre.x(), centre.y());
        turn.rotate(360.0 * i / teeth);
        QPainterPath tooth;
        // The tooth reaches from the centre out to toothRadius, not just from the rim, so it
        // overlaps the body and the union leaves no gap at its foot.
        tooth.addRoundedRect(QRectF(-toothWidth / 2, -toothRadius, toothWidth, toothRadius), 1.5, 1.5);
        gear = gear.united(turn.map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(centre, bodyRadius * 0.4, bodyRadius * 0.4);
    // The hole has to be cut after the teeth are joined, since they run to the centre and would
    // fill it again.
    return gear.subtracted(hole);
}

void drawConfigure(QPainter &p)
{
    const QPointF centre(32, 32);
    QRadialGradient steel(24, 22, 40);
    steel.setColorAt(0.0, QColor(0xb0, 0xbe, 0xc5));
    steel.setColorAt(1.0, QColor(0x60, 0x7d, 0x8b));
    p.setPen(outline(QColor(0x37, 0x47, 0x4f)));
    p.setBrush(steel);
    p.drawPath(gearPath(centre, 20, 28, 8, 10));
    p.setBrush(Qt::NoBrush);
    p.setPen(outline(QColor(0x37, 0x47, 0x4f), 1.5));
    // A ring between the hole, of radius 20 * 0.4 = 8, and the rim of the body at 20.
    p.drawEllipse(centre, 13, 13);
}

void drawDocumentProperties(QPainter &p)
{
    drawPage(p, QRectF(8, 4, 40, 54));
    drawTextLines(p, 14, 40, 17, 7, 5);

    // A panel of sliders: the document's settings.
    p.setPen(outline(infoEdge));
    p.setBrush(infoBlue);
    // Painted over the page, the panel hides the ends of the last two text lines, which run to x =
    // 40 at y = 38 and 45.
    p.drawRoundedRect(QRectF(31, 31, 30, 30), 4, 4);
    // Positions of the knobs along tracks that run from x = 36 to 56; the tracks lie at y = 39, 46
    // and 53.
    const std::array<qreal, 3> knobs { 41, 53, 45 };
    for (int i = 0; i < 3; ++i) {
        const qreal y = 39 + i * 7;
        p.setPen(outline(QColor(0xe3, 0xf2, 0xfd), 2));
        p.drawLine(QPointF(36, y), QPointF(56, y));
        p.setPen(outline(infoEdge, 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(knobs[i], y), 2.6, 2.6);
    }
}

void drawPrinter(QPainter &p)
{
    drawPage(p, QRectF(17, 4, 30, 24), 6);

    // The body starts at y = 22 and covers the foot of the sheet above, which reaches down to 28,
    // so the paper seems to stand in the feed.
    QPainterPath body;
    body.addRoundedRect(QRectF(5, 22, 54, 26), 5, 5);
    QLinearGradient shade(0, 22, 0, 48);
    shade.setColorAt(0.0, QColor(0x90, 0xa4, 0xae));
    shade.setColorAt(1.0, QColor(0x54, 0x6e, 0x7a));
    p.setPen(outline(QColor(0x26, 0x32, 0x38)));
    p.setBrush(shade);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x66, 0xbb, 0x6a));
    p.drawEllipse(QPointF(51, 29), 2.5, 2.5);

    // The slot spans y = 38 to 43 and the printed sheet starts at 40, over it, so the sheet
    // appears to come out of the slot.
    p.setBrush(QColor(0x26, 0x32, 0x38));
    p.drawRoundedRect(QRectF(12, 38, 40, 5), 2, 2);
    p.setPen(outline(outlineGrey));
    p.setBrush(paperWhite);
    p.drawRect(QRectF(15, 40, 34, 20));
    drawTextLines(p, 20, 44, 47, 6, 2);
}

// A thick arc ending in an arrowhead, turning counter-clockwise from startDegrees.
void drawArcArrow(QPainter &p, const QPointF &centre, qreal radius, qreal startDegrees, qreal spanDegrees,
    const QColor &fill, const QColor &edge)
{
    const qreal width = 8.0;
    const qreal end = qDegreesToRadians(startDegrees + spanDegrees);
    // Angles count counter-clockwise from three o'clock while y grows downwards, hence the negated
    // sines. radial points away from the centre at the end of the arc, and along points the way
    // the arc is going: at 90 degrees they are (0, -1), up, and (-1, 0), to the left. As along is
    // fixed to counter-clockwise, spanDegrees has to be positive for the head to point forwards.
    const QPointF radial(qCos(end), -qSin(end));
    const QPointF along(-qSin(end), -qCos(end));
    const QPointF base = centre + radial * radius;

    QPainterPath band;
    const QRectF outer(centre.x() - radius - width / 2, centre.y() - radius - width / 2, 2 * radius + width,
        2 * radius + width);
    // A radius of 20 and a width of 8 give a band between the radii 24 and 16.
    const QRectF inner = outer.adjusted(width, width, -width, -width);
    band.arcMoveTo(outer, startDegrees);
    band.arcTo(outer, startDegrees, spanDegrees);
    // The head stands out 5 units on both sides of the band, so it is 18 wide against the band's
    // 8, and its tip lies 11 units further on.
    band.lineTo(base + radial * (width / 2 + 5));
    band.lineTo(base + along * 11);
    band.lineTo(base - radial * (width / 2 + 5));
    // The inner arc is traced backwards, from the end to the start, so that the outline is one
    // closed loop.
    band.arcTo(inner, startDegrees + spanDegrees, -spanDegrees);
    band.closeSubpath();
    p.setPen(outline(edge, 2));
    p.setBrush(fill);
    p.drawPath(band);
}

void drawUpdate(QPainter &p)
{
    const QPointF centre(32, 32);
    // The two arrows are half a turn apart. They cover 200 to 330 and 20 to 150 degrees, and the
    // gaps of 50 degrees leave room for the heads, which reach about 29 degrees beyond their
    // bands.
    drawArcArrow(p, centre, 20, 200, 130, okGreen, okEdge);
    drawArcArrow(p, centre, 20, 20, 130, okGreen, okEdge);
}

void drawHelpBook(QPainter &p)
{
    // Page edges first, the cover over them.
    p.setPen(outline(outlineGrey, 1.5));
    p.setBrush(paperWhite);
    p.drawRoundedRect(QRectF(14, 9, 42, 51), 3, 3);
    p.setPen(outline(lineGrey, 1));
    // The strokes run from x = 50 to 55 and the cover ends at 51, so it hides where they begin.
    for (qreal y = 14; y < 58; y += 4)
        p.drawLine(QPointF(50, y), QPointF(55, y));

    QPainterPath cover;
    cover.addRoundedRect(QRectF(9, 4, 42, 52), 3, 3);
    p.setPen(outline(infoEdge));
    p.setBrush(infoBlue);
    p.drawPath(cover);
    p.setPen(Qt::NoPen);
    p.setBrush(infoEdge);
    p.drawRect(QRectF(10, 5, 6, 50));
    // The box starts at x = 16, where the dark spine ends, so the sign is centred on the rest of
    // the cover and not on the whole book.
    drawCentredText(p, QRectF(16, 6, 35, 48), QStringLiteral("?"), 34, Qt::white);
}

void drawInformation(QPainter &p)
{
    drawDisc(p, QPointF(32, 32), 27, infoBlue, infoEdge);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(32, 17.5), 4.5, 4.5);
    // The letter is built from plain shapes and so looks the same whatever fonts are installed.
    // Its stem, from 28 to 36, and its foot, from 24 to 40, are both centred on x = 32 like the
    // dot; brush and pen are still those of the dot.
    QPainterPath stem;
    stem.moveTo(25, 27);
    stem.lineTo(36, 27);
    stem.lineTo(36, 45);
    stem.lineTo(40, 45);
    stem.lineTo(40, 50);
    stem.lineTo(24, 50);
    stem.lineTo(24, 45);
    stem.lineTo(28, 45);
    stem.lineTo(28, 32);
    stem.lineTo(25, 32);
    stem.closeSubpath();
    p.drawPath(stem);
}

// Draws a flag of the given size centred on the canvas; paint() draws in flag units, origin top left.
template<typename Paint> void drawFlag(QPainter &p, const QSizeF &size, Paint paint)
{
    // A flag of 60 x 30 gets its corner at (2, 17), and one of 60 x 40 at (2, 12).
    const QRectF frame(
        (canvas - size.width()) / 2, (canvas - size.height()) / 2, size.width(), size.height());
    QPainterPath shape;
    shape.addRoundedRect(frame, 2, 2);
    p.save();
    // The clip is set before the origin moves, as the shape is in canvas units. It rounds the
    // corners for paint(), which can fill plain rectangles and let strokes run over the edge.
    p.setClipPath(shape);
    p.translate(frame.topLeft());
    paint(p);
    p.restore();
    // The border comes after restore(), because the clip would cut away the outer half of its
    // width.
    p.setPen(QPen(QColor(0, 0, 0, 110), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

void drawUnitedKingdom(QPainter &p)
{
    // The Union Flag in its 60 x 30 units.
    drawFlag(p, QSizeF(60, 30), [](QPainter &f) {
        const QColor blue(0x01, 0x21, 0x69);
        const QColor red(0xc8, 0x10, 0x2e);
        f.fillRect(QRectF(0, 0, 60, 30), blue);
        f.setPen(QPen(Qt::white, 6));
        f.drawLine(QPointF(0, 0), QPointF(60, 30));
        f.drawLine(QPointF(60, 0), QPointF(0, 30));

        // The red saltire is counterchanged: in each quarter it lies on the side of the white
        // diagonal that is on the left when looking outwards from the centre.
        const QPointF centre(30, 15);
        const std::array<QPointF, 4> corners { QPointF(0, 0), QPointF(60, 0), QPointF(60, 30),
            QPointF(0, 30) };
        for (const QPointF &corner : corners) {
            const QPointF out = corner - centre;
            const qreal length = qSqrt(out.x() * out.x() + out.y() * out.y());
            // The outward direction turned by a quarter and brought to length 1. For the corner
            // (0, 0), out is (-30, -15) and left is about (-0.45, 0.89), towards the lower left.
            // The red band is 2 units wide and the white reaches 3 to each side, so 1 unit of
            // white remains beyond the red.
            const QPointF left(out.y() / length, -out.x() / length);
            QPolygonF band;
            band << centre << corner << corner + left * 2 << centre + left * 2;
            f.save();
            // Limits the band to its own quarter, as its slanted end would otherwise reach past
            // the centre lines; for the corner (60, 0) that is the 30 x 15 area from (30, 0).
            // Intersecting keeps the rounded clip of drawFlag() in force.
            f.setClipRect(QRectF(qMin(corner.x(), centre.x()), qMin(corner.y(), centre.y()), 30, 15),
                Qt::IntersectClip);
            f.setPen(Qt::NoPen);
            f.setBrush(red);
            f.drawPolygon(band);
            f.restore();
        }

        // The upright cross goes over the diagonals and hides where they meet. Both white bars
        // come before both red ones, or the white of one bar would cut through the red of the
        // other.
        f.fillRect(QRectF(25, 0, 10, 30), Qt::white);
        f.fillRect(QRectF(0, 10, 60, 10), Qt::white);
        f.fillRect(QRectF(27, 0, 6, 30), red);
        f.fillRect(QRectF(0, 12, 60, 6), red);
    });
}

void drawRomania(QPainter &p)
{
    drawFlag(p, QSizeF(60, 40), [](QPainter &f) {
        f.fillRect(QRectF(0, 0, 20, 40), QColor(0x00, 0x2b, 0x7f));
        f.fillRect(QRectF(20, 0, 20, 40), QColor(0xfc, 0xd1, 0x16));
        f.fillRect(QRectF(40, 0, 20, 40), QColor(0xce, 0x11, 0x26));
    });
}

void drawLanguage(QPainter &p)
{
    const QPointF centre(25, 27);
    const qreal r = 22;
    p.setPen(outline(QColor(0x15, 0x65, 0xc0)));
    p.setBrush(QColor(0x42, 0xa5, 0xf5));
    p.drawEllipse(centre, r, r);
    p.setPen(outline(QColor(255, 255, 255, 200), 1.8));
    p.setBrush(Qt::NoBrush);
    // Squeezed to 45 percent of the width, the circle reads as two curved meridians.
    p.drawEllipse(centre, r * 0.45, r);
    p.drawLine(centre - QPointF(0, r), centre + QPointF(0, r));
    p.drawLine(centre - QPointF(r, 0), centre + QPointF(r, 0));
    // Half the length of a chord that lies r / 2 from the centre, by Pythagoras; for r = 22 it is
    // about 19.05, so the parallels end exactly on the circle.
    const qreal half = r * qSqrt(3.0) / 2;
    p.drawLine(centre + QPointF(-half, -r / 2), centre + QPointF(half, -r / 2));
    p.drawLine(centre + QPointF(-half, r / 2), centre + QPointF(half, r / 2));

    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(31, 31, 31, 23), 5, 5);
    QPainterPath tail;
    // The tail begins at y = 52, inside the bubble, which ends at 54. The overlap lets the two
    // unite into one outline with no line between them.
    tail.moveTo(38, 52);
    tail.lineTo(35, 62);
    tail.lineTo(47, 52);
    tail.closeSubpath();
    p.setPen(outline(QColor(0x45, 0x5a, 0x64)));
    p.setBrush(Qt::white);
    p.drawPath(bubble.united(tail));
    // Centred in the bubble's own rectangle, so the tail does not pull the letters down.
    drawCentredText(p, QRectF(31, 31, 31, 23), QStringLiteral("A\u0103"), 16, QColor(0x26, 0x32, 0x38));
}

// A magnifying glass; the sign inside its lens is drawn by the caller around the lens centre.
QPointF drawMagnifier(QPainter &p)
{
    const QPointF lens(26, 26);
    // The same line is stroked twice, 11 and then 7 units wide, which leaves a dark edge of 2
    // units on each side.
    p.setPen(QPen(QColor(0x3e, 0x27, 0x23), 11, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(39, 39), QPointF(56, 56));
    p.setPen(QPen(QColor(0x8d, 0x6e, 0x63), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(39, 39), QPointF(56, 56));

    p.setPen(QPen(QColor(0x45, 0x5a, 0x64), 5));
    p.setBrush(QColor(0xe3, 0xf2, 0xfd, 230));
    // Drawn after the handle, whose near end lies about 18.4 units from the centre and so
    // disappears under the rim. The returned centre lets callers place their sign without
    // repeating the position.
    p.drawEllipse(lens, 18, 18);
    return lens;
}

void drawZoomSign(QPainter &p, bool vertical)
{
    const QPointF lens = drawMagnifier(p);
    p.setPen(QPen(QColor(0x26, 0x32, 0x38), 5, Qt::SolidLine, Qt::RoundCap));
    // One bar makes the minus, and the upright stroke turns it into a plus. Both reach 9 units
    // from the centre, half the radius of the lens.
    p.drawLine(lens - QPointF(9, 0), lens + QPointF(9, 0));
    if (vertical)
        p.drawLine(lens - QPointF(0, 9), lens + QPointF(0, 9));
}

void drawZoomIn(QPainter &p)
{
    drawZoomSign(p, true);
}

void drawZoomOut(QPainter &p)
{
    drawZoomSign(p, false);
}

void drawZoomOriginal(QPainter &p)
{
    const QPointF lens = drawMagnifier(p);
    drawCentredText(p, QRectF(lens - QPointF(14, 14), QSizeF(28, 28)), QStringLiteral("1:1"), 14,
        QColor(0x26, 0x32, 0x38));
}

void drawOk(QPainter &p)
{
    QPainterPath tick;
    tick.moveTo(9, 34);
    tick.lineTo(25, 50);
    tick.lineTo(55, 15);
    // Without this the open path would be filled as a triangle. The wide dark stroke below the
    // narrower green one leaves a rim of 2 units.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(okEdge, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.setPen(QPen(okGreen, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

void drawCancel(QPainter &p)
{
    drawDisc(p, QPointF(32, 32), 27, alertRed, alertEdge);
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 22), QPointF(42, 42));
    p.drawLine(QPointF(42, 22), QPointF(22, 42));
}

void drawRemove(QPainter &p)
{
    drawDisc(p, QPointF(32, 32), 27, alertRed, alertEdge);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The bar is centred on the disc: 28.5 + 7 / 2 = 32.
    p.drawRoundedRect(QRectF(16, 28.5, 32, 7), 2, 2);
}

// The application: a QSL card with a radio wave leaving its corner.
void drawApplication(QPainter &p)
{
    p.save();
    // The origin moves to the middle of the card before the turn, so the card tilts about its own
    // centre and its coordinates are symmetrical about zero.
    p.translate(29, 38);
    p.rotate(-8);
    const QRectF card(-25, -17, 50, 34);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(card.translated(1.5, 2), 3, 3);
    p.setPen(outline(QColor(0x6d, 0x4c, 0x41)));
    p.setBrush(QColor(0xff, 0xf8, 0xe1));
    p.drawRoundedRect(card, 3, 3);
    QPainterPath header;
    // The first step keeps the header one unit inside the card's outline; the second takes 34 *
    // 0.58 = 19.72 off the bottom, so the header covers y = -16 to -2.72.
    header.addRoundedRect(card.adjusted(1, 1, -1, 0).adjusted(0, 0, 0, -card.height() * 0.58), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x15, 0x65, 0xc0));
    p.drawPath(header);
    drawCentredText(p, QRectF(card.left() + 2, card.top() + 1, 30, 13), QStringLiteral("QSL"), 12, Qt::white);
    p.setPen(outline(QColor(0xbc, 0xaa, 0xa4), 2.2));
    p.drawLine(QPointF(-20, 4), QPointF(18, 4));
    p.drawLine(QPointF(-20, 10), QPointF(8, 10));
    p.restore();

    // The wave: an aerial at the card's top right and three widening arcs.
    const QPointF aerial(47, 17);
    p.setPen(outline(QColor(0x37, 0x47, 0x4f), 2.5));
    p.drawLine(aerial, aerial + QPointF(0, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe6, 0x51, 0x00));
    p.drawEllipse(aerial, 3, 3);
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        // Gives the radii 5.7, 9.9 and 14.1. The largest, with half its stroke, reaches x = 62.6
        // and y = 1.4, just inside the canvas.
        const qreal r = 4.2 * i + 1.5;
        p.setPen(QPen(QColor(0xfb, 0x8c, 0x00), 3, Qt::SolidLine, Qt::RoundCap));
        // drawArc() counts in sixteenths of a degree: the arcs start 20 degrees below three
        // o'clock and sweep 130 degrees counter-clockwise.
        p.drawArc(QRectF(aerial.x() - r, aerial.y() - r, 2 * r, 2 * r), -20 * 16, 130 * 16);
    }
}

// Ties a name to the function that draws it; the function gets a painter already scaled to canvas
// units.
struct Artwork
{
    const char *name;
    void (*draw)(QPainter &);
};

// A new artwork can be reached only through a row here. names() keeps this order, and of two rows
// with the same name render() would use the first.
constexpr Artwork artworks[] = {
    { "open", drawOpenFolder },
    { "save", drawSave },
    { "save-as", drawSaveAs },
    { "exit", drawExit },
    { "configure", drawConfigure },
    { "document-properties", drawDocumentProperties },
    { "print", drawPrinter },
    { "update", drawUpdate },
    { "help-contents", drawHelpBook },
    { "information", drawInformation },
    { "flag-united-kingdom", drawUnitedKingdom },
    { "flag-romania", drawRomania },
    { "language", drawLanguage },
    { "zoom-in", drawZoomIn },
    { "zoom-out", drawZoomOut },
    { "zoom-original", drawZoomOriginal },
    { "ok", drawOk },
    { "cancel", drawCancel },
    { "remove", drawRemove },
    { "application", drawApplication },
};

} // namespace

QStringList IconArtwork::names()
{
    QStringList list;
    for (const Artwork &artwork : artworks)
        list << QLatin1String(artwork.name);
    return list;
}

// Returns a null image for an unknown name, which is how a caller tells that there is no such
// artwork. The name must match exactly, including case, and size is the side in pixels.
QImage IconArtwork::render(const QString &name, int size)
{
    for (const Artwork &artwork : artworks) {
        if (name != QLatin1String(artwork.name))
            continue;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and the artworks do not cover the whole canvas.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // canvas is a qreal, so this is no integer division: a size of 16 gives 0.25.
        painter.scale(size / canvas, size / canvas);
        artwork.draw(painter);
        // Painting has to be finished before the image is converted and returned.
        painter.end();
        return image.convertToFormat(QImage::Format_ARGB32);
    }
    return {};
}
