#pragma once

#include <QObject>

namespace grid {
class SpreadGrid;
}

namespace properties {

class frmTengi;

// The owner actions of the properties and owners tab of the
// connection-records window: which owner buttons a row allows, the grid's
// key filter, changing an owner through the owner dialog, deleting one
// owner, the owners of a property or the owners marked with Ctrl+click,
// and fetching a property's owners anew.
class Eigendaflipi : public QObject {
    Q_OBJECT
public:
    explicit Eigendaflipi(frmTengi& gluggi);

    // Decides the owner buttons for a row of the grid.
    void radaregla(int rod);
    // The tab was filled: no marks, the buttons by row 1.
    void fyllt();

    // Owner rows marked for deletion.
    int merktir() const { return m_merktir; }
    // The last row the buttons were decided for may not be acted on.
    bool laest() const { return m_laest; }

    void butEBreytaClick();
    void butEEydaClick();
    void cmdEndursaekjaClick();
    // A mouse button released over a row: Ctrl and the left button alone
    // mark or unmark an owner row.
    void merkja(int rod, Qt::MouseButton hnappur, Qt::KeyboardModifiers lyklar);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The status check of a row's property; true when the row is blocked.
    bool stadaLaest(int rod) const;
    void setjaMerkta(int fjoldi);
    void endurhlada();

    frmTengi& w;
    grid::SpreadGrid* m_g;
    int m_merktir = 0;
    bool m_laest = true;
};

} // namespace properties
