#include "TextureMap/Window/frmApprox.h"

#include "TextureMap/Engine/TextureRules.h"
#include "TextureMap/Window/frmTMap.h"

#include "Platform/ToolUi/MessageBoxes.h"
#include "Platform/ToolUi/PathText.h"

#include <QFontMetrics>
#include <QShowEvent>

namespace TextureMap {

namespace {

QComboBox* NumberList(QWidget* parent, int first, int last, int x, int y, int width) {
    auto* box = new QComboBox(parent);
    for (int n = first; n <= last; ++n) box->addItem(QString::number(n));
    box->setGeometry(x, y, width, 21);
    box->setCurrentIndex(0);
    return box;
}

// The boxes start 104 pixels after the labels, which were laid out for a narrow 8-point face:
// the widest label must end before its box, whatever faces this machine has.
QFont LabelFont(QFont font) {
    font.setStretch(QFont::Condensed);
    for (int pixels = 12; pixels > 8; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(QStringLiteral("If Gradient of Tile >=")) <= 100) {
            break;
        }
    }
    return font;
}

}  // namespace

frmApprox::frmApprox(GradientEntries& entries, ApproxHooks hooks, QWidget* parent)
    : QDialog(parent), entries_(entries), hooks_(std::move(hooks)) {
    setWindowTitle(QStringLiteral("Approximate Textures Setup"));
    // A tool window: no task bar entry, no minimise or maximise box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The rules-file buttons make a row of their own below the form's.
    setFixedSize(210, 216);
    setModal(true);
    setFont(LabelFont(font()));

    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(0, -5, 209, 161);
    const auto label = [this](const char* text, int x, int y) {
        auto* l = new QLabel(QString::fromLatin1(text), Frame1);
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    lblMisc[0] = label("Element:", 8, 16);
    cmbElement = new QComboBox(Frame1);
    cmbElement->setGeometry(8, 32, 121, 21);
    cmdNew = new QPushButton(QStringLiteral("&New"), Frame1);
    cmdNew->setGeometry(136, 32, 65, 21);
    cmdNew->setDefault(true);
    lblMisc[1] = label("If Gradient of Tile >=", 8, 64);
    cmbGradient = NumberList(Frame1, 0, kMaxGradient, 112, 64, 89);
    lblMisc[2] = label("Texture Set =", 8, 88);
    cmbTSet = NumberList(Frame1, 1, kSlotCount, 112, 88, 89);
    lblTSetY = label("Texture = ", 8, 112);
    cmbTexY = NumberList(Frame1, 0, kRowCount - 1, 112, 112, 89);
    lblMisc[3] = label("Enabled = ", 8, 136);
    cmbEnable = new QComboBox(Frame1);
    cmbEnable->addItems({QStringLiteral("True"), QStringLiteral("False")});
    cmbEnable->setGeometry(112, 136, 89, 21);
    cmbEnable->setCurrentIndex(0);

    cmdGenerate = new QPushButton(QStringLiteral("&Generate"), this);
    cmdGenerate->setGeometry(32, 160, 89, 25);
    cmdGenerate->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setGeometry(120, 160, 89, 25);
    cmdCancel->setAutoDefault(false);
    cmdOpenRules = new QPushButton(QStringLiteral("&Open Rules..."), this);
    cmdOpenRules->setGeometry(32, 188, 89, 25);
    cmdOpenRules->setAutoDefault(false);
    cmdSaveRules = new QPushButton(QStringLiteral("&Save Rules..."), this);
    cmdSaveRules->setGeometry(120, 188, 89, 25);
    cmdSaveRules->setAutoDefault(false);

    connect(cmbElement, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) ShowEntry(index + 1);
    });
    connect(cmbGradient, &QComboBox::activated, this, [this](int index) {
        StoreBox([index](GradientEntry& e) { e.Gradient = static_cast<std::int16_t>(index); });
    });
    connect(cmbTSet, &QComboBox::activated, this, [this](int index) {
        StoreBox([index](GradientEntry& e) { e.TSet = static_cast<std::int16_t>(index); });
    });
    connect(cmbTexY, &QComboBox::activated, this, [this](int index) {
        StoreBox([index](GradientEntry& e) { e.TexY = static_cast<std::int16_t>(index); });
    });
    connect(cmbEnable, &QComboBox::activated, this,
            [this](int index) { StoreBox([index](GradientEntry& e) { e.Enabled = index == 0; }); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { NewEntry(); });
    connect(cmdGenerate, &QPushButton::clicked, this, [this] {
        if (hooks_.generate) hooks_.generate();
        accept();
    });
    // Escape rejects the dialog too, which is the same as "&Cancel".
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOpenRules, &QPushButton::clicked, this, [this] { OpenRules(); });
    connect(cmdSaveRules, &QPushButton::clicked, this, [this] { SaveRules(); });

    RefreshElementList();
}

void frmApprox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QWidget* owner = parentWidget()) {
        QRect frame = frameGeometry();
        frame.moveCenter(owner->frameGeometry().center());
        move(frame.topLeft());
    }
}

void frmApprox::RefreshElementList() {
    cmbElement->clear();
    for (int i = 1; i <= entries_.EntryCount; ++i) {
        cmbElement->addItem(QStringLiteral("Element %1").arg(i));
    }
    if (cmbElement->count() > 0) {
        cmbElement->setCurrentIndex(0);
        ShowEntry(1);
    } else {
        currentEntry_ = 0;
    }
}

void frmApprox::ShowEntry(int index) {
    if (index < 1 || index > entries_.EntryCount) return;
    currentEntry_ = index;
    const GradientEntry& entry = entries_.Entries[static_cast<std::size_t>(index)];
    cmbGradient->setCurrentIndex(entry.Gradient);
    cmbEnable->setCurrentIndex(entry.Enabled ? 0 : 1);
    cmbTSet->setCurrentIndex(entry.TSet);
    cmbTexY->setCurrentIndex(entry.TexY);
}

GradientEntry frmApprox::BoxValues() const {
    GradientEntry entry;
    entry.Gradient = static_cast<std::int16_t>(cmbGradient->currentIndex());
    entry.TSet = static_cast<std::int16_t>(cmbTSet->currentIndex());
    entry.TexY = static_cast<std::int16_t>(cmbTexY->currentIndex());
    entry.Enabled = cmbEnable->currentIndex() == 0;
    return entry;
}

void frmApprox::StoreBox(const std::function<void(GradientEntry&)>& store) {
    if (currentEntry_ < 1 || currentEntry_ > entries_.EntryCount) return;
    GradientEntry entry = entries_.Entries[static_cast<std::size_t>(currentEntry_)];
    store(entry);
    entries_.SetEntry(currentEntry_, entry);
}

void frmApprox::NewEntry() {
    if (!entries_.AddEntry(BoxValues())) {
        Platform::ToolUi::ShowError(
            this, QStringLiteral("No more gradient-texture lookup entries can be made."),
            QStringLiteral("User Error"));
        return;
    }
    RefreshElementList();
    // The boxes show the new entry, so that the next pick edits it and not entry 1.
    cmbElement->setCurrentIndex(entries_.EntryCount - 1);
}

void frmApprox::SetUpRulesDialog(const QString& title, int flags) {
    CDialog.dialogTitle = title;
    CDialog.filter = QStringLiteral("Texture Rules (*.json)|*.json");
    CDialog.defaultExt = QStringLiteral("*.json");
    CDialog.flags = flags;
    CDialog.StartInProgramDirectory();
}

void frmApprox::OpenRules() {
    SetUpRulesDialog(QStringLiteral("Select a rules file to open..."),
                     Platform::ToolUi::CommonDialog::kFileMustExist);
    if (!CDialog.ShowOpen(this) || CDialog.fileName.isEmpty()) return;
    Base::Result<TextureRules> rules = ReadTextureRules(Platform::ToolUi::ToPath(CDialog.fileName));
    if (!rules) {
        Platform::ToolUi::ShowError(
            this,
            QStringLiteral("The rules were not opened; nothing has changed.\n") +
                QString::fromLocal8Bit(rules.status().text),
            QString::fromLatin1(kProgramName));
        return;
    }
    entries_ = std::move(rules->entries);
    RefreshElementList();
    if (hooks_.takeSetNames) hooks_.takeSetNames(rules->sets);
}

void frmApprox::SaveRules() {
    SetUpRulesDialog(QStringLiteral("Select a location for the rules"),
                     Platform::ToolUi::CommonDialog::kOverwritePrompt);
    if (!CDialog.ShowSave(this) || CDialog.fileName.isEmpty()) return;
    TextureRules rules;
    if (hooks_.setNames) rules.sets = hooks_.setNames();
    rules.entries = entries_;
    const Base::Status saved = WriteTextureRules(Platform::ToolUi::ToPath(CDialog.fileName), rules);
    if (!saved) {
        Platform::ToolUi::ShowError(
            this,
            QStringLiteral("The rules were not saved.\n") + QString::fromLocal8Bit(saved.text),
            QString::fromLatin1(kProgramName));
        return;
    }
    Platform::ToolUi::ShowInformation(
        this, QStringLiteral("Rules Successfully Saved as '") + CDialog.fileName + "'",
        QStringLiteral("Result"));
}

}  // namespace TextureMap
