/*
 * Keeps one record per certificate type and carries its photo from the camera to the server.
 * takePicture prepares and writes the picture on a worker, then attaches the result to its record
 * back in the model. upload sends the current record's file and drops the photo once the service
 * accepts it. The files lie in a temporary folder made on first use and given up by leave.
 */
#include "brand/certificate/CertificateUploadModel.h"

#include "brand/VelMoraService.h"
#include "core/CommonDate.h"
#include "core/CommonImage.h"
#include "platform/Dispatch.h"
#include "ui/Utils.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kerav {

namespace {

// What the worker hands back; an empty path means the file could not be saved.
struct Written
{
    QImage image;
    QString path;
};

} // namespace

CertificateUploadModel::CertificateUploadModel(QObject *parent) : ServerModel(parent)
{
    // A type number is also the index into m_certificates, so the names must stay in this order.
    const QString names[] = {QStringLiteral("行驶证"), QStringLiteral("驾照"), QStringLiteral("身份证")};
    for (int type = 0; type < 3; ++type) {
        CertificateUploadVo record;
        record.nType = type;
        record.strTypeName = names[type];
        m_certificates.append(record);
    }
}

CertificateUploadModel::~CertificateUploadModel() = default;

void CertificateUploadModel::select(int type)
{
    // Keeps m_current a valid index, on which currCertificate relies.
    if (type < 0 || type >= m_certificates.size())
        return;
    m_current = type;
    emit previewChanged();
}

// A picture of 3000 by 4000 becomes 1024 by 1365, while 4000 by 1000 stays, since its height does
// not exceed 1000. The product is taken in 64 bits so that it cannot overflow an int.
QSize CertificateUploadModel::redrawSize(const QSize &upright)
{
    if (upright.width() > 1000 && upright.height() > 1000)
        return QSize(1024, int(qint64(upright.height()) * 1024 / upright.width()));
    return upright;
}

QImage CertificateUploadModel::prepared(const QImage &taken)
{
    const QImage upright = Common::rotateImage(taken);
    const QSize size = redrawSize(upright.size());
    // The ratio can be ignored here because redrawSize has already kept it, apart from rounding.
    return size == upright.size() ? upright
                                  : upright.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString CertificateUploadModel::folder()
{
    if (!m_folder) {
        QDir().mkpath(Utils::tmpDirectory());
        m_folder = std::make_unique<QTemporaryDir>(
            QDir(Utils::tmpDirectory()).filePath(QStringLiteral("Certificate-XXXXXX")));
    }
    return m_folder->isValid() ? m_folder->path() : QString();
}

void CertificateUploadModel::takePicture(const QImage &taken)
{
    const QString dir = folder();
    if (taken.isNull() || dir.isEmpty()) {
        tip(QStringLiteral("图片保存失败，请重试"));
        return;
    }
    // Each photo has a name of its own, also within one second.
    const QString name = QFileInfo(Common::createImageNameByDateTime()).completeBaseName() +
                         QStringLiteral("-%1.jpg").arg(++m_written);
    const QString path = QDir(dir).filePath(name);
    // Remembered now, because the user may select another type while the worker runs; the photo
    // still goes to the type it was taken for.
    const int type = m_current;
    m_preparing = true;
    // Captures copies and not the model, so the worker touches no member.
    std::function<Written()> work = [taken, path] {
        const QImage image = prepared(taken);
        return image.save(path, "JPEG", kJpegQuality) ? Written{image, path} : Written{};
    };
    std::function<void(Written)> done = [this, type](Written written) {
        m_preparing = false;
        if (written.path.isEmpty()) {
            tip(QStringLiteral("图片保存失败，请重试"));
            return;
        }
        // A new object for each photo, never a changed old one: upload compares the pointers to
        // notice a replacement.
        auto attach = std::make_shared<AttachmentVo>();
        attach->imgAttach = written.image;
        attach->strAttachLocalPath = written.path;
        m_certificates[type].attach = attach;
        emit previewChanged();
    };
    Dispatch::global<Written>(std::move(work), std::move(done), this);
}

void CertificateUploadModel::upload()
{
    const CertificateUploadVo &record = currCertificate();
    if (!record.attach || record.attach->strAttachLocalPath.isEmpty()) {
        tip(QStringLiteral("请选择要上传的图片"));
        return;
    }
    const int type = record.nType;
    const auto attach = record.attach;
    VelMoraService::uploadCertificatePhoto(
        attach->strAttachLocalPath, type,
        serverAnswer(Wait::overlay(), [this, type, attach](const std::shared_ptr<ServerReturnInfo> &info) {
            // If the user took a new photo of this type during the upload, the record holds
            // another attachment, and that one must stay.
            if (info->bSuccess && m_certificates[type].attach == attach) {
                m_certificates[type].attach.reset();
                emit previewChanged();
            }
            emit answered(info->strErrorMsg, info->bSuccess);
        }).whenLeft(QStringLiteral("上传证件"), [](const ServerReturnInfo &info) {
            return info.strErrorMsg.isEmpty() ? QStringLiteral("上传成功") : info.strErrorMsg;
        }));
}

void CertificateUploadModel::leave()
{
    // The records go first, as their paths point into the folder; destroying the QTemporaryDir
    // then deletes it with its files.
    for (CertificateUploadVo &record : m_certificates)
        record.attach.reset();
    m_folder.reset();
}

} // namespace kerav
