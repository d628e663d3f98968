// The run's options put to work, its start, and the next run once it ends (-Runs=N): the player's
// dismissal of the game-over (or run's end) screen asks the game mode for the restart, which opens the level
// again (or, in a fast-boot level, restarts the biome in place behind the transition screen); the
// next run's referee, a new one in the level opened again, numbers its run on from this process's
// last.
#include "Game/Debug/RunReferee.h"

#include "CorvainGameMode.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Debug/ArenaReferee.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/CommandLine.h"
#include "Misc/Paths.h"

int32 ARunReferee::RunsStartedInProcess = 0;

void ARunReferee::ApplyRunOptions()
{
	FString Error;
	if (!ParseRunOptions(FCommandLine::Get(), 1 + NextBiomes.Num(), Options, Error))
	{
		bOptionsRefused = true;
		UE_LOG(Run, Error, TEXT("%s"), *Error);
		RequestEngineExitWithStatus(TEXT("a run option was refused"), 2);
		return;
	}
	// Loaded up front: a co-op client resolves its host's transition record to a configuration
	// only once it has that configuration loaded itself.
	for (const TSoftObjectPtr<UBiomeConfig>& Biome : NextBiomes)
	{
		if (UBiomeConfig* Config = Biome.LoadSynchronous())
		{
			LoadedNextBiomes.Add(Config);
		}
	}
	// The players' health is the loadout's, which the level's referee gives each player it finds.
	if ((Options.PlayerHealth > 0.f || Options.ClientHealth > 0.f) && HasAuthority())
	{
		for (TActorIterator<AArenaReferee> It(GetWorld()); It; ++It)
		{
			if (Options.PlayerHealth > 0.f)
			{
				It->PlayerMaxHealth = Options.PlayerHealth;
			}
			It->ClientPlayerMaxHealth = Options.ClientHealth;
		}
	}
}

void ARunReferee::ReportRunStartOnce()
{
	if (bRunStartReported || !bMapReported)
	{
		return;
	}
	bRunStartReported = true;
	// Numbered as it starts: a world that only hands the run on (a challenge's start) plays none.
	RunNumber = ++RunsStartedInProcess;
	RunSeed = MapSeed;
	FirstBiome = CurrentBiomeName();
	if (RunNumber > 1)
	{
		UE_LOG(Run, Log, TEXT("run %d started, seed %d"), RunNumber, RunSeed);
	}
}

FString ARunReferee::PathForThisRun(const FString& Path) const
{
	if (RunNumber <= 1)
	{
		return Path;
	}
	return FPaths::Combine(FPaths::GetPath(Path), FString::Printf(TEXT("%s_%d.%s"), *FPaths::GetBaseFilename(Path), RunNumber, *FPaths::GetExtension(Path)));
}

FString ARunReferee::DescribeGameOver() const
{
	if (LastDeath.IsEmpty())
	{
		return TEXT("game over");
	}
	return FString::Printf(TEXT("%s, game over"), *LastDeath);
}

bool ARunReferee::StartNextRun()
{
	if (RunNumber >= Options.Runs || !HasAuthority() || GetNetMode() == NM_Client)
	{
		return false;
	}
	const ACorvainGameMode* GameMode = GetWorld()->GetAuthGameMode<ACorvainGameMode>();
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	const EBiome Restart = Biomes != nullptr ? Biomes->GetRestartBiome() : EBiome::NoBiome;
	// Without a restart biome set, the run starts again where the level starts it.
	const FString Where = Restart != EBiome::NoBiome ? UBiomeManager::GetBiomeNameStringFromId(Restart) : FirstBiome;
	if (GameMode == nullptr)
	{
		return false;
	}
	UE_LOG(Run, Log, TEXT("restarting in %s"), *Where);
	RestartAt = GetWorld()->GetTimeSeconds() + GameOverScreenSeconds;
	AwaitTravel(FString::Printf(TEXT("the restart in %s"), *Where), TravelWaitSeconds, RestartAt);
	return true;
}

void ARunReferee::DismissGameOverWhenDue()
{
	if (RestartAt < 0.0 || GetWorld()->GetTimeSeconds() < RestartAt)
	{
		return;
	}
	RestartAt = -1.0;
	// As the player does: the game-over screen's dismissal, which asks the host to restart.
	if (ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(UGameplayStatics::GetPlayerController(this, 0)))
	{
		Controller->OnDismissGameOver(true);
	}
}
