#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace shell {

// The user's settings: the keep-alive interval, the workbook template of
// registration tables, whether an older table workbook may be read in, and
// the browser for map and photo addresses. One modeless window owned by the
// main window, reached through forms::instance<frmStillingar>() and shown with
// show(); "Staðfesta" stores and leaves it open, "Til baka" closes it.
class frmStillingar : public QWidget {
    Q_OBJECT
public:
    explicit frmStillingar(QWidget* parent = nullptr);

    // The template path the window holds (shown in txtskra).
    QString grunnskra() const { return m_grunnskra; }

    // Controls, in on-screen order.
    QSpinBox* fppuls;
    QLineEdit* txtskra;
    QPushButton* Command1; // "..."
    QCheckBox* chkEldra;
    QComboBox* cobVafri;
    QPushButton* cmdStadfesta;
    QPushButton* cmdTilBaka;

private:
    void buildLayout();
    void load();
    void setGrunnskra(const QString& slod);
    void Command1Click();
    void cmdStadfestaClick();

    QString m_grunnskra;
};

} // namespace shell
