#pragma once

#include <QMetaType>
#include <QString>

#include <memory>

namespace kerav {

// One job of the user: an outside work system shown as a web page. The
// brand's own job is the one named "驰悦家".
class JobVo
{
public:
    QString strID;
    QString strSysCode;
    QString strName;
    QString strJobURL;
};

} // namespace kerav

Q_DECLARE_METATYPE(std::shared_ptr<kerav::JobVo>)
