/*
 * Builds a frame of option buttons with an explanation field and turns the user's choice into a
 * code and a text for a request. The constructor lays out whatever captions it is given, and the
 * same order serves as button index, code and caption lookup when the choice is read. From a set
 * index on, the typed explanation replaces the caption and may not be empty.
 */
#include "properties/reasonframe.h"

#include "core/textroutines.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace properties {

// The position is the code, so a new reason in the middle would shift the later codes and the
// limit EydingMedSkyringu. That limit, 3, makes the last three reasons need an explanation.
const QStringList EydingarAstaedur{QStringLiteral("Rifin"),
                                   QStringLiteral("Eyðilögð í bruna"),
                                   QStringLiteral("Eyðilögð í náttúruhamförum"),
                                   QStringLiteral("Sameinuð annarri eign"),
                                   QStringLiteral("Flutt á aðra lóð"),
                                   QStringLiteral("Annað")};
// With MyndunMedSkyringu at 4, the last two reasons need an explanation.
const QStringList MyndunarAstaedur{
    QStringLiteral("Nýbygging"),       QStringLiteral("Viðbygging"),           QStringLiteral("Ofanábygging"),
    QStringLiteral("Breytt skipting"), QStringLiteral("Flutt af annarri lóð"), QStringLiteral("Annað")};

Astaedur::Astaedur(QWidget* parent, const Uppsetning& u)
    : QGroupBox(u.caption, parent), m_astaedur(u.astaedur), m_fyrstaMedSkyringu(u.fyrstaMedSkyringu)
{
    setObjectName(u.name);
    auto* grid = new QGridLayout(this);
    // Rounded up, so the left column takes the odd one: six reasons give three rows, with 0 to 2
    // on the left and 3 to 5 on the right.
    const int radir = int(u.astaedur.size() + 1) / 2;
    for (int i = 0; i < u.astaedur.size(); ++i) {
        auto* o = forms::control<QRadioButton>(this, u.optionName + u'_' + QString::number(i), u.astaedur[i]);
        Option.append(o);
        // At its own width, so a click beside a short caption does not count as one on it.
        grid->addWidget(o, i % radir, i / radir, Qt::AlignLeft);
    }
    txtNanar = forms::editField(this, u.textName, u.toolTip);
    txtNanar->setMaxLength(u.maxLength);
    grid->addWidget(new QLabel(QStringLiteral("Nánari skýring"), this), radir, 0, 1, 2);
    grid->addWidget(txtNanar, radir + 1, 0, 1, 2);
}

void Astaedur::velja(int i)
{
    // An index outside the list is ignored and the present choice stays.
    if (i >= 0 && i < Option.size())
        Option[i]->setChecked(true);
}

bool Astaedur::lesa(int& kodi, QString& texti) const
{
    // Stays -1 when no button is checked; that is below the explanation limit, so the user is told
    // that the reason is missing. On failure `texti` is left untouched.
    kodi = -1;
    for (int i = 0; i < Option.size() && kodi < 0; ++i)
        if (Option[i]->isChecked())
            kodi = i;
    const QString skyring = txtNanar->text().trimmed();
    if (kodi >= m_fyrstaMedSkyringu && skyring.isEmpty()) {
        QApplication::beep();
        forms::iMsgBox(QStringLiteral("Vantar nánari skýringu"));
        return false;
    }
    if (kodi < 0) {
        forms::iMsgBox(QStringLiteral("Vantar ástæðu"));
        return false;
    }
    // A ";" in the explanation would split the request's fields.
    texti = kodi >= m_fyrstaMedSkyringu ? core::SkiptaUtSemikommum(skyring) : m_astaedur[kodi];
    return true;
}

Astaedur* myndunarAstaedur(QWidget* parent, const QString& caption)
{
    return new Astaedur(parent,
                        {.name = QStringLiteral("fraStofna"),
                         .caption = caption,
                         .astaedur = MyndunarAstaedur,
                         .fyrstaMedSkyringu = MyndunMedSkyringu,
                         .optionName = QStringLiteral("Option2"),
                         .textName = QStringLiteral("txtMNanar"),
                         .maxLength = 28,
                         .toolTip = QStringLiteral("Nánari skýring s.s. frá hvað lóð matseining er flutt.")});
}

} // namespace properties
