#pragma once

#include "hallview/BoardSource.h"

#include <cstdint>
#include <memory>

#include <QDialog>

namespace quillby::hall {

// The rotation of the aircraft of an occurrence (a click on a row): every leg of its week, the
// leg clicked in bold and selected, and where the aircraft comes from and goes next. Not shown;
// `source` may be null (nothing read yet).
std::unique_ptr<QDialog> rotationDialog(QWidget* parent, const hallview::BoardSource* source,
                                        std::uint32_t occurrence);

} // namespace quillby::hall
