/*
 * Finds "key=value" settings and switches in a command-line string. Both lookups share FindWord,
 * which walks through the matches until one passes the caller's test of the neighbouring
 * characters. A match inside a longer word is therefore passed over and the search goes on.
 */
#include "Misc/Parse.h"

namespace
{
bool IsWhiteSpace(TCHAR Character)
{
	return Character == u' ' || (Character >= u'\t' && Character <= u'\r');
}

bool IsLetterOrDigit(TCHAR Character)
{
	return (Character >= u'0' && Character <= u'9') || (Character >= u'a' && Character <= u'z') || (Character >= u'A' && Character <= u'Z');
}

// Position of the first match of Word that passes Accept, or INDEX_NONE.
template <typename AcceptType>
int32 FindWord(const FString& Text, const FString& Word, AcceptType Accept)
{
	if (Word.IsEmpty()) { return INDEX_NONE; }
	// Resumes one character after the rejected hit, so overlapping matches are also tried.
	for (int32 Hit = Text.Find(Word); Hit != INDEX_NONE; Hit = Text.Find(Word, ESearchCase::IgnoreCase, Hit + 1))
	{
		if (Accept(Hit)) { return Hit; }
	}
	return INDEX_NONE;
}
}

// Copies what follows Match, up to white space or within quotes. Value is left unchanged when
// nothing matches, but an empty setting such as "map= " returns true with an empty Value.
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FString& Value)
{
	if (!Stream || !Match) { return false; }
	const FString Text(Stream);
	// "map=" is accepted in "-map=A" but not in "-minimap=A", where a letter comes before it.
	const int32 Hit = FindWord(Text, FString(Match), [&Text](int32 Position) { return Position == 0 || !IsLetterOrDigit(Text[Position - 1]); });
	if (Hit == INDEX_NONE) { return false; }

	int32 Start = Hit + FString(Match).Len();
	int32 End = Start;
	if (Start < Text.Len() && Text[Start] == u'"')
	{
		++Start;
		End = Start;
		// A missing closing quote lets the value run to the end of the text.
		while (End < Text.Len() && Text[End] != u'"') { ++End; }
	}
	else
	{
		while (End < Text.Len() && !IsWhiteSpace(Text[End])) { ++End; }
	}
	Value = Text.Mid(Start, End - Start);
	return true;
}

bool FParse::Param(const TCHAR* Stream, const TCHAR* Param)
{
	if (!Stream || !Param) { return false; }
	const FString Text(Stream);
	const FString Word(Param);
	return FindWord(Text, Word, [&Text, &Word](int32 Position) {
		const int32 After = Position + Word.Len();
		const bool bSwitchMark = Position > 0 && (Text[Position - 1] == u'-' || Text[Position - 1] == u'/');
		// The mark must itself begin a word: "-log" and "run /log" match "log", while "x-log" does
		// not. Position 1 means the mark is the first character, with nothing before it to test.
		const bool bStartsWord = Position == 1 || (Position > 1 && IsWhiteSpace(Text[Position - 2]));
		// The length test comes first so that Text[After] is not read at the end; "-logfile" fails
		// here.
		const bool bEndsWord = After == Text.Len() || IsWhiteSpace(Text[After]);
		return bSwitchMark && bStartsWord && bEndsWord;
	}) != INDEX_NONE;
}
