#pragma once

#include <QString>

class QWidget;

namespace kerav {

// The letter header of a sectioned contact list: 40 points high, the letter
// at the left in the skin's title colour on the page colour.
class SectionHeaderView
{
public:
    SectionHeaderView() = delete;

    static constexpr double kHeight = 40;

    static QWidget *make(const QString &letter);
};

} // namespace kerav
