#pragma once

#include "scenetable.h"

#include <QImage>

class QSvgRenderer;

// Composes one scene of the table from the parts of the kit.
class ScenePainter
{
public:
    ScenePainter(const SceneTable &table, QSvgRenderer *kit);

    // Returns a null image and says why in *error when the scene names a part the kit lacks.
    QImage paint(const SceneEntry &scene, QString *error) const;

private:
    bool drawPart(QPainter *painter, const QString &id, QPointF at, QString *error) const;

    const SceneTable &m_table;
    QSvgRenderer *m_kit;
};
