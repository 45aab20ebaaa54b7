#pragma once

#include <QUrl>

namespace tovel::ui {

// Opens a web page or local file in the user's default program. Failures
// are silent: the caller has nothing to do about them.
class PageOpener {
public:
    virtual ~PageOpener() = default;
    virtual void Open(const QUrl& url) = 0;
};

// The real one, through QDesktopServices.
class DesktopPageOpener : public PageOpener {
public:
    void Open(const QUrl& url) override;
};

}  // namespace tovel::ui
