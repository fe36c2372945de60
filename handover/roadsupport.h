#pragma once

// What the hand-over dialog's roads share: the guard that keeps its buttons
// disabled while a road runs, and the small steps every road ends with.

#include "core/textroutines.h"
#include "core/transactions.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "handover/frmAfhenda.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <array>

namespace handover {

// A road of the dialog is running: one at a time, whichever button began it.
inline bool gVegurIGangi = false;

// The dialog's action buttons stay disabled while a road runs: the road
// yields, and a second click would run it again beside the first.
class HnappaLas {
public:
    explicit HnappaLas(frmAfhenda& w) : m_w(&w), m_virkir(w.lasaHnoppum()) { gVegurIGangi = true; }
    ~HnappaLas()
    {
        gVegurIGangi = false;
        if (m_w && m_skila)
            m_w->skilaHnoppum(m_virkir);
    }
    HnappaLas(const HnappaLas&) = delete;
    HnappaLas& operator=(const HnappaLas&) = delete;

    // The button stays disabled when the road ends.
    void halda(int index) { m_virkir[index] = false; }
    // The road filled the dialog again for another hand-over: the buttons
    // stay as that set them.
    void sleppa() { m_skila = false; }

private:
    QPointer<frmAfhenda> m_w;
    std::array<bool, 5> m_virkir{};
    bool m_skila = true;
};

// A loaded window of the kind is closed.
template <class W> void afhlada()
{
    if (W* w = forms::loadedInstance<W>())
        forms::unloadWindow(w);
}

} // namespace handover
