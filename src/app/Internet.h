#pragma once
// Opens gURL with the desktop's default handler: a web (http, https) or mail (mailto) address, or the
// program's own help file. Any other address opens nothing and the user is told that only web and
// mail addresses open; an empty address or no handler that can be started is said so too. All in the
// message dialog; gotoweb answers whether it opened.
bool gotoweb();
// Opens the program's help file (HelpFile.html in the program's folder) the same way.
bool OpenHelp();
