/*
 * Reads axis and action key mappings from an ini file and answers lookups by name.
 * GetInputSettings loads the file on first use into the class default object, which its callers
 * share. LoadFromString walks the text line by line, keeps to one section and hands each mapping
 * line to ApplyArrayLine, which parses the value and adds, removes or clears entries. Each load
 * empties the old mappings and raises Revision, which UPlayerInput compares to learn that its own
 * key tables are stale.
 */
#include "GameFramework/InputSettings.h"

#include "Misc/CString.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <string>

namespace
{
using FText16 = std::u16string;

const FText16 SettingsSection = u"/Script/Engine.InputSettings";

FText16 Trim(const FText16& Text)
{
	const size_t First = Text.find_first_not_of(u" \t\r\n");
	// Text of nothing but whitespace ends here; substr would throw if it were given npos as its
	// start.
	if (First == FText16::npos) { return FText16(); }
	const size_t Last = Text.find_last_not_of(u" \t\r\n");
	return Text.substr(First, Last - First + 1);
}

bool EqualsIgnoringCase(const FText16& A, const FText16& B)
{
	// FString's == ignores case, which is why both sides are wrapped.
	return FString(A.c_str()) == FString(B.c_str());
}

// "(Name="X",Key=W,Scale=1.0)" into its fields; false when it is not a
// parenthesised list of Field=Value pairs.
bool ParseStructText(const FText16& Text, TArray<TPair<FText16, FText16>>& OutFields)
{
	const FText16 Body = Trim(Text);
	if (Body.size() < 2 || Body.front() != u'(' || Body.back() != u')') { return false; }
	size_t Position = 1;
	const size_t End = Body.size() - 1;
	// For (Name="X",Key=W) End is 15. The first pass finds = at 5, the closing quote at 8 and the
	// comma at 9. The second starts at 10, finds = at 13 and no further comma, and takes W up to
	// End.
	while (Position < End)
	{
		const size_t Equals = Body.find(u'=', Position);
		if (Equals == FText16::npos || Equals >= End) { return false; }
		const FText16 Field = Trim(Body.substr(Position, Equals - Position));
		size_t ValueStart = Equals + 1;
		while (ValueStart < End && (Body[ValueStart] == u' ' || Body[ValueStart] == u'\t')) { ++ValueStart; }
		FText16 Value;
		size_t Next = 0;
		if (ValueStart < End && Body[ValueStart] == u'"')
		{
			const size_t Close = Body.find(u'"', ValueStart + 1);
			if (Close == FText16::npos || Close >= End) { return false; }
			Value = Body.substr(ValueStart + 1, Close - ValueStart - 1);
			// Looking for the comma only from the closing quote on lets a quoted value contain
			// commas.
			Next = Body.find(u',', Close);
		}
		else
		{
			Next = Body.find(u',', ValueStart);
			const size_t ValueEnd = Next == FText16::npos || Next > End ? End : Next;
			Value = Trim(Body.substr(ValueStart, ValueEnd - ValueStart));
		}
		// Fields found before a failure stay in OutFields, so callers must check the result before
		// using them.
		if (Field.empty()) { return false; }
		OutFields.Add(TPair<FText16, FText16>{Field, Value});
		if (Next == FText16::npos || Next >= End) { break; }
		Position = Next + 1;
	}
	// An empty pair of parentheses has no fields and counts as malformed.
	return !OutFields.IsEmpty();
}

const FText16* FindField(const TArray<TPair<FText16, FText16>>& Fields, const char16_t* Name)
{
	for (const TPair<FText16, FText16>& Field : Fields)
	{
		// The first field of that name wins. The pointer leads into Fields and lasts only while
		// that array is left unchanged.
		if (EqualsIgnoringCase(Field.Key, Name)) { return &Field.Value; }
	}
	return nullptr;
}

bool ParseBool(const FText16& Text)
{
	// Other words, such as yes or on, read as false.
	return EqualsIgnoringCase(Text, u"True") || Text == u"1";
}

bool ParseAxisMapping(const FText16& Text, FInputAxisKeyMapping& OutMapping)
{
	TArray<TPair<FText16, FText16>> Fields;
	if (!ParseStructText(Text, Fields)) { return false; }
	const FText16* AxisName = FindField(Fields, u"AxisName");
	const FText16* Key = FindField(Fields, u"Key");
	if (!AxisName || !Key || AxisName->empty() || Key->empty()) { return false; }
	OutMapping.AxisName = FName(AxisName->c_str());
	OutMapping.Key = FKey(FName(Key->c_str()));
	const FText16* Scale = FindField(Fields, u"Scale");
	// A mapping without Scale gets 1; text that does not start with a number gives 0.
	OutMapping.Scale = Scale ? FCString::Atof(Scale->c_str()) : 1.f;
	return true;
}

bool ParseActionMapping(const FText16& Text, FInputActionKeyMapping& OutMapping)
{
	TArray<TPair<FText16, FText16>> Fields;
	if (!ParseStructText(Text, Fields)) { return false; }
	const FText16* ActionName = FindField(Fields, u"ActionName");
	const FText16* Key = FindField(Fields, u"Key");
	if (!ActionName || !Key || ActionName->empty() || Key->empty()) { return false; }
	OutMapping.ActionName = FName(ActionName->c_str());
	OutMapping.Key = FKey(FName(Key->c_str()));
	const FText16* Shift = FindField(Fields, u"bShift");
	const FText16* Ctrl = FindField(Fields, u"bCtrl");
	const FText16* Alt = FindField(Fields, u"bAlt");
	const FText16* Cmd = FindField(Fields, u"bCmd");
	// A modifier that the text does not mention is false.
	OutMapping.bShift = Shift && ParseBool(*Shift);
	OutMapping.bCtrl = Ctrl && ParseBool(*Ctrl);
	OutMapping.bAlt = Alt && ParseBool(*Alt);
	OutMapping.bCmd = Cmd && ParseBool(*Cmd);
	return true;
}

bool SameAxis(const FInputAxisKeyMapping& A, const FInputAxisKeyMapping& B)
{
	// Scale must match exactly: a "-" line for W at 0.5 does not remove W at 1.0.
	return A.AxisName == B.AxisName && A.Key == B.Key && A.Scale == B.Scale;
}

bool SameAction(const FInputActionKeyMapping& A, const FInputActionKeyMapping& B)
{
	return A.ActionName == B.ActionName && A.Key == B.Key && A.bShift == B.bShift && A.bCtrl == B.bCtrl && A.bAlt == B.bAlt
		&& A.bCmd == B.bCmd;
}

// Applies one "[+-!]Name=Value" line of the settings section.
template <typename MappingType>
void ApplyArrayLine(TArray<MappingType>& Mappings, char16_t Operation, const FText16& Value,
	bool (*Parse)(const FText16&, MappingType&), bool (*Same)(const MappingType&, const MappingType&))
{
	// Clearing needs no mapping, so it comes before the parse, which could fail on an empty value.
	if (Operation == u'!')
	{
		Mappings.Empty();
		return;
	}
	MappingType Mapping;
	if (!Parse(Value, Mapping)) { return; }
	if (Operation == u'-')
	{
		Mappings.RemoveAll([&](const MappingType& Existing) { return Same(Existing, Mapping); });
		return;
	}
	// "+" adds only what is not there yet; "." and a plain line always add.
	if (Operation == u'+')
	{
		for (const MappingType& Existing : Mappings)
		{
			if (Same(Existing, Mapping)) { return; }
		}
	}
	Mappings.Add(Mapping);
}
}

UInputSettings* UInputSettings::GetInputSettings()
{
	UInputSettings* Settings = UInputSettings::StaticClass()->GetDefaultObject<UInputSettings>();
	if (!Settings->bLoaded)
	{
		// Set before the load so that a missing file is not tried again on each call.
		Settings->bLoaded = true;
		Settings->LoadFromFile(GetDefaultInputFilePath());
	}
	return Settings;
}

FString UInputSettings::GetDefaultInputFilePath()
{
	return FPaths::GameDir() + u"Config/DefaultInput.ini";
}

bool UInputSettings::LoadFromFile(const FString& Path)
{
	bLoaded = true;
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *Path))
	{
		// A failed load drops the previous mappings as well, and the new Revision lets users of
		// the settings notice.
		AxisMappings.Empty();
		ActionMappings.Empty();
		++Revision;
		return false;
	}
	LoadFromString(Text);
	return true;
}

void UInputSettings::LoadFromString(const FString& Text)
{
	bLoaded = true;
	AxisMappings.Empty();
	ActionMappings.Empty();
	++Revision;
	const FText16& All = Text.GetStdString();
	bool bInSection = false;
	size_t LineStart = 0;
	while (LineStart <= All.size())
	{
		size_t LineEnd = All.find(u'\n', LineStart);
		if (LineEnd == FText16::npos) { LineEnd = All.size(); }
		const FText16 Line = Trim(All.substr(LineStart, LineEnd - LineStart));
		// For the last line LineEnd is the text's size, so this steps beyond it and ends the loop.
		LineStart = LineEnd + 1;
		if (Line.empty() || Line[0] == u';' || Line[0] == u'#') { continue; }
		if (Line.front() == u'[')
		{
			// A different header ends the section. If the section appears again, its lines apply
			// on top of those already read.
			bInSection = Line.back() == u']' && EqualsIgnoringCase(Trim(Line.substr(1, Line.size() - 2)), SettingsSection);
			continue;
		}
		if (!bInSection) { continue; }
		// Splits at the first = because the value has more of its own:
		// +AxisMappings=(AxisName=Turn,Key=W) gives +AxisMappings and the parenthesised rest.
		const size_t Equals = Line.find(u'=');
		if (Equals == FText16::npos) { continue; }
		FText16 Name = Trim(Line.substr(0, Equals));
		const FText16 Value = Trim(Line.substr(Equals + 1));
		char16_t Operation = u' ';
		if (!Name.empty() && (Name[0] == u'+' || Name[0] == u'-' || Name[0] == u'!' || Name[0] == u'.'))
		{
			Operation = Name[0] == u'.' ? u' ' : Name[0];
			Name = Trim(Name.substr(1));
		}
		if (EqualsIgnoringCase(Name, u"AxisMappings")) { ApplyArrayLine(AxisMappings, Operation, Value, &ParseAxisMapping, &SameAxis); }
		else if (EqualsIgnoringCase(Name, u"ActionMappings")) { ApplyArrayLine(ActionMappings, Operation, Value, &ParseActionMapping, &SameAction); }
	}
}

void UInputSettings::GetAxisMappingsByName(FName AxisName, TArray<FInputAxisKeyMapping>& OutMappings) const
{
	// Results of an earlier call must not mix in; an unknown name leaves the array empty.
	OutMappings.Reset();
	for (const FInputAxisKeyMapping& Mapping : AxisMappings)
	{
		if (Mapping.AxisName == AxisName) { OutMappings.Add(Mapping); }
	}
}

void UInputSettings::GetActionMappingsByName(FName ActionName, TArray<FInputActionKeyMapping>& OutMappings) const
{
	OutMappings.Reset();
	for (const FInputActionKeyMapping& Mapping : ActionMappings)
	{
		if (Mapping.ActionName == ActionName) { OutMappings.Add(Mapping); }
	}
}
