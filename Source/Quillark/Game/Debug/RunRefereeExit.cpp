// The way out of a cleared biome: the referee does not move the run on itself. It knows the
// biome's exit (the content its level generation places, Content/LevelObjects/BP_BiomeExit.asset)
// once it has seen it, and once every reachable room is cleared it sends the players' auto-pilots
// there; the exit they take moves the run on through the biome transition manager, and the
// referee follows the biome change (RunRefereeBiomes.cpp). An exit no player reaches in time, or
// that no room connection leads to, ends the run with the reason.
#include "Game/Debug/RunReferee.h"

#include "EngineUtils.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelObjects/BiomeExit.h"
#include "Game/Player/PlayerCharacter.h"
#include "HAL/IConsoleManager.h"

namespace RunRefereeExit
{
	TAutoConsoleVariable<float> CVarExitWalkSeconds(TEXT("Quillark.Run.ExitWalkSeconds"), 60.f,
		TEXT("Seconds of game time the run's players have, once a biome is cleared, to reach and take its exit before the run ends"),
		ECVF_Default);
}

void ARunReferee::NoteBiomeExit()
{
	const ULevelGenMapIngame* Map = GetMap();
	if (bExitKnown || !bMapReported || Map == nullptr || !HasNextBiome())
	{
		return;
	}
	if (!bExitSearchDue && ExitSearchedMap.Get() == Map)
	{
		return;
	}
	bExitSearchDue = false;
	ExitSearchedMap = Map;
	for (TActorIterator<ABiomeExit> It(GetWorld()); It; ++It)
	{
		// A biome left behind may still show its own exit a while: the current map's is in one of
		// its rooms.
		const FVector Location = It->GetActorLocation();
		if (!It->WasTaken() && Map->GetPositionRoomIndex(Location, INDEX_NONE) >= 0)
		{
			ExitLocation = Location;
			bExitKnown = true;
			return;
		}
	}
}

void ARunReferee::OnLevelAddedToWorld(ULevel* Level, UWorld* InWorld)
{
	bExitSearchDue |= InWorld == GetWorld();
}

void ARunReferee::NoteSpawnedExit(const AActor* Actor)
{
	bExitSearchDue |= Actor != nullptr && Actor->IsA<ABiomeExit>();
}

double ARunReferee::ExitWalkSeconds()
{
	return FMath::Max(0.0, double(RunRefereeExit::CVarExitWalkSeconds.GetValueOnGameThread()));
}

bool ARunReferee::MakeForTheExit()
{
	const ULevelGenMapIngame* Map = GetMap();
	const FString Biome = CurrentBiomeName();
	if (!bExitKnown || Map == nullptr)
	{
		EndRun(*FString::Printf(TEXT("%s has no exit to leave it by"), *Biome));
		return true;
	}
	const int32 ExitRoom = Map->GetPositionRoomIndex(ExitLocation, INDEX_NONE);
	if (!CollectReachableRooms().Contains(ExitRoom))
	{
		EndRun(*FString::Printf(TEXT("the exit of %s in %s cannot be reached"), *Biome, *RoomLabel(ExitRoom)));
		return true;
	}
	for (const FPlayerRecord& Player : Players)
	{
		if (APlayerCharacter* Character = Cast<APlayerCharacter>(Player.Pawn.Get()); Character != nullptr && Character->IsLocallyControlled())
		{
			Character->SetAIExitGoal(ExitLocation);
		}
	}
	UE_LOG(Run, Log, TEXT("%s cleared, making for its exit in %s"), *Biome, *RoomLabel(ExitRoom));
	AwaitTravel(FString::Printf(TEXT("the walk to the exit in %s"), *RoomLabel(ExitRoom)), ExitWalkSeconds(), GetWorld()->GetTimeSeconds());
	return true;
}

void ARunReferee::ForgetBiomeExit()
{
	bExitKnown = false;
	bExitSearchDue = true;
	for (const FPlayerRecord& Player : Players)
	{
		if (APlayerCharacter* Character = Cast<APlayerCharacter>(Player.Pawn.Get()))
		{
			Character->ClearAIExitGoal();
		}
	}
}
