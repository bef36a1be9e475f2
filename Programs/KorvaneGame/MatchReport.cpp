/*
 * Prints a match to one output stream: event lines, a progress line and the final scoreboard. On a
 * terminal the progress line is redrawn in place, and bProgressShown records that it stands there,
 * so other output clears it first; elsewhere progress is printed as ordinary lines. Callers ask
 * IsProgressDue before building a progress record. In quiet mode only the score table comes out.
 */
#include "MatchReport.h"

#include <algorithm>
#include <cmath>

namespace
{
// Without a terminal the progress line is printed this often, in match time.
constexpr double PrintedProgressSeconds = 30.0;
// On a terminal it is redrawn at most this often, in real time.
constexpr auto RedrawInterval = std::chrono::milliseconds(50);

// Negative numbers mean no team, including the -100 of a row without a player state.
std::string TeamName(int32 Team)
{
	return Team < 0 ? std::string("-") : std::to_string(Team);
}

// Text wider than the column is kept whole and pushes the rest of the line right.
std::string PadRight(const std::string& Text, size_t Width)
{
	return Text.size() >= Width ? Text : Text + std::string(Width - Text.size(), ' ');
}

std::string PadLeft(const std::string& Text, size_t Width)
{
	return Text.size() >= Width ? Text : std::string(Width - Text.size(), ' ') + Text;
}
}

FMatchReport::FMatchReport(std::FILE* InOut, bool bInQuiet, bool bInTerminal) : Out(InOut), bQuiet(bInQuiet), bTerminal(bInTerminal)
{
}

// Drops fractions and treats negative times as 0: 125.9 gives "2:05". Minutes run on past an hour,
// so 4500 seconds give "75:00".
std::string FMatchReport::FormatClock(double Seconds)
{
	const int32 Whole = static_cast<int32>(std::max(0.0, Seconds));
	char Text[16];
	std::snprintf(Text, sizeof(Text), "%d:%02d", Whole / 60, Whole % 60);
	return Text;
}

std::string FMatchReport::FormatProgress(const FMatchProgress& Progress)
{
	std::string Text = FormatClock(Progress.Time) + "  " + PadRight(Progress.State, 7) + "  wave " + std::to_string(Progress.Wave) +
		"  enemies " + PadLeft(std::to_string(Progress.AliveEnemies), 3) + "  score";
	if (Progress.TeamScores.empty()) { Text += " -"; }
	for (size_t Team = 0; Team < Progress.TeamScores.size(); ++Team)
	{
		Text += (Team == 0 ? " " : " : ") + std::to_string(Progress.TeamScores[Team]);
	}
	return Text;
}

std::string FMatchReport::FormatScoreboard(const FMatchResult& Result)
{
	std::string Text = "Player      Team  Kills  Deaths  Shots   Hits  Accuracy  Score\n";
	for (const FScoreRow& Row : Result.Rows)
	{
		// The widths 10, 6, 7, 8, 7, 7, 10 and 7 line up with the header's columns; change both
		// together.
		Text += PadRight(Row.Name, 10) + PadLeft(TeamName(Row.Team), 6) + PadLeft(std::to_string(Row.Kills), 7) +
			PadLeft(std::to_string(Row.Deaths), 8) + PadLeft(std::to_string(Row.Shots), 7) + PadLeft(std::to_string(Row.Hits), 7) +
			PadLeft(std::to_string(Row.Accuracy) + "%", 10) + PadLeft(std::to_string(Row.Score), 7) + "\n";
	}
	Text += "Team scores:";
	for (size_t Team = 0; Team < Result.TeamScores.size(); ++Team)
	{
		Text += " team " + std::to_string(Team) + " " + std::to_string(Result.TeamScores[Team]) + (Team + 1 < Result.TeamScores.size() ? "," : "");
	}
	if (Result.TeamScores.empty()) { Text += " none"; }
	Text += "\nWinner: " + (Result.WinningTeam >= 0 ? "team " + std::to_string(Result.WinningTeam) : std::string("none (a draw)")) + "\n";
	return Text;
}

void FMatchReport::ClearProgressLine()
{
	if (!bProgressShown) { return; }
	// Returns to the line's start and erases to its end. As bProgressShown is set only on a
	// terminal, these codes stay out of files and pipes.
	std::fputs("\r\033[K", Out);
	bProgressShown = false;
}

void FMatchReport::Line(const std::string& Text)
{
	if (bQuiet) { return; }
	ClearProgressLine();
	std::fprintf(Out, "%s\n", Text.c_str());
}

void FMatchReport::Event(double Time, const std::string& Text)
{
	Line(PadLeft(FormatClock(Time), 5) + "  " + Text);
}

bool FMatchReport::IsProgressDue(double MatchTime) const
{
	if (bQuiet) { return false; }
	if (!bTerminal) { return MatchTime >= NextPrintedProgressTime; }
	// Once an event has cleared the line it is due again at once; otherwise the redraw interval
	// must have passed in real time.
	return !bProgressShown || std::chrono::steady_clock::now() - LastRedraw >= RedrawInterval;
}

void FMatchReport::Progress(const FMatchProgress& Progress)
{
	if (bQuiet) { return; }
	if (!bTerminal)
	{
		// Counted from the time just printed: a line at 31 s makes the next one due at 61 s.
		NextPrintedProgressTime = Progress.Time + PrintedProgressSeconds;
		std::fprintf(Out, "%s\n", FormatProgress(Progress).c_str());
		return;
	}
	LastRedraw = std::chrono::steady_clock::now();
	std::fprintf(Out, "\r\033[K%s", FormatProgress(Progress).c_str());
	// The line has no newline to push it out of the stream's buffer.
	std::fflush(Out);
	bProgressShown = true;
}

void FMatchReport::Scoreboard(const FMatchResult& Result)
{
	ClearProgressLine();
	if (!bQuiet) { std::fputs("\n", Out); }
	std::fputs(FormatScoreboard(Result).c_str(), Out);
	if (!bQuiet) { PrintTrailer(Result); }
	std::fflush(Out);
}

void FMatchReport::PrintTrailer(const FMatchResult& Result)
{
	if (Result.Treadmill)
	{
		const FTreadmillResult& Treadmill = *Result.Treadmill;
		// Brings the heading into 0 to 360: -90 becomes 270. The outer fmod is for headings that
		// were already positive, as 90 + 360 must come back to 90.
		std::fprintf(Out, "Treadmill: %s, %d steps, movement heading %.0f degrees; player 1 walked %.0f m\n", Treadmill.bFound ? "found" : "not found",
			Treadmill.PluginSteps, std::fmod(std::fmod(Treadmill.MovementYaw, 360.f) + 360.f, 360.f), Treadmill.MetresWalked);
	}
	for (const std::string& File : Result.Files) { std::fprintf(Out, "Wrote %s\n", File.c_str()); }
}
