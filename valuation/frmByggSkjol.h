#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace grid {
class ListView;
}

namespace valuation {

// "Skjöl á landeign": the documents received about one parcel (date, kind,
// registrant and explanation). Users with the drawings right register,
// change and delete them; others read the list.
//
// Opened modally by opnaByggSkjol(); one instance, unloaded when it closes.
class frmByggSkjol : public QDialog {
    Q_OBJECT
public:
    explicit frmByggSkjol(QWidget* parent = nullptr);

    // Whether documents are registered for a parcel: request 351 with the
    // text as it is; true only for the status 99. Touches no window.
    static bool EruTeiknEsk(const QString& landnr);

    // Commands, as the buttons and the list run them.
    void tabSkraningClick(int sida);
    void cmdTabbiClick();
    void cmdEydaClick();
    void cmdHreinsaClick();
    void cmdStadfestaClick();
    void LstListiClick();
    void LstListiDblClick();
    // Fills the list with the parcel's documents (request 348 with `texti`).
    void FyllaSkjalalista(const QString& texti);

    // The land number key of the requests (the tag of txtLandnr).
    QString landnr() const;

    // Controls, in on-screen order.
    QTabWidget* tabSkraning = nullptr;
    grid::ListView* LstListi = nullptr;
    QLineEdit* txtSerial = nullptr;
    QLineEdit* txtLandnr = nullptr;
    QLineEdit* txtSkraningarAdili = nullptr;
    QDateEdit* DatDag = nullptr;
    QComboBox* lstTegund = nullptr;
    QPlainTextEdit* txtSkyring = nullptr;
    QPushButton* cmdTabbi = nullptr;
    QPushButton* cmdEyda = nullptr;
    QPushButton* cmdHreinsa = nullptr;
    QPushButton* cmdStadfesta = nullptr;
    QPushButton* cmdTilBaka = nullptr;

private:
    void buildLayout();
    void load();
    void activate();

    // The entry to select again after the next refresh: "K" and its serial number.
    QString m_veljaAftur;
};

// Shows the building documents of a parcel modally: `landnr` is the key of
// the requests, `birt` the number the field shows and `iFyrirsogn` what the
// caption adds. Users without the drawings right get the list only.
void opnaByggSkjol(const QString& landnr, const QString& birt, const QString& iFyrirsogn);

} // namespace valuation
