// Run-time services of the old DOS run-time library, provided on Linux.
//
// One set of declarations, two implementations chosen at link time:
//   platform/host  the real machine (terminal, system clock, SDL2 window)
//   platform/sim   a simulated machine (screen in memory, virtual clock, script)
// Everything above this layer calls these names exactly as the programs did on DOS.
// All text handed to this layer is code page 437; the layer converts it to UTF-8
// wherever text leaves the program.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/farben.h"  // the colours BLACK ... WHITE

namespace dos {

// ---- clock -------------------------------------------------------------------
struct time {
    unsigned char ti_min;
    unsigned char ti_hour;
    unsigned char ti_hund;
    unsigned char ti_sec;
};

struct date {
    int16_t da_year;
    signed char da_day;
    signed char da_mon;
};

void gettime(time* t);
void getdate(date* d);
// Setting the clock can fail on Linux (no privilege, no device). Result 0 = set,
// -1 = refused; clock_error() then names what failed, German, code page 437.
int settime(const time* t);
int setdate(const date* d);
// Date and time in one step, so that the clock is never a day off between
// two settings. Result as settime's.
int setclock(const date* d, const time* t);
// Moves the clock by that many hundredths from where it is now, date and time
// in one step: the time the program took since it read the clock is kept,
// and the date follows from the calendar. Result as settime's; refused (-1)
// where the new date is one settime would refuse.
int moveclock(int64_t hundredths);
const char* clock_error();
// After a setting that returned 0: why the hardware clock was not set with
// the system clock, German, code page 437; "" when it was or there is none.
// The system clock is set all the same.
const char* clock_warning();

// The hardware clock counts whole seconds. A setting of the clock writes it
// at its driver's phase (rtc_cmos counts the next second 500 ms after the
// write: second T is written when the system clock reads T + 0,5 s; other
// drivers one second after: T at T + 0,0 s; a driver without a name is taken
// for a CMOS clock) and reads it back on its next second edge.
struct rtc_setting {
    bool written = false;  // the last setting that returned 0 wrote the hardware clock itself
    bool checked = false;  // ... and read it back on its next edge
    int rest_ms = 0;       // checked: hardware clock minus system clock at that edge, ms
};
// How the hardware clock took the last setting that returned 0 (nothing
// written: no hardware clock, it refused (clock_warning), or the time service
// set the clocks).
rtc_setting rtc_last_setting();

// The boot run's first step, before it reads the clock or counts anything.
// At boot the kernel took the system clock from the hardware clock's whole
// second and guessed the half second. This takes it again from the hardware
// clock's next second edge, plus the time since the edge, so that nothing of a
// second is lost across the power-off. The caller may rely on this: the step
// reads the hardware clock until its next edge, at most 1,1 s (1,5 s for a
// clock without update interrupt); the system clock is either left as it was or
// set from the edge (`taken`); it is left where network time keeps the clock,
// where it is a second or more from the hardware clock (a time service or its
// clock file has moved it), where there is no hardware clock this process may
// read and where the process may not set the clock itself. It never fails:
// the result says what happened.
struct rtc_take {
    bool taken = false;
    int carry_ms = 0;  // taken: the edge minus the system clock before, ms (what was undone)
    // Not taken for a reason the journal should show (the hardware clock
    // never ticked, it cannot be read, the system clock is far from it),
    // German, code page 437; "" otherwise.
    std::string note;
};
rtc_take clock_from_rtc();

void delay(unsigned ms);
// Between on and off, the program's waiting loop sees nothing new but input
// and the second of the clock: while it changes nothing, its polls need not
// wake at every tick (host). The sim's virtual clock does not sleep anyway.
void polls_by_second(bool on);

// ---- text screen (80 x 25, 1-based, window-relative like conio) --------------
void window(int left, int top, int right, int bottom);
void gotoxy(int x, int y);
int wherex();
int wherey();
void textcolor(int color);
void textbackground(int color);
int putch(int c);
int cputs(const char* s);
int cprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void clrscr();
enum { _NOCURSOR = 0, _SOLIDCURSOR = 1, _NORMALCURSOR = 2 };  // NOLINT(bugprone-reserved-identifier): conio's names
void _setcursortype(int type);

// Standard output: written at the cursor over the whole screen, "\n" starts a
// new line and scrolls at the bottom row (when standard output is no terminal,
// plain UTF-8 text).
int printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int puts_stdout(const char* s);  // like fputs(s, stdout), no newline added

// ---- keyboard ----------------------------------------------------------------
// DOS key codes: Enter 13, Backspace 8, Escape 27, an extended key as 0 then its
// scan code. Once input has ended (standard input closed, script used up) every
// wait for a key returns Escape at once and bioskey(1) reports Escape waiting.
constexpr int TASTE_ERWEITERT = 0;  // an extended key: its scan code follows
constexpr int TASTE_BS = 8;
constexpr int TASTE_TAB = 9;
constexpr int TASTE_ENTER = 13;
constexpr int TASTE_ESC = 27;

// Scan codes, the second code of an extended key (and the high byte of bioskey).
constexpr int SCAN_ESC = 1;
constexpr int SCAN_SHIFT_TAB = 15;
constexpr int SCAN_F1 = 59, SCAN_F2 = 60, SCAN_F3 = 61, SCAN_F4 = 62, SCAN_F5 = 63;
constexpr int SCAN_F6 = 64, SCAN_F7 = 65, SCAN_F8 = 66, SCAN_F9 = 67, SCAN_F10 = 68;
constexpr int SCAN_F11 = 0x85, SCAN_F12 = 0x86;
constexpr int SCAN_POS1 = 71, SCAN_HOCH = 72, SCAN_BILD_HOCH = 73;
constexpr int SCAN_LINKS = 75, SCAN_RECHTS = 77;
constexpr int SCAN_ENDE = 79, SCAN_RUNTER = 80, SCAN_BILD_RUNTER = 81;
constexpr int SCAN_EINFG = 82, SCAN_ENTF = 83;

// bioskey(1) for a waiting Escape: scan code high, character low.
constexpr int BIOSKEY_ESC = SCAN_ESC << 8 | TASTE_ESC;

int getch();
int bioskey(int cmd);  // cmd 1: non-zero when a key is waiting
// One line with echo and Backspace; no line end. *mit_enter tells whether the
// line was ended by Enter (false when input ended first).
std::string gets(bool* mit_enter = nullptr);
bool input_ended();  // no key can come any more
void flush_keys();   // discards waiting keys; ends also when input has ended

// ---- program -------------------------------------------------------------------
const std::string& program_path();  // the executable's real path (sim: --exe)
[[noreturn]] void exit(int code);

// ---- the Linux system around the program -----------------------------------
// The installed programs' state directory (no trailing slash): their DAT and
// INI files live there. Empty in the build tree and on the sim without
// --state-dir: the files then lie beside the executable.
const std::string& state_dir();
// The group whose members may change the installed settings: taktwart (the
// sim: --group, for tests on machines without that group).
const char* settings_group();
// The kernel reports the system clock as synchronised by network time (host:
// adjtimex status without STA_UNSYNC; sim: --ntp-synchronised).
bool clock_synchronised();
// One line for the system journal, code page 437, no line end: the host
// writes it to standard error when that is not the terminal (as under the
// boot unit), and with auch_terminal there as well (a run that shows nothing
// else, the daily run typed by hand); the sim always. A warning carries the
// journal's priority prefix "<4>" where standard error is the journal's
// stream (the sim: always).
enum class journal_level { info, warning };
void journal(const char* text, journal_level level = journal_level::info, bool auch_terminal = false);

// ---- files ---------------------------------------------------------------------
// access() of the run-time library: 0 when the file exists and this user may
// use it as asked (modes added together), -1 otherwise.
enum { access_exists = 0, access_write = 2, access_read = 4 };
int access(const std::string& path, int mode);

// Opens a plain file for reading as a text file; nullptr when it cannot be
// opened or is no plain file (a pipe would block the open, a directory or a
// device has no end to read to).
std::FILE* open_read(const std::string& path);

// Creates a file that does not exist yet, with its whole content in one step:
// written beside it, flushed, then put in place without replacing anything.
// A run that ends before leaves no file. A new file gets mode 0664 (not
// reduced by the umask): an installed state directory is shared by a group
// whose members may change the settings. A file that steers a root run (the
// INI file naming the DAT file) is made 0644 instead, for its owner alone.
bool create_file(const std::string& path, const std::string& bytes, bool group_writable = true);
// Whether a root run may follow what this open file says: always for an
// ordinary user; as root only when nobody but root can change the file
// (owned by root, not writable by others, nor by a group other than root's).
bool root_may_trust(std::FILE* f);
// As root: whether what is at `path` may have been put there by another user
// (something of another owner, a refused link, anything with a second name).
// false for an ordinary user's run and where nothing is there. file_error()
// stays as it was.
bool foreign_to_root(const std::string& path);

// A save in two steps, so that a clock can be set between them: prepare writes
// and flushes the new content beside the file (nullptr when that fails, the
// old file untouched); commit puts it in place by renaming, after rewriting it
// with `bytes` where they differ from the prepared ones; abort removes it and
// leaves the old file. Signals that would end the program wait from prepare to
// commit or abort. An existing file keeps its mode (and, as root, its owner);
// a missing one is created as create_file does.
struct replacement;
replacement* replace_prepare(const std::string& path, const std::string& bytes);
bool replace_commit(replacement* r, const std::string& bytes);
void replace_abort(replacement* r);
// Both steps at once: a crash or power cut leaves the old file or the new one.
bool replace_file(const std::string& path, const std::string& bytes);
// Appends one whole line (line end included) to a record file, creating it when
// missing: one write with O_APPEND, flushed (a new file's directory too). When the file ends in a torn line
// the new one starts on a line of its own. false when any step failed.
bool append_line(const std::string& path, const std::string& line);

// One writer at a time: an exclusive lock for a read-modify-write of the
// settings at `path`, held until unlock_settings. The lock is the file
// lock_file(path), one for the whole directory; the first locker makes it,
// mode 0660 whatever the umask, so that only its owner and the group that
// shares the directory can open it (and hold the lock). The wait is bounded:
// busy when another program still holds it after max_wait_ms; failed when
// it cannot be taken for any other reason (file_error says why; no second
// writer would be kept out, so the caller treats it as busy); unavailable
// only when the directory does not exist (nothing there to protect: the file
// services say why at the first use of the file). Taken again by the process
// that holds it, it only counts; each `locked` is matched by one
// unlock_settings. The end of the program gives it back in any case.
enum class lock_result { locked, busy, failed, unavailable };
lock_result lock_settings(const std::string& path, unsigned max_wait_ms);
void unlock_settings();
// The lock file of the settings at `path`, beside them.
std::string lock_file(const std::string& path);
// While holding the lock, when no save there is under way: removes what
// killed saves of the file at `path` left beside it, whoever ran them. Only
// the saves' own temporary files (".NAME." and six letters or digits), only
// plain files, never through a link, never one a save still holds (a save
// keeps its own locked: the first creation and the INI file's save take no
// settings lock). file_error() stays as it was.
void remove_leftovers(const std::string& path);

// Why the last of these file services failed, German, code page 437; "" when
// it succeeded. As root, a DAT or INI file that is a symbolic link of another
// user is refused, and so is a file or a link that has a second name (a hard
// link);
// every step works relative to the opened directory without following a
// link in the last component.
const char* file_error();
// After a failure: whether it was that the file to be made exists (another
// program made it first).
bool file_existed();

// ---- code page 437 -------------------------------------------------------------
// UTF-8 text of one code page 437 byte (the PC symbol set for 1..31 and 127).
const char* cp437_utf8(unsigned char c);
std::string cp437_to_utf8(const std::string& s);
// Text from outside the program (a path, UTF-8) as code page 437 for output;
// a character code page 437 lacks becomes '?'.
std::string utf8_to_cp437(const std::string& s);

}  // namespace dos
