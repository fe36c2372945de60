#pragma once

#include <QString>

#include <functional>
#include <utility>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What the constructor of every form repeats, said once:
//
//     frmBrFnum::frmBrFnum(QWidget* parent) : QDialog(parent)
//     {
//         buildLayout();
//         forms::setUpForm(this, {.name = QStringLiteral("frmBrFnum"),
//                                .caption = QStringLiteral("Breyta fastanúmeri"),
//                                .fixedSize = true,
//                                .cancel = butTilBaka,
//                                .unloadOnClose = true,
//                                .centreOnLoad = true,
//                                .load = [this] { SaekjaAstaeduFastanumers(); }});
//     }
//
// Call it once the form's controls exist: a fixed size is taken from them.
namespace forms {

struct FormFrame {
    QString name{}; // the form's name, also its object name
    QString caption{};
    QString tag{}; // its Tag: "g" for list and search windows, "vg" for working-database windows
    // The design size in twips; 0 leaves that side to the layout.
    int widthTwips = 0;
    int heightTwips = 0;
    // A fixed border: the form keeps its size (the layout's when no size is given).
    bool fixedSize = false;
    // The back or cancel button: Escape presses it, and it closes the form
    // (a dialog with the result Rejected).
    QAbstractButton* cancel = nullptr;
    // Closing the form unloads it, so that the next use starts from a new
    // one; by its cancel button, by closeForm() or by the close box.
    bool unloadOnClose = false;
    // The load step places the form over the main window (MidjaGlugga).
    bool centreOnLoad = false;
    // The activate step restores a minimised form and gives it the main
    // window's icon (UpphafsstillaGlugga).
    bool restoreOnActivate = false;
    // The form's own load step: on its first show, after it was placed and
    // before it is drawn.
    std::function<void()> load{};
    // The form's own activate step, after restoreOnActivate.
    std::function<void()> activate{};
};

// Names the form, registers it as loaded and gives it its size, its cancel
// button and its load and activate steps.
void setUpForm(QWidget* form, const FormFrame& frame);

// Closes the form as its cancel button does, with a dialog's result, and
// unloads it when its frame says so.
void closeForm(QWidget* form, int result);

// A text field whose text goes into a request as one field: a key or paste
// that would put a field separator (";") or a tab or line break in it is
// refused with a beep.
void refuseSeparators(QLineEdit* field);
// A key or paste the field's mask or validator refuses gets a beep.
void beepOnRefusedInput(QLineEdit* field);

// A control of a form, named as the form's design names it.
template <class Control, class... Args> Control* control(QWidget* parent, const QString& name, Args&&... args)
{
    auto* c = new Control(std::forward<Args>(args)..., parent);
    c->setObjectName(name);
    return c;
}

// A label in a font of its own: `points` in size (0 keeps the form's) and
// bold or not.
QLabel* fontLabel(QWidget* parent, const QString& name, const QString& caption, double points, bool bold);

// A text field with its tooltip (none when the tooltip is empty).
QLineEdit* editField(QWidget* parent, const QString& name, const QString& toolTip = QString());

// One "label + control" row of a grid layout: the caption in column 0 and
// the control from column 1 over `span` columns.
void labelledRow(QGridLayout* grid, int row, const QString& caption, QWidget* control, int span = 1);

// A command button that Enter does not press unless it is made the default.
QPushButton* commandButton(QWidget* parent, const QString& name, const QString& caption,
                           const QString& toolTip = QString());

} // namespace forms
