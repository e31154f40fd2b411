/*
 * Copies what a message box shows into a plain ShownMessageBox, so that a test can check it after
 * the box has closed.
 */
#include "shownmessagebox.h"

#include <QAbstractButton>

#include <algorithm>

std::optional<ShownMessageBox> ShownMessageBox::of(const QWidget *modal)
{
    const auto *box = qobject_cast<const QMessageBox *>(modal);
    if (!box)
        return std::nullopt;
    ShownMessageBox shown;
    shown.owner = box->parentWidget();
    shown.title = box->windowTitle();
    shown.text = box->text();
    shown.icon = box->icon();
    shown.buttons = box->standardButtons();
    shown.buttonCount = box->buttons().size();
    const QList<QAbstractButton *> buttons = box->buttons();
    // True when at least one button carries an icon; a box with no buttons gives false.
    shown.buttonsHaveIcons = std::any_of(buttons.begin(), buttons.end(), [](const auto *button) {
        return !button->icon().isNull();
    });
    return shown;
}
