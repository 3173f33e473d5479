#pragma once

#include "hallview/AirportDirectory.h"

#include <QDialog>

class QLineEdit;
class QTreeWidget;

namespace quillby::hall {

// The airport chooser: a search field that finds an airport by ICAO code, IATA code or part of
// its name, listing code, IATA code, name, country and weekly movements; with the field empty,
// the airports that have traffic, busiest first.
class AirportChooserDialog final : public QDialog {
    Q_OBJECT
public:
    AirportChooserDialog(const hallview::AirportDirectory& airports, QWidget* parent = nullptr);

    void setSearchText(const QString& text);
    // The ICAO codes listed, in order.
    QStringList listedCodes() const;
    // The code chosen (the current row); empty for none.
    QString chosenCode() const;

private:
    void fill();

    const hallview::AirportDirectory& m_airports;
    QLineEdit* m_search;
    QTreeWidget* m_list;
};

} // namespace quillby::hall
