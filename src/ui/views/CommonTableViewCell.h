#pragma once

#include "platform/ui/TableViewCell.h"

#include <QVariant>

namespace kerav {

// A base row that holds the record it shows; subclasses fill themselves in
// their own setEntity().
class CommonTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    using TableViewCell::TableViewCell;

    QVariant entity() const { return m_entity; }
    virtual void setEntity(const QVariant &entity) { m_entity = entity; }

private:
    QVariant m_entity;
};

} // namespace kerav
