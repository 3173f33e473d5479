/*
 * Builds the About dialog's fixed layout and fills it once from buildAboutContent. The constructor
 * makes the picture, a read-only text box coloured like the dialog, and an OK button that accepts.
 * It then has FormCreate set the caption and lines, and centres the dialog last. A null info is
 * passed straight on to buildAboutContent.
 */
#include "gui/TVersionAwareAbout.h"

#include "about/AboutContent.h"
#include "artwork/Artwork.h"
#include "gui/GuiText.h"
#include "gui/Placement.h"
#include "gui/VclFont.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>

namespace quillby::gui {

TVersionAwareAbout::TVersionAwareAbout(const VersionInfo* info, QWidget* parent)
    : QDialog(parent, kCloseButtonOnly) {
    setObjectName("VersionAwareAbout");
    setFont(vclFont(11));
    setFixedSize(267, 242);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(8, 0, 251, 105);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop); // unscaled, clipped to the area
    Image1->setPixmap(artwork::aboutPicture());

    reVersionInfo = new QTextEdit(this);
    reVersionInfo->setObjectName("reVersionInfo");
    reVersionInfo->setGeometry(8, 112, 249, 89);
    reVersionInfo->setReadOnly(true);
    // No focus and an arrow cursor make the box act like a label, not an editable field.
    reVersionInfo->setFocusPolicy(Qt::NoFocus);
    reVersionInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reVersionInfo->viewport()->setCursor(Qt::ArrowCursor);
    reVersionInfo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    reVersionInfo->setLineWidth(2);
    // Setting the text area's Base colour to the Window colour gives it the dialog's background
    // instead of the usual white.
    QPalette palette = reVersionInfo->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    reVersionInfo->setPalette(palette);

    // OK is the default button, so Enter closes the dialog with Accepted.
    btnOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setGeometry(93, 208, 75, 25);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    FormCreate(info);
    centreOnDesktop(*this);
}

void TVersionAwareAbout::FormCreate(const VersionInfo* info) {
    const AboutContent content = buildAboutContent(info);
    // The caption comes from the content, not from the constructor, so the title bar shows the
    // product name found in the version data.
    setWindowTitle(fromWindows1252(content.caption));
    reVersionInfo->clear();
    QStringList lines;
    for (const std::string& line : content.lines) {
        lines << fromWindows1252(line);
    }
    // Each content line becomes one line of text; an empty list leaves the box empty.
    reVersionInfo->setPlainText(lines.join('\n'));
}

} // namespace quillby::gui
