#pragma once

#include "forms/openerkeys.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace shell {

// The map view: shows the map viewer's page, and takes the point the user
// picks on it from the page's title ("x=..;y=..;kind=..") into
// search::gKortapunktur. "&Færa hnit í byggingu" hands the point on to the
// window that opened the view and closes it. The page itself is shown by the
// map program (MapProgram), inside this window where the windowing system
// allows it. A page that cannot load is not shown: the window says in its
// place why (lblVilla). The access keys of its buttons and Escape work
// also while the map has the keyboard. Should the map program end while
// the window is open, the window closes with "Kortasjá lokaðist óvænt". One instance,
// forms::instance<frmBrowser>(); the opener calls, in this order:
//
//     auto& kort = forms::instance<shell::frmBrowser>();
//     kort.gerd = 3;
//     kort.SetStartAddr(slod, fyrirsogn);
//     kort.Navigate(kort.StartingAddress);
//     forms::execModal(kort);
class frmBrowser : public QDialog {
    Q_OBJECT
public:
    explicit frmBrowser(QWidget* parent = nullptr);
    ~frmBrowser() override;

    // Who opened the view: 3 the address-point window, 5 the coordinate grid
    // of the new-parcel window.
    qint32 gerd = 0;
    QString StartingAddress;
    // The caption once the page has loaded.
    QString Heiti;
    void SetStartAddr(const QString& strAddress, const QString& strHeiti);
    // Opens an address in the web view.
    void Navigate(const QString& address);

    // The routines (forms::open) that put search::gKortapunktur into the
    // opener's fields on "&Færa hnit í byggingu": the address-point window
    // registers "frmHnit.Kortapunktur", the new-parcel window
    // "frmStofn2.Kortapunktur". Without one only the point is set.
    static const forms::Opener<void()>* mottakandi(int gerd);

    // Controls. brwWebBrowser is the place of the map program's view, and
    // of lblVilla, why the page did not load, in its stead.
    QWidget* brwWebBrowser;
    QLabel* lblVilla;
    QPushButton* cmdHnit;    // "&Færa hnit í byggingu"
    QPushButton* cmdTilbaka; // "&Til baka"
    QTimer* timTimer;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void buildLayout();
    void showMap();
    void releaseMap();
    void onMapEnded();
    void timTimerTick();
    void onLoadStarted();
    void onLoadFinished(bool ok);
    void onMapKey(const QString& key);
    void synaVillu(const QString& texti);
    void onTitleChanged(const QString& titill);
    void cmdHnitClick();
    void loka(int result);

    bool m_villaIFlakki = false; // a navigation failed; the button stays off
    bool m_saekir = false;       // the web view is loading
    bool m_virkur = false;       // the map program works for this window
    bool m_kortSynt = false;     // the map program shows its view for this window
    QWidget* m_kortHylki = nullptr;    // the native window inside brwWebBrowser holding the view
};

} // namespace shell
