/*
 * Fills a dialog with the renderers and display modes that a temporary enumeration object reports,
 * preselects the stored choice, and hands the player's pick to a callback that runs the game. The
 * constructor builds the widgets and then fills the lists once. The list texts carry the state:
 * the first three letters of a renderer row and the full text of a mode row are matched again when
 * settings are restored and when the choice is accepted. Accepting saves the values before the
 * game callback runs; cancelling asks first, then closes and calls the quit callback.
 */
#include "Game/Shell/frmSetup.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <optional>

#include "Platform/Settings/SettingsStore.h"

namespace Game::Shell {
namespace {

// Positions and sizes come in twips, 15 to a pixel.
QRect Twips(int x, int y, int width, int height) {
    // Integer division drops any remainder: 4695 twips become 313 pixels, 330 become 22.
    return QRect(x / 15, y / 15, width / 15, height / 15);
}

struct ModeEntry {
    const char* text;
    std::int32_t width, height, depth;
};

// Rows are offered in this order, so the first supported one is the default. Each text must keep
// the "WxH D bit" form that SelectStoredChoice rebuilds from the stored numbers, or a saved mode
// is no longer found.
constexpr ModeEntry kModes[] = {
    {"1024x768 32 bit", 1024, 768, 32}, {"1024x768 16 bit", 1024, 768, 16},
    {"800x600 32 bit", 800, 600, 32},   {"800x600 16 bit", 800, 600, 16},
    {"640x480 32 bit", 640, 480, 32},   {"640x480 16 bit", 640, 480, 16},
};

// Blocks until the box is answered; any result other than Yes counts as a refusal.
bool AskYesNo(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

QString frmSetup::SoftwareWarningText() {
    return QStringLiteral(
        "WARNING: Althought the game will function using the software rasterizer\n"
        "it is not advised unless you have a very fast computer.\n\n"
        "Are you sure you wish to use the software rasterizer?");
}

// `makeEnumeration` must be callable, since FormLoad invokes it before the constructor returns,
// while `quit` may be empty.
frmSetup::frmSetup(MakeEnumeration makeEnumeration, RunGameFn runGame, std::function<void()> quit,
                   QWidget* parent)
    : QDialog(parent),
      makeEnumeration_(std::move(makeEnumeration)),
      runGame_(std::move(runGame)),
      quit_(std::move(quit)) {
    setObjectName("frmSetup");
    setWindowTitle("Display Device Setup");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(4725 / 15, 2355 / 15);
    setFont(QFont("Verdana", 9));

    // Each label's mnemonic moves to its list, which a screen reader names by what it holds.
    lblmisc[0] = new QLabel("Please &Select a Display Adapter to use:", this);
    lblmisc[0]->setGeometry(Twips(0, 0, 3720, 210));
    List1 = new QComboBox(this);
    List1->setObjectName("List1");
    List1->setGeometry(Twips(0, 240, 4695, 330));
    lblmisc[1] = new QLabel("Please Choose a &display mode:", this);
    lblmisc[1]->setGeometry(Twips(0, 720, 2970, 210));
    List2 = new QComboBox(this);
    List2->setObjectName("List2");
    List2->setGeometry(Twips(0, 960, 4695, 330));
    lblmisc[0]->setBuddy(List1);
    lblmisc[1]->setBuddy(List2);
    List1->setAccessibleName("Display adapter");
    List2->setAccessibleName("Display mode");
    Check1 = new QCheckBox("Do &Not display this again", this);
    Check1->setObjectName("Check1");
    Check1->setGeometry(Twips(120, 1320, 2775, 375));
    cmdOkay = new QPushButton("&Go!", this);
    cmdOkay->setObjectName("cmdOkay");
    cmdOkay->setGeometry(Twips(3600, 1440, 1095, 375));
    cmdOkay->setDefault(true);
    cmdOkay->setAutoDefault(true);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setGeometry(Twips(3600, 1920, 1095, 375));
    // Keeps Enter on "&Go!" even while this button has the focus; a dialog's push buttons
    // otherwise take over as default when focused.
    cmdCancel->setAutoDefault(false);
    // adjustSize replaces the label sizes given above with what the text needs; only their
    // positions remain.
    for (QLabel* label : lblmisc) {
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->adjustSize();
    }
    connect(cmdOkay, &QPushButton::clicked, this, &frmSetup::cmdOkay_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSetup::cmdCancel_Click);
    FormLoad();
}

void frmSetup::FormLoad() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // Lives only until the closing brace, so the enumeration object is gone before the player
        // can start the game.
        std::unique_ptr<Game::Graphics::SetupEnumeration> graphics = makeEnumeration_();
        // The numbers tried here, 3, 2 and 1, are the same ones saved as "Rasterizer". Trying 3
        // first puts it at the top of the list, and so makes it the default when present.
        if (graphics->EnumerateD3DDrivers(3)) {
            List1->addItem(QString::fromStdString("TnL Acceleration [" +
                                                  graphics->GetHardwareAdapterName() + "]"));
        }
        if (graphics->EnumerateD3DDrivers(2)) {
            List1->addItem(QString::fromStdString("Hardware Acceleration [" +
                                                  graphics->GetHardwareAdapterName() + "]"));
        }
        if (graphics->EnumerateD3DDrivers(1)) List1->addItem("Software Rasterizer");
        for (const ModeEntry& mode : kModes) {
            if (graphics->EnumerateDisplayModes(mode.width, mode.height, mode.depth)) {
                List2->addItem(mode.text);
            }
        }
    }
    // With nothing to choose from the dialog says what is missing and cannot start.
    List1->setPlaceholderText("No Direct3D device was found");
    List2->setPlaceholderText("No display mode of 640x480 or more was found");
    List1->setCurrentIndex(List1->count() > 0 ? 0 : -1);
    List2->setCurrentIndex(List2->count() > 0 ? 0 : -1);
    // Must follow the default selection, which it overrides only where a stored value matches a
    // row.
    SelectStoredChoice();
    cmdOkay->setEnabled(List1->count() > 0 && List2->count() > 0);
    QApplication::restoreOverrideCursor();
}

void frmSetup::SelectStoredChoice() {
    using Platform::Settings::GetSetting;
    using Platform::Settings::ParseInt32;
    const std::optional<std::int32_t> rasterizer = ParseInt32(GetSetting("Rasterizer", ""));
    // The unused first entry lets the stored number index the array directly: 2 gives "HAR", which
    // matches "Hardware Acceleration [...]" cut to three letters and upper-cased. The range check
    // below keeps the index inside the array.
    const char* kinds[] = {"", "SOF", "HAR", "TNL"};
    if (rasterizer && *rasterizer >= 1 && *rasterizer <= 3) {
        for (int i = 0; i < List1->count(); ++i) {
            if (List1->itemText(i).left(3).toUpper() == kinds[*rasterizer]) {
                List1->setCurrentIndex(i);
                break;
            }
        }
    }
    const std::optional<std::int32_t> width = ParseInt32(GetSetting("RenderWidth", ""));
    const std::optional<std::int32_t> height = ParseInt32(GetSetting("RenderHeight", ""));
    const std::optional<std::int32_t> depth = ParseInt32(GetSetting("RenderDepth", ""));
    if (!width || !height || !depth) return;
    // Stored 800, 600 and 16 give "800x600 16 bit". If this machine does not offer that mode, the
    // default row stays selected.
    const QString stored = QStringLiteral("%1x%2 %3 bit").arg(*width).arg(*height).arg(*depth);
    if (const int index = List2->findText(stored); index >= 0) List2->setCurrentIndex(index);
}

void frmSetup::ShowNotice(const QString& line) {
    if (lblNotice == nullptr) {
        lblNotice = new QLabel(this);
        lblNotice->setObjectName("lblNotice");
        lblNotice->setWordWrap(true);
        lblNotice->setFixedWidth(width());
        lblNotice->setText(line);
        lblNotice->setAccessibleName(line);
        // The 6 extra pixels are a gap below the notice: a text 28 pixels high moves the controls
        // down by 34.
        const int room = lblNotice->heightForWidth(width()) + 6;
        lblNotice->setGeometry(0, 0, width(), room - 6);
        // Direct children only, because the inner widgets of a combo box already move with it.
        for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control != lblNotice) control->move(control->x(), control->y() + room);
        }
        setFixedSize(width(), height() + room);
    } else {
        lblNotice->setText(line);
    }
    // A child added to a dialog that is already on screen stays hidden until shown.
    lblNotice->show();
}

void frmSetup::cmdOkay_Click() {
    if (!cmdOkay->isEnabled()) return;
    const QString kind = List1->currentText().left(3).toUpper();
    std::int16_t rasterizer = 0;
    if (kind == "SOF") {
        // Refusing the warning returns before anything is saved, and the dialog stays open.
        if (!AskYesNo(this, QMessageBox::Warning, "Warning", SoftwareWarningText())) return;
        rasterizer = 1;
    } else if (kind == "HAR") {
        rasterizer = 2;
    } else if (kind == "TNL") {
        rasterizer = 3;
    }
    std::int32_t width = 0, height = 0, depth = 0;
    // Looked up by text, since unsupported modes are left out of List2 and its row numbers need
    // not match the table's.
    for (const ModeEntry& mode : kModes) {
        if (List2->currentText() == mode.text) {
            width = mode.width;
            height = mode.height;
            depth = mode.depth;
        }
    }
    const std::pair<const char*, std::string> values[] = {
        {"RenderWidth", std::to_string(width)},
        {"RenderHeight", std::to_string(height)},
        {"RenderDepth", std::to_string(depth)},
        {"Rasterizer", std::to_string(rasterizer)},
        {"ShowRendererWindow", Platform::Settings::FormatBoolean(!Check1->isChecked())},
    };
    // The game still starts; only the next start loses the choice.
    for (const auto& [key, value] : values) {
        Platform::Settings::SaveSettingForThisRun("brassvolt", key, value);
    }
    hide();
    // The dialog is hidden but still exists while this call runs, and closes after it returns.
    runGame_(width, height, depth, rasterizer);
    // Hidden first, so closing does not count as "&Cancel"; the owner decides whether a
    // closed dialog is deleted.
    close();
}

void frmSetup::cmdCancel_Click() {
    if (!AskYesNo(this, QMessageBox::Question, "Confirm", "Are you sure that you want to quit?")) {
        return;
    }
    // Closing a visible dialog would call reject(), which leads back here and would ask the
    // question a second time.
    hide();
    close();
    if (quit_) quit_();
}

// The base class version is not called, so answering No leaves the dialog open.
void frmSetup::reject() { cmdCancel_Click(); }

}  // namespace Game::Shell
