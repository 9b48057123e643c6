// The picture of the fit: the errors found at the hand settings over time,
// the clock's error as the estimate explains it, and each interval's residual,
// in the programs' 16 colours, written as a PNG file.
#pragma once

#include <string>
#include <vector>

#include "taktdrift/intervalle.h"
#include "taktdrift/schaetzung.h"

// grund and zusatz: the values found, for the title. false when the file
// could not be written.
bool bild_schreiben(const std::string& pfad, const std::vector<Intervall>& iv, const Schaetzung& s, double grund,
                    int zusatz);
