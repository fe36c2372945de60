#pragma once

#include <QProxyStyle>

namespace shell {

// The application's style: the platform's own in every respect but the
// pictures of the menu and tool bars' extension buttons, which it paints
// itself. The menu bar asks for its picture when it is built, and the
// platform style reads it from an image file, which loads every image
// plugin at start-up to find the one that reads it.
class ShellStyle : public QProxyStyle {
public:
    ShellStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace shell
