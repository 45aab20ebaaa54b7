#pragma once

#include <QDialog>
#include <functional>

class QLabel;

namespace tovel::ui {

inline constexpr char kAboutTitle[] = "About Canasta Tovel";
inline constexpr char kAboutProduct[] = "Canasta Tovel 4.6 - Web version";
inline constexpr char kAboutOwnership[] =
    "Copyright (C) Canasta Tovel developers.\nAll rights reserved.";
inline constexpr char kAboutGuideCaption[] = "User guide";
// The guide link's own target, which only the box itself follows.
inline constexpr char kAboutGuideLink[] = "guide:user-guide";
inline constexpr char kAboutLegalWarning[] =
    "Warning: this program is protected by copyright law. Unauthorised copying or "
    "distribution of it, or of any part of it, is not permitted.";
inline constexpr char kAboutTrademark[] =
    "Canasta Tovel is a name of its developers. Other names of games, sites and "
    "products mentioned belong to their owners and are used only to describe "
    "what this program works with.";

// The About box: the product line, the ownership notice, a link to the user
// guide, the legal warning and the trademark notice, and OK. The program
// has no web site or support address of its own, so the box links to the
// guide it ships instead; `showGuide` shows it.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(std::function<void()> showGuide, QWidget* parent = nullptr);

    // Follows a link as a click on it does: the guide link shows the guide;
    // any other link is ignored.
    void FollowLink(const QString& link);

private:
    std::function<void()> showGuide_;
};

}  // namespace tovel::ui
