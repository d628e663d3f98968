// The run over several biomes: once a biome is cleared its players make for its exit
// (RunRefereeExit.cpp), which takes them on to the next one through the biome transition manager,
// as the game moves a run between biomes without a level change (the world, its players and their
// state stay; the new biome boots its own level generator). The referee keeps what it saw of the
// biome left, as totals and as a panel of the run's picture, and follows the next biome's map from
// its start.
#include "Game/Debug/RunReferee.h"

#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"

void ARunReferee::FRunTotals::Add(const FRunTotals& Other)
{
	Biomes += Other.Biomes;
	RoomsCleared += Other.RoomsCleared;
	Rooms += Other.Rooms;
	Kills += Other.Kills;
	Pickups += Other.Pickups;
	MetaModifiers += Other.MetaModifiers;
	Deaths += Other.Deaths;
}

ARunReferee::FRunTotals ARunReferee::CurrentBiomeTotals() const
{
	FRunTotals Totals;
	if (!bMapReported)
	{
		return Totals;
	}
	Totals.Biomes = 1;
	Totals.RoomsCleared = GetClearedCombatRooms();
	Totals.Rooms = GetReachableCombatRooms();
	Totals.Kills = Kills;
	Totals.Pickups = Pickups.Num();
	Totals.Deaths = Deaths;
	return Totals;
}

ARunReferee::FRunTotals ARunReferee::GetRunTotals() const
{
	FRunTotals Totals = LeftBiomesTotals;
	Totals.Add(CurrentBiomeTotals());
	// The meta-modifiers taken are counted over the whole run as they come.
	Totals.MetaModifiers = MetaModifiersTaken;
	return Totals;
}

EBiome ARunReferee::CurrentBiome() const
{
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	return Biomes != nullptr ? Biomes->GetCurrentBiome() : EBiome::NoBiome;
}

FString ARunReferee::CurrentBiomeName() const
{
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	return Biomes != nullptr ? UBiomeManager::GetBiomeNameStringFromId(Biomes->GetCurrentBiome()) : FString(TEXT("the level"));
}

bool ARunReferee::HasNextBiome() const
{
	const int32 Next = LeftBiomes.Num();
	return Next + 1 < Options.Biomes && NextBiomes.IsValidIndex(Next);
}

ARunReferee::FBiomePanel ARunReferee::MakeCurrentPanel() const
{
	FBiomePanel Panel;
	const ULevelGenMapIngame* Map = GetMap();
	const ULevelGenMap* Data = Map != nullptr ? Map->MapData : nullptr;
	if (!bMapReported || Data == nullptr || Data->Rooms.Num() != Rooms.Num())
	{
		return Panel;
	}
	// The biome the map was reported in: the panel is made as the run sees that biome left, when
	// the biome manager may be in the next one already.
	Panel.Biome = UBiomeManager::GetBiomeNameStringFromId(ReportedBiome);
	Panel.MapSeed = MapSeed;
	Panel.Rooms = Rooms;
	for (const FLevelGenMapRoomInstance& Room : Data->Rooms)
	{
		Panel.RoomBoxes.Add(Room.Collision.AABB);
	}
	for (const FLevelGenMapDoorInstance& Door : Data->UsedDoors)
	{
		Panel.Doors.Add(Door.Transform.GetOrigin());
	}
	for (const FEnemyRecord& Enemy : Enemies)
	{
		if (Enemy.bKilled)
		{
			Panel.Kills.Add(Enemy.KillLocation);
		}
	}
	for (const FPickupRecord& Pickup : Pickups)
	{
		Panel.Pickups.Add(Pickup.Location);
	}
	Panel.Deaths = DeathLocations;
	Panel.Players = Players;
	return Panel;
}

TArray<ARunReferee::FBiomePanel> ARunReferee::GetBiomePanels() const
{
	TArray<FBiomePanel> Panels = LeftBiomes;
	if (FBiomePanel Current = MakeCurrentPanel(); !Current.RoomBoxes.IsEmpty())
	{
		Panels.Add(MoveTemp(Current));
	}
	return Panels;
}

bool ARunReferee::TravelToNextBiome()
{
	if (!HasNextBiome())
	{
		return false;
	}
	// Once the biome is cleared the run waits for its change: the host's players make for the
	// exit, which takes the run on; a co-op client waits for its host's transition, which its own
	// transition manager follows.
	if (bAwaitingHostTravel)
	{
		return true;
	}
	bAwaitingHostTravel = true;
	if (GetNetMode() != NM_Client)
	{
		return MakeForTheExit();
	}
	// The host's players walk to the exit first.
	AwaitTravel(TEXT("the host's transition to the next biome"), ExitWalkSeconds() + TravelWaitSeconds, GetWorld()->GetTimeSeconds());
	return true;
}

void ARunReferee::LeaveBiome()
{
	LeftBiomesTotals.Add(CurrentBiomeTotals());
	if (FBiomePanel Panel = MakeCurrentPanel(); !Panel.RoomBoxes.IsEmpty())
	{
		LeftBiomes.Add(MoveTemp(Panel));
	}
	else
	{
		LeftBiomes.AddDefaulted();
	}
	if (const ULevelGenMapIngame* Map = GetMap())
	{
		LeftMaps.Add(Map);
	}
	// The next biome's map numbers its rooms afresh; the players go on, their paths start again.
	Rooms.Reset();
	Enemies.Reset();
	Pickups.Reset();
	PendingActivations.Reset();
	DropSources.Reset();
	EarlyGameReadyRooms.Reset();
	EarlyClearedRooms.Reset();
	Portals.Reset();
	DeathLocations.Reset();
	for (FPlayerRecord& Player : Players)
	{
		Player.Path.Reset();
	}
	StartRoom = 0;
	bStartRoomKnown = false;
	bMapReported = false;
	Kills = 0;
	Deaths = 0;
	ProgressMark = -1;
	AllClearedTime = -1.0;
}

void ARunReferee::CheckTravelDeadline()
{
	if (TravelDeadline < 0.0 || bRunEnded)
	{
		return;
	}
	if (bMapReported && !bAwaitingHostTravel)
	{
		TravelDeadline = -1.0;
		return;
	}
	if (GetWorld()->GetTimeSeconds() >= TravelDeadline)
	{
		TravelDeadline = -1.0;
		EndRun(*FString::Printf(TEXT("%s did not complete in %g s"), *TravelWhat, TravelWaitForThis));
	}
}

void ARunReferee::AwaitTravel(const FString& What, double WaitSeconds, double StartsAt)
{
	TravelWhat = What;
	TravelWaitForThis = WaitSeconds;
	TravelDeadline = StartsAt + WaitSeconds;
}

void ARunReferee::FollowHostToNextBiome()
{
	// The exit a player took has moved the run on (on a client, its host's transition).
	if (!bMapReported || !HasNextBiome() || CurrentBiome() == ReportedBiome)
	{
		return;
	}
	const FString From = UBiomeManager::GetBiomeNameStringFromId(ReportedBiome);
	UBiomeConfig* Config = NextBiomes[LeftBiomes.Num()].LoadSynchronous();
	const FString To = Config != nullptr ? UBiomeManager::GetBiomeNameStringFromId(Config->Biome) : NextBiomes[LeftBiomes.Num()].ToString();
	RecordPaths(true);
	UE_LOG(Run, Log, TEXT("%s cleared, on to %s (biome %d of %d)"), *From, *To, LeftBiomes.Num() + 2, Options.Biomes);
	LeaveBiome();
	ForgetBiomeExit();
	bAwaitingHostTravel = false;
	AwaitTravel(FString::Printf(TEXT("the transition to %s"), *To), TravelWaitSeconds, GetWorld()->GetTimeSeconds());
}
