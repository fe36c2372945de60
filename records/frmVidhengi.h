#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace records {

// Attaches a document to a parcel, a valuation part or a valuation unit by
// running the agency's attachment program with the keys as its arguments and
// waiting for it. One instance, forms::instance<frmVidhengi>(): the opener
// fills txtLandnr, lbleign and perhaps txtmhlnr, and shows it with
// forms::execModal. The program's path is the entry "Vidhengisforrit" of
// section "Almennt" in the general settings file matari.ini.
class frmVidhengi : public QDialog {
    Q_OBJECT
public:
    explicit frmVidhengi(QWidget* parent = nullptr);

    // Runs a program with its arguments, one per element, and waits for it to
    // end; its exit code, or -1 when it could not be started.
    static int ExecCmd2(const QString& forrit, const QStringList& rok);
    // The attachment program from the settings; empty when none is set.
    static QString vidhengisforrit();

    // The parcel the attachment goes with: its land number, the name shown
    // above it and the valuation part (empty: the field is left as it is).
    void load(const QString& landnr, const QString& eign, const QString& mhlnr);

    // Controls, in on-screen order.
    QLabel* lbleign;
    QLineEdit* txtLandnr;
    QLineEdit* txtmhlnr;
    QPushButton* cmdFinnaMhl;
    QLineEdit* txtfnum;
    QPushButton* cmdFinnaMatsein;
    QLineEdit* txteining;
    QPushButton* cmdSkjal;
    QPushButton* cmdMynd;
    QPushButton* CancelButton;

private:
    void buildLayout();
    void cmdFinnaMhlClick();
    void cmdFinnaMatseinClick();
    void cmdSkjalClick();
};

} // namespace records
