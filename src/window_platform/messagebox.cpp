#include "messagebox.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

void messageBox(QWidget *owner, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, owner);
    // Some styles put a tick on the OK button; the box carries no icon anywhere.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}
