#pragma once

#include "core/model/ShareInfoVo.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <memory>

namespace kerav {

// The business-card pages' bridge to the app, without views. A card page
// asks for an action by opening one of three fixed addresses; the app
// honours them only while the page is on the card host, and answers an
// upload with a script call.
namespace CardBridge {

// How a navigation began, as the web view tells it.
enum class NavigationType { LinkClicked = 0, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

enum class Action {
    Load,        // an ordinary page: load it
    CompanyPage, // load it, titled "公司详情" without the edit button
    Share,       // open the share sheet, do not load
    Return,      // step back, do not load
    Upload,      // pick and upload a photo, do not load
};

enum class Page { Card, Edit };

QString sharePseudoUrl();
QString returnPseudoUrl();
QString uploadPseudoUrl();

// The card view and edit pages of a user (the id percent-encoded).
QUrl cardPageUrl(const QString &userId);
QUrl editPageUrl(const QString &userId);
// Whether the address is that bridge address: its scheme and whole host.
bool isBridgeAddress(const QUrl &url, const QString &bridge);
// Whether the address lies on the business-card host.
bool isOnCardHost(const QUrl &url);

// What the page does with a navigation to url while it shows current.
Action decide(Page page, const QUrl &url, NavigationType type, const QUrl &current);

// The share of the card: the payload after "/?infoJSON=" or the defaults;
// the link is always the user's card page.
std::shared_ptr<ShareInfoVo> shareInfo(const QString &address, const QString &userId);

// The picked picture as the card photo: upright, the largest centred square,
// 320 x 320.
QImage cardPhoto(const QImage &picked);
// Writes the photo as JPEG into a fresh "TempFile" folder under tmpRoot;
// the file's path, or empty when it could not be written.
QString writeCardPhoto(const QImage &photo, const QString &tmpRoot);

// The script that hands the uploaded photo's address to the page, the
// address as a string literal whatever it holds.
QString uploadCallbackScript(const QString &address);

} // namespace CardBridge

} // namespace kerav
