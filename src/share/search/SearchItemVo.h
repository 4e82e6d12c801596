#pragma once

#include <QString>

namespace kerav {

// A pair of search items of one kind.
class SearchItemVo
{
public:
    QString strType;
    QString strSearchItem1;
    QString strID1;
    QString strSearchItem2;
    QString strID2;
};

} // namespace kerav
