/*
 * Holds the fixed item texts for the owner kinds of plots and farms, and makes the four labelled
 * combo boxes that go with them. Each list is built on the first call and handed out as a
 * reference to the same object from then on. buildOwnerKinds sets tips and a minimum width but
 * puts no items in the boxes, so filling them from the lists is a separate step.
 */
#include "parcels/ownerkinds.h"

#include "forms/formframe.h"

#include <QComboBox>
#include <QLabel>

namespace parcels {

const QStringList& eigendurLodar()
{
    // A function-local static is initialised once, even when threads meet here, and the reference
    // stays good until the program ends. Code 1 stands at index 0, so here the code is the index
    // plus one.
    static const QStringList listi{
        QStringLiteral("1: Einstaklingur"),  QStringLiteral("2: Félög,sjóðir,stofnanir"),
        QStringLiteral("3: Sveitarfélög"),   QStringLiteral("4: Stofn.sveitarf"),
        QStringLiteral("5: Ríkissjóður"),    QStringLiteral("6: Ríkisstofnanir"),
        QStringLiteral("7: Ýmsir eigendur"), QStringLiteral("8: Óviss eignarréttur")};
    return listi;
}

const QStringList& umradendurLodar()
{
    // Codes 1 to 8 repeat the kinds of eigendurLodar, each as a tenant; code 9 has no counterpart
    // there and means that the owner holds the plot.
    static const QStringList listi{QStringLiteral("1: Leigjandi einstakl."),
                                   QStringLiteral("2: Leigjandi fél.,sj.,st"),
                                   QStringLiteral("3: Leigjandi sveitarfél."),
                                   QStringLiteral("4: Leigjandi st.sveitarf."),
                                   QStringLiteral("5: Leigjandi ríkissjóður"),
                                   QStringLiteral("6: Leigjandi ríkiststofn."),
                                   QStringLiteral("7: Leigjandi ýmsir umráðendur"),
                                   QStringLiteral("8: Leigjandi umdeildur,óviss"),
                                   QStringLiteral("9: Eigandi")};
    return listi;
}

const QStringList& eigendurJardar()
{
    // Code 0 stands last, at index 9, so for that item the index plus one is not the code.
    static const QStringList listi{
        QStringLiteral("1: Óðalsjörð"),          QStringLiteral("2: Í einkaeign"),
        QStringLiteral("3: Þjóðarjörð"),         QStringLiteral("4: Jarðeignasj.ríkisins"),
        QStringLiteral("5: Landnámssjóður"),     QStringLiteral("6: Landgræðsla ríkisins"),
        QStringLiteral("7: Kirkjujörð"),         QStringLiteral("8: Eign sýslu/sveitarf"),
        QStringLiteral("9: Eign stofana/sjóða"), QStringLiteral("0: Önnur eignarheimild")};
    return listi;
}

const QStringList& nytingJardar()
{
    static const QStringList listi{
        QStringLiteral("1: Eiganda"),           QStringLiteral("2: Eiganda ofl."),
        QStringLiteral("3: Erfðaábúð"),         QStringLiteral("4: Öðrum innan hrepps"),
        QStringLiteral("5: Öðrum utan hrepps"), QStringLiteral("6: Bæði 5 og 6")};
    return listi;
}

void OwnerKindLists::buildOwnerKinds(QWidget* page, const QString& jardareigandi)
{
    // The names are plain ASCII, but the tips hold Icelandic letters as UTF-8 bytes, which
    // fromLatin1 would turn into wrong characters.
    const auto listi = [page](const char* name, const char* toolTip) {
        auto* c = forms::control<QComboBox>(page, QString::fromLatin1(name));
        c->setToolTip(QString::fromUtf8(toolTip));
        c->setMinimumContentsLength(28);
        return c;
    };
    labEigul = forms::control<QLabel>(page, QStringLiteral("labEigul"), QStringLiteral("Landeigandi"));
    cmbEigul = listi("cmbEigul", "Tegund landeiganda");
    labEiguj = forms::control<QLabel>(page, QStringLiteral("labEiguj"), jardareigandi);
    cmbEiguj = listi("cmbEiguj", "Tegund jarðareiganda");
    labEigul2 = forms::control<QLabel>(page, QStringLiteral("labEigul2"), QStringLiteral("Umráðandi"));
    cmbEigul2 = listi("cmbEigul2", "Tegund umráðanda");
    labEiguj2 = forms::control<QLabel>(page, QStringLiteral("labEiguj2"), QStringLiteral("Nýtt af"));
    cmbEiguj2 = listi("cmbEiguj2", "Tegund nýtingaraðila jarðar");
}

} // namespace parcels
