#include "core/mainpanels.h"

namespace core {

namespace {
MainPanels* g_panels = nullptr;
} // namespace

void setMainPanels(MainPanels* panels)
{
    g_panels = panels;
}

MainPanels* mainPanels()
{
    return g_panels;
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
