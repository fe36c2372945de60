#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace records {

// Change of property number: replaces the number of a property formed on a
// valuation part in the working database (request 391) and records why it
// was formed. One instance, forms::instance<frmBrFnum>(): the registration
// table sets bLandnr, the menu command loads the land number and the current
// number (load) and shows it with forms::execModal. On success the table's ownership parts are reloaded
// through the routine "frmNyRein.FaMatseiningar" (forms::open).
class frmBrFnum : public QDialog {
    Q_OBJECT
public:
    explicit frmBrFnum(QWidget* parent = nullptr);

    // The internal land number of the registration table.
    QString bLandnr;

    // The property whose number changes: the table's land number and its
    // current number ("Var").
    void load(const QString& landnr, const QString& fastanumer);

    // The request texts, from named values.
    static QString astaedaBeidni(const QString& fastanumer);
    static QString breytaBeidni(const QString& landnr, const QString& gamla, const QString& nyja, int astaeda,
                                const QString& astaeduTexti);

    // Controls, in on-screen order.
    QLineEdit* txtGfnum;     // "Var": the current number
    QLineEdit* txtNfnum;     // "Verður": the new number
    QListWidget* lstAstaeda; // the reasons; the index is the reason number
    QLineEdit* txtSkyring;   // "Nánari skýring"
    QPushButton* butStadfesta;
    QPushButton* butTilBaka;

private:
    void buildLayout();
    void fyllaAstaedur();
    void SaekjaAstaeduFastanumers();
    void butStadfestaClick();
};

} // namespace records
