/* tolvenar.h is plain C: this file only has to compile as C, and with
 * -Werror each routine's pointer type must take the routine itself. */
#include "tolvenar.h"

int tolvenar_header_is_c(void) { return (int)sizeof(TolvenarChar); }

/* One routine of each shape: no arguments, a text result, a by-reference
 * text, a filled box with a flag, a list of numbers, a window. */
TolvenarGetVersionProc const header_version = TolvenarGetVersion;
TolvenarGetScreenNameProc const header_screen_name = TolvenarGetScreenName;
TolvenarReplaceTextProc const header_replace_text = TolvenarReplaceText;
TolvenarListChatMembersProc const header_list_members = TolvenarListChatMembers;
TolvenarChooseToolbarPopupItemProc const header_popup_item = TolvenarChooseToolbarPopupItem;
TolvenarGetCaptionProc const header_caption = TolvenarGetCaption;
TolvenarLastCallRefusedProc const header_refused = TolvenarLastCallRefused;

/* The version is a constant a program can test at compile time. */
typedef char tolvenar_version_is_constant[TOLVENAR_VERSION > 0 ? 1 : -1];
