#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;

namespace properties {

class Astaedur;

// "mynda matseiningu": why new valuation units are formed, asked once for
// several units numbered together. Sends nothing: the reason goes back to
// the caller's text as ";" code ";" text ";", which stays as it was when
// the user goes back without one.
class frmskyring : public QDialog {
    Q_OBJECT
public:
    explicit frmskyring(QString& gSkyring, QWidget* parent = nullptr);

    Astaedur* fraStofna = nullptr; // Option2 and txtMNanar
    QLabel* labNotkun = nullptr;
    QList<QPushButton*> butSkyrr; // 0 "Til &baka", 1 "&Staðfesta"

private:
    void buildLayout();
    void stadfesta();

    QString& m_gSkyring;
};

} // namespace properties
