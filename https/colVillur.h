#pragma once

#include <QList>
#include <QString>

#include <memory>

// The errors the HTTPS services collect from their replies, and how they are
// shown to the user.
namespace https {

// One error: where it comes from, its number (0 for none), its description,
// and the style and title of the message box that shows it alone.
struct clsVillur {
    QString uppruni;
    int Villunumer = 0;
    QString Villubod;
    int Style = 0;
    QString Titill;
};

// An ordered collection of errors that owns them, reached by position (from
// 1) or by key. Keys are unique; a taken key, a missing key or a position out
// of range is the caller's to test: Add and Item give nullptr, Remove false.
class colVillur {
public:
    colVillur();
    ~colVillur();
    colVillur(const colVillur&) = delete;
    colVillur& operator=(const colVillur&) = delete;

    void HreinsaVillur();
    // One error in a message box of its own style and title; two or more as
    // rows of the error list, shown modal; none shows nothing.
    void Birtavillur() const;

    // Appends a new error, under sKey when that is not empty.
    clsVillur* Add(const QString& Villubod, int Villunumer, const QString& uppruni, int Style, const QString& Titill,
                   const QString& sKey = QString());
    clsVillur* Item(int position) const;
    clsVillur* Item(const QString& key) const;
    int count() const { return int(m_entries.size()); }
    bool Remove(int position);
    bool Remove(const QString& key);

private:
    struct Entry {
        QString key;
        std::unique_ptr<clsVillur> villa;
    };
    int indexOf(const QString& key) const;
    std::vector<Entry> m_entries;
};

// The text of an error shown alone: origin, description and number, each on
// a line of its own when present.
QString villuTexti(const clsVillur& villa);

// The errors of the HTTPS services' replies, made on first use.
colVillur& gRestVillur();
// Empties it (a fresh start for tests).
void resetRestErrorState();

} // namespace https
