/* The authoring program's resources and command numbers: menus, accelerators, strings,
   dialogs and their controls, bitmaps. Read by the resource compiler too: only #defines here.
   The pictures themselves are drawn by tools/make_shell_images.py. */
#pragma once

/* The document template: menu, accelerators, icon and template string. */
#define IDR_MAINFRAME 128

/* Framework commands the menus carry (the framework's own numbers). */
#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_FILE_SAVE 57603
#define ID_FILE_SAVE_AS 57604
#define ID_FILE_PRINT_SETUP 57606
#define ID_FILE_PRINT 57607
#define ID_FILE_PRINT_DIRECT 57608
#define ID_FILE_PRINT_PREVIEW 57609
#define ID_EDIT_COPY 57634
#define ID_EDIT_CUT 57635
#define ID_EDIT_PASTE 57637
#define ID_EDIT_SELECT_ALL 57642
#define ID_EDIT_UNDO 57643
#define ID_EDIT_REDO 57644
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
#define ID_NEXT_PANE 57680
#define ID_PREV_PANE 57681
#define ID_VIEW_TOOLBAR 59392
#define ID_VIEW_STATUS_BAR 59393
#define ID_VIEW_DIALOG_TOOLBAR 59394
#define ID_VIEW_PROJECT_BAR 59395

/* The frame's own commands. */
#define ID_APP_COMMENT 264
#define ID_ALIGN_LEFT 32776          /* ... to ID_SAME_SIZE: the align codes 0 to 10 */
#define ID_ALIGN_RIGHT 32777
#define ID_ALIGN_TOP 32778
#define ID_ALIGN_BOTTOM 32779
#define ID_ALIGN_VCENTER 32780
#define ID_ALIGN_HCENTER 32781
#define ID_SAME_HSPACE 32782
#define ID_SAME_VSPACE 32783
#define ID_SAME_WIDTH 32784
#define ID_SAME_HEIGHT 32785
#define ID_SAME_SIZE 32786
#define ID_APPLICATION_SETTINGS 32787
#define ID_PREFERENCES 32788
#define ID_BUILD_PROJECT 32790
#define ID_BUILD_AND_RUN 32791
#define ID_TEST_APPLICATION 32792
#define ID_MAKE_SETUP 32793
#define ID_HELP_TOPICS 32794
#define ID_RUN_PICTOVA 32801
#define ID_NEW_OBJECT 32802
#define ID_IMPORT_PROJECT 32803
#define ID_TO_FRONT 32806
#define ID_TO_BACK 32807
#define ID_BACKWARD_ONE 32809
#define ID_FORWARD_ONE 32810
#define ID_BUILD_SUB_APPLICATION 32812
#define ID_VIEW_PROPERTY_BAR 32813
#define ID_GENERATE_HTML 32814
#define ID_RECENT_FILE_FIRST 32815  /* ... to 32819 */
#define ID_RECENT_FILE_LAST 32819
#define ID_SUB_APPLICATION_SETTINGS 32820
#define ID_RUN_MOVARA 32821
#define ID_BUILD_PROJECT_BUTTON 32822
#define ID_TEST_APPLICATION_BUTTON 32823
#define ID_HELP_BUTTON 32824

/* Popup commands, routed by range: the event editor's, the dialog editor's, the project tree's. */
#define ID_EVENT_POPUP_FIRST 1800
#define ID_EVENT_POPUP_LAST 1809
#define ID_DIALOG_POPUP_FIRST 1850
#define ID_DIALOG_POPUP_LAST 1949
#define ID_TREE_NEW_RESOURCE 1950
#define ID_TREE_EXPLORER_FOLDER 1951
#define ID_TREE_EDIT 1952
#define ID_TREE_DUPLICATE 1953
#define ID_TREE_REMOVE 1954
#define ID_TREE_NEW_OBJECT 1955
#define ID_TREE_REMOVE_OBJECT 1956
#define ID_TREE_HELP 1957
#define ID_TREE_PROPERTIES 1958
#define ID_TREE_PRINT_SAVE 1959
#define ID_TREE_REFRESH 1960

/* Control bars and the project tree. */
#define ID_PROJECT_BAR 1999
#define ID_PROJECT_TAB 2000
#define ID_TREE_RESOURCES 2001
#define ID_TREE_EVENTS 2002
#define ID_TREE_OBJECTS 2003
#define ID_PROPERTY_BAR 2004
#define ID_PROPERTY_LIST 2005

/* Dialogs. */
#define IDD_ABOUT 100
#define IDD_APP_SETTINGS 165
#define IDD_TEMPLATES 215
#define IDD_PLAYING 188
#define IDD_ANIMATION 189
#define IDD_NEW_CONTROL 151
#define IDD_OBJECT_CHOOSER 135
#define IDD_FUNCTION_CHOOSER 136
#define IDD_PARAMETER_EDIT 137
#define IDD_PARAMETER_LIST 138
#define IDD_TYPE_CHOOSER 139
#define IDD_INSTRUCTION 140
#define IDD_DEBUG_MODE 175
#define IDD_PRINT_EVENT 225
#define IDD_OBJECT_NAME 256
#define IDD_COMMENT 264
#define IDD_PREFERENCES 194
#define IDD_IMPORT 212
#define IDD_SUB_APPLICATION 223

/* Controls of the Import Project dialog. */
#define IDC_IMPORT_LIST 1057
#define IDC_IMPORT_CODE 1119

/* Controls of the Sub Application Properties dialog. */
#define IDC_SUBAPP_REMOVE 1003
#define IDC_SUBAPP_REMOVE_PARAM 1004
#define IDC_SUBAPP_ADD_PARAM 1005
#define IDC_SUBAPP_ADD 1075
#define IDC_SUBAPP_TARGET 1076
#define IDC_SUBAPP_NAME 1077
#define IDC_SUBAPP_PARAMS 1078
#define IDC_SUBAPP_STRING 1079
#define IDC_SUBAPP_RETURN 1080
#define IDC_SUBAPP_FUNCTIONS 1081
#define IDC_SUBAPP_TARGET_LABEL 1089
#define IDC_SUBAPP_RETURN_LABEL 1090
#define IDC_SUBAPP_GROUP_NEW 1100
#define IDC_SUBAPP_GROUP_FUNCTION 1101
#define IDC_SUBAPP_GROUP_PARAMS 1102

/* Controls of the Preferences dialog (the swatches, their labels and the external programs'
   rows are numbered in its own table). */
#define IDC_PREF_LANGUAGE 1060
#define IDC_PREF_EVENT_DEFAULT 1072
#define IDC_PREF_MENU_DEFAULT 1080
#define IDC_PREF_GROUP_GENERAL 1082
#define IDC_PREF_GROUP_EVENTS 1083
#define IDC_PREF_GROUP_MENU 1091
#define IDC_PREF_GROUP_PROGRAMS 1099
#define IDC_PREF_GROUP_DIALOGS 1114
#define IDC_PREF_CELL_WIDTH_LABEL 1115
#define IDC_PREF_CELL_WIDTH 1116
#define IDC_PREF_CELL_HEIGHT 1117
#define IDC_PREF_CELL_HEIGHT_LABEL 1120

/* Controls of the Application Settings dialog. */
#define IDC_SETTINGS_APP_NAME 1030
#define IDC_SETTINGS_AUTHOR 1031
#define IDC_SETTINGS_INSTALL_FOLDER 1032
#define IDC_SETTINGS_SETUP_PICTURE 1033
#define IDC_SETTINGS_CHOOSE_PICTURE 1034
#define IDC_SETTINGS_SHORTCUT 1035
#define IDC_SETTINGS_DEBUG 1036
#define IDC_SETTINGS_COMPRESS 1037
#define IDC_SETTINGS_WORK_FOLDER 1038
#define IDC_SETTINGS_GROUP1 1091
#define IDC_SETTINGS_GROUP2 1092
#define IDC_SETTINGS_GROUP3 1093
#define IDC_SETTINGS_APP_NAME_LABEL 1094
#define IDC_SETTINGS_AUTHOR_LABEL 1095
#define IDC_SETTINGS_FOLDER_LABEL 1096
#define IDC_SETTINGS_PICTURE_LABEL 1097
#define IDC_SETTINGS_SHORTCUT_LABEL 1098
#define IDC_SETTINGS_WORK_FOLDER_LABEL 1099

/* The list of the Templates dialog. */
#define IDC_TEMPLATE_LIST 1058

/* The list of the New Control dialog. */
#define IDC_NEW_CONTROL_LIST 1009

/* Controls of the instruction wizard's dialogs and the event dialogs. */
#define IDC_CHOOSER_LIST 1000
#define IDC_INSTRUCTION_EDIT 1001
#define IDC_PARAMETER_EDIT 1001
#define IDC_PARAMETER_LIST 1002
#define IDC_CHOOSER_HIDDEN 1003
#define IDC_CALL_FUNCTION 1004
#define IDC_DEBUG_MODE_CHECK 1036
#define IDC_PARAMETER_HELP 1050
#define IDC_OBJECT_NAME_EDIT 1053
#define IDC_EVENT_BROWSER 1063
#define IDC_COMMENT_EDIT 1119

/* Bitmaps. */
#define IDB_MAIN_TOOLBAR 128
#define IDB_DIALOG_TOOLBAR 163
#define IDB_ABOUT 185
#define IDB_BACKGROUND_TILE 186
#define IDB_TAB_IMAGES 197
#define IDB_TEMPLATE 217
#define IDB_TREE_OBJECT_CODE 131
#define IDB_TREE_FOLDER 132
#define IDB_TREE_FILE 134
#define IDB_TREE_DEBUG 176
#define IDB_TREE_EVENT_CODE 177
#define IDB_TREE_RESOURCE 253
#define IDB_PICTURE_PLACEHOLDER 152  /* a Picture whose image does not load */
#define IDB_NEW_CONTROL 174          /* the rows of the New Control dialog */
/* The instruction wizard: its choosers' pictures and its buttons' images. */
#define IDB_CHOOSER_BUILTIN 148
#define IDB_CHOOSER_OBJECT 172
#define IDB_CHOOSER_CONTROL 173
#define IDB_RETURN_VALUE 201
#define IDB_RETURN_STRING 200
#define IDB_RETURN_NONE 149
#define IDB_RETURN_USER 252
#define IDB_BUTTON_CANCEL 204
#define IDB_BUTTON_OK 205
#define IDB_BUTTON_HELP 206
#define IDB_BUTTON_CALL 207
#define IDB_SAMPLE_PICTURE IDB_ABOUT /* the thumbnail a ThumbnailList shows in the editor */

/* Cursors. */
#define IDC_ZOOM_CURSOR 166          /* the image viewer's magnifying glass */

/* "BINARY" resources beside those of the builds (authoring/project/binary_resource_ids.h). */
#define SETUP_PICTURE_RESOURCE 192   /* the default setup picture of a new project */
#define SPLASH_PICTURE_RESOURCE 265  /* the splash window's picture */
