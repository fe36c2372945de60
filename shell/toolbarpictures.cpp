/*
 * Paints the toolbar pictures with Qt drawing calls and keeps each finished pixmap for later
 * requests. toolbarPicture first looks in a static cache keyed by picture and size; on a miss it
 * sets up a painter whose coordinates run from 0 to 24 and hands it to draw, which holds the
 * shapes. The cache has no lock, so calls belong on the GUI thread, as pixmaps do.
 */
#include "shell/toolbarpictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace shell {

namespace {

// Each picture is drawn on a 24 by 24 grid, scaled to the size asked for.
void draw(QPainter& p, ToolbarPicture which)
{
    const QColor ink(32, 32, 32);
    const QPen outline(ink, 1.4);
    switch (which) {
    case ToolbarPicture::Help: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 90, 190));
        p.drawEllipse(QRectF(2, 2, 20, 20));
        // The question mark in strokes: no font is looked up for it.
        QPainterPath hook;
        // The arc lies on a circle of radius 3.5 about (12, 8.5). Qt counts angles
        // counter-clockwise, so a sweep of -230 from 160 runs clockwise over the top and ends at
        // -70, near (13.2, 11.8). Without arcMoveTo, arcTo would first draw a line from (0, 0).
        hook.arcMoveTo(QRectF(8.5, 5, 7, 7), 160);
        hook.arcTo(QRectF(8.5, 5, 7, 7), 160, -230);
        hook.lineTo(12, 14.2);
        p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hook);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 18), 1.6, 1.6);
        break;
    }
    case ToolbarPicture::PrintTable: {
        // A sheet with the table's lines over the printer's body.
        p.setPen(outline);
        p.setBrush(QColor(150, 150, 150));
        p.drawRoundedRect(QRectF(2, 11, 20, 8), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 3, 12, 12));
        p.drawLine(QPointF(6, 7), QPointF(18, 7));
        p.drawLine(QPointF(6, 11), QPointF(18, 11));
        p.drawLine(QPointF(12, 3), QPointF(12, 15));
        p.drawRect(QRectF(6, 17, 12, 5));
        break;
    }
    case ToolbarPicture::CloseWindow: {
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 3.5, 19, 17));
        p.setBrush(QColor(30, 90, 190));
        p.drawRect(QRectF(2.5, 3.5, 19, 4));
        p.setPen(QPen(QColor(200, 30, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 10.5), QPointF(16, 18));
        p.drawLine(QPointF(16, 10.5), QPointF(8, 18));
        break;
    }
    case ToolbarPicture::SearchWindow: {
        p.setPen(QPen(ink, 2.2));
        p.setBrush(QColor(220, 235, 255));
        p.drawEllipse(QRectF(3, 3, 12, 12));
        p.setPen(QPen(ink, 3.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 14), QPointF(20.5, 20.5));
        break;
    }
    case ToolbarPicture::Attachment: {
        // A page with a folded corner and a clip over its edge.
        QPainterPath page;
        page.moveTo(5, 2.5);
        page.lineTo(15, 2.5);
        page.lineTo(19, 6.5);
        page.lineTo(19, 21.5);
        page.lineTo(5, 21.5);
        page.closeSubpath();
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawPath(page);
        p.drawLine(QPointF(15, 2.5), QPointF(15, 6.5));
        p.drawLine(QPointF(15, 6.5), QPointF(19, 6.5));
        p.setPen(QPen(QColor(90, 90, 90), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(8, 1, 4, 13), 2, 2);
        p.drawLine(QPointF(10, 4), QPointF(10, 11));
        break;
    }
    case ToolbarPicture::Tasks: {
        // Lines of a list, white on the box's blue.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (int line = 0; line < 4; ++line) {
            const double y = 4 + line * 4.5;
            p.drawRect(QRectF(3, y, 3, 3));
            p.drawRect(QRectF(8, y + 0.5, 13, 2));
        }
        break;
    }
    }
}

} // namespace

QPixmap toolbarPicture(ToolbarPicture which, QSize size)
{
    static QHash<quint64, QPixmap> drawn;
    // An empty or invalid size becomes 1 by 1, since a null pixmap cannot be painted on.
    size = size.expandedTo(QSize(1, 1));
    // Width and height get 20 bits each, so sizes below 1048576 cannot run into each other:
    // picture 1 at 24 by 24 gives 1099536793624.
    const quint64 key = (quint64(which) << 40) | (quint64(size.width()) << 20) | quint64(size.height());
    if (const auto it = drawn.constFind(key); it != drawn.cend())
        return *it;
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is copied into the cache.
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        const double side = std::min(size.width(), size.height());
        // Centres the square grid: 32 by 24 gives side 24, a shift of 4 to the right and scale 1.
        p.translate((size.width() - side) / 2, (size.height() - side) / 2);
        p.scale(side / 24, side / 24);
        draw(p, which);
    }
    drawn.insert(key, picture);
    return picture;
}

} // namespace shell
