#include "core/mainpanels.h"

namespace core {

namespace {
MainPanels* g_panels = nullptr;
bool g_viewing = false;
} // namespace

void setMainPanels(MainPanels* panels)
{
    // A main window put up or taken down names no viewing.
    g_viewing = false;
    g_panels = panels;
}

MainPanels* mainPanels()
{
    return g_panels;
}

void nameDatabase(const QString& caption)
{
    g_viewing = caption == QStringLiteral("Vinnugrunnur, skoða");
    if (g_panels)
        g_panels->setDatabaseText(caption);
}

void databaseSwitched(int grunnur)
{
    if (!g_panels)
        return;
    if (grunnur == 0)
        g_panels->setDatabaseText(QStringLiteral("Matsgrunnur"));
    else
        g_panels->setDatabaseText(g_viewing ? QStringLiteral("Vinnugrunnur, skoða") : QStringLiteral("Vinnugrunnur"));
}

BusyDatabasePanel::BusyDatabasePanel()
{
    if (g_panels)
        g_panels->setDatabaseBusy(true);
}

BusyDatabasePanel::~BusyDatabasePanel()
{
    // The main window may have gone while the calculation ran.
    if (g_panels)
        g_panels->setDatabaseBusy(false);
}

} // namespace core
