#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>

class QLineEdit;
class QLabel;

namespace kerav {

class Button;
class VoteOptionVo;

// One vote option (a picture button, its text of ten characters at most, a
// remove button) or the row that adds an option.
class VoteOptionCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("VoteOptionCell");
    static constexpr double kHeight = 62;

    explicit VoteOptionCell(QWidget *parent = nullptr);

    // A null option makes the add row.
    void initWithData(const std::shared_ptr<VoteOptionVo> &option, int row, bool pictureVote);

    std::function<void(int row, const QString &text)> textChanged;
    std::function<void(int row)> pictureTapped;
    std::function<void(int row)> removeTapped;

    QLineEdit *textField() const { return m_txtFieldContent; }

protected:
    void layoutSubviews() override;

private:
    int m_row = 0;
    bool m_picture = false;
    bool m_addRow = false;
    Button *m_btnAddImage = nullptr;
    QLineEdit *m_txtFieldContent = nullptr;
    Button *m_btnRemove = nullptr;
    QLabel *m_newoptionLabel = nullptr;
};

} // namespace kerav
