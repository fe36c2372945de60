#pragma once

#include "records/smallrequests.h"

#include <QGroupBox>
#include <QString>

#include <array>

class QLineEdit;
class QRadioButton;

namespace records {

// The fee frame frGjaldtaka of the windows that decide on a fee: the
// question as its caption, the options opGjald0 "Já" and opGjald1 "Nei" and
// the explanation txtSkyring. It starts hidden with "Já" chosen.
class FeeDecisionPanel : public QGroupBox {
    Q_OBJECT
public:
    FeeDecisionPanel(QWidget* parent, const QString& spurning);

    // Shows a stored decision: its explanation, its option and, with a
    // user number, the caption naming that user.
    void load(const FeeDecision& akvordun);
    // Back to the state the window opens with: hidden, the question as the
    // caption, "Já" chosen and no explanation.
    void hreinsa();
    // The decision as it is sent: "J" while "Já" is chosen, otherwise "N".
    QString akvordun() const;

    std::array<QRadioButton*, 2> opGjald{}; // "Já", "Nei"
    QLineEdit* txtSkyring = nullptr;

private:
    QString m_spurning;
};

} // namespace records
