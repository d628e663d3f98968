// The layout cache's loading: its folders, flags and the last load's status.
#include "LevelGenCache.h"

#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/DataTable.h"
#include "Game/Biomes/BiomeBootEnvironment.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenConsoleVariables.h"
#include "Game/LevelGen/LevelGenLog.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenParameters.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Util/LevelGenInfoBase.h"
#include "Game/LevelGen/Util/OfflineLevelGenPattern.h"
#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "Serialization/Archive.h"

// Picks a stored layout file for a biome, decodes it into a map and records the outcome in a
// status text. A load goes from the parameters to a folder built from archetype, flags and
// templates, then to one file below it, then to one layout in that file. If no file is found, the
// choice is repeated once with fallback flags, which reach the save only if that second search
// succeeds. A load by path skips the folder search and joins at the decoding step. Saving builds
// its folders with the same functions, so a layout is stored where a later load looks for it.
FString ULevelGenCache::LastLoadStatus;
// Readable names of the flags in the last flag string built. GetGameFlagString replaces them, and
// GetLastLoadStatus appends them to an error.
FString ULevelGenCache::LastFlagNames;

namespace
{
	const TCHAR* const ChallengeFolderName = TEXT("Challenge");

	bool IsForceIdentical()
	{
		// GetValueOnGameThread ties this check, and so the choice of a layout, to the game thread.
		return LevelGenConsoleVariables::CVarForceIdenticalLevelGen.GetValueOnGameThread();
	}

	// The path with "." and ".." resolved and single '/' separators, for comparing folders.
	FString CanonicalPath(const FString& Path)
	{
		FString Full = FPaths::ConvertRelativePathToFull(Path);
		FPaths::NormalizeFilename(Full);
		// One pass can leave a new pair behind: "////" becomes "//" first and "/" only on the next
		// pass.
		while (Full.ReplaceInline(TEXT("//"), TEXT("/")) > 0)
		{
		}
		FPaths::CollapseRelativeDirectories(Full);
		return Full;
	}

	// Every "*.biolayout" below Folder, in the file system's order, leaving out those below
	// ExcludedFolder (a flagless biome's regular folder is the archetype folder, which holds the
	// challenge one).
	TArray<FString> FindLayoutFiles(const FString& Folder, const FString& ExcludedFolder)
	{
		TArray<FString> Files;
		IFileManager::Get().FindFilesRecursive(Files, *Folder, TEXT("*.biolayout"), true, false);
		if (ExcludedFolder.IsEmpty())
		{
			return Files;
		}
		FString Base = CanonicalPath(Folder);
		Base.RemoveFromEnd(TEXT("/"));
		FString Excluded = CanonicalPath(ExcludedFolder);
		Excluded.RemoveFromEnd(TEXT("/"));
		// The exclusion matters only when the excluded folder lies below the searched one. With
		// Folder "Root/Arch/101" and ExcludedFolder "Root/Arch/Challenge" no file can match, so
		// the list is returned unfiltered.
		if (!Excluded.StartsWith(Base + TEXT("/")))
		{
			return Files;
		}
		// The files are named from Folder: compare what follows it, with single separators.
		const FString Relative = Excluded.RightChop(Base.Len()) + TEXT("/");
		Files.RemoveAll([&Folder, &Relative](const FString& File)
		{
			// The added slash and the loop make the result the same whether or not Folder ends in
			// a slash. For Folder "Root/Arch", the file "Root/Arch/Challenge/a.biolayout" gives
			// "/Challenge/a.biolayout", which starts with "/Challenge/" and is removed. The
			// closing slash in Relative keeps a sibling such as "ChallengeB".
			FString Rest = TEXT("/") + File.RightChop(Folder.Len());
			while (Rest.ReplaceInline(TEXT("//"), TEXT("/")) > 0)
			{
			}
			return Rest.StartsWith(Relative);
		});
		return Files;
	}
}

FString ULevelGenCache::GetCacheRoot()
{
	return FPaths::Combine(FPaths::ProjectContentDir(), TEXT("LevelGen"));
}

FString ULevelGenCache::GetLastLoadStatus()
{
	// The flag names are added only to errors, where they help to tell which flag combination had
	// no usable layout.
	return LastLoadStatus.StartsWith(TEXT("Error"), ESearchCase::IgnoreCase) ? LastLoadStatus + TEXT("\n") + LastFlagNames : LastLoadStatus;
}

// Turns a string of '0' and '1' back into names by position: "101" for the names A, B, C gives "A,
// C, ", with the trailing separator kept. When the lengths differ, the error text comes first and
// the positions that have a name are still listed.
FString ULevelGenCache::GetFlagNames(EBiome Biome, FString FlagString)
{
	const TArray<FName> Names = FLevelGenInfoBase::GetFlagNames(FLevelGenInfoBase::GetRecordTypeOfBiome(Biome));
	FString Result;
	if (Names.Num() != FlagString.Len())
	{
		Result += TEXT("Error: Biome Flags do not match string!");
	}
	for (int32 Index = 0; Index < FlagString.Len(); ++Index)
	{
		if (FlagString[Index] == TEXT('1') && Names.IsValidIndex(Index))
		{
			Result += Names[Index].ToString() + TEXT(", ");
		}
	}
	return Result;
}

// Writes one character for each flag name of the biome's record type, in the order GetFlagNames
// returns them: with A and C set out of A, B, C the result is "101". The string is used as a
// folder name, so a change in that order or number makes existing layouts unreachable under their
// old folders. A biome without flags gives an empty string.
FString ULevelGenCache::GetGameFlagString(const FLevelGenParameters& Parameters, EBiome Biome)
{
	FString Flags;
	for (const FName& Name : FLevelGenInfoBase::GetFlagNames(FLevelGenInfoBase::GetRecordTypeOfBiome(Biome)))
	{
		Flags.AppendChar(Parameters.GameState.GameplayFlags.Contains(Name) ? TEXT('1') : TEXT('0'));
	}
	LastFlagNames = GetFlagNames(Biome, Flags);
	return Flags;
}

FString ULevelGenCache::GetTemplateString(const TArray<int32>& Templates)
{
	FString Text;
	for (const int32 Index : Templates)
	{
		// A negative index is written as "x", so the templates 2, -1, 0 become "2x0".
		Text += Index < 0 ? FString(TEXT("x")) : FString::FromInt(Index);
	}
	return Text;
}

TArray<int32> ULevelGenCache::GetTemplates(ALevelGenBaseActor* Actor)
{
	TArray<int32> Templates;
	const int32 Sets = Actor ? Actor->GetNumberOfTemplateSets() : 0;
	for (int32 Set = 0; Set < Sets; ++Set)
	{
		// The sets are asked in ascending order, and the order of the indices decides the folder
		// name made by GetTemplateString.
		Templates.Add(Actor->PickTemplateIndex(Set));
	}
	return Templates;
}

TArray<int32> ULevelGenCache::GetTemplates(const FOfflineLevelGenPattern& Pattern)
{
	// Only the pattern's first combination names the folder; a pattern without any gives an empty
	// list and therefore no template folder.
	return Pattern.TemplateCombinations.Num() > 0 ? Pattern.TemplateCombinations[0] : TArray<int32>();
}

// The folder is named after the actor's archetype, so actors with the same archetype share their
// layouts. Without an actor the path is the cache root.
FString ULevelGenCache::GetArchetypeFolderPath(const ALevelGenBaseActor* Actor)
{
	const UObject* Archetype = Actor ? Actor->GetArchetype() : nullptr;
	return FPaths::Combine(GetCacheRoot(), Archetype ? Archetype->GetName() : FString());
}

FString ULevelGenCache::GetChallengeFolderPath(const ALevelGenBaseActor* Actor)
{
	return FPaths::Combine(GetArchetypeFolderPath(Actor), ChallengeFolderName);
}

// The search below this folder is recursive and runs without an exclusion, so it covers the flag,
// template and challenge folders alike.
FString ULevelGenCache::GetForceIdenticalFolderPath(const ALevelGenBaseActor* Actor)
{
	return GetArchetypeFolderPath(Actor);
}

// Nests the flag folder and then the template folder below the archetype's: flags "101" and
// templates 2, 0 lead to "Arch/101/20". An empty part adds no level. The call also refreshes
// LastFlagNames through GetGameFlagString.
FString ULevelGenCache::GetRegularFolderPath(const ALevelGenBaseActor* Actor, const FLevelGenParameters& Parameters, const TArray<int32>& Templates)
{
	FString Folder = FPaths::Combine(GetArchetypeFolderPath(Actor), GetGameFlagString(Parameters, Actor ? Actor->BiomeId : EBiome::NoBiome));
	const FString TemplateString = GetTemplateString(Templates);
	return TemplateString.IsEmpty() ? Folder : FPaths::Combine(Folder, TemplateString);
}

// Draws a file with a chance proportional to the number of seeds it holds, so a file with many
// layouts is chosen more often than one with few. For counts 30, 10 and 0 the weights are 30, 10
// and 10, the total 50. A draw of 0.7 leaves 35; taking off the first 30 leaves 5, which is within
// the second weight, so the second file is returned.
FString ULevelGenCache::ChooseEvenChanceFilename(const TArray<FString>& Files, FRandomStream& Stream)
{
	TArray<float> Weights;
	float Total = 0.f;
	for (const FString& File : Files)
	{
		const int32 Count = GetSeedNum(File);
		// A file whose count is below one still gets a weight of ten, so it can be drawn and the
		// total stays above zero.
		Weights.Add(Count < 1 ? 10.f : (float)Count);
		Total += Weights.Last();
	}
	float Remaining = Stream.GetFraction() * Total;
	for (int32 Index = 0; Index < Files.Num(); ++Index)
	{
		if (Remaining <= Weights[Index])
		{
			return Files[Index];
		}
		Remaining -= Weights[Index];
	}
	// Rounding can leave a sliver past the last weight.
	return Files.Num() > 0 ? Files.Last() : FString();
}

FString ULevelGenCache::ChooseForceIdenticalFilename(const TArray<FString>& Files)
{
	// The last entry depends on the order in which the file system lists the files, so the same
	// set listed alike gives the same file.
	return Files.Num() > 0 ? Files.Last() : FString();
}

// Opens the files one after the other until one lists the wanted seed, and returns an empty name
// if none does. Seeds are compared as unsigned numbers, so a RandomSeed of -1 matches a stored
// 4294967295.
FString ULevelGenCache::ChooseLockSeedFilename(const TArray<FString>& Files, const FLevelGenParameters& Parameters)
{
	TArray<uint32> Seeds;
	for (const FString& File : Files)
	{
		ReadLevelSeeds(File, Seeds);
		if (Seeds.Contains((uint32)Parameters.RandomSeed))
		{
			return File;
		}
	}
	return FString();
}

// Forced identical layouts take precedence over challenge mode, and both over the regular folder.
// The actor must not be null, since challenge mode reads its generator; LoadLevelGen checks this
// beforehand. OutFile stays empty when nothing fits, while OutFolder still names the folder
// searched, for the error text.
void ULevelGenCache::ChooseBiolayoutFile(
	UBiomeManager* BiomeManager, ALevelGenBaseActor* Actor, const FLevelGenParameters& Parameters, bool LockToSeed, FString& OutFile, FString& OutFolder)
{
	LastLoadStatus = TEXT("Loading Layout");
	const bool bChallenge = UCorvainGameplayStatics::IsChallengeMode(Actor);
	const bool bForceIdentical = IsForceIdentical();
	// A locked seed picks no templates, so the regular path stops at the flag folder and the
	// recursive search finds the seed under any template combination.
	const TArray<int32> Templates = LockToSeed ? TArray<int32>() : GetTemplates(Actor);
	FString Excluded;
	if (bForceIdentical)
	{
		OutFolder = GetForceIdenticalFolderPath(Actor);
	}
	else if (bChallenge)
	{
		OutFolder = GetChallengeFolderPath(Actor);
	}
	else
	{
		OutFolder = GetRegularFolderPath(Actor, Parameters, Templates);
		// A flagless biome's regular folder is the archetype folder, which holds the challenge one.
		Excluded = GetChallengeFolderPath(Actor);
	}
	const TArray<FString> Files = FindLayoutFiles(OutFolder, Excluded);
	FRandomStream Stream;
	if (bChallenge)
	{
		// This is a copy, so the draw below does not advance the actor's own generator, and the
		// same generator state with the same list of files picks the same file.
		Stream = Actor->Random;
	}
	else
	{
		Stream.Initialize(FMath::Rand());
	}
	if (bForceIdentical)
	{
		OutFile = ChooseForceIdenticalFilename(Files);
	}
	else if (LockToSeed)
	{
		OutFile = ChooseLockSeedFilename(Files, Parameters);
	}
	else
	{
		OutFile = ChooseEvenChanceFilename(Files, Stream);
	}
}

// Builds a trial set of parameters and leaves the save untouched; SetFallbackFlags makes the
// change lasting once a layout is found. It returns false when there is no usable data table to
// name the flags. Without a save it returns true with the parameters unchanged.
bool ULevelGenCache::GetFallbackParameters(UBiomeManager* BiomeManager, const FLevelGenParameters& Parameters, FLevelGenParameters& OutParameters, TArray<FName>& OutCleared)
{
	const UBiomeConfig* Config = BiomeManager ? BiomeManager->GetBiomeConfig(EBiome::NoBiome) : nullptr;
	const UDataTable* Table = Config ? Config->LevelGenInfoTable : nullptr;
	const UScriptStruct* RowStruct = Table ? Table->GetRowStruct() : nullptr;
	// These checks must precede the cast and the iterator below: the row is read as
	// FLevelGenInfoBase, and an empty table has no first row.
	if (RowStruct == nullptr || !RowStruct->IsChildOf(FLevelGenInfoBase::StaticStruct()) || Table->GetRowMap().Num() == 0)
	{
		return false;
	}
	// The first row stands for the whole table here; only its concrete type is used, to learn the
	// flag names to clear.
	const FLevelGenInfoBase* Row = reinterpret_cast<const FLevelGenInfoBase*>(Table->GetRowMap().CreateConstIterator().Value());
	OutCleared = FLevelGenInfoBase::GetFlagNames(Row->ActualStaticStruct());
	OutParameters = Parameters;
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(BiomeManager);
	if (SaveGame == nullptr)
	{
		return true;
	}
	OutParameters.GameState = SaveGame->GameState;
	TArray<FName>& Flags = OutParameters.GameState.GameplayFlags;
	// Clearing comes before adding, so a flag that is in both lists ends up set. SetFallbackFlags
	// keeps the same order.
	Flags.RemoveAll([&OutCleared](const FName& Flag) { return OutCleared.Contains(Flag); });
	for (const FName& Flag : Config->MissingLayoutFallbackFlags)
	{
		Flags.AddUnique(Flag);
	}
	return true;
}

void ULevelGenCache::SetFallbackFlags(UBiomeManager* BiomeManager, const TArray<FName>& Cleared, FLevelGenParameters& Parameters)
{
	const UBiomeConfig* Config = BiomeManager ? BiomeManager->GetBiomeConfig(EBiome::NoBiome) : nullptr;
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(BiomeManager);
	if (SaveGame != nullptr && Config != nullptr)
	{
		for (const FName& Flag : Cleared)
		{
			SaveGame->ClearFlag(Flag);
		}
		for (const FName& Flag : Config->MissingLayoutFallbackFlags)
		{
			SaveGame->SetFlag(Flag);
		}
	}
	// The save is changed first, because the refreshed game state and the copy in Parameters below
	// are both meant to carry the new flags.
	if (ACorvainGameState* GameState = ACorvainGameState::Get(BiomeManager))
	{
		GameState->UpdateLevelGenParametersFromSave();
	}
	if (SaveGame != nullptr)
	{
		Parameters.GameState = SaveGame->GameState;
	}
}

// Parameters is taken by value, so flags replaced by the fallback reach the save and the decoding
// step but not the caller's own copy. A failure returns false and leaves an "Error-" status with a
// letter for the step: A for no actor, F for no file.
bool ULevelGenCache::LoadLevelGen(ULevelGenMap* Destination, ALevelGenBaseActor* LevelGenActor, FLevelGenParameters Parameters, bool LockToSeed)
{
	if (LevelGenActor == nullptr)
	{
		LastLoadStatus = TEXT("Error-A");
		return false;
	}
	UBiomeManager* BiomeManager = UBiomeManager::Get(LevelGenActor);
	FString File;
	FString Folder;
	ChooseBiolayoutFile(BiomeManager, LevelGenActor, Parameters, LockToSeed, File, Folder);
	FLevelGenParameters Fallback;
	TArray<FName> Cleared;
	if (File.IsEmpty() && IsFlagFallbackEnabled() && GetFallbackParameters(BiomeManager, Parameters, Fallback, Cleared))
	{
		ChooseBiolayoutFile(BiomeManager, LevelGenActor, Fallback, LockToSeed, File, Folder);
		// The player's flags are rewritten only for a fallback that finds a layout.
		if (!File.IsEmpty())
		{
			SetFallbackFlags(BiomeManager, Cleared, Parameters);
		}
	}
	if (File.IsEmpty())
	{
		LastLoadStatus = FString::Printf(TEXT("Error-F:%s"), *Folder);
		return false;
	}
	return LoadLevelGen_Internal(Destination, LevelGenActor, Parameters, LockToSeed, File, Folder);
}

bool ULevelGenCache::LoadSpecificSeed(ULevelGenMap* Destination, ALevelGenBaseActor* LevelGenActor, FLevelGenParameters Parameters, int32 Seed)
{
	Parameters.RandomSeed = Seed;
	// Locking the seed makes the load fail rather than settle for another file when no file lists
	// this seed.
	return LoadLevelGen(Destination, LevelGenActor, Parameters, true);
}

bool ULevelGenCache::LoadSpecificLayout(ULevelGenMap* Destination, ALevelGenBaseActor* LevelGenActor, FString LayoutPath, int32 Seed)
{
	if (LevelGenActor == nullptr)
	{
		LastLoadStatus = TEXT("Error-A");
		return false;
	}
	// The path comes from a save file: only a layout inside the cache is ever opened.
	const FString Path = CanonicalPath(LayoutPath);
	// Both paths are canonical at this point, so a path with ".." is compared by where it really
	// leads: "Root/../a.biolayout" lies outside the root and is refused.
	if (!Path.StartsWith(CanonicalPath(GetCacheRoot()) / TEXT("")) || !Path.EndsWith(TEXT(".biolayout")))
	{
		LastLoadStatus = FString::Printf(TEXT("Error-L:%s/%u"), *LayoutPath, (uint32)Seed);
		return false;
	}
	FLevelGenParameters Parameters;
	Parameters.RandomSeed = Seed;
	return LoadLevelGen_Internal(Destination, LevelGenActor, Parameters, true, Path, FString());
}

// Gives the path relative to the cache root, which ResolveStoredLayoutName turns back into a full
// one. A file outside the root gives an empty name, which IsStoredLayoutName refuses.
FString ULevelGenCache::MakeStoredLayoutName(const FString& LayoutFile)
{
	const FString Root = CanonicalPath(GetCacheRoot()) / TEXT("");
	const FString Path = CanonicalPath(LayoutFile);
	return Path.StartsWith(Root) ? Path.RightChop(Root.Len()) : FString();
}

bool ULevelGenCache::IsStoredLayoutName(const FString& Name)
{
	if (Name.IsEmpty() || Name.StartsWith(TEXT("/")) || Name.Contains(TEXT("\\")) || Name.Contains(TEXT(":")) || !Name.EndsWith(TEXT(".biolayout")))
	{
		return false;
	}
	TArray<FString> Parts;
	// Empty parts are kept on purpose, so that "a//b.biolayout" yields one and is refused, just as
	// "a/../b.biolayout" is for its "..".
	Name.ParseIntoArray(Parts, TEXT("/"), false);
	return !Parts.ContainsByPredicate([](const FString& Part) { return Part.IsEmpty() || Part == TEXT(".") || Part == TEXT(".."); });
}

FString ULevelGenCache::ResolveStoredLayoutName(const FString& Name)
{
	return IsStoredLayoutName(Name) ? GetCacheRoot() / Name : FString();
}

bool ULevelGenCache::LoadLevelGen_Internal(
	ULevelGenMap* Destination, ALevelGenBaseActor* Actor, const FLevelGenParameters& Parameters, bool LockToSeed, const FString& File, const FString& Folder)
{
	TUniquePtr<FArchive> Reader(IFileManager::Get().CreateFileReader(*File));
	if (!Reader)
	{
		UE_LOG(LevelGen, Warning, TEXT("%s: the stored layout cannot be opened"), *File);
		LastLoadStatus = FString::Printf(TEXT("Error-L:%s/%u"), *File, (uint32)Parameters.RandomSeed);
		return false;
	}
	const bool bChallenge = UCorvainGameplayStatics::IsChallengeMode(Actor);
	TArray<uint8> Data;
	FString Fault;
	// The reader hands the file's seeds to the callback, which answers with the index of the
	// layout to extract; the bytes arrive in Data and the chosen seed is returned.
	const uint32 Seed = ReadBiolayoutLevelData(Reader.Get(),
		[&](const TArray<uint32>& Seeds)
		{
			// Drawn in every case, so the shared generator advances alike whatever is chosen.
			const uint32 Base = bChallenge ? (uint32)Actor->Random.GetCurrentSeed() : (uint32)FMath::Rand();
			return ChooseLayoutIndex(Seeds, Base, LockToSeed, (uint32)Parameters.RandomSeed);
		},
		Data, &Fault);
	Reader->Close();
	// A fault is only logged here. Whether the load goes on depends on Data being filled.
	if (!Fault.IsEmpty())
	{
		UE_LOG(LevelGen, Warning, TEXT("%s: the stored layout is refused: %s"), *File, *Fault);
	}
	if (Data.Num() == 0)
	{
		LastLoadStatus = FString::Printf(TEXT("Error-N:%s/%u"), *File, Seed);
		return false;
	}
	// A null Destination skips the decoding and ends in the same "Error-D" status as bytes that do
	// not decode.
	const bool bDecoded = Destination != nullptr && DeserializeGeneratedMap(MoveTemp(Data), Destination);
	if (bDecoded)
	{
		const int32 ContentAt = File.Find(TEXT("Content"), ESearchCase::CaseSensitive);
		const int32 Start = ContentAt + 43;
		int32 LastSlash = INDEX_NONE;
		File.FindLastChar(TEXT('/'), LastSlash);
		// The file's own name is left out, and only folders from Start up to the last slash are
		// shown. If that slash lies before Start the name is empty, and seed 123 is reported as
		// "/123".
		const FString Short = LastSlash >= Start ? File.Mid(Start, LastSlash - Start) : FString();
		LastLoadStatus = FString::Printf(TEXT("%s/%u"), *Short, Seed);
		// Path and seed together identify the layout, and they are the pair LoadSpecificLayout
		// takes to load it again. They are written only after a successful decode.
		Actor->LayoutPath = File;
		Actor->LayoutSeed = (int32)Seed;
		// A map that did not decode is left as it is: rebasing a partial map could only mislead.
		RebaseToBootEnvironment(Destination, Actor);
	}
	else
	{
		UE_LOG(LevelGen, Warning, TEXT("%s: the stored layout of seed %u does not decode"), *File, Seed);
		LastLoadStatus = FString::Printf(TEXT("Error-D:%s/%u"), *File, Seed);
	}
	Actor->PopAllTemplateSets();
	return bDecoded;
}

// Moves the decoded map so that its start room meets the boot environment's start transform. The
// configured room name wins; otherwise the first room with "Start" in its name, in any case, is
// used. Without a boot environment the map keeps its stored position. Destination must not be
// null.
void ULevelGenCache::RebaseToBootEnvironment(ULevelGenMap* Destination, ALevelGenBaseActor* Actor)
{
	const UBiomeManager* BiomeManager = UBiomeManager::Get(Actor);
	const UBiomeBootEnvironment* Boot = BiomeManager ? BiomeManager->GetBiomeBootEnvironment(EBiome::NoBiome) : nullptr;
	if (Boot == nullptr)
	{
		return;
	}
	const FTransform Start = Boot->GetStartRoomTransform();
	const UBiomeConfig* Config = Boot->GetBiomeConfig();
	FString StartName = Config ? Config->StartingRoomName : FString();
	if (StartName.IsEmpty())
	{
		for (const FLevelGenMapRoomInstance& Room : Destination->Rooms)
		{
			if (Room.Room != nullptr && Room.Room->RoomName.Contains(TEXT("Start"), ESearchCase::IgnoreCase))
			{
				StartName = Room.Room->RoomName;
				break;
			}
		}
	}
	Destination->RebaseStartRoom(StartName, Start.GetTranslation(), Start.Rotator());
}

// Queues a layout in memory instead of writing it at once, so that layouts for the same folder are
// written together. A change of folder triggers the flush, which means the last folder's batch is
// still queued on return. A false result for a valid actor concerns the previous batch; the new
// layout is queued all the same.
bool ULevelGenCache::SaveLevelGen(ALevelGenBaseActor* LevelGenActor, const FLevelGenParameters& Parameters, const FOfflineLevelGenPattern& Pattern)
{
	if (LevelGenActor == nullptr)
	{
		return false;
	}
	const FString Folder = Pattern.bChallengeMode ? GetChallengeFolderPath(LevelGenActor) : GetRegularFolderPath(LevelGenActor, Parameters, GetTemplates(Pattern));
	bool bOk = true;
	if (!AccumulatingFolder.IsEmpty() && !AccumulatingFolder.Equals(Folder, ESearchCase::IgnoreCase) && AccumulatingSeeds.Num() > 0)
	{
		bOk = TryFlushAccumulator();
		if (!bOk)
		{
			// A batch that could not be written is set aside with its folder, so its layouts do
			// not mix with those of the next folder.
			UnwrittenBatches.Add({AccumulatingFolder, MoveTemp(AccumulatingSeeds), MoveTemp(AccumulatingLevelDatas)});
			AccumulatingSeeds.Reset();
			AccumulatingLevelDatas.Reset();
		}
	}
	AccumulatingFolder = Folder;
	// Seeds and layout data are parallel arrays: both lines must run together for an index to name
	// the same layout in each.
	AccumulatingSeeds.Add((uint32)Parameters.RandomSeed);
	AccumulatingLevelDatas.Add(SerializeGeneratedMap(LevelGenActor));
	return bOk;
}
