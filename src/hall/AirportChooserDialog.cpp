/*
 * Lets the user pick an airport from a directory by searching. Each change to the search field
 * refills the list: empty text lists the busiest airports, other text the directory's matches,
 * both capped at 200 rows. After each fill the first row becomes current, so Enter or OK accepts
 * it unless the user moves. chosenCode then reads the ICAO code of that row. The directory is held
 * by reference and must outlive the dialog.
 */
#include "hall/AirportChooserDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quillby::hall {

namespace {
// The row cap for both the busiest list and search results; further matches are not shown.
constexpr std::size_t kMostListed = 200;
}

AirportChooserDialog::AirportChooserDialog(const hallview::AirportDirectory& airports,
                                           QWidget* parent)
    : QDialog(parent), m_airports(airports), m_search(new QLineEdit(this)),
      m_list(new QTreeWidget(this)) {
    setWindowTitle("Choose Airport");
    m_search->setPlaceholderText("ICAO or IATA code, or part of the name");
    m_search->setClearButtonEnabled(true);
    m_list->setColumnCount(5);
    m_list->setHeaderLabels({"ICAO", "IATA", "Name", "Country", "Movements a week"});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setStretchLastSection(false);
    // Only the Name column stretches; fill() sizes the others to their contents.
    m_list->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Search:", this));
    layout->addWidget(m_search);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    // Also fires when setSearchText changes the field, so setting text from code refills the list
    // too.
    connect(m_search, &QLineEdit::textChanged, this, &AirportChooserDialog::fill);
    connect(m_search, &QLineEdit::returnPressed, this, &QDialog::accept);
    connect(m_list, &QTreeWidget::itemActivated, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(640, 480);
    // The first fill, with the field empty, shows the busiest airports.
    fill();
}

void AirportChooserDialog::setSearchText(const QString& text) {
    m_search->setText(text);
}

void AirportChooserDialog::fill() {
    // Trimmed, so text of spaces only counts as empty and lists the busiest airports.
    const std::string text = m_search->text().trimmed().toStdString();
    const std::vector<const hallview::AirportEntry*> found =
        text.empty() ? m_airports.busiest(kMostListed) : m_airports.search(text, kMostListed);
    // Clearing deletes the old items, and with them the current row.
    m_list->clear();
    for (const hallview::AirportEntry* airport : found) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, QString::fromStdString(airport->icao));
        item->setText(1, QString::fromStdString(airport->iata));
        item->setText(2, QString::fromStdString(airport->name));
        item->setText(3, QString::fromStdString(airport->country));
        // A count of zero shows as a blank cell rather than "0".
        item->setText(4, airport->movements > 0 ? QString::number(airport->movements) : QString());
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int column = 0; column < 5; ++column) {
        // Name is skipped because it already stretches to the remaining width.
        if (column != 2) {
            m_list->resizeColumnToContents(column);
        }
    }
    // With no matches there is no current row, so chosenCode returns an empty string.
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
    }
}

QStringList AirportChooserDialog::listedCodes() const {
    QStringList codes;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        // Column 0 holds the ICAO code, the same column chosenCode reads.
        codes << m_list->topLevelItem(i)->text(0);
    }
    return codes;
}

QString AirportChooserDialog::chosenCode() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    return item == nullptr ? QString() : item->text(0);
}

} // namespace quillby::hall
