#pragma once

#include <QString>

class QWidget;

namespace kerav {

// A page of the search results under its tab, given to the results view by
// its screen.
class SearchResultPage
{
public:
    virtual ~SearchResultPage() = default;
    virtual QWidget *pageView() = 0;
    // Shows the keyword's results, loading them unless they show already.
    virtual void showResults(const QString &keyword) = 0;
    // Forgets the keyword and its results.
    virtual void clearResults() = 0;
    // Whether a tap on the status bar scrolls this page to the top.
    virtual void setScrollsToTop(bool scrolls) = 0;
};

} // namespace kerav
