#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace valuation {

class frmBRein;
class frmSBygg;

// "&Vélmat" of the units-of-use window: stores the part's areas, has the
// server start a new machine valuation of the part, waits for it and shows
// the first line of its result in the main window's status panel; a
// finished run closes the building record and the units-of-use window.
//
// The wait polls the server at once and then once a second on a timer;
// while it waits, the two windows take no input. A poll the server answers
// with an error (which the request sender has reported) ends the wait with
// both windows open and nothing more sent.
class Velmat : public QObject {
    Q_OBJECT
public:
    static constexpr int BidMillisek = 1000;

    explicit Velmat(frmBRein& window);
    ~Velmat() override;

    // The click of "&Vélmat".
    void reikna();
    // One poll of the wait (the timer's step).
    void athuga();

    bool bidur() const { return m_bidur; }
    // The timer of the next poll.
    QTimer& timi() { return m_timi; }

private:
    void hefjaBid();
    // The windows take input again and the pointer is the normal one.
    void endaBid();
    void saekjaNidurstodu();

    frmBRein& m_w;
    QPointer<frmSBygg> m_bygging;
    QString m_landnr;
    QString m_mhlnr;
    QTimer m_timi;
    bool m_bidur = false;
};

} // namespace valuation
