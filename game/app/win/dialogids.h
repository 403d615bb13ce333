// Resource ids of the game's dialog templates.
#pragma once

#define IDD_NAMEENTRY 102
#define IDD_STARTUP 103

#define IDC_GAME_ICON 1075
#define IDC_START 1000
#define IDC_STOP 1001
#define IDC_USE_D3D 1002
#define IDC_USE_DDRAW 1003
#define IDC_NO_SHOW_AGAIN 1004

#define IDC_NAME_OK 1000
#define IDC_NAME_CANCEL 1001
#define IDC_NAME_EDIT 1003
