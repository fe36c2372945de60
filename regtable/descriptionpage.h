#pragma once

#include "forms/widgetsfwd.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

// The building description of a registration table ("&Lýsing" of
// "&Matshluti"): the part's position, materials, floors, heating, drainage
// and stages, filled from one server row (request 252) and confirmed as a
// whole with "Stað&festa" (request 418). Its lists are filled once by
// fyllaLista(); a locked page shows its values and lets nothing be changed.
namespace regtable {

class LysingSida : public QWidget {
    Q_OBJECT
public:
    explicit LysingSida(QWidget* parent = nullptr);

    // Which of the server's lists came.
    struct Listar {
        bool efnu = true; // BYGGEFNI, the walls
        bool efnb = true; // BYGGEFNI, the frame
        bool stig = true; // BSTIG2
        // The server answered a list with an error: the lists after it
        // were not asked for.
        bool villa = false;
    };
    // The fixed lists, then the server's (BYGGEFNI twice, the valuation
    // stages, BSTIG2); `ekkiFyllt` is told at once of a server list that did
    // not come. A server error ends the filling: it has been told, and the
    // lists after it would only tell it again. With `villanKallanda` a server
    // error is told to no one but the trace: the caller's message says it.
    Listar fyllaLista(const std::function<void(QComboBox* listi)>& ekkiFyllt = {},
                      bool villanKallanda = false);
    // Reads the description of the part (request 252) into the page; a
    // refused request leaves the page as it was. False then.
    bool lesa(const QString& lnr, const QString& mnr);
    // One reply row into the controls; a missing field empties its control.
    void syna(const QString& lina);
    // Lists locked, number fields read-only, nothing to confirm.
    void laesa();
    // The register copy's words for the floor counts, "Hæðir" and
    // "Kjallarahæðir", where the editable table names them in full.
    void stuttHaedaheiti();

    // Stores the description record (request, record); the server's status.
    using Vista = std::function<int(int beidni, const QString& faersla)>;
    void setVista(Vista vista) { m_vista = std::move(vista); }
    // "Stað&festa": the stage and year checks (none while a workbook is
    // read), then the record stored. A record not stored stays pending:
    // false then.
    bool butMannvClick();
    // The description record of request 418: 22 fields, each ended by ";".
    QString faersla() const;
    // Leaving the page with a description changed and not confirmed: the
    // user is asked whether to store it; "&Nei" drops the change.
    void spyrjaUmBreytingar();
    // Some stage of the stage list begins with `byrjun` (as typed, case
    // and all).
    bool stigByrjar(const QString& byrjun) const;
    // True while a workbook read runs the confirmation.
    bool bExcelLestur = false;

    // The captions, Label1(0) to Label1(19) (the right button over one
    // shows the building pop-up).
    QList<QLabel*> Label1;
    // Left column.
    QComboBox* cmbAfst = nullptr;
    QComboBox* cmbUndir = nullptr;
    QComboBox* cmbBotn = nullptr;
    QComboBox* cmbMilli = nullptr;
    QComboBox* cmbThak = nullptr;
    QComboBox* cmbEfnu = nullptr;
    QComboBox* cmbEfnb = nullptr;
    QComboBox* cmbUpph_v = nullptr;
    QComboBox* cmbUpph_k = nullptr;
    QComboBox* cmbFrav = nullptr;
    // Right column.
    QLineEdit* txtIFjhaed = nullptr;
    QLineEdit* txtIFjkjal = nullptr;
    QLineEdit* txtIFjser = nullptr;
    QLineEdit* txtIFjib = nullptr;
    QComboBox* cmbBstig = nullptr;
    QLineEdit* datBdags = nullptr;
    QComboBox* cmbmBstig = nullptr; // always disabled
    QLineEdit* datmbdags = nullptr;
    QLineEdit* txtPByggar = nullptr;
    QLineEdit* txtILyftur = nullptr;
    QPushButton* butMannv = nullptr; // "Stað&festa"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    // The stage code of a stage list's text: before the first ":".
    static QString stigKodi(const QString& texti);
    // A new stage: today's date, and for a stage past the shell the year.
    void stigYfirgefid();
    // The stage date as typed, made whole: day, month and year from today
    // where the text gives none, the day cut to the month's length.
    void dagsetningKlarud();

    QList<QComboBox*> m_efni;
    // Each number field and the control Enter takes the cursor to.
    QList<std::pair<QLineEdit*, QWidget*>> m_talnaRod; // the lists of the Enter chain, in its order
    bool m_laest = false;
    // The stage code the stage list held when it got the focus.
    QString gFyrraByggingarstig;
    Vista m_vista;
};

} // namespace regtable
