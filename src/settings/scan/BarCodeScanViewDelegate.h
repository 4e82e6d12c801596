#pragma once

#include <QString>

namespace kerav {

// Told the text of the code the scanner read.
class BarCodeScanViewDelegate
{
public:
    virtual ~BarCodeScanViewDelegate() = default;

    virtual void completeBarCodeScanAction(const QString &text) { Q_UNUSED(text) }
};

} // namespace kerav
