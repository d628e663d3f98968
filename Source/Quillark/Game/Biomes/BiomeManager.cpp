/*
 * Moves the current biome through its phases and tells listeners about each step. Entering stores
 * the biome with its configuration and boot environment before broadcasting; a finished generator
 * then supplies the map and sets Running. Shutdown works the other way round: it is broadcast
 * first, and the generator and map are let go afterwards. The remaining methods choose the biome a
 * restart leads to, look up loaded configurations and classify the level by its name.
 */
#include "BiomeManager.h"

#include "BiomeBootEnvironment.h"
#include "BiomeConfig.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "GenericPlatform/GenericPlatformCrashContext.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "Kismet/GameplayStatics.h"
#include "ProfilingDebugging/MiscTrace.h"
#include "UObject/UObjectIterator.h"

EBiome UBiomeManager::OverrideBiome = EBiome::NoBiome;

namespace
{
	// COUNT only closes the enumeration, so it is treated like NoBiome: it neither starts Booting
	// nor becomes the previous biome.
	bool IsRealBiome(EBiome Biome)
	{
		return Biome != EBiome::NoBiome && Biome != EBiome::COUNT;
	}
}

UBiomeManager* UBiomeManager::Get(const UObject* WorldContextObject)
{
	ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	return GameState ? GameState->GetBiomeManager() : nullptr;
}

ULevelGenMapIngame* UBiomeManager::GetCurrentBiomeMap(const UObject* WorldContextObject)
{
	UBiomeManager* Manager = Get(WorldContextObject);
	return Manager ? Manager->m_biomeMap : nullptr;
}

void UBiomeManager::Initialize(UBiomeTransitionManager* InTransitionManager)
{
	BiomeTransitionManager = InTransitionManager;
	// Only a single-room level enters the override by itself; in the other boot modes it takes
	// effect when a biome is requested and ApplyOverride swaps it in.
	if (OverrideBiome == EBiome::NoBiome || GetAndCacheBootMode() != EBootMode::SingleRoomPIE)
	{
		return;
	}
	if (BiomeTransitionSystem_Version == 1)
	{
		SetCurrentBiome(OverrideBiome);
	}
	else if (BiomeTransitionSystem_Version == 2)
	{
		EnterBiome(OverrideBiome, nullptr, nullptr);
	}
}

EBiome UBiomeManager::ApplyOverride(EBiome Requested)
{
	// NoBiome passes through so that a biome can still be left under an override. With Swamp as
	// the override, AlienForest becomes Swamp, while NoBiome stays NoBiome.
	return OverrideBiome != EBiome::NoBiome && Requested != EBiome::NoBiome && Requested != OverrideBiome ? OverrideBiome : Requested;
}

void UBiomeManager::RecordBiomeEntered(EBiome Biome)
{
	m_currentBiome = Biome;
	m_currentBiomeState = IsRealBiome(Biome) ? EBiomeState::Booting : EBiomeState::Incomplete;
	FGenericCrashContext::SetGameData(TEXT("Biome"), GetBiomeNameStringFromId(Biome));
}

void UBiomeManager::BroadcastBiomeAndState()
{
	OnBiomeChanged.Broadcast(m_currentBiome);
	OnBiomeStateChanged.Broadcast(m_currentBiome, m_currentBiomeState);
}

void UBiomeManager::EnterBiome(EBiome NewBiome, UBiomeConfig* NewBiomeConfig, UBiomeBootEnvironment* NewBootEnvironment_Sink)
{
	TRACE_BOOKMARK(TEXT("[Biome] %s"), *GetBiomeNameStringFromId(NewBiome));
	const EBiome Biome = ApplyOverride(NewBiome);
	if (Biome != NewBiome)
	{
		TRACE_BOOKMARK(TEXT("[Biome] %s"), *GetBiomeNameStringFromId(Biome));
	}
	// Passing through NoBiome keeps the last real biome: Swamp, then NoBiome, then AlienForest
	// leaves Swamp as the previous one. Asking for NoBiome when no real biome is set changes and
	// broadcasts nothing.
	if (IsRealBiome(m_currentBiome))
	{
		m_previousBiome = m_currentBiome;
	}
	else if (Biome == EBiome::NoBiome)
	{
		return;
	}
	RecordBiomeEntered(Biome);
	m_biomeConfig = NewBiomeConfig;
	m_biomeBootEnvironment = NewBootEnvironment_Sink;
	BroadcastBiomeAndState();
}

void UBiomeManager::SetCurrentBiome(EBiome NewBiome)
{
	const EBiome Biome = ApplyOverride(NewBiome);
	if (IsRealBiome(m_currentBiome))
	{
		m_previousBiome = m_currentBiome;
	}
	RecordBiomeEntered(Biome);
	// GetRestartBiome reads this same override first, so once a configuration is found here, its
	// biome stays the restart biome and the story flags no longer decide until the override is
	// replaced or cleared.
	OverrideRestartBiomeConfig = GetBiomeConfigByBiome(GetRestartBiome());
	BroadcastBiomeAndState();
}

void UBiomeManager::SetCurrentBiomeState(EBiomeState NewBiomeState)
{
	m_currentBiomeState = NewBiomeState;
	OnBiomeStateChanged.Broadcast(m_currentBiome, NewBiomeState);
}

void UBiomeManager::SetCurrentBiomeStateToRunning(ALevelGenBaseActor* LevelGen_Sink)
{
	// A shelter level's map hands its generator over as soon as it is made, and a transition once
	// that generator has booted: the second is no news, and the biome's listeners would set its
	// rooms up again.
	if (m_currentBiomeState == EBiomeState::Running && LevelGen_Sink != nullptr && m_biomeLevelGen == LevelGen_Sink)
	{
		return;
	}
	m_biomeLevelGen = LevelGen_Sink;
	m_biomeMap = LevelGen_Sink ? LevelGen_Sink->GetFinishedMap() : nullptr;
	SetCurrentBiomeState(EBiomeState::Running);
}

void UBiomeManager::SetCurrentBiomeStateToShutdown()
{
	if (BiomeTransitionSystem_Version == 1)
	{
		SetCurrentBiomeStateToShutdown_BiomeTransitionSystem1();
	}
	else if (BiomeTransitionSystem_Version == 2)
	{
		SetCurrentBiomeStateToShutdown_BiomeTransitionSystem2(TFunction<void()>());
	}
}

void UBiomeManager::SetCurrentBiomeStateToShutdown_BiomeTransitionSystem1()
{
	// Listeners are told first, while the generator and its map can still be reached through this
	// manager.
	SetCurrentBiomeState(EBiomeState::Shutdown);
	if (m_biomeLevelGen != nullptr)
	{
		m_biomeLevelGen->Shutdown(FLevelGenShutdownComplete());
	}
	m_biomeMap = nullptr;
	m_biomeLevelGen = nullptr;
}

void UBiomeManager::SetCurrentBiomeStateToShutdown_BiomeTransitionSystem2(TFunction<void()> OnShutdownComplete)
{
	// Callbacks left from an earlier shutdown are dropped here, so at most the one passed now is
	// waiting.
	m_levelGenShutdownCallbacks.Reset();
	if (OnShutdownComplete)
	{
		m_levelGenShutdownCallbacks.Add(MoveTemp(OnShutdownComplete));
	}
	SetCurrentBiomeState(EBiomeState::Shutdown);
	if (m_biomeLevelGen != nullptr)
	{
		FLevelGenShutdownComplete Completion;
		// The binding finds the method by its text name, so it must stay a UFUNCTION and be
		// renamed together with this string.
		Completion.BindUFunction(this, FName(TEXT("OnLevelGenActorShutdown")));
		m_biomeLevelGen->Shutdown(Completion);
	}
	m_biomeLevelGen = nullptr;
	m_biomeMap = nullptr;
	if (m_biomeBootEnvironment != nullptr)
	{
		m_biomeBootEnvironment->Shutdown_Force_Async();
		m_biomeBootEnvironment = nullptr;
	}
	m_biomeConfig = nullptr;
}

void UBiomeManager::OnLevelGenActorShutdown(ALevelGenBaseActor* LevelGen)
{
	if (LevelRuntimeConsoleVariables::CVarHandleLevelGenBaseActorDestroy.GetValueOnAnyThread() && IsValid(LevelGen))
	{
		LevelGen->Destroy();
	}
	// A callback may start the next shutdown, which replaces the list.
	TArray<TFunction<void()>> Callbacks = MoveTemp(m_levelGenShutdownCallbacks);
	m_levelGenShutdownCallbacks.Reset();
	for (TFunction<void()>& Callback : Callbacks)
	{
		Callback();
	}
}

void UBiomeManager::SetCurrentBiomeMap(ULevelGenMapIngame* Map, ALevelGenBaseActor* LevelGen)
{
	m_biomeMap = Map;
	m_biomeLevelGen = LevelGen;
}

FName UBiomeManager::GetCurrentBiomeName() const
{
	return GetBiomeNameFromId(m_currentBiome);
}

FString UBiomeManager::GetCurrentBiomeNameString() const
{
	return GetBiomeNameStringFromId(m_currentBiome);
}

FText UBiomeManager::GetCurrentBiomeNameText() const
{
	return GetBiomeDisplayNameFromId(m_currentBiome);
}

UBiomeConfig* UBiomeManager::GetBiomeConfigByBiome(EBiome Biome) const
{
	if (Biome == EBiome::NoBiome)
	{
		return nullptr;
	}
	if (UBiomeConfig* Found = m_biomeConfigsFound.FindRef(Biome).Get(); IsValid(Found) && Found->Biome == Biome)
	{
		return Found;
	}
	// The search sees only objects already in memory, so an asset that is not loaded gives null. A
	// miss is not remembered, which lets a later call find the asset at the price of another full
	// walk.
	for (TObjectIterator<UBiomeConfig> It; It; ++It)
	{
		if (IsValid(*It) && It->Biome == Biome)
		{
			m_biomeConfigsFound.Add(Biome, *It);
			return *It;
		}
	}
	return nullptr;
}

EBootMode UBiomeManager::GetAndCacheBootMode()
{
	if (!m_bootModeCached)
	{
		// The true argument strips the play-in-editor prefix. Otherwise "UEDPIE_0_FastBoot_X"
		// would match no prefix below and count as a single room. The result is kept for this
		// component's lifetime.
		const FString LevelName = UGameplayStatics::GetCurrentLevelName(this, true);
		// The Part's "Boot" prefix; this project's boot maps are named "FastBoot_...".
		if (LevelName.StartsWith(PersistentLevelName_FastBootPrefix, ESearchCase::IgnoreCase) || LevelName.StartsWith(TEXT("FastBoot"), ESearchCase::IgnoreCase))
		{
			m_bootMode = EBootMode::FastBoot;
		}
		else if (LevelName.StartsWith(PersistentLevelName_ShelterPrefix, ESearchCase::IgnoreCase)
			|| LevelName.StartsWith(PersistentLevelName_FTEST_ShelterPrefix, ESearchCase::IgnoreCase)
			|| LevelName.Equals(PersistentLevelName_Shelter_MainMenu, ESearchCase::IgnoreCase))
		{
			m_bootMode = EBootMode::Shelter;
		}
		else
		{
			m_bootMode = EBootMode::SingleRoomPIE;
		}
		m_bootModeCached = true;
	}
	return m_bootMode;
}

EBiome UBiomeManager::GetRestartBiome() const
{
	if (IsValid(OverrideRestartBiomeConfig))
	{
		return OverrideRestartBiomeConfig->Biome;
	}
	// Without ActComplete01 the answer is AlienForest whatever the other flags say. With it but
	// not ActComplete02 it is Swamp, and with both SwampMode picks between the two.
	if (!UCorvainGameplayStatics::GetPersistentGameplayFlag(this, TEXT("ActComplete01")))
	{
		return EBiome::AlienForest;
	}
	if (!UCorvainGameplayStatics::GetPersistentGameplayFlag(this, TEXT("ActComplete02")))
	{
		return EBiome::Swamp;
	}
	return UCorvainGameplayStatics::GetPersistentGameplayFlag(this, TEXT("SwampMode")) ? EBiome::Swamp : EBiome::AlienForest;
}

void UBiomeManager::SetRestartBiome(EBiome NewRestartBiome)
{
	// NoBiome, or a biome whose configuration is not loaded, stores null here, which hands the
	// choice back to the story flags.
	OverrideRestartBiomeConfig = GetBiomeConfigByBiome(NewRestartBiome);
}
