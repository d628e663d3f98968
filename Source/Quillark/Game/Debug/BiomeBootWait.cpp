/*
 * Holds a debug step back until a generated level has booted, and finds the character such steps
 * act on. RunOnceBooted asks HasBiomeBooted at once and, on a no, asks again from a looping world
 * timer until the answer is yes, then stops the timer and runs the step a single time. The waiting
 * state lives in the timer's callback alone, which holds the step and a share of its own handle.
 */
#include "Game/Debug/BiomeBootWait.h"

#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerState.h"
#include "TimerManager.h"

namespace
{
	constexpr float BootPollSeconds = 0.1f;
}

bool BiomeBootWait::HasBiomeBooted(UWorld& World)
{
	const UBiomeManager* BiomeManager = UBiomeManager::Get(&World);
	const ALevelGenBaseActor* LevelGen = UCorvainGameplayStatics::GetCurrentLevelGenActor(&World);
	// An empty room list counts as not booted; the loop below would otherwise find nothing busy
	// and report true.
	if (BiomeManager == nullptr || BiomeManager->GetCurrentBiomeState() != EBiomeState::Running || !IsValid(LevelGen) || LevelGen->RoomActors.Num() == 0)
	{
		return false;
	}
	for (const ALevelGenRoomStreamingActor* Room : LevelGen->RoomActors)
	{
		if (IsValid(Room) && Room->IsBusy())
		{
			return false;
		}
	}
	return true;
}

void BiomeBootWait::RunOnceBooted(UWorld& World, TFunction<void(UWorld&)> Step)
{
	if (!UCorvainGameplayStatics::IsGeneratedMap(&World) || HasBiomeBooted(World))
	{
		Step(World);
		return;
	}
	TWeakObjectPtr<UWorld> WeakWorld(&World);
	// Shared because the callback must name its own timer to stop it, long after this call has
	// returned.
	TSharedRef<FTimerHandle> Handle = MakeShared<FTimerHandle>();
	World.GetTimerManager().SetTimer(*Handle, [WeakWorld, Handle, Step = MoveTemp(Step)]()
	{
		UWorld* Live = WeakWorld.Get();
		if (Live != nullptr && HasBiomeBooted(*Live))
		{
			// Cleared first: the clear frees this callback, so Step runs from a copy.
			TFunction<void(UWorld&)> Run = Step;
			Live->GetTimerManager().ClearTimer(*Handle);
			Run(*Live);
		}
	}, BootPollSeconds, true);
}

APlayerCharacter* BiomeBootWait::FirstPlayer(UWorld& World)
{
	const AGameStateBase* GameState = World.GetGameState();
	const APlayerState* First = GameState != nullptr && GameState->PlayerArray.Num() > 0 ? GameState->PlayerArray[0] : nullptr;
	return First != nullptr ? First->GetPawn<APlayerCharacter>() : nullptr;
}
