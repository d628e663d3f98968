/*
 * Runs offline layout generation over a queue of patterns, each a biome, a flag set and a map
 * count. Initialization registers generator classes and, in automatic mode, fills the queue from
 * the tables and starts the run. From then on the generator's delegates drive it: OnGeneratorReady
 * and NewMapGenerated call RunOfflineGeneration, which steps until a generator is working or the
 * queue is done. CurrentGenerator decides which step applies, and MapsGenerated counts towards the
 * current pattern and template combination. Maps with rooms go to ULevelGenCache, and FinishRun
 * reports unwritten layouts through the exit status.
 */
#include "Game/LevelGen/Util/OfflineLevelGenManager.h"

#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "CorvainHelperLibrary.h"
#include "Engine/DataTable.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenCache.h"
#include "Game/LevelGen/LevelGenConsoleVariables.h"
#include "Game/LevelGen/LevelGenLog.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/Util/LevelGenInfoBase.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "GameFramework/GameModeBase.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	// A map whose generation ends without rooms this many times in a row is given up.
	constexpr int32 MaxFailedAttempts = 10;

	void AddFilterNames(const FString& Filter, TArray<FName>& OutNames)
	{
		TArray<FString> Parts;
		// Empty parts are dropped, so an empty option adds no names; with no names at all, table
		// rows pass unfiltered.
		Filter.ParseIntoArray(Parts, TEXT("+"), true);
		for (const FString& Part : Parts)
		{
			OutNames.Add(FName(*Part));
		}
	}

	bool HasRooms(const ALevelGenBaseActor& Generator)
	{
		const ULevelGenMapIngame* Map = Generator.GetFinishedMap();
		return Map != nullptr && Map->GetRoomCount() > 0;
	}
}

AOfflineLevelGenManager::AOfflineLevelGenManager()
{
	PrimaryActorTick.bCanEverTick = false;
}

TArray<EBiome> AOfflineLevelGenManager::InitializeOfflineLevelGenManager()
{
	if (BiomeConfigs.Num() > 0)
	{
		// Both are parsed before the tables are read below, because adding patterns applies the
		// override and the filter.
		ParseNumberOfMapsOverride();
		ParseFilterOptions();
		for (const UBiomeConfig* Config : BiomeConfigs)
		{
			if (Config == nullptr || Config->LevelGeneratorClass.IsNull())
			{
				continue;
			}
			UClass* Class = Config->LevelGeneratorClass.LoadSynchronous();
			if (Class == nullptr || !Class->IsChildOf(ALevelGenBaseActor::StaticClass()))
			{
				continue;
			}
			// Registered before the table is read, because a row whose biome has no class in this
			// map is skipped.
			GeneratorClasses.Add(Config->Biome, Class);
			if (bAutomaticMode)
			{
				AddGenerationPatternsFromTable(Config->LevelGenInfoTable);
			}
		}
	}
	if (bAutomaticMode)
	{
		KickoffOfflineGeneration();
	}
	TArray<EBiome> Biomes;
	GeneratorClasses.GetKeys(Biomes);
	return Biomes;
}

bool AOfflineLevelGenManager::AcceptPattern(FOfflineLevelGenPattern& Pattern) const
{
	// Applied before the count check, so a pattern added with 0 maps is accepted under an
	// override. Table rows with a count below 1 are dropped earlier and do not get this far.
	if (NumberOfMapsOverride > 0)
	{
		Pattern.NumberOfMaps = NumberOfMapsOverride;
	}
	return GeneratorClasses.Contains(Pattern.Biome) && Pattern.NumberOfMaps >= 1;
}

void AOfflineLevelGenManager::AddGenerationPattern(FOfflineLevelGenPattern NewPattern)
{
	if (AcceptPattern(NewPattern))
	{
		Patterns.Add(MoveTemp(NewPattern));
	}
}

void AOfflineLevelGenManager::AddGenerationPatternRaw(EBiome BiomeType, int32 NumMaps, TArray<FName> Params, bool bChallengeMode)
{
	FOfflineLevelGenPattern Pattern;
	Pattern.Biome = BiomeType;
	Pattern.NumberOfMaps = NumMaps;
	Pattern.Parameters = MoveTemp(Params);
	Pattern.bChallengeMode = bChallengeMode;
	AddGenerationPattern(MoveTemp(Pattern));
}

void AOfflineLevelGenManager::AddGenerationPatternsFromTable(UDataTable* LevelGenInfoTable)
{
	const UScriptStruct* RowType = LevelGenInfoTable != nullptr ? LevelGenInfoTable->GetRowStruct() : nullptr;
	if (RowType == nullptr || !RowType->IsChildOf(FLevelGenInfoBase::StaticStruct()))
	{
		return;
	}
	for (const FName& RowName : LevelGenInfoTable->GetRowNames())
	{
		const FLevelGenInfoBase* Row = RowName.IsNone() ? nullptr : LevelGenInfoTable->FindRow<FLevelGenInfoBase>(RowName, TEXT("OfflineLevelGen"), false);
		if (Row == nullptr || (FilterNames.Num() > 0 && !FilterNames.Contains(RowName)) || !GeneratorClasses.Contains(Row->Biome) || Row->NumberOfMaps < 1)
		{
			continue;
		}
		for (TArray<FName>& Flags : FLevelGenInfoBase::GetFlagCombinations(*Row))
		{
			// The count is per flag set: a row with two EBoth flags and 5 maps gives 4 patterns of
			// 5, and each template combination of a pattern makes its 5 again.
			AddGenerationPatternRaw(Row->Biome, Row->NumberOfMaps, MoveTemp(Flags), Row->bChallengeMode);
		}
	}
}

void AOfflineLevelGenManager::KickoffOfflineGeneration()
{
	if (CurrentGenerator != nullptr)
	{
		return;
	}
	if (Patterns.Num() == 0)
	{
		if (bAutomaticMode)
		{
			FinishRun();
		}
		return;
	}
	const int32 Seed = CurrentParameters.RandomSeed;
	CurrentParameters = FLevelGenParameters();
	CurrentParameters.bInitialized = true;
	CurrentParameters.RandomSeed = Seed;
	RunOfflineGeneration();
}

// A step answers true when another can follow at once, and false when the run has ended or must
// wait for a delegate. Looping here keeps a chain of finished patterns from recursing.
void AOfflineLevelGenManager::RunOfflineGeneration()
{
	for (;;)
	{
		const bool bAgain = CurrentGenerator != nullptr ? StepWithGenerator() : StepWithoutGenerator();
		if (!bAgain)
		{
			return;
		}
	}
}

bool AOfflineLevelGenManager::StepWithGenerator()
{
	if (MapsGenerated < CurrentPattern.NumberOfMaps)
	{
		// The seed is drawn anew for each attempt, including a retry after a map without rooms.
		RefreshSeedAndParameters();
		CurrentGenerator->KickoffOfflineGeneration();
		return false;
	}
	// The front entry is the one just finished; with two or more left, the next becomes the front
	// and gets its full map count.
	if (CurrentPattern.TemplateCombinations.Num() >= 2)
	{
		CurrentPattern.TemplateCombinations.RemoveAt(0);
		ApplyTemplateCombination(CurrentPattern.TemplateCombinations[0]);
		MapsGenerated = 0;
		return true;
	}
	if (Patterns.Num() == 0)
	{
		ReleaseGenerator();
		FlushPendingLayouts();
		OnOfflineLevelGenComplete.Broadcast();
		if (bAutomaticMode)
		{
			FinishRun();
		}
		return false;
	}
	// A later pattern of the same biome jumps the queue, so the spawned generator serves it before
	// being destroyed.
	const int32 SameBiome = Patterns.IndexOfByPredicate([this](const FOfflineLevelGenPattern& Pattern) { return Pattern.Biome == CurrentPattern.Biome; });
	if (SameBiome != INDEX_NONE)
	{
		CurrentPattern = Patterns[SameBiome];
		Patterns.RemoveAt(SameBiome);
		MapsGenerated = 0;
		SetChallengeMode();
		SetTemplateCombinations();
		return true;
	}
	// The queue still holds other biomes, so the loop goes on to StepWithoutGenerator, which
	// spawns for the first of them.
	ReleaseGenerator();
	return true;
}

bool AOfflineLevelGenManager::StepWithoutGenerator()
{
	if (Patterns.Num() == 0)
	{
		if (bAutomaticMode)
		{
			FinishRun();
		}
		return false;
	}
	UClass* const* Class = GeneratorClasses.Find(Patterns[0].Biome);
	UWorld* World = GetWorld();
	// Deferred spawning leaves a gap before FinishSpawning in which the generator is told not to
	// start by itself on load.
	ALevelGenBaseActor* Generator = Class != nullptr && World != nullptr
		? Cast<ALevelGenBaseActor>(World->SpawnActorDeferred<AActor>(*Class, FTransform::Identity))
		: nullptr;
	if (Generator == nullptr)
	{
		// A pattern whose generator cannot be spawned is dropped; kept at the front, it would make
		// the loop spin forever.
		Patterns.RemoveAt(0);
		return true;
	}
	CurrentGenerator = Generator;
	Generator->SetShouldKickoffOnLoad(false);
	Generator->FinishSpawning(FTransform::Identity);
	CurrentPattern = Patterns[0];
	Generator->BiomeId = CurrentPattern.Biome;
	Patterns.RemoveAt(0);
	MapsGenerated = 0;
	SetChallengeMode();
	SetTemplateCombinations();
	Generator->OnMapGeneratedOffline.AddUniqueDynamic(this, &AOfflineLevelGenManager::NewMapGenerated);
	Generator->OnLevelGenReady.AddUniqueDynamic(this, &AOfflineLevelGenManager::OnGeneratorReady);
	// The generator may have become ready during FinishSpawning, before the delegate was bound.
	// This call then runs a nested loop, and the false below ends the outer one.
	if (Generator->bIsLevelGenReady)
	{
		OnGeneratorReady(Generator);
	}
	return false;
}

void AOfflineLevelGenManager::ReleaseGenerator()
{
	if (IsValid(CurrentGenerator))
	{
		CurrentGenerator->OnMapGeneratedOffline.RemoveDynamic(this, &AOfflineLevelGenManager::NewMapGenerated);
		CurrentGenerator->OnLevelGenReady.RemoveDynamic(this, &AOfflineLevelGenManager::OnGeneratorReady);
		CurrentGenerator->Destroy();
	}
	CurrentGenerator = nullptr;
}

void AOfflineLevelGenManager::FinishRun()
{
	FlushPendingLayouts();
	if (bBatchLost)
	{
		UE_LOG(LevelGen, Error, TEXT("Offline LevelGen: layouts could not be written to the cache"));
	}
	RequestEngineExitWithStatus(TEXT("Offline LevelGen done"), bBatchLost ? 1 : 0);
}

void AOfflineLevelGenManager::FlushPendingLayouts()
{
	ULevelGenCache::TryFlushAccumulator();
	// Stays true once set, so a batch found unwritten makes FinishRun exit with 1 even if a later
	// flush succeeds.
	bBatchLost = bBatchLost || ULevelGenCache::HasUnwrittenLayouts();
}

void AOfflineLevelGenManager::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// A run stopped early still keeps what it made.
	FlushPendingLayouts();
	Super::EndPlay(EndPlayReason);
}

void AOfflineLevelGenManager::OnGeneratorReady(ALevelGenBaseActor* LevelGenerator)
{
	if (LevelGenerator != nullptr)
	{
		// Unbound on first use, so a readiness broadcast after the direct call in
		// StepWithoutGenerator does not start a second step.
		LevelGenerator->OnLevelGenReady.RemoveDynamic(this, &AOfflineLevelGenManager::OnGeneratorReady);
	}
	if (LevelGenerator != nullptr && LevelGenerator == CurrentGenerator)
	{
		RunOfflineGeneration();
	}
}

void AOfflineLevelGenManager::NewMapGenerated(ALevelGenBaseActor* LevelGenerator, int32 MapSeed)
{
	if (LevelGenerator != nullptr && LevelGenerator == CurrentGenerator && MapSeed == CurrentParameters.RandomSeed)
	{
		if (HasRooms(*CurrentGenerator))
		{
			if (!ULevelGenCache::SaveLevelGen(CurrentGenerator, CurrentParameters, CurrentPattern))
			{
				UE_LOG(LevelGen, Warning, TEXT("Offline LevelGen: the last batch could not be written; it is kept and tried again"));
			}
			// Counted even when the write failed, since the batch is kept for another try.
			++MapsGenerated;
			OnMapGenerated.Broadcast(CurrentPattern.Biome, MapSeed);
			FailedAttempts = 0;
		}
		else if (++FailedAttempts >= MaxFailedAttempts)
		{
			// Counting the lost map as made lets the pattern end. Up to the ninth failure in a row
			// the count stays as it is, and the next step tries again.
			UE_LOG(LevelGen, Warning, TEXT("Offline LevelGen: a map of %s made no rooms in %d tries; given up"), *UBiomeManager::GetBiomeNameStringFromId(CurrentPattern.Biome),
				MaxFailedAttempts);
			++MapsGenerated;
			FailedAttempts = 0;
		}
	}
	RunOfflineGeneration();
}

void AOfflineLevelGenManager::RefreshSeedAndParameters()
{
	const int32 Seed = UCorvainHelperLibrary::GetFullRandomInt();
	if (CurrentGenerator != nullptr)
	{
		// Generator and parameters must carry the same seed, or NewMapGenerated would not accept
		// the finished map.
		CurrentGenerator->SetRandomSeed(Seed);
	}
	CurrentParameters.RandomSeed = Seed;
	CurrentParameters.GameState.GameplayFlags = CurrentPattern.Parameters;
	if (UCorvainGameInstance* Instance = UCorvainGameInstance::Get(this))
	{
		Instance->EnabledFixedLevelGenParameters(CurrentParameters, true, true);
		if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
		{
			GameState->UpdateLevelGenParameters();
		}
	}
}

void AOfflineLevelGenManager::SetChallengeMode()
{
	// ChallengeManager doubles as the record that forcing is on, so the mode is switched only when
	// consecutive patterns differ. If no manager is found it stays null, and the next challenge
	// pattern looks again.
	if (CurrentPattern.bChallengeMode && ChallengeManager == nullptr)
	{
		const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
		ChallengeManager = Social != nullptr ? Social->GetChallengeManager() : nullptr;
		if (ChallengeManager != nullptr)
		{
			ChallengeManager->SetForcedChallengeMode(true);
		}
	}
	else if (!CurrentPattern.bChallengeMode && ChallengeManager != nullptr)
	{
		ChallengeManager->SetForcedChallengeMode(false);
		ChallengeManager = nullptr;
	}
}

void AOfflineLevelGenManager::SetTemplateCombinations()
{
	if (CurrentGenerator == nullptr)
	{
		return;
	}
	// The template events see the pattern's flags.
	RefreshSeedAndParameters();
	TArray<TArray<int32>> Combinations;
	// Builds the product of the sets: two sets with 2 and 3 templates give {0,0}, {0,1}, {0,2},
	// {1,0}, {1,1}, {1,2}. Without sets the list stays empty, and the pattern makes its maps once
	// with no template chosen here.
	const int32 Sets = CurrentGenerator->GetNumberOfTemplateSets();
	for (int32 Set = 0; Set < Sets; ++Set)
	{
		const int32 Count = CurrentGenerator->GetNumberOfTemplatesInSet(Set);
		// The first set's index is the slowest digit.
		TArray<TArray<int32>> Next;
		const TArray<TArray<int32>> Bases = Combinations.Num() > 0 ? Combinations : TArray<TArray<int32>>({{}});
		for (const TArray<int32>& Base : Bases)
		{
			if (Count == 0)
			{
				// -1 marks a set without templates; it keeps positions equal to set numbers, which
				// ApplyTemplateCombination relies on.
				Next.Add(Base);
				Next.Last().Add(-1);
			}
			for (int32 Template = 0; Template < Count; ++Template)
			{
				Next.Add(Base);
				Next.Last().Add(Template);
			}
		}
		Combinations = MoveTemp(Next);
	}
	CurrentPattern.TemplateCombinations = MoveTemp(Combinations);
	if (CurrentPattern.TemplateCombinations.Num() > 0)
	{
		ApplyTemplateCombination(CurrentPattern.TemplateCombinations[0]);
	}
}

void AOfflineLevelGenManager::ApplyTemplateCombination(const TArray<int32>& Combination)
{
	for (int32 Set = 0; Set < Combination.Num(); ++Set)
	{
		if (Combination[Set] != -1)
		{
			CurrentGenerator->SetTemplateByIndex(Set, Combination[Set]);
		}
	}
}

EBiome AOfflineLevelGenManager::StringToBiome(const FString& Name)
{
	return UBiomeManager::GetBiomeIdFromNameString(Name);
}

void AOfflineLevelGenManager::ParseFilterOptions()
{
	FilterNames.Reset();
	AddFilterNames(LevelGenConsoleVariables::CVarOfflineLevelGenFilter.GetValueOnGameThread(), FilterNames);
	// The option adds to the console variable's names rather than replacing them.
	AddFilterNames(UGameplayStatics::ParseOption(GetGameModeOptions(), TEXT("OfflineLevelGenFilter")), FilterNames);
}

void AOfflineLevelGenManager::ParseNumberOfMapsOverride()
{
	NumberOfMapsOverride = FMath::Max(LevelGenConsoleVariables::CVarOfflineLevelGenNumMaps.GetValueOnGameThread(), 0);
	const FString Option = UGameplayStatics::ParseOption(GetGameModeOptions(), TEXT("OfflineLevelGenNumMaps"));
	if (!Option.IsEmpty() && Option.IsNumeric())
	{
		// Clamped as 64 bits before the cast, so 5000000000 becomes MAX_int32 instead of wrapping.
		// The larger of option and console variable wins, and 0 means no override.
		const int64 Requested = FMath::Clamp<int64>(FCString::Atoi64(*Option), 0, MAX_int32);
		NumberOfMapsOverride = FMath::Max(NumberOfMapsOverride, (int32)Requested);
	}
}

FString AOfflineLevelGenManager::GetGameModeOptions() const
{
	// Without a world or an authority game mode the options are empty, which leaves the console
	// variables as the source of settings.
	const UWorld* World = GetWorld();
	const AGameModeBase* GameMode = World ? World->GetAuthGameMode() : nullptr;
	return GameMode ? GameMode->OptionsString : FString();
}
