#pragma once

#include "brand/certificate/CertificateUploadVo.h"
#include "ui/models/ServerModel.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace kerav {

// The certificate tool without views: one photo per certificate type, taken
// with the camera, shrunk and written into a folder of the tool's own, and
// sent to the brand's recognition service one type at a time.
class CertificateUploadModel : public ServerModel
{
    Q_OBJECT
public:
    static constexpr int kJpegQuality = 50;

    explicit CertificateUploadModel(QObject *parent = nullptr);
    ~CertificateUploadModel() override;

    const QList<CertificateUploadVo> &aryCertificate() const { return m_certificates; }
    const CertificateUploadVo &currCertificate() const { return m_certificates.at(m_current); }
    int currentType() const { return m_current; }
    void select(int type);
    bool isPreparing() const { return m_preparing; }

    // The size a picture is redrawn at: 1024 wide when both sides exceed 1000.
    static QSize redrawSize(const QSize &upright);
    // Upright, at most 1024 on the longer side, then redrawn by that rule.
    static QImage prepared(const QImage &taken);

    // A picture taken for the current type: prepared and written off the
    // main thread; it replaces that type's photo.
    void takePicture(const QImage &taken);
    // Sends the current type's photo.
    void upload();
    // Leaving the tool: its photos go.
    void leave();

signals:
    void previewChanged();
    // Every answer is said; ok when the service recognised the photo.
    void answered(const QString &message, bool ok);

private:
    QString folder();

    QList<CertificateUploadVo> m_certificates;
    int m_current = 0;
    int m_written = 0;
    bool m_preparing = false;
    std::unique_ptr<QTemporaryDir> m_folder;
};

} // namespace kerav
