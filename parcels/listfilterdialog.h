#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLayout;
class QPushButton;

namespace parcels {

// The frame the filter dialogs of the lists share: a line saying what to
// choose, the choices (a range of two lists or a set of boxes) and the
// "Áfram" button that takes the choice. Each dialog keeps its own name,
// title, size, texts and what its button does with the choice.
class ListFilterDialog : public QDialog {
    Q_OBJECT
protected:
    explicit ListFilterDialog(QWidget* parent = nullptr);

    struct Frame {
        QString name{}; // the dialog's name
        QString caption{};
        int widthTwips = 0;
        int heightTwips = 0;
        QString buttonName{};
        QString buttonText{};
        // Space between the choices and the button, for choices that do not
        // fill the dialog's height.
        bool stretch = false;
        // A title bar without the system menu and its close box: the dialog
        // is left by its button.
        bool titleOnly = false;
    };

    // Lays the dialog out (the line, when there is one, above the choices,
    // the button centred below them), sets its frame up (a fixed size,
    // centred on the main window) and returns its button, Enter's default.
    QPushButton* setUpFilter(const Frame& frame, QLabel* line, QLayout* choices);

    // The two lists of a range, from and to, each under its caption.
    static QLayout* rangeRows(const QString& fromCaption, QComboBox* from, const QString& toCaption,
                              QComboBox* to);
};

} // namespace parcels
