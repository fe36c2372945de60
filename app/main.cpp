#include "shell/startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The map view's web engine shares its drawing contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return shell::runClient(app);
}
