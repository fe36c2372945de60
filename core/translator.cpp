/*
 * Gives Qt Icelandic wording for the texts of its own dialogs. A fixed table of context, source
 * text and translation is copied into a hash when the translator object is built, and Qt then asks
 * translate() for a text it is about to show. A text that is not in the table stays as Qt would
 * otherwise show it. installIcelandicTexts() hooks the object into the application, so it must run
 * after the application object exists; an earlier call does nothing and may be repeated later.
 */
#include "core/translator.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

namespace core {

namespace {

// One row of the table. The source must match Qt's text exactly, with its ampersands, colons and
// trailing blanks, because the lookup compares bytes: "&Open" and "Open" are different texts, and
// so are "Show" and "Show ".
struct Texti {
    // The class name Qt passes as translation context. The same source may stand under several
    // contexts with different wording, as "&Name:" and "Name" do here.
    const char* context;
    const char* source;
    // UTF-8 text. Place markers such as %1 and %2 must be kept from the source, since Qt fills
    // them in after the lookup, and the ampersand marks the access key, which should differ
    // between controls shown together.
    const char* icelandic;
};

// Context, Qt's own text, ours.
const Texti Textar[] = {
    {"QPlatformTheme", "OK", "Í &lagi"},
    {"QPlatformTheme", "Cancel", "Hætta við"},
    {"QPlatformTheme", "Close", "Loka"},
    {"QPlatformTheme", "Yes", "&Já"},
    {"QPlatformTheme", "No", "&Nei"},
    {"QPlatformTheme", "Open", "&Opna"},
    {"QPlatformTheme", "Save", "&Vista"},
    {"QColorDialog", "Select Color", "Veldu lit"},
    {"QColorDialog", "&Basic colors", "&Grunnlitir"},
    {"QColorDialog", "&Custom colors", "&Sérsniðnir litir"},
    {"QColorDialog", "&Add to Custom Colors", "&Bæta við sérsniðna liti"},
    {"QColorDialog", "&Pick Screen Color", "&Velja lit af skjá"},
    {"QColorDialog", "Hu&e:", "Lit&blær:"},
    {"QColorDialog", "&Sat:", "&Mettun:"},
    {"QColorDialog", "&Val:", "Bir&ta:"},
    {"QColorDialog", "&Red:", "&Rauður:"},
    {"QColorDialog", "&Green:", "Græ&nn:"},
    {"QColorDialog", "Bl&ue:", "Bl&ár:"},
    {"QColorDialog", "A&lpha channel:", "Gegn&sæi:"},
    {"QColorDialog", "&HTML:", "&HTML:"},
    {"QColorDialog", "Cursor at %1, %2\nPress ESC to cancel", "Bendill í %1, %2\nEscape hættir við"},
    {"QFileDialog", "Look in:", "Leita í:"},
    {"QFileDialog", "File &name:", "Skráar&heiti:"},
    {"QFileDialog", "Files of type:", "Skráargerð:"},
    {"QFileDialog", "&Open", "&Opna"},
    {"QFileDialog", "&Save", "&Vista"},
    {"QFileDialog", "Directory:", "Mappa:"},
    {"QFileDialog", "Back", "Til baka"},
    {"QFileDialog", "Go back", "Til baka"},
    {"QFileDialog", "Forward", "Áfram"},
    {"QFileDialog", "Go forward", "Áfram"},
    {"QFileDialog", "Parent Directory", "Mappan fyrir ofan"},
    {"QFileDialog", "Go to the parent directory", "Í möppuna fyrir ofan"},
    {"QFileDialog", "Create New Folder", "Ný mappa"},
    {"QFileDialog", "Create a New Folder", "Búa til nýja möppu"},
    {"QFileDialog", "List View", "Listi"},
    {"QFileDialog", "Change to list view mode", "Sýna sem lista"},
    {"QFileDialog", "Detail View", "Nánar"},
    {"QFileDialog", "Change to detail view mode", "Sýna með nánari upplýsingum"},
    {"QFileDialog", "Sidebar", "Hliðarstika"},
    {"QFileDialog", "Recent Places", "Nýlegir staðir"},
    {"QFileDialog", "&Rename", "&Endurnefna"},
    {"QFileDialog", "&Delete", "&Eyða"},
    {"QFileDialog", "Show &hidden files", "Sýna &faldar skrár"},
    {"QFileDialog", "&New Folder", "&Ný mappa"},
    {"QFileDialog", "New Folder", "Ný mappa"},
    {"QFileDialog", "All Files (*)", "Allar skrár (*)"},
    {"QFileDialog", "Files", "Skrár"},
    {"QFileDialog", "List of places and bookmarks", "Staðir og bókamerki"},
    {"QFileDialog", "Show ", "Sýna "},
    {"QAbstractFileIconProvider", "Drive", "Drif"},
    {"QAbstractFileIconProvider", "Folder", "Mappa"},
    {"QAbstractFileIconProvider", "Shortcut", "Flýtivísun"},
    {"QAbstractFileIconProvider", "Unknown", "Óþekkt"},
    {"QFileSystemModel", "Computer", "Tölva"},
    {"QFileSystemModel", "Name", "Heiti"},
    {"QFileSystemModel", "Size", "Stærð"},
    {"QFileSystemModel", "Type", "Gerð"},
    {"QFileSystemModel", "Date Modified", "Breytt"},
    {"QPrintDialog", "All Pages", "Allar síður"},
    {"QPrintDialog", "Even Pages", "Sléttar síður"},
    {"QPrintDialog", "Odd Pages", "Oddatölusíður"},
    {"QPrintDialog", "Local file", "Skrá á tölvunni"},
    {"QPrintDialog", "&Options >>", "&Valkostir >>"},
    {"QPrintDialog", "&Options <<", "&Valkostir <<"},
    {"QPrintDialog", "&Print", "&Prenta"},
    {"QPrintDialog", "Print", "Prenta"},
    {"QPrintDialog", "Print to File (PDF)", "Prenta í skrá (PDF)"},
    {"QPrintDialog", "Write PDF file", "Skrifa PDF-skrá"},
    {"QPrintSettingsOutput", "Collate", "Raða eintökum"},
    {"QPrintSettingsOutput", "Color", "Í lit"},
    {"QPrintSettingsOutput", "Color Mode", "Litir"},
    {"QPrintSettingsOutput", "Copies", "Eintök"},
    {"QPrintSettingsOutput", "Copies:", "Eintök:"},
    {"QPrintSettingsOutput", "Current Page", "Núverandi síða"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Prentað báðum megin"},
    {"QPrintSettingsOutput", "Grayscale", "Grátóna"},
    {"QPrintSettingsOutput", "Long side binding", "Bundið á langhlið"},
    {"QPrintSettingsOutput", "Off", "Af"},
    {"QPrintSettingsOutput", "Options", "Valkostir"},
    {"QPrintSettingsOutput", "Output Settings", "Úttak"},
    {"QPrintSettingsOutput", "Pages", "Síður"},
    {"QPrintSettingsOutput", "Page Set:", "Síður:"},
    {"QPrintSettingsOutput", "Pages from", "Síður frá"},
    {"QPrintSettingsOutput", "Print all", "Prenta allt"},
    {"QPrintSettingsOutput", "Print range", "Hvað á að prenta"},
    {"QPrintSettingsOutput", "Reverse", "Öfug röð"},
    {"QPrintSettingsOutput", "Selection", "Valið"},
    {"QPrintSettingsOutput", "Short side binding", "Bundið á skammhlið"},
    {"QPrintSettingsOutput", "to", "til"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a "
     "hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Síður eða svið, aðskilin með kommum. Svið eru tvær tölur með bandstriki á milli: 3,5-7,9 prentar "
     "síður 3, 5, 6, 7 og 9."},
    {"QPrintWidget", "Location:", "Staðsetning:"},
    {"QPrintWidget", "&Name:", "&Heiti:"},
    {"QPrintWidget", "Output &file:", "Úttaks&skrá:"},
    {"QPrintWidget", "Preview", "Forskoðun"},
    {"QPrintWidget", "Printer", "Prentari"},
    {"QPrintWidget", "P&roperties", "&Eiginleikar"},
    {"QPrintWidget", "Type:", "Tegund:"},
};

// Answers Qt's lookups from memory instead of from a loaded translation file, which is why both
// translate() and isEmpty() are overridden.
class IcelandicTranslator : public QTranslator {
public:
    IcelandicTranslator()
    {
        // Were a context and source listed twice, the later row would win, since insert() replaces
        // the value of an existing key.
        for (const Texti& t : Textar)
            m_table.insert(key(t.context, t.source), QString::fromUtf8(t.icelandic));
    }
    // The disambiguation text and the plural count are ignored: one context and source has one
    // translation here.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (!context || !sourceText)
            return QString();
        // A key that is not found gives a null string. Qt takes that as "no translation", tries
        // the other installed translators and falls back to the source text, so gaps in the table
        // do no harm.
        return m_table.value(key(context, sourceText));
    }
    // The base class calls itself empty until a translation file is loaded, and
    // installTranslator() reports failure for an empty translator. Answering false makes the table
    // count as content.
    bool isEmpty() const override { return false; }

private:
    static QByteArray key(const char* context, const char* source)
    {
        // The separator byte keeps the two halves apart: without it context "ab" with source "c"
        // and context "a" with source "bc" would share one key.
        return QByteArray(context) + '\x04' + QByteArray(source);
    }
    // Filled by the constructor and only read afterwards.
    QHash<QByteArray, QString> m_table;
};

} // namespace

void installIcelandicTexts()
{
    // Remembers the installed object between calls; it stays null when a call came too early, so
    // that a later one can still install.
    static IcelandicTranslator* installed = nullptr;
    if (installed || !QCoreApplication::instance())
        return;
    installed = new IcelandicTranslator;
    // The application owns the translator and deletes it when it is itself destroyed; nothing here
    // deletes it.
    installed->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}

} // namespace core
