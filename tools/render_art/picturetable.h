#pragma once

#include "speechbubble.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>

// A soft halo drawn behind a layer, following its outline.
struct Glow
{
    QColor color;
    int width = 0;
};

// A few kit parts drawn one after the other around a common anchor point (for a
// character, the point between the feet), enlarged about it by `scale` and tipped
// about it by `lean` degrees (clockwise). A layer with `who` places that speaker.
struct Layer
{
    QString who;
    QStringList parts;
    QPointF at;
    qreal scale = 1;
    qreal lean = 0;
    Glow glow;

    QTransform placement() const;
};

struct Bubble
{
    QString text;
    QPointF center;
    qreal textWidth = 0;
    QString speaker;
};

// One picture of the game, as the build renders it.
struct PictureRow
{
    QString name;
    QString file; // where it is written, relative to the output folder
    QSize size;
    QString format; // "jpeg", "png" (24-bit) or "png8" (256 colours)
    QString source; // the drawing its parts come from
    QColor ground;
    // With no layers the whole source drawing is rendered to the picture's size.
    QList<Layer> layers;
    QList<Bubble> bubbles;
};

struct PictureTable
{
    // Each character's mouth and head, measured from the figure's anchor.
    QMap<QString, Speaker> speakers;
    QList<PictureRow> pictures;
};

// Reads the table of pictures; on failure returns false and says why in *error.
bool loadPictureTable(const QString &path, PictureTable *table, QString *error);
