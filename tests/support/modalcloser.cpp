/*
 * Polls every 10 ms, from whatever event loop is running, for the active modal window; the first
 * one found goes to the look callback and is then closed by OK, rejection or close.
 */
#include "modalcloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

ModalCloser::ModalCloser(std::function<void(QWidget *modal)> look)
    : m_look(std::move(look))
{
    QObject::connect(&m_poll, &QTimer::timeout, [this] { closeActiveModal(); });
    m_poll.start(10);
}

void ModalCloser::closeActiveModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    // Stopped before anything else, so that no later poll closes a second modal window.
    m_poll.stop();
    m_closedOne = true;
    if (m_look)
        m_look(modal);

    // A box without OK would otherwise keep the test waiting until its time runs out.
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (QAbstractButton *ok = box ? box->button(QMessageBox::Ok) : nullptr)
        QTest::mouseClick(ok, Qt::LeftButton);
    else if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}
