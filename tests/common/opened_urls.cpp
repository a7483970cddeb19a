/*
 * Registers the object as the "file" URL handler until destruction.
 */
#include "opened_urls.h"

#include <QDesktopServices>

OpenedUrls::OpenedUrls() { QDesktopServices::setUrlHandler("file", this, "open"); }

OpenedUrls::~OpenedUrls() { QDesktopServices::unsetUrlHandler("file"); }
