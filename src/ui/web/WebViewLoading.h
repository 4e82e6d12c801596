#pragma once

namespace kerav {

class ContentWebView;

// Which web views are still loading: from a load or content asked (kept
// while the engine waits too) until the engine says it finished or failed,
// and while a script asked of the page (a holder measuring its body) has not
// answered, or until the view goes. A tool that draws a screen waits for none.
namespace WebViewLoading {
bool isLoading(const ContentWebView *view);
int count();
} // namespace WebViewLoading

} // namespace kerav
