#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace handover {

// "Senda gögn áfram": sends the work on a parcel into another user's working
// database with a remark, and lets a user with the rights change the
// parcel's origin user or move everything of one origin to another user.
//
// One instance, filled and shown by UndirbuaSendingu (the opener of that
// name, which the valuation-part window's "Senda á&fram" runs). A finished
// send shows the parcel's valuation parts from the registered copy and
// unloads the window.
class frmSenda : public QWidget {
    Q_OBJECT
public:
    explicit frmSenda(QWidget* parent = nullptr);

    // Fills the parcel, the sender and the remark and remembers the
    // recipient as it is now, as the unchanged one; the parcel's origin is
    // read when the window is activated.
    void fylla(const QString& landnr, const QString& birtLandnr, const QString& heiti, const QString& notId,
               const QString& nafnNot, const QString& ath);
    // Shows the filled window in the main window, ready for the new holder.
    void syna();

    // The users who may hold the parcel in a working database (request 765)
    // into lstNot; `strRofi` "2" chooses the recipient field, else the origin's.
    void FaNotList(const QString& strlnr, const QString& strRofi);

    // The land number key (txtPLandnr's Tag).
    QString landnr() const;

    QGroupBox* Frame1;
    QLabel* Label1;
    QLineEdit* txtPLandnr;
    QLineEdit* txtPHeiti;
    QGroupBox* Frame2;
    QLabel* lbUppruni;
    QLineEdit* txtIUppruni;
    QLabel* txtPNafnUpp;
    QPushButton* ButUnot;
    QLabel* Label2;
    QLineEdit* txtINotId;
    QLabel* txtPNafnNot;
    QLabel* Label3;
    QLineEdit* txtINyrNot;
    QLabel* txtPNafnMott;
    QPushButton* butLNot;
    QListWidget* lstNot;
    QLabel* Label4;
    QPlainTextEdit* fpAth; // at most 499 characters
    QCheckBox* chkuppruni;
    QPushButton* butStadfesta;
    QPushButton* butTilbaka;

    void butStadfestaClick();
    void butLNotClick();
    void ButUnotClick();
    void lstNotDblClick();
    void chkuppruniClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void hlada();
    void lesaUppruna();
    // A user-number field changed: "&Staðfesta" follows its value and the
    // name beside it is shown.
    void notandiBreyttur(QLineEdit* svid, QLabel* nafn);
    void synaNafn(QLineEdit* svid, QLabel* nafn);
    bool breytaUppruna(bool& haetta);
    void senda();
    void ljuka();

    QString sRofi;
    QString sUpphafsUppruni;
    QString sUpphafsMottakandi;
    bool m_sendaNotenda = false;
};

// The valuation-part window's "Senda á&fram" (index 0) and "&Afhenda" (any
// other index) of a parcel: `sveitarfelag` and `byggd` the parts of its
// location key.
void UndirbuaSendingu(const QString& sveitarfelag, const QString& byggd, const QString& landnr,
                      const QString& heiti, int visir, const QString& birtLandnr);

// Fills the opener UndirbuaSendingu.
void registerSending();

} // namespace handover
