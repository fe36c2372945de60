#pragma once

#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;
class QRadioButton;

namespace properties {

// The reasons why valuation units go or were formed: six option buttons,
// whose index is the code sent, and an explanation the last reasons need
// in place of their caption.
class Astaedur : public QGroupBox {
    Q_OBJECT
public:
    struct Uppsetning {
        QString name;          // the frame's name
        QString caption;       // its caption
        QStringList astaedur;  // the captions, index 0 first
        int fyrstaMedSkyringu; // the first reason that needs the explanation
        QString optionName;    // the option buttons' name ("Option2" gives Option2_0 …)
        QString textName;      // the explanation's name
        int maxLength;         // its length
        QString toolTip;       // its tooltip
    };
    Astaedur(QWidget* parent, const Uppsetning& u);

    // Chooses reason `i`.
    void velja(int i);
    // The chosen reason's code and text: the caption, or the explanation
    // with its semicolons made safe for the request. False, after telling
    // the user what is missing, when there is nothing to send.
    bool lesa(int& kodi, QString& texti) const;

    QList<QRadioButton*> Option;
    QLineEdit* txtNanar = nullptr;

private:
    QStringList m_astaedur;
    int m_fyrstaMedSkyringu;
};

// The reasons a deletion of valuation units gives (Option1) and those a new
// valuation unit is formed for (Option2).
extern const QStringList EydingarAstaedur;
extern const QStringList MyndunarAstaedur;
// The first reason of each that needs an explanation.
inline constexpr int EydingMedSkyringu = 3;
inline constexpr int MyndunMedSkyringu = 4;

// The frame of the reasons a new valuation unit is formed for ("fraStofna",
// Option2 and txtMNanar), under the caller's caption.
Astaedur* myndunarAstaedur(QWidget* parent, const QString& caption);

} // namespace properties
