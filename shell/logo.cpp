/*
 * Paints the program's picture with vector shapes and hands it out as a pixmap of a given size or
 * as an icon. programPicture scales the 64-unit drawing made by draw and keeps each finished size
 * in a static table. programIcon fills its icon from that same table, once, at the first call.
 */
#include "shell/logo.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace shell {

namespace {

// The picture on a 64 by 64 grid, scaled to the size asked for.
void draw(QPainter& p)
{
    const QColor blue(0x1f, 0x4e, 0x86);
    const QColor green(0x7f, 0xc3, 0x6a);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);

    // The parcel's boundary and its three corner marks.
    const QPointF corners[] = {{8, 50}, {30, 40}, {56, 46}};
    p.setPen(QPen(green, 3, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(corners, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    for (const QPointF& c : corners)
        p.drawEllipse(c, 3, 3);

    // The house: its roof, walls and door.
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF roof[] = {{16, 30}, {32, 14}, {48, 30}};
    p.drawPolyline(roof, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(21, 28, 22, 14));
    p.setBrush(blue);
    p.drawRect(QRectF(29, 33, 6, 9));
}

} // namespace

QPixmap programPicture(int side)
{
    static QHash<int, QPixmap> drawn;
    // Zero and negative sizes become 1 before the lookup, so they share one entry and no empty
    // pixmap is painted on.
    side = std::max(side, 1);
    if (const auto it = drawn.constFind(side); it != drawn.cend())
        return *it;
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is copied into the table and returned.
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        // At side 32 the factor is 0.5, so the frame from 2 to 62 lands on 1 to 31.
        p.scale(side / 64.0, side / 64.0);
        draw(p);
    }
    drawn.insert(side, picture);
    return picture;
}

QIcon programIcon()
{
    static const QIcon icon = [] {
        QIcon i;
        for (int side : {16, 32, 48})
            i.addPixmap(programPicture(side));
        return i;
    }();
    return icon;
}

} // namespace shell
