/*
 * Loads, changes and saves ini settings. Each FConfigFile has two views: Sections, the combined
 * result that getters read, and SavedLayer, the raw prefixed lines of its own file on disk.
 * Setters change both and mark the file dirty, and Write stores SavedLayer alone, so project
 * defaults are not copied into the saved file. FConfigCacheIni keeps the files by name under one
 * lock and loads them on demand. The command line must be set before InitializeConfigSystem, which
 * applies its -ini: overrides.
 */
#include "Misc/ConfigCacheIni.h"

#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "Logging/LogMacros.h"
#include "Misc/CommandLine.h"
#include "Misc/FileHelper.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "Misc/ScopeLock.h"

DEFINE_LOG_CATEGORY_STATIC(LogConfig, Log, All);

namespace
{
	FConfigCacheIni GConfigInstance;

	// "+Key" -> ('+', "Key"); a plain key has no prefix.
	TCHAR SplitPrefix(const FString& RawKey, FString& OutKey)
	{
		if (!RawKey.IsEmpty() && (RawKey[0] == '+' || RawKey[0] == '.' || RawKey[0] == '-' || RawKey[0] == '!'))
		{
			OutKey = RawKey.Mid(1).TrimStartAndEnd();
			return RawKey[0];
		}
		OutKey = RawKey;
		return 0;
	}

	// Strips one outer pair of quotes and handles no escapes. A lone quote character is shorter
	// than two and stays as it is.
	FString Unquote(const FString& Value)
	{
		if (Value.Len() >= 2 && Value[0] == '"' && Value[Value.Len() - 1] == '"')
		{
			return Value.Mid(1, Value.Len() - 2);
		}
		return Value;
	}

	FString QuoteIfNeeded(const FString& Value)
	{
		// Quotes what a load would otherwise change: edge spaces would be trimmed and an outer
		// pair of quotes stripped. The value "a" with its own quotes is written as ""a"" and comes
		// back with one pair.
		const bool bNeedsQuotes = !Value.IsEmpty() && (FChar::IsWhitespace(Value[0]) || FChar::IsWhitespace(Value[Value.Len() - 1]) || Value[0] == '"');
		return bNeedsQuotes ? FString(TEXT("\"")) + Value + TEXT("\"") : Value;
	}

	bool HasDuplicates(const TArray<FString>& Values)
	{
		for (int32 I = 0; I < Values.Num(); ++I)
		{
			for (int32 J = I + 1; J < Values.Num(); ++J)
			{
				// Uses the same comparison of values as AddUnique, since the answer decides
				// whether '+' lines would lose an entry on load.
				if (Values[I].Equals(Values[J]))
				{
					return true;
				}
			}
		}
		return false;
	}

	// Visits "[Section]" headers and "Key=Value" lines of an ini text.
	template <typename FunctorType>
	void ForEachIniLine(const FString& Contents, FunctorType&& Visit)
	{
		TArray<FString> Lines;
		Contents.ParseIntoArrayLines(Lines, true);
		FString SectionName;
		for (const FString& RawLine : Lines)
		{
			const FString Line = RawLine.TrimStartAndEnd();
			// A comment mark counts only at the start of a line; a ';' after a value is part of
			// the value.
			if (Line.IsEmpty() || Line[0] == ';' || Line[0] == '#')
			{
				continue;
			}
			if (Line[0] == '[' && Line[Line.Len() - 1] == ']')
			{
				SectionName = Line.Mid(1, Line.Len() - 2).TrimStartAndEnd();
				continue;
			}
			int32 Equals = INDEX_NONE;
			// Lines ahead of the first section header, or under an empty "[]", belong nowhere and
			// are skipped, as are lines without '='.
			if (SectionName.IsEmpty() || !Line.FindChar('=', Equals))
			{
				continue;
			}
			// Splits at the '=' found by FindChar and trims before unquoting, so spaces inside the
			// quotes survive while those around them do not. The key keeps its prefix for the
			// visitor to interpret.
			Visit(SectionName, Line.Left(Equals).TrimStartAndEnd(), Unquote(Line.Mid(Equals + 1).TrimStartAndEnd()));
		}
	}

	// Applies one raw line to the combined values. With A holding 1 and 2, "+A=2" changes nothing,
	// ".A=2" gives 1, 2, 2, "-A=1" leaves 2, "!A" leaves none and "A=3" leaves only 3. A plain key
	// therefore replaces whatever lower layers or earlier lines gave it.
	void ApplyEntry(FConfigSection& Section, const FString& RawKey, const FString& Value)
	{
		FString Key;
		switch (SplitPrefix(RawKey, Key))
		{
		case '+': Section.AddUnique(Key, Value); break;
		case '.': Section.Add(Key, Value); break;
		case '-': Section.RemoveSingle(Key, Value); break;
		case '!': Section.Remove(Key); break;
		default: Section.Set(Key, Value); break;
		}
	}

	// Saved-layer lines for Key holding Values: one plain line, or a cleared array rebuilt.
	void WriteValues(FConfigSection& Layer, const FString& Key, const TArray<FString>& Values)
	{
		// Gathers every spelling of the key in the layer, such as "Key", "+Key" and "!Key", before
		// removing any, because removal would disturb the loop over the entries.
		TArray<FString> RawKeys;
		for (const FConfigSection::FEntry& Entry : Layer.GetEntries())
		{
			FString Bare;
			SplitPrefix(Entry.Key, Bare);
			if (Bare == Key)
			{
				RawKeys.AddUnique(Entry.Key);
			}
		}
		for (const FString& RawKey : RawKeys)
		{
			Layer.Remove(RawKey);
		}
		// One value needs no clear line: a plain key already replaces the lower layers when it is
		// loaded.
		if (Values.Num() == 1)
		{
			Layer.Add(Key, Values[0]);
			return;
		}
		// Only the key of a '!' line matters on load; its text is ignored. With no values this
		// line is all that is written, and it keeps the key empty.
		Layer.Add(FString(TEXT("!")) + Key, TEXT("ClearArray"));
		// '+' skips a value already present, so repeats need '.'. Values a, b become "+Key=a" and
		// "+Key=b", while a, a become ".Key=a" twice.
		const FString AddKey = (HasDuplicates(Values) ? FString(TEXT(".")) : FString(TEXT("+"))) + Key;
		for (const FString& Value : Values)
		{
			Layer.Add(AddKey, Value);
		}
	}

	// Stores the lines with their prefixes and in order, without applying them, so they can be
	// written back with the same meaning. Comment lines are not carried over.
	TMap<FString, FConfigSection> ParseRawLayer(const FString& Contents)
	{
		TMap<FString, FConfigSection> Layer;
		ForEachIniLine(Contents, [&Layer](const FString& Section, const FString& RawKey, const FString& Value) { Layer.FindOrAdd(Section).Add(RawKey, Value); });
		return Layer;
	}
}

FConfigCacheIni* GConfig = &GConfigInstance;
FString GEngineIni;
FString GGameIni;
FString GInputIni;
FString GGameUserSettingsIni;
FString GEditorPerProjectIni;

// Returns the first entry of the key, which for an array is its first element. The pointer leads
// into Entries and does not outlast a change to the section.
const FString* FConfigSection::Find(const FString& Key) const
{
	for (const FEntry& Entry : Entries)
	{
		if (Entry.Key == Key)
		{
			return &Entry.Value;
		}
	}
	return nullptr;
}

// Adds to OutValues without clearing it; GetArray resets the array first.
void FConfigSection::MultiFind(const FString& Key, TArray<FString>& OutValues) const
{
	for (const FEntry& Entry : Entries)
	{
		if (Entry.Key == Key)
		{
			OutValues.Add(Entry.Value);
		}
	}
}

void FConfigSection::AddUnique(const FString& Key, const FString& Value)
{
	// The value first: the entries of an array share their key, so it rarely tells them apart.
	for (const FEntry& Entry : Entries)
	{
		if (Entry.Value.Equals(Value) && Entry.Key == Key)
		{
			return;
		}
	}
	Add(Key, Value);
}

// Drops all entries of the key, so an array collapses to one value, and the new entry goes to the
// end of the section.
void FConfigSection::Set(const FString& Key, const FString& Value)
{
	Remove(Key);
	Add(Key, Value);
}

// Returns how many entries went; RemoveKey takes zero to mean that the key was absent.
int32 FConfigSection::Remove(const FString& Key)
{
	return Entries.RemoveAll([&Key](const FEntry& Entry) { return Entry.Key == Key; });
}

// Takes out the first matching entry only, so a repeated value loses one copy per '-' line.
void FConfigSection::RemoveSingle(const FString& Key, const FString& Value)
{
	for (int32 I = 0; I < Entries.Num(); ++I)
	{
		if (Entries[I].Key == Key && Entries[I].Value.Equals(Value))
		{
			Entries.RemoveAt(I);
			return;
		}
	}
}

// Applies the text on top of what Sections already holds, leaving SavedLayer and the dirty flag
// alone.
void FConfigFile::CombineFromBuffer(const FString& Contents)
{
	ForEachIniLine(Contents, [this](const FString& Section, const FString& RawKey, const FString& Value) { ApplyEntry(Sections.FindOrAdd(Section), RawKey, Value); });
}

// Layers go from lowest to highest, each applied over the ones before. Files that are absent or
// unreadable are skipped and left out of the returned count. With no layers the call just records
// the disk name and marks the file clean.
int32 FConfigFile::LoadLayers(const TArray<FString>& LayerFilenames, const FString& InDiskFilename)
{
	DiskFilename = InDiskFilename;
	int32 Loaded = 0;
	for (const FString& Layer : LayerFilenames)
	{
		FString Contents;
		if (!IFileManager::Get().FileExists(*Layer) || !FFileHelper::LoadFileToString(Contents, *Layer))
		{
			continue;
		}
		CombineFromBuffer(Contents);
		// Only the file that will be written back is kept in raw form; the other layers stay
		// read-only input.
		if (Layer == DiskFilename)
		{
			SavedLayer = ParseRawLayer(Contents);
		}
		++Loaded;
	}
	Dirty = false;
	return Loaded;
}

const FConfigSection* FConfigFile::FindSection(const FString& Section) const
{
	return Sections.Find(Section);
}

void FConfigFile::GetSectionNames(TArray<FString>& OutNames) const
{
	for (const auto& Pair : Sections)
	{
		OutNames.Add(Pair.Key);
	}
}

// Value is left alone when there is no entry, so a caller can put its default there beforehand.
bool FConfigFile::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value) const
{
	const FConfigSection* Found = FindSection(Section);
	const FString* Entry = Found ? Found->Find(Key) : nullptr;
	if (!Entry)
	{
		return false;
	}
	Value = *Entry;
	return true;
}

namespace ConfigCacheIniImpl
{
	// A typed value: the entry's text through Parse; Value untouched when there is no entry.
	template <typename ValueType, typename ParseType>
	bool GetParsed(const FConfigFile& File, const TCHAR* Section, const TCHAR* Key, ValueType& Value, ParseType Parse)
	{
		FString Text;
		if (!File.GetString(Section, Key, Text))
		{
			return false;
		}
		Value = Parse(*Text);
		return true;
	}
}
using ConfigCacheIniImpl::GetParsed;

// This and the other typed getters return true whenever the entry exists, whatever its text; the
// parser alone decides what odd text becomes.
bool FConfigFile::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value) const
{
	return GetParsed(*this, Section, Key, Value, FCString::Atoi);
}

bool FConfigFile::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value) const
{
	return GetParsed(*this, Section, Key, Value, FCString::Atof);
}

bool FConfigFile::GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value) const
{
	return GetParsed(*this, Section, Key, Value, FCString::Atod);
}

bool FConfigFile::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value) const
{
	return GetParsed(*this, Section, Key, Value, FCString::ToBool);
}

// Value is emptied first, so zero means no entries, whether the section or just the key is absent.
int32 FConfigFile::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value) const
{
	Value.Reset();
	if (const FConfigSection* Found = FindSection(Section))
	{
		Found->MultiFind(Key, Value);
	}
	return Value.Num();
}

// Changes both views together: Sections gets the plain values for readers, SavedLayer the lines
// that rebuild them on the next load. Updating only one would make the running values and the
// saved ones disagree.
void FConfigFile::SetInLayers(const FString& Section, const FString& Key, const TArray<FString>& Values)
{
	FConfigSection& Combined = Sections.FindOrAdd(Section);
	Combined.Remove(Key);
	for (const FString& Value : Values)
	{
		Combined.Add(Key, Value);
	}
	WriteValues(SavedLayer.FindOrAdd(Section), Key, Values);
	Dirty = true;
}

// Touches the combined view only and leaves Dirty as it was, so Write does not save the override.
void FConfigFile::SetOverride(const FString& Section, const FString& Key, const FString& Value)
{
	FConfigSection& Combined = Sections.FindOrAdd(Section);
	Combined.Remove(Key);
	Combined.Add(Key, Value);
}

int32 FConfigFile::ApplyCommandLineOverrides(const TCHAR* BaseIniName, const TCHAR* CommandLine)
{
	// For the base name Engine the prefix is "-ini:Engine:", so overrides meant for other files
	// are passed over.
	const FString Prefix = FString(TEXT("-ini:")) + BaseIniName + TEXT(":");
	int32 Applied = 0;
	const TCHAR* Stream = CommandLine;
	FString Token;
	// Bounded by the command line's length: each token consumes some of it.
	while (Stream != nullptr && FParse::Token(Stream, Token, false))
	{
		if (!Token.StartsWith(Prefix, ESearchCase::IgnoreCase))
		{
			continue;
		}
		TArray<FString> Entries;
		// Splitting at ",[" lets a value contain commas. "[A]:X=1,[B]:Y=2" gives "[A]:X=1" and
		// "B]:Y=2", and the loop puts the bracket back on the second.
		Token.RightChop(Prefix.Len()).ParseIntoArray(Entries, TEXT(",["), true);
		for (int32 Index = 0; Index < Entries.Num(); ++Index)
		{
			const FString Entry = Index == 0 ? Entries[Index] : FString(TEXT("[")) + Entries[Index];
			const int32 SectionEnd = Entry.Find(TEXT("]:"));
			const int32 Equals = Entry.Find(TEXT("="));
			// The key needs at least one character. In "[A]:X=1" SectionEnd is 2 and Equals is 5,
			// just enough; in "[A]:=1" Equals is 4 and the entry is skipped with a warning while
			// the others still apply.
			if (!Entry.StartsWith(TEXT("[")) || SectionEnd == INDEX_NONE || Equals == INDEX_NONE || Equals < SectionEnd + 3)
			{
				UE_LOG(LogConfig, Warning, TEXT("%s: expected -ini:%s:[Section]:Key=Value"), *Entry, BaseIniName);
				continue;
			}
			const FString Section = Entry.Mid(1, SectionEnd - 1);
			const FString Key = Entry.Mid(SectionEnd + 2, Equals - SectionEnd - 2);
			const FString Value = Entry.RightChop(Equals + 1);
			SetOverride(Section, Key, Value);
			UE_LOG(LogConfig, Log, TEXT("%s: [%s] %s=%s for this run"), BaseIniName, *Section, *Key, *Value);
			++Applied;
		}
	}
	return Applied;
}

void FConfigFile::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value)
{
	TArray<FString> Current;
	GetArray(Section, Key, Current);
	// An unchanged single value returns early, so the file stays clean and a value equal to the
	// project default is not copied into the saved layer.
	if (Current.Num() == 1 && Current[0].Equals(Value))
	{
		return;
	}
	TArray<FString> Values;
	Values.Add(FString(Value));
	SetInLayers(Section, Key, Values);
}

void FConfigFile::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values)
{
	TArray<FString> Current;
	GetArray(Section, Key, Current);
	// Setting an empty array on an absent key still goes through, because the clear line has to
	// reach the saved layer to hold back lower layers later.
	if (Current == Values && Current.Num() > 0)
	{
		return;
	}
	SetInLayers(Section, Key, Values);
}

bool FConfigFile::RemoveKey(const TCHAR* Section, const TCHAR* Key)
{
	FConfigSection* Found = Sections.Find(Section);
	// Tests the combined view, so a key that comes only from the project defaults can be removed
	// too.
	if (!Found || Found->Remove(Key) == 0)
	{
		return false;
	}
	// The clear line keeps a value from a lower layer from coming back on the next load.
	TArray<FString> None;
	FConfigSection& Layer = SavedLayer.FindOrAdd(Section);
	WriteValues(Layer, Key, None);
	Layer.Remove(FString(TEXT("+")) + Key);
	Dirty = true;
	return true;
}

void FConfigFile::EmptySection(const TCHAR* Section)
{
	FConfigSection* Found = Sections.Find(Section);
	if (!Found || Found->Num() == 0)
	{
		return;
	}
	// The keys are copied first because RemoveKey changes the entries being read. An array key is
	// listed once, and the emptied section itself stays in Sections.
	TArray<FString> Keys;
	for (const FConfigSection::FEntry& Entry : Found->GetEntries())
	{
		Keys.AddUnique(Entry.Key);
	}
	for (const FString& Key : Keys)
	{
		RemoveKey(Section, *Key);
	}
}

FString FConfigFile::Serialize(const TMap<FString, FConfigSection>& Layer)
{
	FString Text;
	for (const auto& Pair : Layer)
	{
		// A section without lines gets no header.
		if (Pair.Value.Num() == 0)
		{
			continue;
		}
		Text += FString::Printf(TEXT("[%s]\n"), *Pair.Key);
		for (const FConfigSection::FEntry& Entry : Pair.Value.GetEntries())
		{
			// The key still carries its prefix, so array lines keep their meaning on the next
			// load.
			Text += Entry.Key + TEXT("=") + QuoteIfNeeded(Entry.Value) + TEXT("\n");
		}
		Text += TEXT("\n");
	}
	return Text;
}

bool FConfigFile::Write(const FString& InDiskFilename)
{
	// A clean file counts as written and the disk is not touched.
	if (!Dirty)
	{
		return true;
	}
	if (InDiskFilename.IsEmpty() || !FFileHelper::SaveStringToFile(Serialize(SavedLayer), *InDiskFilename))
	{
		UE_LOG(LogConfig, Warning, TEXT("Could not write the configuration file '%s'; the file on disk is unchanged."), *InDiskFilename);
		return false;
	}
	// Cleared only after a successful save; a failed one leaves the file dirty, so a later Write
	// tries again.
	Dirty = false;
	return true;
}

// Saves one property by reading the file afresh and replacing just that key's lines, so other
// unsaved changes in memory stay unsaved. The values come from the combined view, and SavedLayer
// and Dirty do not change.
bool FConfigFile::UpdateSinglePropertyInSection(const TCHAR* InDiskFilename, const TCHAR* PropertyName, const TCHAR* SectionName)
{
	FString Contents;
	// A file that exists but cannot be read stops the update; going on would overwrite it with
	// this one key. A file that does not exist starts out empty.
	if (IFileManager::Get().FileExists(InDiskFilename) && !FFileHelper::LoadFileToString(Contents, InDiskFilename))
	{
		return false;
	}
	TMap<FString, FConfigSection> OnDisk = ParseRawLayer(Contents);
	TArray<FString> Values;
	GetArray(SectionName, PropertyName, Values);
	FConfigSection& Section = OnDisk.FindOrAdd(SectionName);
	WriteValues(Section, PropertyName, Values);
	if (Values.Num() == 0)
	{
		Section.Remove(FString(TEXT("+")) + PropertyName);
	}
	return FFileHelper::SaveStringToFile(Serialize(OnDisk), InDiskFilename);
}

void FConfigCacheIni::InitializeConfigSystem()
{
	// The reload is forced, so a second call replaces the cached files and pointers obtained
	// earlier dangle. The path is filled in even if nothing could be loaded.
	LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
	LoadGlobalIniFile(GGameIni, TEXT("Game"), nullptr, true);
	LoadGlobalIniFile(GInputIni, TEXT("Input"), nullptr, true);
	LoadGlobalIniFile(GGameUserSettingsIni, TEXT("GameUserSettings"), nullptr, true);
	LoadGlobalIniFile(GEditorPerProjectIni, TEXT("EditorPerProjectUserSettings"), nullptr, true);
}

bool FConfigCacheIni::LoadGlobalIniFile(FString& OutFinalIniFilename, const TCHAR* BaseIniName, const TCHAR* Platform, bool bForceReload,
	bool bRequireDefaultIni, bool bAllowGeneratedIniWhenCooked, const TCHAR* GeneratedConfigDir, FConfigCacheIni* ConfigSystem)
{
	FString Directory = GeneratedConfigDir ? FString(GeneratedConfigDir) : FPaths::GeneratedConfigDir();
	if (Platform && *Platform)
	{
		Directory = FPaths::Combine(Directory, FString(Platform));
	}
	// Set ahead of every return, so the caller has the cache key even on failure.
	OutFinalIniFilename = FPaths::Combine(Directory, FString(BaseIniName) + TEXT(".ini"));
	FConfigCacheIni* System = ConfigSystem ? ConfigSystem : GConfig;
	// A cached file is kept with its unsaved changes unless a reload is forced.
	if (!bForceReload && System->Find(OutFinalIniFilename))
	{
		return true;
	}
	const FString DefaultIni = FPaths::Combine(FPaths::ProjectConfigDir(), FString(TEXT("Default")) + BaseIniName + TEXT(".ini"));
	if (bRequireDefaultIni && !IFileManager::Get().FileExists(*DefaultIni))
	{
		return false;
	}
	// Lowest layer first: for Engine, DefaultEngine.ini of the project, then the generated
	// Engine.ini, whose lines win. Neither has to exist, in which case an empty file is cached.
	TArray<FString> Layers;
	Layers.Add(DefaultIni);
	Layers.Add(OutFinalIniFilename);
	FConfigFile File;
	File.LoadLayers(Layers, OutFinalIniFilename);
	// Runs after the layers so that the command line wins over both.
	File.ApplyCommandLineOverrides(BaseIniName, FCommandLine::Get());
	System->Add(OutFinalIniFilename, File);
	return true;
}

// The lock covers the lookup only. The cache still owns the returned file, and the pointer ends
// with a replacement, Remove or a flush that removes it.
FConfigFile* FConfigCacheIni::Find(const FString& Filename)
{
	FScopeLock ScopeLock(&Lock);
	TUniquePtr<FConfigFile>* Found = Files.Find(Filename);
	return Found ? Found->Get() : nullptr;
}

FConfigFile& FConfigCacheIni::Add(const FString& Filename, const FConfigFile& File)
{
	FScopeLock ScopeLock(&Lock);
	TUniquePtr<FConfigFile>& Slot = Files.FindOrAdd(Filename);
	// Stores a copy on the heap, so growth of the map does not move files already handed out. A
	// file held under the same name is destroyed here.
	Slot = MakeUnique<FConfigFile>(File);
	return *Slot;
}

void FConfigCacheIni::Remove(const FString& Filename)
{
	FScopeLock ScopeLock(&Lock);
	Files.Remove(Filename);
}

// Calls Find and Add while holding the lock they also take, so the lock must allow re-entry by the
// same thread. A file loaded here has itself as the only layer, without project defaults or
// command-line overrides.
FConfigFile* FConfigCacheIni::FindOrLoad(const FString& Filename)
{
	FScopeLock ScopeLock(&Lock);
	if (FConfigFile* Found = Find(Filename))
	{
		return Found;
	}
	// A failed lookup is not remembered, so a file created later is found on the next call.
	if (Filename.IsEmpty() || !IFileManager::Get().FileExists(*Filename))
	{
		return nullptr;
	}
	TArray<FString> Layers;
	Layers.Add(Filename);
	FConfigFile File;
	File.LoadLayers(Layers, Filename);
	return &Add(Filename, File);
}

bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename)
{
	// Held across both lookup and read, so no other thread can remove the file in between; the
	// other accessors do the same.
	FScopeLock ScopeLock(&Lock);
	FConfigFile* File = FindOrLoad(Filename);
	return File && File->GetString(Section, Key, Value);
}

// Gives an empty string for an absent entry as well as an empty one; GetString tells the two
// apart.
FString FConfigCacheIni::GetStr(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	FString Value;
	GetString(Section, Key, Value, Filename);
	return Value;
}

bool FConfigCacheIni::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename)
{
	FScopeLock ScopeLock(&Lock);
	FConfigFile* File = FindOrLoad(Filename);
	return File && File->GetInt(Section, Key, Value);
}

bool FConfigCacheIni::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename)
{
	FScopeLock ScopeLock(&Lock);
	FConfigFile* File = FindOrLoad(Filename);
	return File && File->GetFloat(Section, Key, Value);
}

bool FConfigCacheIni::GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename)
{
	FScopeLock ScopeLock(&Lock);
	FConfigFile* File = FindOrLoad(Filename);
	return File && File->GetDouble(Section, Key, Value);
}

bool FConfigCacheIni::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename)
{
	FScopeLock ScopeLock(&Lock);
	FConfigFile* File = FindOrLoad(Filename);
	return File && File->GetBool(Section, Key, Value);
}

int32 FConfigCacheIni::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value, const FString& Filename)
{
	FScopeLock ScopeLock(&Lock);
	FConfigFile* File = FindOrLoad(Filename);
	if (!File)
	{
		// Clears old contents here as well, so an absent file looks the same to the caller as an
		// absent key.
		Value.Reset();
		return 0;
	}
	return File->GetArray(Section, Key, Value);
}

// Lists the combined entries as "Key=Value" with prefixes already resolved, an array key once per
// element. A section that exists but is empty returns true with no lines.
bool FConfigCacheIni::GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename)
{
	FScopeLock ScopeLock(&Lock);
	Result.Reset();
	FConfigFile* File = FindOrLoad(Filename);
	const FConfigSection* Found = File ? File->FindSection(Section) : nullptr;
	if (!Found)
	{
		return false;
	}
	for (const FConfigSection::FEntry& Entry : Found->GetEntries())
	{
		Result.Add(Entry.Key + TEXT("=") + Entry.Value);
	}
	return true;
}

bool FConfigCacheIni::GetSectionNames(const FString& Filename, TArray<FString>& OutSectionNames)
{
	FScopeLock ScopeLock(&Lock);
	FConfigFile* File = FindOrLoad(Filename);
	if (!File)
	{
		return false;
	}
	File->GetSectionNames(OutSectionNames);
	return true;
}

bool FConfigCacheIni::DoesSectionExist(const TCHAR* Section, const FString& Filename)
{
	FScopeLock ScopeLock(&Lock);
	FConfigFile* File = FindOrLoad(Filename);
	return File && File->FindSection(Section);
}

void FConfigCacheIni::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename)
{
	FScopeLock ScopeLock(&Lock);
	FConfigFile* File = FindOrLoad(Filename);
	if (!File)
	{
		// An unknown file starts empty in memory. Loading it with no layers records the name that
		// Flush later writes to; nothing reaches the disk before that.
		FConfigFile Empty;
		TArray<FString> NoLayers;
		Empty.LoadLayers(NoLayers, Filename);
		File = &Add(Filename, Empty);
	}
	File->SetString(Section, Key, Value);
}

// The typed setters turn the value into text and leave locking, file creation and the check for an
// unchanged value to SetString.
void FConfigCacheIni::SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename)
{
	SetString(Section, Key, *FString::Printf(TEXT("%d"), Value), Filename);
}

void FConfigCacheIni::SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename)
{
	// "%f" writes six decimals, so 0.5 is stored as "0.500000".
	SetString(Section, Key, *FString::Printf(TEXT("%f"), Value), Filename);
}

void FConfigCacheIni::SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename)
{
	SetString(Section, Key, *FString::Printf(TEXT("%f"), Value), Filename);
}

void FConfigCacheIni::SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename)
{
	SetString(Section, Key, Value ? TEXT("True") : TEXT("False"), Filename);
}

void FConfigCacheIni::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value, const FString& Filename)
{
	FScopeLock ScopeLock(&Lock);
	FConfigFile* File = FindOrLoad(Filename);
	if (!File)
	{
		FConfigFile Empty;
		TArray<FString> NoLayers;
		Empty.LoadLayers(NoLayers, Filename);
		File = &Add(Filename, Empty);
	}
	File->SetArray(Section, Key, Value);
}

bool FConfigCacheIni::RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	FScopeLock ScopeLock(&Lock);
	FConfigFile* File = FindOrLoad(Filename);
	return File && File->RemoveKey(Section, Key);
}

bool FConfigCacheIni::EmptySection(const TCHAR* Section, const FString& Filename)
{
	FScopeLock ScopeLock(&Lock);
	FConfigFile* File = FindOrLoad(Filename);
	if (!File)
	{
		return false;
	}
	File->EmptySection(Section);
	return true;
}

// An empty Filename selects every cached file. Write itself passes over clean ones.
void FConfigCacheIni::Flush(bool bRemoveFromCache, const FString& Filename)
{
	FScopeLock ScopeLock(&Lock);
	// Names are collected because removing from the map inside the loop over it would break the
	// iteration.
	TArray<FString> Flushed;
	for (auto& Pair : Files)
	{
		if (Filename.IsEmpty() || Pair.Key == Filename)
		{
			Pair.Value->Write(Pair.Value->GetDiskFilename());
			Flushed.Add(Pair.Key);
		}
	}
	if (bRemoveFromCache)
	{
		for (const FString& Name : Flushed)
		{
			Files.Remove(Name);
		}
	}
}

// Passes each entry of the section to the console manager as a variable setting. GetSection copies
// the lines and releases its lock on return, so the config lock it took is not held while
// variables are set.
void ApplyCVarSettingsFromIni(const TCHAR* InSectionBaseName, const TCHAR* InIniFilename, uint32 SetBy, bool bAllowCheating)
{
	TArray<FString> Lines;
	if (!GConfig->GetSection(InSectionBaseName, Lines, FString(InIniFilename)))
	{
		return;
	}
	for (const FString& Line : Lines)
	{
		FString Key, Value;
		if (Line.Split(TEXT("="), &Key, &Value))
		{
			IConsoleManager::Get().SetFromIni(*Key.TrimStartAndEnd(), *Value.TrimStartAndEnd(), SetBy, bAllowCheating);
		}
	}
}
