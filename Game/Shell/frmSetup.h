#pragma once
// The display set-up dialog: renderer and display mode, stored for the next start, then
// the game. Built afresh each time it is shown, so its lists are enumerated again.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <memory>

#include "Game/Graphics/SetupEnumeration.h"

namespace Game::Shell {

class frmSetup : public QDialog {
    Q_OBJECT

public:
    using MakeEnumeration = std::function<std::unique_ptr<Game::Graphics::SetupEnumeration>()>;
    using RunGameFn = std::function<void(std::int32_t, std::int32_t, std::int32_t, std::int16_t)>;

    // `makeEnumeration` gives the short-lived graphics object the lists are filled from;
    // "&Go!" stores the choice and calls `runGame`; a confirmed "&Cancel" calls `quit`.
    frmSetup(MakeEnumeration makeEnumeration, RunGameFn runGame, std::function<void()> quit,
             QWidget* parent = nullptr);

    QLabel* lblmisc[2] = {nullptr, nullptr};
    QComboBox* List1 = nullptr;
    QComboBox* List2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* cmdOkay = nullptr;
    QPushButton* cmdCancel = nullptr;

    // One line above the lists saying why the dialog is back (a display that could not be
    // opened); the dialog grows to hold it.
    void ShowNotice(const QString& line);
    QLabel* lblNotice = nullptr;

    void cmdOkay_Click();
    void cmdCancel_Click();

    // The text of the software warning, line breaks included.
    static QString SoftwareWarningText();

protected:
    // Escape (and the window's close button) act as "&Cancel".
    void reject() override;

private:
    void FormLoad();
    // Selects the stored renderer and mode when the lists offer them.
    void SelectStoredChoice();

    MakeEnumeration makeEnumeration_;
    RunGameFn runGame_;
    std::function<void()> quit_;
};

}  // namespace Game::Shell
