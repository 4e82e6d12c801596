// QtPdf's side of the file viewer's PDF pages, loaded on first use.
#include "ui/files/PdfPages.h"

#include <QPdfDocument>

namespace kerav {

namespace {

class DocumentPages : public PdfPages
{
public:
    explicit DocumentPages(const QString &path) { m_document.load(path); }

    int pageCount() const override { return m_document.pageCount(); }
    QSizeF pagePointSize(int page) const override { return m_document.pagePointSize(page); }
    QImage render(int page, const QSize &size) override { return m_document.render(page, size); }

private:
    QPdfDocument m_document;
};

} // namespace

} // namespace kerav

extern "C" Q_DECL_EXPORT kerav::PdfPages *kerav_pdf_open_v1(const QString &path)
{
    return new kerav::DocumentPages(path);
}

static_assert(std::is_same_v<decltype(kerav_pdf_open_v1), KeravPdfOpen>);
