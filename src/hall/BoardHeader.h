#pragma once

#include "hall/BoardPainter.h"

#include <functional>

#include <QWidget>

namespace quillby::hall {

// The strip above the boards: the airport, the moment shown and its zone. A click on it asks
// for another airport.
class BoardHeader final : public QWidget {
public:
    explicit BoardHeader(QWidget* parent);

    void set(QString airport, QString clock, QString zone, Look look);
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_airport, m_clock, m_zone;
    Look m_look = Look::SplitFlap;
};

} // namespace quillby::hall
