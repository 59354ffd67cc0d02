/*
 * Keeps a table of editor widgets and a list of gradient entries in step. FillRow copies an entry
 * into its row's widgets; a later change in a widget looks up its present row and goes through
 * StoreRow straight into the caller's entries, so closing with Cancel does not take edits back.
 * Table rows count from 0 and entries from 1, and the methods convert between the two wherever
 * they meet. Set names and strip pictures are copies fetched through the hooks, taken when the
 * dialog is built and again after a rules file is opened. New, Delete and Move change the entries
 * first and touch the table only if that succeeded.
 */
#include "TextureMap/Window/frmApprox.h"

#include "TextureMap/Engine/TextureRules.h"
#include "TextureMap/Window/frmTMap.h"

#include "Platform/ToolUi/MessageBoxes.h"
#include "Platform/ToolUi/PathText.h"

#include <QGridLayout>
#include <QIcon>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPixmap>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace TextureMap {

namespace {

// Also sets the table's row height, which is this plus 6, so 30 pixels.
constexpr int kTilePicture = 24;  // pixels of a chosen tile's picture in the set lists

// A null parent is allowed for boxes that go into table cells, because the table takes them over
// in FillRow. Values set later are clamped to low..high by the spin box.
QSpinBox* NumberBox(QWidget* parent, int low, int high, const QString& name) {
    auto* box = new QSpinBox(parent);
    box->setRange(low, high);
    box->setAccessibleName(name);
    return box;
}

// A band's upper bound: "any" (held as -1) when there is none, which can be typed too.
class MaxHeightSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // Typing has to pass through the partial word: "a" and "an" are Intermediate, "any" in either
    // case is Acceptable. An empty text, a number or something longer such as "anyx" goes to the
    // ordinary spin box check.
    QValidator::State validate(QString& input, int& pos) const override {
        if (!input.isEmpty() && specialValueText().startsWith(input, Qt::CaseInsensitive)) {
            return input.size() == specialValueText().size() ? QValidator::Acceptable
                                                             : QValidator::Intermediate;
        }
        return QSpinBox::validate(input, pos);
    }
    // The word stands for the minimum, as the spin box shows its special text exactly when it
    // holds the minimum. MaxHeightBox therefore has to keep -1 as the lower end of the range.
    int valueFromText(const QString& text) const override {
        if (text.compare(specialValueText(), Qt::CaseInsensitive) == 0) return minimum();
        return QSpinBox::valueFromText(text);
    }
};

QSpinBox* MaxHeightBox(QWidget* parent) {
    auto* box = new MaxHeightSpinBox(parent);
    box->setRange(-1, kMaxBandHeight);
    box->setAccessibleName(QStringLiteral("Max height"));
    box->setSpecialValueText(QStringLiteral("any"));
    // A new spin box holds 0, which is a real bound and stays valid in this range, so "any" has to
    // be set explicitly.
    box->setValue(-1);
    return box;
}

// These two convert between the stored bound and the shown one: kNoMaxHeight shows as -1 and comes
// back as kNoMaxHeight, while a real bound such as 40 is 40 on both sides. Comparisons of bounds
// must use the stored form, since -1 would lie below every min height.
int MaxHeightShown(std::int16_t maxHeight) { return maxHeight == kNoMaxHeight ? -1 : maxHeight; }
std::int16_t MaxHeightOf(int shown) {
    return shown < 0 ? kNoMaxHeight : static_cast<std::int16_t>(shown);
}

// Slots count from 0 in the code and from 1 on the screen: slot 0 without a name reads "1: (no
// set)". The name is taken as text in the local 8-bit encoding.
QString SetItemText(int slot, const std::string& name) {
    return QString::number(slot + 1) + ": " +
           (name.empty() ? QStringLiteral("(no set)") : QString::fromLocal8Bit(name));
}

}  // namespace

// Keeps a reference to entries, which must therefore outlive the dialog, and takes over the hooks.
// A hook may be empty: without strips the lists show no pictures, without setNames they show "(no
// set)". The names and strips have to be fetched before any set list is filled, and the table is
// filled last, once its columns and signals are ready.
frmApprox::frmApprox(GradientEntries& entries, ApproxHooks hooks, QWidget* parent)
    : QDialog(parent), entries_(entries), hooks_(std::move(hooks)) {
    setWindowTitle(QStringLiteral("Approximate Textures Setup"));
    // A tool window: no task bar entry, no minimise or maximise box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    if (hooks_.strips) strips_ = hooks_.strips();
    if (hooks_.setNames) setNames_ = hooks_.setNames();

    tblEntries = new QTableWidget(0, kColumnCount, this);
    tblEntries->setAccessibleName(QStringLiteral("Entries"));
    tblEntries->setHorizontalHeaderLabels(
        {QStringLiteral("Order"), QStringLiteral("Gradient >="), QStringLiteral("Min height"),
         QStringLiteral("Max height"), QStringLiteral("Texture Set"), QStringLiteral("Row"),
         QStringLiteral("Enabled")});
    tblEntries->verticalHeader()->hide();
    tblEntries->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblEntries->setSelectionMode(QAbstractItemView::SingleSelection);
    tblEntries->setIconSize(QSize(kTilePicture, kTilePicture));
    tblEntries->verticalHeader()->setDefaultSectionSize(kTilePicture + 6);
    // The numbers take what they need; the set's name and picture take the rest.
    for (const auto& [column, width] :
         {std::pair{kOrder, 48}, std::pair{kGradient, 92}, std::pair{kMinHeight, 86},
          std::pair{kMaxHeight, 86}, std::pair{kRow, 56}, std::pair{kEnabled, 64}}) {
        tblEntries->setColumnWidth(column, width);
    }
    // The set column takes whatever width the fixed columns leave, so the widths above hold when
    // the dialog is resized.
    tblEntries->horizontalHeader()->setSectionResizeMode(kSet, QHeaderView::Stretch);

    // The boxes of the next entry, in the table's column order.
    spnGradient = NumberBox(this, 0, kMaxGradient, QStringLiteral("Gradient"));
    spnMinHeight = NumberBox(this, 0, kMaxBandHeight, QStringLiteral("Min height"));
    spnMaxHeight = MaxHeightBox(this);
    cmbTSet = new QComboBox(this);
    cmbTSet->setAccessibleName(QStringLiteral("Texture Set"));
    cmbTSet->setIconSize(QSize(kTilePicture, kTilePicture));
    for (int slot = 0; slot < kSlotCount; ++slot) {
        cmbTSet->addItem(SetItemText(slot, setNames_[static_cast<std::size_t>(slot)]));
    }
    spnTexY = NumberBox(this, 0, kRowCount - 1, QStringLiteral("Row"));
    chkEnable = new QCheckBox(QStringLiteral("Enabled"), this);
    chkEnable->setChecked(true);
    ShowTilePictures(cmbTSet, 0);

    auto* newBoxes = new QGridLayout;
    // Puts the label in grid row 0 and its box below it in row 1. The buddy link makes the label's
    // Alt letter move the focus to the box, which has no caption of its own.
    const auto labelled = [&](int column, const QString& text, QWidget* box) {
        auto* label = new QLabel(text, this);
        label->setBuddy(box);
        newBoxes->addWidget(label, 0, column);
        newBoxes->addWidget(box, 1, column);
    };
    labelled(0, QStringLiteral("If &Gradient of Tile >="), spnGradient);
    labelled(1, QStringLiteral("M&in height"), spnMinHeight);
    labelled(2, QStringLiteral("Ma&x height"), spnMaxHeight);
    labelled(3, QStringLiteral("&Texture Set ="), cmbTSet);
    labelled(4, QStringLiteral("&Row"), spnTexY);
    newBoxes->addWidget(chkEnable, 1, 5);
    newBoxes->setColumnStretch(3, 1);
    newBoxes->setColumnStretch(6, 1);
    for (QSpinBox* box : {spnGradient, spnMinHeight, spnMaxHeight, spnTexY})
        box->setMinimumWidth(64);

    cmdNew = new QPushButton(QStringLiteral("&New"), this);
    // Being the default button, New is what Enter presses from the boxes below the table, so
    // several entries can be added without the mouse.
    cmdNew->setDefault(true);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdMoveUp = new QPushButton(QStringLiteral("Move &Up"), this);
    cmdMoveDown = new QPushButton(QStringLiteral("Move Do&wn"), this);
    cmdOpenRules = new QPushButton(QStringLiteral("&Open Rules..."), this);
    cmdSaveRules = new QPushButton(QStringLiteral("&Save Rules..."), this);
    cmdGenerate = new QPushButton(QStringLiteral("&Generate"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    for (QPushButton* button :
         {cmdDelete, cmdMoveUp, cmdMoveDown, cmdOpenRules, cmdSaveRules, cmdGenerate, cmdCancel}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and would take over
        // Enter when focused. Turning that off leaves New as the one default button.
        button->setAutoDefault(false);
    }

    auto* entryButtons = new QHBoxLayout;
    entryButtons->addWidget(cmdNew);
    entryButtons->addWidget(cmdDelete);
    entryButtons->addWidget(cmdMoveUp);
    entryButtons->addWidget(cmdMoveDown);
    entryButtons->addStretch();
    auto* dialogButtons = new QHBoxLayout;
    dialogButtons->addWidget(cmdOpenRules);
    dialogButtons->addWidget(cmdSaveRules);
    dialogButtons->addStretch();
    dialogButtons->addWidget(cmdGenerate);
    dialogButtons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tblEntries, 1);
    layout->addWidget(
        new QLabel(QStringLiteral("Next entry (New adds it below the others):"), this));
    layout->addLayout(newBoxes);
    layout->addLayout(entryButtons);
    layout->addLayout(dialogButtons);
    resize(720, 440);

    // The set list shows the tile that each set has in the chosen row, so its pictures must be
    // made again when the row box changes.
    connect(spnTexY, &QSpinBox::valueChanged, this,
            [this](int row) { ShowTilePictures(cmbTSet, row); });
    connect(tblEntries, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { NewEntry(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { DeleteEntry(); });
    connect(cmdMoveUp, &QPushButton::clicked, this, [this] { MoveEntry(-1); });
    connect(cmdMoveDown, &QPushButton::clicked, this, [this] { MoveEntry(1); });
    // The hook runs to its end, messages included, while the dialog is still open. The dialog then
    // closes whatever the generation reported.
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

// Centres the dialog over its owner each time it is shown, measuring both with their window
// frames. Without an owner the position is left to the window system.
void frmApprox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QWidget* owner = parentWidget()) {
        QRect frame = frameGeometry();
        frame.moveCenter(owner->frameGeometry().center());
        move(frame.topLeft());
    }
}

// Enter in a table cell finishes typing there; it must not also press "&New".
bool frmApprox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key is swallowed below, so the spin box does not get to read the typed text
            // itself. interpretText does it here, and the valueChanged it may send stores the
            // number in the entry. In a set list or check box Enter is just swallowed.
            if (auto* box = qobject_cast<QAbstractSpinBox*>(watched)) box->interpretText();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Rebuilds the table from the entries, selecting the same entry number again where it still
// exists. With nothing selected keep is 0 and becomes 1; with keep 5 and only 3 entries it becomes
// 3. An empty list selects nothing, which also keeps std::clamp from getting an upper bound below
// its lower one.
void frmApprox::RefreshElementList() {
    const int keep = CurrentEntry();
    // Going through zero rows drops the old cell widgets, so that no row keeps an editor of an
    // earlier filling.
    tblEntries->setRowCount(0);
    tblEntries->setRowCount(entries_.EntryCount);
    for (int row = 0; row < entries_.EntryCount; ++row) FillRow(row);
    if (entries_.EntryCount > 0)
        SelectEntry(std::clamp(keep, 1, static_cast<int>(entries_.EntryCount)));
    UpdateButtons();
}

// Makes new widgets for one existing row and loads them from entry row + 1; row 0 shows
// Entries[1]. It also serves to refill a row after a move, as setting a cell widget deletes the
// one that was in the cell.
void frmApprox::FillRow(int row) {
    const GradientEntry& entry = entries_.Entries[static_cast<std::size_t>(row) + 1];
    auto* order = new QTableWidgetItem(QString::number(row + 1));
    // Leaving out the editable flag keeps the order number from being typed over; it follows from
    // the row's position.
    order->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    order->setTextAlignment(Qt::AlignCenter);
    tblEntries->setItem(row, kOrder, order);

    const auto place = [this, row](Column column, QWidget* editor) {
        // The filter sees Enter before the editor does, which is what keeps the key from reaching
        // the default button.
        editor->installEventFilter(this);
        // A click on an editor selects its row, so Delete and Move act on what was touched.
        editor->setFocusPolicy(Qt::StrongFocus);
        // The table becomes the owner of the editor here, which is why the editors are made
        // without a parent.
        tblEntries->setCellWidget(row, column, editor);
    };
    QSpinBox* gradient = NumberBox(nullptr, 0, kMaxGradient, QStringLiteral("Gradient"));
    gradient->setValue(entry.Gradient);
    QSpinBox* minHeight = NumberBox(nullptr, 0, kMaxBandHeight, QStringLiteral("Min height"));
    minHeight->setValue(entry.MinHeight);
    QSpinBox* maxHeight = MaxHeightBox(nullptr);
    maxHeight->setValue(MaxHeightShown(entry.MaxHeight));
    auto* set = new QComboBox;
    set->setAccessibleName(QStringLiteral("Texture Set"));
    set->setIconSize(QSize(kTilePicture, kTilePicture));
    for (int slot = 0; slot < kSlotCount; ++slot) {
        set->addItem(SetItemText(slot, setNames_[static_cast<std::size_t>(slot)]));
    }
    set->setCurrentIndex(entry.TSet);
    ShowTilePictures(set, entry.TexY);
    QSpinBox* tileRow = NumberBox(nullptr, 0, kRowCount - 1, QStringLiteral("Row"));
    tileRow->setValue(entry.TexY);
    auto* enabled = new QCheckBox;
    enabled->setAccessibleName(QStringLiteral("Enabled"));
    enabled->setChecked(entry.Enabled);
    place(kGradient, gradient);
    place(kMinHeight, minHeight);
    place(kMaxHeight, maxHeight);
    place(kSet, set);
    place(kRow, tileRow);
    place(kEnabled, enabled);

    // The row an editor sits in is looked up when it changes: Move and Delete renumber rows.
    const auto rowOf = [this](QWidget* editor) {
        for (int r = 0; r < tblEntries->rowCount(); ++r) {
            for (int c = kGradient; c < kColumnCount; ++c) {
                if (tblEntries->cellWidget(r, c) == editor) return r;
            }
        }
        return -1;
    };
    const auto onChange = [this, rowOf](QWidget* editor, Column column) {
        const int r = rowOf(editor);
        // An editor that is no longer in the table has no entry to write to.
        if (r < 0) return;
        // Selecting first makes Delete and Move act on the row being edited, even when its value
        // was changed without a click on the row.
        SelectEntry(r + 1);
        StoreRow(r, column);
    };
    // The signals are connected only after the values are set and the editors are in their cells,
    // so filling a row does not write anything back to the entries.
    connect(gradient, &QSpinBox::valueChanged, this,
            [onChange, gradient] { onChange(gradient, kGradient); });
    connect(minHeight, &QSpinBox::valueChanged, this,
            [onChange, minHeight] { onChange(minHeight, kMinHeight); });
    connect(maxHeight, &QSpinBox::valueChanged, this,
            [onChange, maxHeight] { onChange(maxHeight, kMaxHeight); });
    connect(set, &QComboBox::currentIndexChanged, this, [onChange, set] { onChange(set, kSet); });
    connect(tileRow, &QSpinBox::valueChanged, this,
            [onChange, tileRow] { onChange(tileRow, kRow); });
    connect(enabled, &QCheckBox::toggled, this,
            [onChange, enabled] { onChange(enabled, kEnabled); });
}

// Takes an entry number counted from 1. The kOrder column gives null, as it has an item and no
// widget.
QWidget* frmApprox::CellEditor(int entry, Column column) const {
    return tblEntries->cellWidget(entry - 1, column);
}

// Builds the whole entry from the row's widgets and replaces the stored one, so the row's editors
// must be in place. changed tells which bound the user has just set: that one stands and the other
// gives way. From the band 10 to 20, a min height of 25 gives 25 to 25, while a max height of 5
// gives 5 to 5.
void frmApprox::StoreRow(int row, Column changed) {
    const int index = row + 1;
    auto* minBox = qobject_cast<QSpinBox*>(CellEditor(index, kMinHeight));
    auto* maxBox = qobject_cast<QSpinBox*>(CellEditor(index, kMaxHeight));
    auto* set = qobject_cast<QComboBox*>(CellEditor(index, kSet));
    auto* tileRow = qobject_cast<QSpinBox*>(CellEditor(index, kRow));
    GradientEntry entry;
    entry.Gradient =
        static_cast<std::int16_t>(qobject_cast<QSpinBox*>(CellEditor(index, kGradient))->value());
    entry.MinHeight = static_cast<std::int16_t>(minBox->value());
    entry.MaxHeight = MaxHeightOf(maxBox->value());
    entry.TSet = static_cast<std::int16_t>(set->currentIndex());
    entry.TexY = static_cast<std::int16_t>(tileRow->value());
    entry.Enabled = qobject_cast<QCheckBox*>(CellEditor(index, kEnabled))->isChecked();
    if (entry.MinHeight > entry.MaxHeight) {
        if (changed == kMaxHeight) {
            entry.MinHeight = entry.MaxHeight;
            // The corrected value is already in entry. Without the blocker, setting the other box
            // would send its own valueChanged and run StoreRow again from inside this call.
            const QSignalBlocker quiet(minBox);
            minBox->setValue(entry.MinHeight);
        } else {
            entry.MaxHeight = entry.MinHeight;
            const QSignalBlocker quiet(maxBox);
            maxBox->setValue(entry.MaxHeight);
        }
    }
    entries_.SetEntry(index, entry);
    // Only the tile row decides which tile the pictures show; choosing another set leaves them as
    // they are.
    if (changed == kRow) ShowTilePictures(set, entry.TexY);
}

// Cuts one tile out of each strip: row 2 takes the 32 lines from y 64 to 95, scaled down for the
// list. A null strip gets an empty icon, which also removes a picture left from an earlier set.
void frmApprox::ShowTilePictures(QComboBox* box, int tileRow) const {
    for (int slot = 0; slot < kSlotCount && slot < box->count(); ++slot) {
        const QImage& strip = strips_[static_cast<std::size_t>(slot)];
        if (strip.isNull()) {
            box->setItemIcon(slot, QIcon());
            continue;
        }
        const QImage tile = strip.copy(0, 32 * tileRow, 32, 32)
                                .scaled(kTilePicture, kTilePicture, Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
        box->setItemIcon(slot, QIcon(QPixmap::fromImage(tile)));
    }
}

int frmApprox::CurrentEntry() const {
    const QList<QTableWidgetSelectionRange> ranges = tblEntries->selectedRanges();
    if (ranges.isEmpty()) return 0;
    return ranges.constFirst().topRow() + 1;
}

void frmApprox::SelectEntry(int index) {
    // Numbers outside the table, such as 0 for no entry, are ignored and leave the selection
    // alone.
    if (index < 1 || index > tblEntries->rowCount()) return;
    // An entry already selected is not scrolled to again, so typing in its row does not shift the
    // table. Callers that have rearranged rows clear the selection first to get past this return.
    if (CurrentEntry() == index) return;
    tblEntries->selectRow(index - 1);
    tblEntries->scrollToItem(tblEntries->item(index - 1, kOrder));
}

// Of 3 entries, the first cannot move up and the third cannot move down. With no selection current
// is 0 and all three buttons are off. Must run after each change of the entry count or the
// selection.
void frmApprox::UpdateButtons() {
    const int current = CurrentEntry();
    cmdDelete->setEnabled(current >= 1);
    cmdMoveUp->setEnabled(current > 1);
    cmdMoveDown->setEnabled(current >= 1 && current < entries_.EntryCount);
}

// Reads the boxes as they stand, with no check of the band; NewEntry does that before the entry is
// added.
GradientEntry frmApprox::BoxValues() const {
    GradientEntry entry;
    entry.Gradient = static_cast<std::int16_t>(spnGradient->value());
    entry.TSet = static_cast<std::int16_t>(cmbTSet->currentIndex());
    entry.TexY = static_cast<std::int16_t>(spnTexY->value());
    entry.Enabled = chkEnable->isChecked();
    entry.MinHeight = static_cast<std::int16_t>(spnMinHeight->value());
    entry.MaxHeight = MaxHeightOf(spnMaxHeight->value());
    return entry;
}

void frmApprox::NewEntry() {
    GradientEntry entry = BoxValues();
    // Here an upside-down band is refused, unlike in the table, because there is no last change to
    // tell which bound was meant.
    if (entry.MinHeight > entry.MaxHeight) {
        Platform::ToolUi::ShowError(
            this,
            QStringLiteral("The height band is upside down: its min height is above its max "
                           "height, so no cell could match. No entry was made."),
            QStringLiteral("User Error"));
        return;
    }
    if (!entries_.AddEntry(entry)) {
        Platform::ToolUi::ShowError(
            this, QStringLiteral("No more gradient-texture lookup entries can be made."),
            QStringLiteral("User Error"));
        return;
    }
    // Adding one row at the end leaves the other rows and their editors untouched, so only the new
    // row is filled.
    tblEntries->setRowCount(entries_.EntryCount);
    FillRow(entries_.EntryCount - 1);
    // The table shows the new entry selected; the boxes keep their values for the next one.
    SelectEntry(entries_.EntryCount);
    UpdateButtons();
}

void frmApprox::DeleteEntry() {
    const int current = CurrentEntry();
    if (!entries_.RemoveEntry(current)) return;
    tblEntries->removeRow(current - 1);
    // The rows below have moved up by one; their editors came along, but their order numbers are
    // plain text and must be written again.
    for (int row = current - 1; row < tblEntries->rowCount(); ++row) {
        tblEntries->item(row, kOrder)->setText(QString::number(row + 1));
    }
    tblEntries->clearSelection();
    // The selection stays at the same position: deleting entry 2 of 3 selects the old third one,
    // now entry 2, and deleting entry 3 of 3 selects entry 2. After the last entry is gone nothing
    // is selected.
    if (entries_.EntryCount > 0)
        SelectEntry(std::min(current, static_cast<int>(entries_.EntryCount)));
    UpdateButtons();
}

// Moves the selected entry by one place, step being -1 or 1. Both directions become a swap of
// upper with the entry after it: moving entry 3 up swaps 2 and 3, moving it down swaps 3 and 4.
// The two rows are then filled again from the entries, and the selection follows the moved entry.
void frmApprox::MoveEntry(int step) {
    const int current = CurrentEntry();
    const int upper = step < 0 ? current - 1 : current;
    if (!entries_.SwapWithNext(upper)) return;
    FillRow(upper - 1);
    FillRow(upper);
    tblEntries->clearSelection();
    SelectEntry(current + step);
    UpdateButtons();
}

// Opening and saving share one dialog object, so the title and flags are set before each use.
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
    // The file is read completely into a separate result first, so a failed read returns with the
    // entries and set names as they were.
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
    // The editor takes the names before they and the strips are asked for again, since loading the
    // sets is its work. rules->sets is still whole here: only the entries were moved out of the
    // result.
    if (hooks_.takeSetNames) hooks_.takeSetNames(rules->sets);
    // The sets' names and pictures are the ones just loaded.
    setNames_ = hooks_.setNames ? hooks_.setNames() : rules->sets;
    if (hooks_.strips) strips_ = hooks_.strips();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        cmbTSet->setItemText(slot, SetItemText(slot, setNames_[static_cast<std::size_t>(slot)]));
    }
    ShowTilePictures(cmbTSet, spnTexY->value());
    // With the selection cleared, the refill starts at the first of the new entries and not at the
    // old entry number.
    tblEntries->clearSelection();
    RefreshElementList();
}

void frmApprox::SaveRules() {
    SetUpRulesDialog(QStringLiteral("Select a location for the rules"),
                     Platform::ToolUi::CommonDialog::kOverwritePrompt);
    if (!CDialog.ShowSave(this) || CDialog.fileName.isEmpty()) return;
    TextureRules rules;
    // The names are fetched afresh from the editor; without the hook the sets keep the values a
    // new TextureRules starts with.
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
