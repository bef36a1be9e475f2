#pragma once

#include "KorvaneMatch.h"

#include <chrono>
#include <cstdio>
#include <string>

// What a watcher sees: event lines as they happen, one progress line (on a
// terminal rewritten in place; otherwise printed every few match seconds)
// and the scoreboard at the end. Quiet prints only the scoreboard.
class FMatchReport
{
public:
	FMatchReport(std::FILE* InOut, bool bInQuiet, bool bInTerminal);

	void Line(const std::string& Text);
	void Event(double Time, const std::string& Text);
	// Asked after every frame, so that the progress line is only gathered
	// when it will be printed.
	bool IsProgressDue(double MatchTime) const;
	// Prints the progress line: in place on a terminal, as a line otherwise.
	void Progress(const FMatchProgress& Progress);
	// Ends the progress line and prints the table, team scores, winner and files.
	void Scoreboard(const FMatchResult& Result);

	static std::string FormatClock(double Seconds);
	static std::string FormatProgress(const FMatchProgress& Progress);
	static std::string FormatScoreboard(const FMatchResult& Result);

private:
	void ClearProgressLine();
	void PrintTrailer(const FMatchResult& Result);

	std::FILE* Out;
	const bool bQuiet;
	const bool bTerminal;
	bool bProgressShown = false;
	double NextPrintedProgressTime = 0.0;
	std::chrono::steady_clock::time_point LastRedraw;
};
