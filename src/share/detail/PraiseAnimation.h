#pragma once

#include <QLabel>
#include <QPixmap>

#include <functional>
#include <memory>

class QMovie;

namespace kerav {

class RepeatingTimer;

// The short praise animation ("kvrLike.gif") over a praise icon: play()
// shows it for 1.6 s, clear() takes it away at once.
//
// A row of records that can be praised (a comment, an answer) shows each
// record's praise through showPraise(): the icon praised or not, and for a
// praise just made (praiseState 1) the animation in the icon's place; when
// it ends the record's praiseState goes back to 0, whatever the row shows by
// then, and the praised icon comes back if the row still shows the record.
class PraiseAnimation : public QLabel
{
    Q_OBJECT
public:
    using SetIcon = std::function<void(const QPixmap &)>;

    explicit PraiseAnimation(QWidget *parent = nullptr);

    static constexpr int kDurationMs = 1600;
    static QString resourcePath();

    void play();
    void clear();
    bool isPlaying() const;

    // The row's icon, and its picture when the record is not praised.
    void setIcon(SetIcon setIcon, const QString &unpraisedImage);
    template <typename Record> void showPraise(const std::shared_ptr<Record> &record)
    {
        std::weak_ptr<Record> praised = record;
        showPraiseOf(record, !record->strMentionID.isEmpty(), record->praiseState == 1, [praised] {
            if (const auto done = praised.lock())
                done->praiseState = 0;
        });
    }

private:
    void showPraiseOf(const std::shared_ptr<void> &record, bool praised, bool justPraised,
                      std::function<void()> settle);

    QMovie *m_movie;
    RepeatingTimer *m_timer;
    SetIcon m_setIcon;
    QString m_unpraisedImage;
    std::weak_ptr<void> m_shown;
};

} // namespace kerav
