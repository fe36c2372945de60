#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {

// The stop question: "&Já" closes the main window and with it the program,
// "&Nei" closes the question. A child window of the main window, shown
// (not modal) by the stop command:
//     core::mainWindowLink().showChild(&forms::instance<forms::fmrHaetta>());
class fmrHaetta : public QWidget {
    Q_OBJECT
public:
    explicit fmrHaetta(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QLabel* Label1;
    QPushButton* Command1; // "&Já", the default button
    QPushButton* Command2; // "&Nei", the cancel button

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Command1_Click();
    void Command2_Click();
    bool m_loaded = false;
};

} // namespace forms
