#include "shell/logo.h"

namespace shell {

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/korvale/korvale.svg"));
}

} // namespace shell
