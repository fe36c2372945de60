#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

namespace grid {
class ListView;
}

namespace https {

// "Þinglýst skjöl": the registered deed documents of a property or a land
// parcel, and the opening of the chosen one (electronic through the deed
// service, a scanned copy from the server in building-officers mode, else
// the document web). One instance; closing it unloads it.
class frmskjalalisti : public QDialog {
    Q_OBJECT
public:
    explicit frmskjalalisti(QWidget* parent = nullptr);
    ~frmskjalalisti() override;

    // Lists the documents of `Fasteign` ("F" a property, "L" a land parcel)
    // and shows the window over `mynd`: modal for "F", modeless otherwise.
    void saekjaskjol(const QString& Fasteign, const QString& gerd, QWidget* mynd);

    void cmdskodaClick();
    void lstListiClick();
    void lstListiColumnClick(int index);

    grid::ListView* lstListi = nullptr;
    QPushButton* cmdskoda = nullptr;
    QPushButton* cmdTilBaka = nullptr;

private:
    void buildLayout();
    bool ErIListanum(const QString& key) const;
    void SaekjaSkjal();

    // The list's current sort direction; the first click sorts ascending.
    Qt::SortOrder m_rod = Qt::DescendingOrder;
    // Closed, its work files deleted.
    bool m_lokad = false;
};

// Registers the window's openers.
void registerDocumentListWindow();

} // namespace https
