/*
 * Builds the dialog that shows the rotation of one occurrence's aircraft. rotationOf derives the
 * legs from the board source, and each leg fills one table row, with days in the shown zone. The
 * title label names the registration and, when the schedule knows the aircraft, its title and the
 * airline the reference resolves, both converted from Windows-1252. The requested occurrence's leg
 * is bold and selected, and a line above the table names the legs before and after it, wrapping
 * round the list. The dialog is returned unshown and owned by the caller.
 */
#include "hall/RotationDialog.h"

#include "hall/Utf8Text.h"
#include "text/Windows1252.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quillby::hall {

namespace {

// "LIRF  Rome Fiumicino", the code alone where the list has no name.
QString airportWithName(const std::string& code, const std::string& name) {
    return name.empty() ? fromUtf8(code) : fromUtf8(code) + "  " + fromUtf8(name);
}

} // namespace

std::unique_ptr<QDialog> rotationDialog(QWidget* parent, const hallview::BoardSource* source,
                                        std::uint32_t occurrence, const hallview::ShownZone& zone,
                                        std::int64_t at) {
    auto dialog = std::make_unique<QDialog>(parent);
    // With no source the table has no rows and no leg is current, so nothing is bold and the
    // before/after line stays empty.
    const std::vector<hallview::RotationLeg> legs =
        source ? hallview::rotationOf(*source, occurrence, zone.zone, at)
               : std::vector<hallview::RotationLeg>();
    QString registration;
    QString aircraft;
    if (source && source->traffic) {
        const traffic::Schedule& schedule = source->traffic->reading.schedule;
        // The occurrence indexes occurrences() directly, so it must belong to this schedule.
        const traffic::PlanLine& plan = schedule.planOf(schedule.occurrences()[occurrence]);
        registration = fromUtf8(schedule.text(plan.registration));
        // The aircraft as its aircraft.cfg names it, and the airline the board shows for it.
        if (const traffic::AircraftInfo* info = schedule.aircraftOf(plan)) {
            aircraft = fromUtf8(windows1252ToUtf8(schedule.text(info->title)));
            const std::string written(schedule.text(info->airline));
            // An airline written empty or as "0" gets no lookup, and the title then ends at the
            // aircraft's own name.
            const std::string airline = written.empty() || written == "0"
                                            ? std::string()
                                            : source->reference().airlineOf(written).name;
            if (!airline.empty()) {
                aircraft += ", " + fromUtf8(windows1252ToUtf8(airline));
            }
        }
    }
    dialog->setWindowTitle("Rotation of " + registration);
    auto* table = new QTableWidget(static_cast<int>(legs.size()), 7, dialog.get());
    table->setObjectName("rotation");
    // When the zone is not known, the days column is headed GMT.
    const QString zoneName = zone.known() ? fromUtf8(zone.zone.name()) : QString("GMT");
    table->setHorizontalHeaderLabels(
        {"Days (" + zoneName + ")", "Departs", "From", "To", "Arrives", "Flight", "Remarks"});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    int current = -1;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const hallview::RotationLeg& leg = legs[i];
        const QString texts[] = {fromUtf8(leg.days),
                                 fromUtf8(leg.departure),
                                 airportWithName(leg.from, leg.fromName),
                                 airportWithName(leg.to, leg.toName),
                                 fromUtf8(leg.arrival),
                                 fromUtf8(leg.flight),
                                 fromUtf8(leg.remarks)};
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // Every one of the seven cells of the occurrence's leg is bold, so the whole row
            // stands out.
            if (leg.occurrence == occurrence) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            table->setItem(static_cast<int>(i), c, item);
        }
        // If more than one leg carries the occurrence, the last one found becomes current.
        if (leg.occurrence == occurrence) {
            current = static_cast<int>(i);
        }
    }
    table->resizeColumnsToContents();
    if (current >= 0) {
        table->selectRow(current);
    }
    QString where;
    if (current >= 0 && !legs.empty()) {
        // Adding legs.size() before subtracting one keeps the index from going below zero. With 4
        // legs and current 0, before is (0+4-1)%4 = 3, the last leg, and after is (0+1)%4 = 1.
        // With a single leg, before and after are both that leg.
        const auto& before =
            legs[static_cast<std::size_t>(current + static_cast<int>(legs.size()) - 1) %
                 legs.size()];
        const auto& after = legs[static_cast<std::size_t>(current + 1) % legs.size()];
        where = QString("Before this flight: %1 from %2.  Next: %3 to %4.")
                    .arg(fromUtf8(before.flight), fromUtf8(before.from), fromUtf8(after.flight),
                         fromUtf8(after.to));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog.get());
    auto* layout = new QVBoxLayout(dialog.get());
    auto* title =
        new QLabel(registration + (aircraft.isEmpty() ? QString() : ": " + aircraft), dialog.get());
    title->setObjectName("aircraft");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    // This label stays empty when no leg is current.
    layout->addWidget(new QLabel(where, dialog.get()));
    layout->addWidget(table);
    layout->addWidget(buttons);
    // The Close button emits rejected, so the dialog closes through reject.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    dialog->resize(820, 420);
    return dialog;
}

} // namespace quillby::hall
