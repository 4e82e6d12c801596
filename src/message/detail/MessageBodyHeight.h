#pragma once

namespace kerav {

// The height of a message's HTML body, known only once the page has
// rendered: the body is shown one point high, measured when it has loaded,
// and laid out again at its height. A body that keeps measuring below two
// points is given up after a few tries and stays as it is. Pictures that
// arrive after the load change the page's size: it is measured again, a
// few times at most.
class MessageBodyHeight
{
public:
    static constexpr int kMaxTries = 3;
    static constexpr int kMaxRemeasures = 5;

    enum class Step {
        Measure,  // ask the page for its height
        Relayout, // the height is known: lay the view out again
        Settled,  // nothing more to do
    };

    // 1 until measured.
    int height() const { return m_height; }
    bool isMeasured() const { return m_settled; }
    // The page finished loading.
    Step loadFinished() const { return m_settled ? Step::Settled : Step::Measure; }
    // The page said its height.
    Step measured(double height)
    {
        if (m_settled)
            return Step::Settled;
        ++m_tries;
        if (height >= 2) {
            m_height = int(height);
            m_settled = true;
            return Step::Relayout;
        }
        if (m_tries >= kMaxTries) {
            m_settled = true;
            return Step::Settled;
        }
        return Step::Measure;
    }
    // The page's contents are this high now: once settled, another height
    // than before asks for a new measure.
    Step contentsResized(double height)
    {
        const int previous = m_contents;
        m_contents = int(height);
        if (!m_settled || m_contents == previous || m_remeasures >= kMaxRemeasures)
            return Step::Settled;
        ++m_remeasures;
        m_settled = false;
        m_tries = 0;
        return Step::Measure;
    }
    int tries() const { return m_tries; }
    void reset() { *this = MessageBodyHeight(); }

private:
    int m_height = 1;
    int m_tries = 0;
    int m_remeasures = 0;
    int m_contents = 0;
    bool m_settled = false;
};

} // namespace kerav
