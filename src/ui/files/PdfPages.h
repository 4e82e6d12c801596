#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace kerav {

// The pages of a PDF file, from the PDF module.
class PdfPages
{
public:
    virtual ~PdfPages() = default;

    // 0 when the file did not open as a PDF.
    virtual int pageCount() const = 0;
    virtual QSizeF pagePointSize(int page) const = 0;
    virtual QImage render(int page, const QSize &size) = 0;
};

} // namespace kerav

#define KERAV_PDF_OPEN "kerav_pdf_open_v1"
using KeravPdfOpen = kerav::PdfPages *(const QString &path);
