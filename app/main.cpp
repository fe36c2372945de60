#include "app/registerwindows.h"
#include "shell/startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app::registerAllWindows();
    return shell::runClient(app);
}
