#pragma once
// Opens gURL (a document path or a web address) with the desktop's default handler. The outcome is
// not examined: a missing file or an address without a handler gives no message.
void gotoweb();
