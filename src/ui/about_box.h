#pragma once

#include <QDialog>

#include "ui/page_opener.h"

class QLabel;

namespace tovel::ui {

inline constexpr char kAboutTitle[] = "About Canasta Tovel";
inline constexpr char kAboutProduct[] = "Canasta Tovel 4.6 - Web version";
inline constexpr char kAboutOwnership[] =
    "Copyright (C) Canasta Tovel developers.\nAll rights reserved.";
inline constexpr char kAboutContactCaption[] = "Contact";
inline constexpr char kAboutWebsiteCaption[] = "Website";
inline constexpr char kAboutLegalWarning[] =
    "Warning: this program is protected by copyright law. Unauthorised copying or "
    "distribution of it, or of any part of it, is not permitted.";
inline constexpr char kAboutTrademark[] =
    "Canasta Tovel is a name of its developers. Other names of games, sites and "
    "products mentioned belong to their owners and are used only to describe "
    "what this program works with.";

// The About box: the product line, the ownership notice, the website and
// support links (opened through `opener`, which must outlive the box), the
// legal warning and the trademark notice, and OK.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(PageOpener& opener, QWidget* parent = nullptr);

    // Follows a link as a click on it does: the website link opens the home
    // page, the contact link the contact-support page.
    void FollowLink(const QString& link);

private:
    PageOpener& opener_;
};

}  // namespace tovel::ui
