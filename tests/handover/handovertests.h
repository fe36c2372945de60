#pragma once

#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "handover/frmAfhendingar.h"
#include "handover/handoverprep.h"
#include "parcels/parceltests.h"

// What the tests of the hand-over windows do before and after each case.

// The case starts with the hand-over windows' own openers and no others.
inline void registerHandoverWindowsAlone()
{
    forms::clearOpeners();
    handover::registerHandoverWindows();
}

// The case leaves no window loaded and no opener registered.
inline void unloadWindowsAndOpeners()
{
    unloadAllWindows();
    forms::clearOpeners();
}

// The case leaves no hand-over list loaded and no opener registered.
inline void unloadHandoverList()
{
    if (handover::frmAfhendingar* w = forms::loadedInstance<handover::frmAfhendingar>())
        forms::unloadWindow(w);
    forms::clearOpeners();
}
