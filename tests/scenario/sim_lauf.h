// Runs a sim program as a child process in a scratch directory and collects
// what it left: exit status, standard output and error, screen and attribute
// dumps, the clock log and any file in the directory.
#pragma once

#include <string>
#include <vector>

struct SimAufruf {
    std::string programm = "taktboot-sim";  // file name in the build directory
    std::vector<std::string> optionen;      // sim options, e.g. {"--at", "1997-03-30T08:00:00.00"}
    std::vector<std::string> argumente;     // program arguments, after "--"
    std::string script;                     // text of a --script file; empty = none
    std::string keys;                       // --keys text; empty = none
    bool dumps = true;                      // pass --screen, --attrs, --log into the directory
    bool als_nobody = false;                // run as the user nobody (only when the test runs as root)
};

struct SimLauf {
    int status = -1;                                 // exit status (128 + signal when killed)
    std::string out, err;                            // standard output and error
    std::string screen;                              // --screen dump (25 lines)
    std::string attrs;                               // --attrs dump
    std::string log;                                 // --log lines
    std::vector<std::string> screen_zeilen() const;  // the 25 lines
};

// A scratch directory that is removed again with the object.
class SimVerzeichnis {
public:
    SimVerzeichnis();
    ~SimVerzeichnis();
    const std::string& pfad() const { return pfad_; }
    std::string datei(const std::string& name) const { return pfad_ + "/" + name; }
    std::string lesen(const std::string& name) const;  // "" when missing
    void schreiben(const std::string& name, const std::string& bytes) const;
    bool gibt_es(const std::string& name) const;
    SimLauf starten(const SimAufruf& aufruf) const;  // runs with cwd = pfad
private:
    std::string pfad_;
};

std::string build_dir();  // where the four programs are
