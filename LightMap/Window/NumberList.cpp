#include "LightMap/Window/NumberList.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace LightMap {

namespace {

// Item i holds the text of the number i.
void SelectTyped(QComboBox& list) {
    bool isNumber = false;
    const int value = list.lineEdit()->text().toInt(&isNumber);
    // Past the end stops at the last value, as a light dragged past the map's edge does.
    if (isNumber) list.setCurrentIndex(std::min(value, list.count() - 1));
    // "080" selects 80 and then reads "80"; an empty field shows the selection again.
    list.setEditText(list.itemText(list.currentIndex()));
}

}  // namespace

QComboBox* NumberList(int last, QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (int i = 0; i <= last; ++i) list->addItem(QString::number(i));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    // Completing "8" to the first entry starting with it is what made typing pick the wrong
    // number; a typed number is taken as it stands.
    list->setCompleter(nullptr);
    // Digits only, and an empty field: whatever the field holds, Enter hands it over.
    list->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), list));
    list->setCurrentIndex(0);
    QObject::connect(list->lineEdit(), &QLineEdit::editingFinished, list,
                     [list] { SelectTyped(*list); });
    return list;
}

}  // namespace LightMap
