/*
 * Writes a PDF whose pages carry their numbers as text.
 */
#pragma once

#include <QPainter>
#include <QPdfWriter>

namespace keldra::test {

inline void writeSamplePdf(const QString& path, int pages = 1) {
    QPdfWriter writer(path);
    writer.setResolution(96);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        // The painter has already begun the first page.
        if (page > 1)
            writer.newPage();
        painter.drawText(100, 100, QString("Page %1").arg(page));
    }
}

} // namespace keldra::test
