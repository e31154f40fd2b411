#include "messagebox.h"

#include <QGuiApplication>
#include <QMessageBox>

void messageBox(QWidget *owner, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, owner);
    box.exec();
}
