#pragma once

#include "hallview/BoardSource.h"

#include <cstdint>
#include <memory>

#include <QDialog>

namespace quillby::hall {

// The rotation of the aircraft of an occurrence (a click on a row): its title and airline, every
// leg of its week with the airports' names, the leg clicked in bold and selected, and where the
// aircraft comes from and goes next; the times in the zone the board shows, in the week of the
// moment `at`. Not shown; `source` may be null (nothing read yet).
std::unique_ptr<QDialog> rotationDialog(QWidget* parent, const hallview::BoardSource* source,
                                        std::uint32_t occurrence, const hallview::ShownZone& zone,
                                        std::int64_t at);

} // namespace quillby::hall
