#pragma once

#include "speechbubble.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

// A few kit parts drawn one after the other around a common anchor point
// (for a character, the point between the feet).
struct Figure
{
    QString who;
    QStringList parts;
    QPointF at;
};

struct Bubble
{
    QString text;
    QPointF center;
    qreal textWidth = 0;
    QString speaker;
};

struct SceneEntry
{
    QString file;
    QList<Figure> figures;
    QList<Bubble> bubbles;
};

struct SceneTable
{
    QSize size;
    QStringList backdrop;
    // Each character's mouth and head, measured from the figure's anchor.
    QMap<QString, Speaker> speakers;
    QList<SceneEntry> scenes;
};

// Reads the composition table; on failure returns false and says why in *error.
bool loadSceneTable(const QString &path, SceneTable *table, QString *error);
