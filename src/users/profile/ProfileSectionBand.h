#pragma once

#include <QList>
#include <QWidget>

namespace kerav {

class Button;
class TableNoDataView;

// The band over a profile's lists: a three-part segmented control ("分享",
// "赞", "收藏"), a hairline, and under it the empty-list tip.
class ProfileSectionBand : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kEmptyViewTag = 1005;

    explicit ProfileSectionBand(double width, QWidget *parent = nullptr);

    int selectedSegmentIndex() const { return m_index; }
    void setSelectedSegmentIndex(int index);
    Button *segmentButton(int index) const { return m_segments.value(index); }
    // Shows the tip under the band, or hides it.
    void setEmptyTip(const QString &tip, bool shown);
    TableNoDataView *emptyView() const { return m_empty; }

signals:
    void valueChanged(int index);

private:
    void paintSegments();

    QList<Button *> m_segments;
    // Draws the control's shape under the segments' titles.
    QWidget *m_frame = nullptr;
    TableNoDataView *m_empty = nullptr;
    int m_index = 0;
};

} // namespace kerav
