#include "controls.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

QFont namedFont(const char *family, qreal pointSize, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void lookUpFontsAhead(const QList<QFont> &fonts)
{
    // A zero timer fires once a pass of the event loop, after what else is waiting.
    auto *pass = new QTimer(qApp);
    QObject::connect(pass, &QTimer::timeout, pass, [pass, fonts, next = 0]() mutable {
        QFontMetrics(fonts.at(next++)).horizontalAdvance(QStringLiteral("Ag_"));
        if (next == fonts.size()) {
            pass->stop();
            pass->deleteLater();
        }
    });
    if (fonts.isEmpty())
        pass->deleteLater();
    else
        pass->start(0);
}

QLabel *makeLabel(QWidget *area, const QString &name, const QString &caption, QRect place,
                  const QFont &font)
{
    auto *label = addControl<QLabel>(area, name, place);
    label->setText(caption);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAutoFillBackground(true);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton *makeButton(QWidget *area, const QString &name, const QString &caption, QRect place)
{
    auto *button = addControl<QPushButton>(area, name, place);
    button->setText(caption);
    // Not a default button: outside a dialog this only lets Enter press the button
    // that has the focus, as the space bar does.
    button->setAutoDefault(true);
    return button;
}

QLabel *makeImageBox(QWidget *area, const QString &name, const QString &picture, QPoint place)
{
    const QPixmap pixmap(picture);
    auto *box = addControl<QLabel>(area, name, QRect(place, pixmap.size()));
    box->setPixmap(pixmap);
    return box;
}
