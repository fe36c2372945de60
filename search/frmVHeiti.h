#pragma once

#include "search/namepicker.h"

#include <QDialog>
#include <QWidget>

namespace search {

// "Heiti fasteigna": the property names a name search of the search window
// found, a child window of the main window. Choosing a name lists its
// parcels in the parcel list window and leaves the picker open; closing it
// shows the search window again. The single instance is
// forms::instance<frmVHeiti>(); the search window fills it before showing it.
class frmVHeiti : public QWidget, public PropertyNamePicker {
    Q_OBJECT
public:
    explicit frmVHeiti(QWidget* parent = nullptr);

protected:
    void veljaNumer(const QString& numer) override;
    void closeEvent(QCloseEvent* e) override;
};

// The modal twin of frmVHeiti, opened by the search twin frmLeit2 for one
// pick: choosing a name lists its parcels in the parcel chooser, shown
// modally, and closes the picker when the chooser returns.
class frmVHeiti2 : public QDialog, public PropertyNamePicker {
    Q_OBJECT
public:
    explicit frmVHeiti2(QWidget* parent = nullptr);

protected:
    void veljaNumer(const QString& numer) override;
};

} // namespace search
