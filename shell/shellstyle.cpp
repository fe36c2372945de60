#include "shell/shellstyle.h"

#include <QApplication>
#include <QPainter>

namespace shell {

namespace {

// Two chevrons pointing along the bar, on a 16 by 16 grid: right for a
// horizontal bar (left when the layout runs right to left), down for a
// vertical one.
QIcon extensionPicture(bool vertical, bool rightToLeft)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(8, 8);
        p.rotate(vertical ? 90 : rightToLeft ? 180 : 0);
        p.setPen(QPen(QApplication::palette().color(QPalette::ButtonText), 1.5, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        for (const double x : {-4.0, 0.5}) {
            const QPointF chevron[] = {{x, -3.5}, {x + 3.5, 0}, {x, 3.5}};
            p.drawPolyline(chevron, 3);
        }
    }
    return QIcon(picture);
}

} // namespace

ShellStyle::ShellStyle() = default;

QIcon ShellStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                               const QWidget* widget) const
{
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton: {
        const bool rightToLeft =
            (option ? option->direction : QApplication::layoutDirection()) == Qt::RightToLeft;
        return extensionPicture(false, rightToLeft);
    }
    case SP_ToolBarVerticalExtensionButton:
        return extensionPicture(true, false);
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

} // namespace shell
