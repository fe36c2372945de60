#pragma once

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace grid {
class ListView;
}

namespace handover {

// "Villulisti": the error and warning lines of a check, one line each with
// its key, text and colour, added at the end by the check that found them.
// A child window of the working database, one instance
// (forms::instance<frmVilla>()); shown without waiting for it.
class frmVilla : public QWidget {
    Q_OBJECT
public:
    explicit frmVilla(QWidget* parent = nullptr);

    // Adds a line at the end of the list with the given text colour.
    void baetaVid(const QString& key, const QString& text, const QColor& colour, bool bold = false);
    // Shows the window as a child of the main window, in front.
    void syna();

    QGroupBox* Frame1 = nullptr;
    grid::ListView* Lstvilla = nullptr;
    // The parcel the list is about: Tag its key, caption as shown (hidden).
    QLabel* lbLandnr = nullptr;
    // 0 "Til &baka" (the cancel button); 2 "&Staðfesta í merkjabók" and
    // 5 "&Staðfesta til sýslumanns", hidden until a search offers them;
    // the others are not there.
    std::array<QPushButton*, 6> butBod{};

private:
    void stadfesta(int index);
};

} // namespace handover
