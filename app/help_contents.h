#pragma once

// The program's help: HTML pages that come with the program, opened at the
// contents page in the user's web browser through the desktop. 1 when the
// desktop took it; 0 when the pages are missing, which is reported as the
// desktop's help engine would, or when the desktop cannot show them, which
// a message reports with the pages' folder, so they can be opened by hand.
int OpenHelpContents();
