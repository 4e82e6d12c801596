#pragma once

#include "ui/web/ContentWebView.h"
#include "ui/web/WebViewBackend.h"

#include <functional>
#include <utility>

#include <QHash>
#include <QList>
#include <QMouseEvent>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace kerav::test {

// Web engines the test drives in place of the web view module: each one
// made writes "made" into the log, then one line per call it gets, and
// answers scripts from `answers` (by their text), any other with
// `otherAnswer`. install() puts it in place until the test's reset.
class FakeWebViews
{
public:
    // A page as an engine's input widget: it takes presses and notes each
    // release it gets, where it landed.
    class Page : public QWidget
    {
    public:
        using QWidget::QWidget;
        QList<QPoint> releases;

    protected:
        void mousePressEvent(QMouseEvent *event) override { event->accept(); }
        void mouseReleaseEvent(QMouseEvent *event) override { releases << event->position().toPoint(); }
    };

    class Engine : public QWidget, public WebViewBackend
    {
    public:
        Engine(QWidget *parent, const Hooks &hooks, FakeWebViews &owner)
            : QWidget(parent), hooks(hooks), m_owner(owner)
        {}

        QWidget *widget() override { return this; }
        void load(const QUrl &url) override { note(QStringLiteral("load ") + url.toString()); }
        void load(const QUrl &url, const QList<NetCookie> &cookies) override
        {
            note(QStringLiteral("load %1 with %2 cookies").arg(url.toString()).arg(cookies.size()));
        }
        void setContent(const QByteArray &data, const QString &mimeType, const QUrl &) override
        {
            note(QStringLiteral("content %1 %2").arg(mimeType, QString::fromUtf8(data)));
        }
        void stop() override { note(QStringLiteral("stop")); }
        QUrl url() const override { return {}; }
        void setBackgroundColor(const QColor &color) override
        {
            note(QStringLiteral("background ") + color.name());
        }
        void setScrollBarsShown(bool shown) override { note(QStringLiteral("scroll bars %1").arg(shown)); }
        void runJavaScript(const QString &script, bool isolatedWorld,
                           const std::function<void(const QVariant &)> &done) override
        {
            note(QStringLiteral("script %1 %2").arg(isolatedWorld ? "app" : "page", script));
            if (!done)
                return;
            const QVariant answer = m_owner.answers.value(script, m_owner.otherAnswer);
            if (m_owner.holdAnswers)
                m_owner.held.append([done, answer] { done(answer); });
            else
                done(answer);
        }
        void toPlainText(const std::function<void(const QString &)> &done) override
        {
            note(QStringLiteral("text"));
            done(m_owner.text);
        }
        void setAllowedLocalFile(const QUrl &url) override
        {
            note(QStringLiteral("allow ") + url.toString());
        }
        void setContentOnly(bool contentOnly) override
        {
            note(QStringLiteral("content only %1").arg(contentOnly));
        }
        QList<QUrl> refusedUrls() const override { return {}; }
        bool isOffTheRecord() const override { return true; }
        bool canGoBack() const override { return false; }
        void goBack() override { note(QStringLiteral("back")); }

        // The page the engine shows, over all of it, as its input widget;
        // its view watches it from the next turn of the event loop.
        Page *showPage()
        {
            if (!m_page) {
                m_page = new Page(this);
                m_page->setGeometry(rect());
                setFocusProxy(m_page);
                m_page->show();
            }
            return m_page;
        }

        Hooks hooks;

    protected:
        void resizeEvent(QResizeEvent *event) override
        {
            QWidget::resizeEvent(event);
            if (m_page)
                m_page->setGeometry(rect());
        }

    private:
        void note(const QString &line) { m_owner.log << line; }

        FakeWebViews &m_owner;
        QPointer<Page> m_page;
    };

    void install()
    {
        ContentWebView::setBackendFactory([this](QWidget *parent, const WebViewBackend::Hooks &hooks) {
            log << QStringLiteral("made");
            auto *engine = new Engine(parent, hooks, *this);
            last = engine;
            return engine;
        });
    }

    QStringList log;
    QHash<QString, QVariant> answers;
    QVariant otherAnswer;
    // Scripts' answers kept until answerHeld(), as a busy engine's come late.
    bool holdAnswers = false;
    QList<std::function<void()>> held;
    void answerHeld()
    {
        for (const auto &answer : std::exchange(held, {}))
            answer();
    }
    QString text;
    // The newest engine, while it lives.
    QPointer<QWidget> last;
    Engine *lastEngine() const { return static_cast<Engine *>(last.data()); }
};

} // namespace kerav::test
