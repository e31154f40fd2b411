#pragma once

#include <QMessageBox>

#include <optional>

// What a message box shows, read while it is up (from a ModalCloser's look).
struct ShownMessageBox
{
    QWidget *owner = nullptr;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons;
    qsizetype buttonCount = 0;
    bool buttonsHaveIcons = false;

    // Nothing when the modal window is no message box.
    static std::optional<ShownMessageBox> of(const QWidget *modal);
};
