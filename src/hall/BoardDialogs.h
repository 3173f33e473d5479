#pragma once

#include "traffic/TrafficReader.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

class QDialog;
class QWidget;

namespace quillby::hall {

// The questions of the board's menus. Each returns the user's answer, or nothing when the user
// cancels.

// File > Traffic Folders: the list of folders, edited.
std::optional<std::vector<std::filesystem::path>>
askTrafficFolders(QWidget* parent, const std::vector<std::filesystem::path>& folders);

// File > Simulator Folder: a folder chosen (starting at `current`), or an empty text for "find
// the simulator through Wine".
std::optional<QString> askSimulatorFolder(QWidget* parent, const QString& current);

// Clock > Set Date and Time: the date and time as written, on the board's clock (`zoneName`),
// starting at `shown`.
std::optional<QDateTime> askMoment(QWidget* parent, const QString& zoneName, QDateTime shown);

// Clock > Offset from the Computer's Clock: minutes ahead (negative: behind).
std::optional<int> askOffsetMinutes(QWidget* parent, int minutes);

// Clock > Flight Closed After: minutes a flight stays on the board after its time.
std::optional<int> askClosedAfterMinutes(QWidget* parent, int minutes);

// View > Number of Pages: the most pages a board turns over.
std::optional<int> askMostPages(QWidget* parent, int pages);

// View > Reading Problems: what the traffic reader could not read or found suspicious, as a
// dialog (not shown); its text is the child "problems", ending with what is not listed.
std::unique_ptr<QDialog> readingProblemsDialog(QWidget* parent,
                                               const traffic::TrafficReading& reading);

} // namespace quillby::hall
