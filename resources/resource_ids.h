// Numbers of the program's texts in the string table: every entry has a name here, and every
// name here has an entry (the string table's test checks both).
#pragma once

// Shell
constexpr int IDS_APP_TITLE = 57344;
constexpr int IDS_IDLE_MESSAGE = 57345;

// Commands of the desktop program; the string of a command's number holds its status-bar
// prompt, then "\n" and its tool tip.
constexpr int ID_VIEW_UNITS = 32771;
constexpr int ID_INPUT_PARAMETERS = 32772;
constexpr int ID_CASE_NAME = 32773;
constexpr int ID_FILE_EXPORT_PDF = 32774;
constexpr int ID_VIEW_FLIGHT_CIRCLE = 32775;
constexpr int ID_VIEW_CHARTS = 32776;
constexpr int ID_SOLVE = 32777;
constexpr int ID_TIMED_LAPS = 32778;
constexpr int ID_EVENT_CLASS = 32785;
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
// The recent files, one number each: ID_FILE_MRU_FILE1 + i for the i-th.
constexpr int ID_FILE_MRU_FILE1 = 57616;
constexpr int ID_FILE_MRU_FILE2 = 57617;
constexpr int ID_FILE_MRU_FILE3 = 57618;
constexpr int ID_FILE_MRU_FILE4 = 57619;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_EDIT_REDO = 57644;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_VIEW_TOOLBAR = 59392;
constexpr int ID_VIEW_STATUS_BAR = 59393;
constexpr int ID_INDICATOR_CAPS = 59137;
constexpr int ID_INDICATOR_NUM = 59138;
constexpr int ID_INDICATOR_SCRL = 59139;

// The class library's prompts that refuse a value typed into an edit; "%1" and "%2" are the
// ends of the range.
constexpr int AFX_IDP_PARSE_REAL = 61713;
constexpr int AFX_IDP_PARSE_INT_RANGE = 61714;
constexpr int AFX_IDP_PARSE_REAL_RANGE = 61715;
constexpr int AFX_IDP_PARSE_UINT = 61719;

// Document
constexpr int IDS_DEFAULT_CASE_NAME = 61446;
constexpr int IDS_DATE_FORMAT = 61468;

// Report headings
constexpr int IDS_SI_UNITS_USED = 61483;
constexpr int IDS_US_UNITS_USED = 61484;
constexpr int IDS_INPUT_DATA = 61479;
constexpr int IDS_COMPUTED_DATA = 61480;

// Report lines, SI
constexpr int IDS_SI_LINES = 61452;
constexpr int IDS_SI_HANDLE_RADIUS = 61453;
constexpr int IDS_HANDLE_ANGLE = 61476;  // both systems
constexpr int IDS_SI_LINE_LENGTH = 61447;
constexpr int IDS_SI_WEIGHT = 61455;
constexpr int IDS_SI_SPEEDS = 61456;
constexpr int IDS_SI_AIR = 61465;
constexpr int IDS_SI_LAP_TIME = 61462;
constexpr int IDS_SI_TENSION = 61477;
constexpr int IDS_SI_ALTITUDES = 61474;
constexpr int IDS_SI_DENSITY = 61470;
constexpr int IDS_SI_POWER = 61472;
constexpr int IDS_SI_DRAG_AREA = 61481;
constexpr int IDS_SI_OFFSETS = 61466;
constexpr int IDS_TANGENTS = 61451;  // both systems
constexpr int IDS_REYNOLDS = 61471;  // both systems

// Report lines, US
constexpr int IDS_US_LINES = 61457;
constexpr int IDS_US_HANDLE_RADIUS = 61458;
constexpr int IDS_US_LINE_LENGTH = 61448;
constexpr int IDS_US_WEIGHT = 61460;
constexpr int IDS_US_SPEEDS = 61461;
constexpr int IDS_US_AIR = 61464;
constexpr int IDS_US_LAP_TIME = 61463;
constexpr int IDS_US_TENSION = 61478;
constexpr int IDS_US_ALTITUDES = 61475;
constexpr int IDS_US_DENSITY = 61469;
constexpr int IDS_US_POWER = 61473;
constexpr int IDS_US_DRAG_AREA = 61482;
constexpr int IDS_US_OFFSETS = 61467;

// The block below the rule, both systems unless named
constexpr int IDS_FIELD_PULL = 61485;
constexpr int IDS_SI_FIELD_STRENGTH = 61486;
constexpr int IDS_US_FIELD_STRENGTH = 61487;
constexpr int IDS_FIELD_TIMED_LAP = 61488;
constexpr int IDS_FIELD_TIMED_LAPS = 61489;
constexpr int IDS_SI_FIELD_ELEVATION = 61490;
constexpr int IDS_US_FIELD_ELEVATION = 61491;
constexpr int IDS_FIELD_ELEVATION_NO_LIFT = 61492;
