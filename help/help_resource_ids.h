// Resource numbers and control identifiers of the help viewer.
#pragma once

#define IDD_HELP_ABOUT 100
#define IDS_HELP_ABOUT 101
#define IDD_HELP_VIEWER 102
#define IDR_HELP_ICON 128
#define IDB_HELP_BOOK 134
#define IDB_HELP_OPEN_BOOK 135
#define IDB_HELP_PAGE 136
#define IDR_HELP_MENU 137

#define IDC_HELP_BROWSER 1000
#define IDC_HELP_TREE 1001
#define IDC_HELP_SEARCH 1003
#define IDC_HELP_GO 1005
#define IDC_HELP_SEARCH_LABEL 1006

#define ID_HELP_PRINT 32771
#define IDM_HELP_ABOUT 0x0010
