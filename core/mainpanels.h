#pragma once

#include <QString>

// The main window's panels that windows of the subsystems change: the
// database panel `panBas` and the attachment mark `PicVidhengi`. The main
// window installs what carries the changes out when it is built; without a
// main window (a window tested on its own) there is nothing to show them and
// they are let go.
namespace core {

class MainPanels {
public:
    virtual ~MainPanels() = default;
    // The caption of the database panel.
    virtual void setDatabaseText(const QString& text) = 0;
    // The database panel looks busy while a long calculation runs; when it
    // is no longer busy it has its look and its caption of before again.
    virtual void setDatabaseBusy(bool busy) = 0;
    // The attachment mark says that the parcel shown has attachments.
    virtual void setAttachmentMarkVisible(bool visible) = 0;
};

// Installs the panels; nullptr when the main window goes.
void setMainPanels(MainPanels* panels);
// The installed panels; nullptr when there is no main window.
MainPanels* mainPanels();

// The database panel names the database the connection is on. A window
// that opens a database names it ("Vinnugrunnur, skoða" while another user's
// working database is viewed); every successful switch (request 109) names
// the database it switched to, whichever window made it, so the panel and
// the connection never disagree. The viewing caption stays through the
// switches made while the viewing lasts, until a window names another one.
void nameDatabase(const QString& caption);
void databaseSwitched(int grunnur);

// The database panel looks busy for the guard's lifetime.
class BusyDatabasePanel {
public:
    BusyDatabasePanel();
    ~BusyDatabasePanel();
    BusyDatabasePanel(const BusyDatabasePanel&) = delete;
    BusyDatabasePanel& operator=(const BusyDatabasePanel&) = delete;
};

} // namespace core
