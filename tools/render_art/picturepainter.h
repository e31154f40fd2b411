#pragma once

#include "picturetable.h"

#include <QDir>
#include <QImage>

#include <map>
#include <memory>

class QPainter;
class QSvgRenderer;

// Renders any row of the picture table from the drawings in the art folder.
class PicturePainter
{
public:
    PicturePainter(const PictureTable &table, const QDir &artFolder);
    ~PicturePainter();

    // Returns a null image and says why in *error when a drawing or a part is missing.
    QImage paint(const PictureRow &row, QString *error);

private:
    QSvgRenderer *drawing(const QString &source, QString *error);
    bool paintLayer(QPainter *painter, QSvgRenderer *kit, const Layer &layer, QSize size,
                    QString *error);

    const PictureTable &m_table;
    QDir m_artFolder;
    std::map<QString, std::unique_ptr<QSvgRenderer>> m_drawings;
};
