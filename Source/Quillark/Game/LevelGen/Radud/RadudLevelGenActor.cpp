#include "RadudLevelGenActor.h"

#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/Radud/RadudDebugInfo.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesLocator.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesMapDoor.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoom.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoomDoor.h"
#include "ImGuiHost.h"
#include "UObject/Script.h"
#include "ZRNDebugMenu.h"

namespace
{
	constexpr int32 RadudStageGenerating = 0;
	constexpr int32 RadudStageLoadedFromCache = 4;
	// The fraction of the map's box that lands on the origin: centred in X and Y, floor at 0.
	const FVector RadudCentreFraction(0.5f, 0.5f, 0.f);
}

void ARadudLevelGenActor::BeginPlay()
{
	Super::BeginPlay();
	DebugInfo = NewObject<URadudDebugInfo>(this);
	FZRNDebugMenu::Get().RegisterImguiFunction(this, FName(TEXT("DoDebugImgui")));
}

void ARadudLevelGenActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	FZRNDebugMenu::Get().UnregisterImgui(this);
	Super::EndPlay(EndPlayReason);
}

void ARadudLevelGenActor::ResetDebugInfo()
{
	DebugInfo = NewObject<URadudDebugInfo>(this);
}

ULevelGenMap* ARadudLevelGenActor::GenerateMap()
{
	GenerationStage.exchange(RadudStageGenerating);
	MapInGeneration = NewObject<ULevelGenMap>(this);
	MapInGeneration->Set2DRoomCollisions(b2DCollisionsForRooms);
	GlobalPreMapDoorSelectRules.Empty();
	GlobalPostMapDoorSelectRules.Empty();
	GlobalPreRoomSelectRules.Empty();
	GlobalPostRoomSelectRules.Empty();
	GlobalPreRoomDoorSelectRules.Empty();
	GlobalPostRoomDoorSelectRules.Empty();
	GlobalPreLocatorSelectRules.Empty();
	GlobalPostLocatorSelectRules.Empty();
	GenStateAllocationId = 0;
	GenStates.Empty();
	if (DebugInfo)
	{
		DebugInfo->SetRoomInfos(RoomInfos);
		DebugInfo->BeginGeneration(Random.GetInitialSeed());
	}

	RunPhase(1, &ARadudLevelGenActor::GenerateLevelLayout);
	RunPhase(2, &ARadudLevelGenActor::GenerateLevelLayoutPhase2);
	MapInGeneration->CreateLocatorsFromDoors();
	RunPhase(3, &ARadudLevelGenActor::GenerateLevelLayoutPhaseLocators);

	if (bCentreMapAfterGeneration)
	{
		MapInGeneration->CenterMap(RadudCentreFraction);
	}
	MapInGeneration->ApplyTransform(MapTransform);
	if (DebugInfo)
	{
		DebugInfo->EndGeneration(MapInGeneration);
	}
	GenStates.Empty();
	// The rule objects are left to the collector; nothing refers to them once the pool is gone.
	RulesPool.Empty();
	ULevelGenMap* Map = MapInGeneration;
	MapInGeneration = nullptr;
	return Map;
}

void ARadudLevelGenActor::RunPhase(int32 Phase, void (ARadudLevelGenActor::*Event)())
{
	FailureModeStack.Empty();
	FailureModeStack.Add(false);
	if (DebugInfo)
	{
		DebugInfo->BeginPhase(Phase);
	}
	(this->*Event)();
	if (DebugInfo)
	{
		// Whether the layout is good enough is the script's call; the flag only reaches the recorder.
		DebugInfo->EndPhase(MapInGeneration, FailureModeStack.Num() > 0 && FailureModeStack.Last(), false);
	}
}

void ARadudLevelGenActor::ForceLoadedMap(ULevelGenMap* Map, int32 Seed)
{
	GenerationStage.exchange(RadudStageLoadedFromCache);
	SetRandomSeed(Seed);
	// A stored layout stands where the biome is placed, as a generated one does: a biome entered
	// at a distant bin would otherwise have its rooms at the origin, away from its players.
	if (Map != nullptr)
	{
		Map->ApplyTransform(MapTransform);
	}
	if (DebugInfo)
	{
		DebugInfo->SetRoomInfos(RoomInfos);
		DebugInfo->BeginGeneration(Seed);
		DebugInfo->EndGeneration(Map);
	}
}

void ARadudLevelGenActor::DoDebugImgui()
{
	if (DebugInfo == nullptr || IsShutDownInitiated())
	{
		return;
	}
	// Outside an ImGui frame (a direct call) there is nothing to draw into.
	if (FinishedMap && FImGuiHost::IsDrawing())
	{
		DebugInfo->DrawDebugWindow(FinishedMap, LoadingOverlaySettings);
	}
	if (HasGenerationRunReturned() && DebugInfo->ConsumeRegenerateRequest())
	{
		RegenerateLevel();
	}
}

bool ARadudLevelGenActor::RadudRandomBool()
{
	return (int32)(2.f * Random.GetFraction()) == 1;
}

int32 ARadudLevelGenActor::RadudRandomIntegerInRange(int32 Min, int32 Max)
{
	// The span in 32-bit arithmetic with wrap-around: an empty or too wide span draws nothing.
	const int32 Range = (int32)((uint32)Max - (uint32)Min + 1u);
	if (Range <= 0)
	{
		return Min;
	}
	return (int32)((uint32)Min + (uint32)(int32)(Random.GetFraction() * (float)Range));
}

void ARadudLevelGenActor::PushFailureModeStack()
{
	// A long recipe must not be taken for a script stuck in an endless loop.
	GInitRunaway();
	FailureModeStack.Add(FailureModeStack.Num() > 0 && FailureModeStack.Last());
}

bool ARadudLevelGenActor::PopFailureModeStack()
{
	if (FailureModeStack.Num() == 0)
	{
		return false;
	}
	if (FailureModeStack.Num() == 1)
	{
		// The phase's own entry stays: every native reads the top, which must always exist.
		return FailureModeStack[0];
	}
	return FailureModeStack.Pop();
}

void ARadudLevelGenActor::SetFailureMode()
{
	if (FailureModeStack.Num() > 0)
	{
		FailureModeStack.Last() = true;
	}
}

bool ARadudLevelGenActor::IsInFailureMode()
{
	return FailureModeStack.Num() > 0 && FailureModeStack.Last();
}

bool ARadudLevelGenActor::CanSelect() const
{
	return MapInGeneration != nullptr && !(FailureModeStack.Num() > 0 && FailureModeStack.Last());
}

int32 ARadudLevelGenActor::StoreGenerationState()
{
	if (MapInGeneration == nullptr)
	{
		return 0;
	}
	const int32 Handle = ++GenStateAllocationId;
	FRadudLevelGenState State;
	State.Map = NewObject<ULevelGenMap>(this);
	State.Map->CopyProperties(MapInGeneration);
	State.GlobalPreMapDoorSelectRules = GlobalPreMapDoorSelectRules;
	State.GlobalPostMapDoorSelectRules = GlobalPostMapDoorSelectRules;
	State.GlobalPreRoomSelectRules = GlobalPreRoomSelectRules;
	State.GlobalPostRoomSelectRules = GlobalPostRoomSelectRules;
	State.GlobalPreRoomDoorSelectRules = GlobalPreRoomDoorSelectRules;
	State.GlobalPostRoomDoorSelectRules = GlobalPostRoomDoorSelectRules;
	State.GlobalPreLocatorSelectRules = GlobalPreLocatorSelectRules;
	State.GlobalPostLocatorSelectRules = GlobalPostLocatorSelectRules;
	// Locator rules never come from the pool, so they need no mark.
	ForAllGlobalRadudRules([](URadudRule* Rule) { Rule->bHeldByGenState = true; }, &State);
	GenStates.Add(Handle, MoveTemp(State));
	return Handle;
}

void ARadudLevelGenActor::RestoreGenerationState(int32 Handle)
{
	const FRadudLevelGenState* State = GenStates.Find(Handle);
	if (State == nullptr || MapInGeneration == nullptr)
	{
		return;
	}
	TArray<URadudRule*> Replaced;
	ForAllGlobalRadudRules([&Replaced](URadudRule* Rule) { Replaced.Add(Rule); });
	// A fresh copy, so the snapshot stays as it was and can be restored again.
	MapInGeneration = NewObject<ULevelGenMap>(this);
	MapInGeneration->CopyProperties(State->Map);
	GlobalPreMapDoorSelectRules = State->GlobalPreMapDoorSelectRules;
	GlobalPostMapDoorSelectRules = State->GlobalPostMapDoorSelectRules;
	GlobalPreRoomSelectRules = State->GlobalPreRoomSelectRules;
	GlobalPostRoomSelectRules = State->GlobalPostRoomSelectRules;
	GlobalPreRoomDoorSelectRules = State->GlobalPreRoomDoorSelectRules;
	GlobalPostRoomDoorSelectRules = State->GlobalPostRoomDoorSelectRules;
	GlobalPreLocatorSelectRules = State->GlobalPreLocatorSelectRules;
	GlobalPostLocatorSelectRules = State->GlobalPostLocatorSelectRules;

	TSet<URadudRule*> StillHeld;
	for (const TPair<int32, FRadudLevelGenState>& Stored : GenStates)
	{
		ForAllGlobalRadudRules([&StillHeld](URadudRule* Rule) { StillHeld.Add(Rule); }, &Stored.Value);
	}
	for (URadudRule* Rule : Replaced)
	{
		if (!StillHeld.Contains(Rule))
		{
			Rule->bHeldByGenState = false;
			ReturnRadudRuleToPool(Rule);
		}
	}
}

void ARadudLevelGenActor::ForgetGenerationState(int32 Handle)
{
	GenStates.Remove(Handle);
}

void ARadudLevelGenActor::ForAllGlobalRadudRules(TFunctionRef<void(URadudRule*)> Visit, const FRadudLevelGenState* State) const
{
	auto VisitAll = [&Visit](const auto& Rules) {
		for (URadudRule* Rule : Rules)
		{
			if (Rule)
			{
				Visit(Rule);
			}
		}
	};
	VisitAll(State ? State->GlobalPreMapDoorSelectRules : GlobalPreMapDoorSelectRules);
	VisitAll(State ? State->GlobalPreRoomSelectRules : GlobalPreRoomSelectRules);
	VisitAll(State ? State->GlobalPreRoomDoorSelectRules : GlobalPreRoomDoorSelectRules);
	VisitAll(State ? State->GlobalPostMapDoorSelectRules : GlobalPostMapDoorSelectRules);
	VisitAll(State ? State->GlobalPostRoomSelectRules : GlobalPostRoomSelectRules);
	VisitAll(State ? State->GlobalPostRoomDoorSelectRules : GlobalPostRoomDoorSelectRules);
}

void ARadudLevelGenActor::ReturnRadudRuleToPool(URadudRule* RadudRule)
{
	if (RadudRule == nullptr || RadudRule->bHeldByGenState)
	{
		return;
	}
	// Locator rules and rules made elsewhere have no pool here and are left alone.
	FRadudRulePool* Pool = RulesPool.Find(RadudRule->GetClass());
	if (Pool == nullptr)
	{
		return;
	}
	Pool->ActiveRadudRules.Remove(RadudRule);
	if (!RadudRule->bInRulePool)
	{
		// Returned twice, it would be handed out twice.
		Pool->PooledRadudRules.Add(RadudRule);
	}
	RadudRule->bInRulePool = true;
}

void ARadudLevelGenActor::ReturnRadudRulesToPool(TArray<URadudMapDoorSelectRule*> MapDoorSelectRules, TArray<URadudRoomSelectRule*> RoomSelectRules, TArray<URadudRoomDoorSelectRule*> RoomDoorSelectRules)
{
	for (URadudMapDoorSelectRule* Rule : MapDoorSelectRules)
	{
		ReturnRadudRuleToPool(Rule);
	}
	for (URadudRoomSelectRule* Rule : RoomSelectRules)
	{
		ReturnRadudRuleToPool(Rule);
	}
	for (URadudRoomDoorSelectRule* Rule : RoomDoorSelectRules)
	{
		ReturnRadudRuleToPool(Rule);
	}
}

void ARadudLevelGenActor::DebugRetryPointStart(FName DebugName, FColor DebugColor, int32 TryCount)
{
	if (DebugInfo)
	{
		DebugInfo->RetryPointStart(MapInGeneration, DebugName, DebugColor, TryCount);
	}
}

void ARadudLevelGenActor::DebugRetryPointNext()
{
	if (DebugInfo)
	{
		DebugInfo->RetryPointNext();
	}
}

void ARadudLevelGenActor::DebugRetryPointEnd(bool bSucceeded)
{
	if (DebugInfo)
	{
		DebugInfo->RetryPointEnd(MapInGeneration, bSucceeded);
	}
}

void ARadudLevelGenActor::DebugSetCurrentPlayerRoom(int32 RoomIndex)
{
	if (DebugInfo)
	{
		DebugInfo->SetCurrentPlayerRoom(RoomIndex);
	}
	DebugPlayerRoomIndex = RoomIndex;
}
