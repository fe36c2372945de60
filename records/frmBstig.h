#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace records {

// The picker of building (or valuation) stages. The caller fills `lstBstig`
// with a code table, names the receiving control in gValStyring and shows it
// with core::execModal; a pick writes the stage code into the control and
// sets gValinnKodi.Kodi to 1.
class frmBstig : public QDialog {
    Q_OBJECT
public:
    explicit frmBstig(QWidget* parent = nullptr);

    QListWidget* lstBstig;
    QPushButton* cmdTilBaka;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void velja();
    bool m_loaded = false;
};

} // namespace records
