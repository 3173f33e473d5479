/*
 * Builds the frameless, always-on-top splash window shown during start-up, with its picture,
 * product line, status label and gauge. SplashWindow wraps it for the start-up sequence. create()
 * must run first, because every other SplashWindow method dereferences the form it makes. After
 * destroy(), only create() may be called. Update() paints and pumps events itself because no event
 * loop is running yet.
 */
#include "gui/TSplashForm.h"

#include "artwork/Artwork.h"
#include "gui/GuiText.h"
#include "gui/TCGauge.h"
#include "gui/VclFont.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace quillby::gui {

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("SplashForm");
    setWindowTitle("SplashForm");
    setFont(vclFont(11));
    // The height of 253 is the gauge's top at 244 plus its height of 9, so the gauge sits on the
    // bottom edge.
    setFixedSize(256, 253);
    setAutoFillBackground(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, 257, 185);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setLineWidth(1);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName("Image1");
    Image1->setGeometry(3, 3, 247, 175);
    // The picture is stretched to fill the label's area inside the panel's one-pixel box.
    Image1->setScaledContents(true);
    Image1->setPixmap(artwork::splashPicture());

    StaticText1 = new QLabel("Quillby for MS- Flight Simulator 2002", this);
    StaticText1->setObjectName("StaticText1");
    StaticText1->setGeometry(8, 192, 241, 17);
    StaticText1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StaticText1->setFont(vclFont(12));

    InfoLabel = new QLabel("Caption INFO", this);
    InfoLabel->setObjectName("InfoLabel");
    InfoLabel->setAlignment(Qt::AlignCenter);
    InfoLabel->move(8, 216);
    InfoLabel->adjustSize();

    CGauge1 = new TCGauge(this);
    CGauge1->setObjectName("CGauge1");
    CGauge1->setGeometry(0, 244, 256, 9);

    // Centres the window on the primary screen. For example, on a 1920×1080 screen the centre is
    // (960,540) and the window's rect centre is (127,126), giving a top-left of (833,414). With no
    // screen, the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
}

void TSplashForm::setInfoText(const QString& text) {
    // The label grows to its text from its left edge.
    InfoLabel->setText(text);
    InfoLabel->adjustSize();
}

void TSplashForm::Update() {
    // repaint() paints at once rather than scheduling it, because there is no loop yet to run a
    // scheduled paint.
    repaint();
    // Let the window system map and draw the window: no message loop runs yet.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SplashWindow::create() {
    // A second create() replaces the form, deleting the earlier window.
    m_form = std::make_unique<TSplashForm>();
    m_form->show();
}

void SplashWindow::show() {
    m_form->show();
    // Raises the splash again in case another window has come above it.
    m_form->raise();
}

void SplashWindow::setGaugeMaximum(int maximum) {
    m_form->CGauge1->setMaxValue(maximum);
}

void SplashWindow::setGaugeMinimum(int minimum) {
    m_form->CGauge1->setMinValue(minimum);
}

int SplashWindow::gaugeValue() const {
    // Reads the progress back from the gauge itself; no copy of it is kept here.
    return m_form->CGauge1->Progress();
}

void SplashWindow::setGaugeValue(int value) {
    m_form->CGauge1->setProgress(value);
}

void SplashWindow::setStatusText(std::string_view text) {
    // The text goes through fromWindows1252 before reaching the label, which then resizes to it.
    m_form->setInfoText(fromWindows1252(text));
}

void SplashWindow::repaint() {
    m_form->Update();
}

void SplashWindow::destroy() {
    // Deletes the window. Any later call other than create() would dereference an empty pointer.
    m_form.reset();
}

} // namespace quillby::gui
