#include "frmhowto.h"

#include "controls.h"
#include "pictures.h"
#include "textbox.h"

#include <QApplication>
#include <QLabel>

namespace {

// Every line ends in CR LF, the last one too. The text boxes read a CR LF pair as
// one line break, so the lines show as they are stored here.
const QString storyText =
    QStringLiteral("The guy in the orange jumpsuit is named Bill. Bill needs \r\n"
                   "your help. He is going to be executed by a dude named \r\n"
                   "Vexmire (the punk in the trenchcoat). \r\n");

// The sixth line, 61 blanks, sets the warning apart from the rules.
const QString rulesText = QStringLiteral(
    "To save Bill, you must guess the \r\n"
    "password to release his handcuffs. You \r\n"
    "must guess it one letter at a time, by \r\n"
    "typing a letter in the box, then pressing \r\n"
    "the \"guess\" button. The password is always the title of some Japanese Kelvoru show or "
    "movie.\r\n"
    "                                                             \r\n"
    " Beware, as Bill's time is limited. Each wrong guess will bring him closer to his death.\r\n");

// A borderless, editable box on the menu colour, with no scroll bars, that wraps at
// blanks and lets Tab move the focus on rather than type a tab.
TextBox *makeTextBox(QWidget *area, const QString &name, const QString &text, QRect place)
{
    auto *box = addControl<TextBox>(area, name, place);
    box->setFont(namedFont("Times New Roman", 14.25));
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setWordWrapMode(QTextOption::WordWrap);
    box->setTabChangesFocus(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QApplication::palette("QMenu").color(QPalette::Window));
    box->setPalette(palette);
    box->setPlainText(text);
    return box;
}

} // namespace

frmHowTo::frmHowTo()
    : SideWindow(QStringLiteral("How to Play Tolvarin...."), QSize(661, 463), true)
{
    setFont(namedFont("Times New Roman", 27.75));

    // Created in tab order: O K first, then the story and the rules.
    cmdOK =
        makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("O K"), QRect(8, 424, 649, 33));
    cmdOK->setFont(namedFont("MS Sans Serif", 8.25));
    setOkButton(cmdOK);

    Text1 = makeTextBox(this, QStringLiteral("Text1"), storyText, QRect(8, 8, 505, 81));
    Text2 = makeTextBox(this, QStringLiteral("Text2"), rulesText, QRect(200, 96, 313, 313));

    Image2 = makeImageBox(this, QStringLiteral("Image2"),
                          QString::fromLatin1(picture("vexmire").resource), QPoint(8, 96));
    Image1 = makeImageBox(this, QStringLiteral("Image1"),
                          QString::fromLatin1(picture("bill").resource), QPoint(520, 0));
}
