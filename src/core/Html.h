#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

namespace kerav {

class BlogVo;
class MessageVo;
class ReplyFields;
class ServerHtml;

// Text for a field the server keeps as HTML and its readers show as HTML: a
// message's, share's, question's, answer's or comment's body. Only the
// escaping of typed text, the app's own literal markup (with escaped values)
// and the joining of two make one, besides fromServer for HTML the server
// itself gave; a QString does not convert, so what the user typed cannot
// reach such a field as markup.
class Html
{
public:
    // A piece of the app's own markup: a string literal, never text made at
    // run time (the constructor runs at compile time only).
    class Markup
    {
    public:
        consteval Markup(const char *literal) : m_literal(literal) {}
        const char *literal() const { return m_literal; }

    private:
        const char *m_literal;
    };

    Html() = default;

    // Typed text as it goes inside HTML: escaped, its line breaks "<br />".
    static Html typed(const QString &text);
    // The markup with each "%1" to "%9" replaced by that value, escaped. One
    // pass: a "%2" inside a value stays as it is; a "%" with no value after
    // it stays too.
    static Html markup(Markup markup, std::initializer_list<QString> values = {});
    // The server's own HTML (a received message's body, a post's), sent back
    // as it came when a forward quotes it. The one way from a server's text
    // to Html.
    static Html fromServer(const ServerHtml &html);

    // What goes into the request.
    const QString &text() const { return m_html; }
    bool isEmpty() const { return m_html.isEmpty(); }

    Html &operator+=(const Html &other);
    friend Html operator+(Html left, const Html &right) { return left += right; }
    friend bool operator==(const Html &, const Html &) = default;

private:
    explicit Html(QString html) : m_html(std::move(html)) {}

    QString m_html;
};

// HTML as the server gave it: made only by the reply readers
// (ReplyFields::html), empty in a record made before it is read, and the one
// thing Html::fromServer takes. It reads as the QString it holds; no QString
// becomes one, and what is added to it is the server's own HTML or the app's
// own markup, never text.
class ServerHtml
{
public:
    const QString &text() const { return m_html; }
    // Wherever a QString is read.
    operator const QString &() const // NOLINT(google-explicit-constructor): it reads as its text
    {
        return m_html;
    }
    bool isEmpty() const { return m_html.isEmpty(); }

    ServerHtml &operator+=(const ServerHtml &other)
    {
        m_html += other.m_html;
        return *this;
    }
    // The app's own markup after it.
    ServerHtml &operator+=(const Html &own)
    {
        m_html += own.text();
        return *this;
    }
    // Each before in it becomes the app's own markup.
    ServerHtml &replace(const QString &before, Html::Markup after)
    {
        m_html.replace(before, QString::fromUtf8(after.literal()));
        return *this;
    }

    friend bool operator==(const ServerHtml &, const ServerHtml &) = default;
    friend bool operator==(const ServerHtml &html, const QString &text) { return html.m_html == text; }

private:
    friend class ReplyFields;
    friend class BlogVo;
    friend class MessageVo;
    ServerHtml() = default;
    explicit ServerHtml(QString html) : m_html(std::move(html)) {}

    QString m_html;
};

} // namespace kerav
