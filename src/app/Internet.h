#pragma once
// Opens gURL (a document path or a web address) with the desktop's default handler. When nothing can
// be opened (an empty address, no browser that can be started) the user is told so in the message
// dialog; gotoweb answers whether it opened.
bool gotoweb();
// Opens the program's help file (HelpFile.html in the program's folder) the same way.
bool OpenHelp();
