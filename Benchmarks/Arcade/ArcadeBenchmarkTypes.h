/*
 * Supplies the reflected classes that let the arcade benchmarks run the game's scoring code in a
 * hand-built world. The play modes answer GetWorld with a pointer that the scene must set after
 * creating them and before their first update. The bonus classes hold only data, written in their
 * constructors, so their class default objects already carry it: the scene lists the classes in
 * the manager and points its prepared awards at those default objects. The manager subclass is
 * used as the play modes' outer and, in the leaderboard benchmark, alone with no world.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Arcade/CorvainArcadePlayMode.h"
#include "Game/Arcade/StatBonusArchetype.h"
#include "Game/Arcade/TimelessTowerManager.h"
#include "Game/Arcade/TimelessTowerPlayMode.h"
#include "ArcadeBenchmarkTypes.generated.h"

// A play mode that scores in the benchmark's world (its manager has no world of its own).
UCLASS()
class UArcadeBenchPlayMode : public UCorvainArcadePlayMode
{
	GENERATED_BODY()

public:
	// Returns null until the scene sets BenchWorld, and stays null on the class default object.
	virtual UWorld* GetWorld() const override { return BenchWorld; }

	// Not a UPROPERTY, so it does not keep the world alive: the scene owns the world and must
	// outlast every update of the mode.
	UWorld* BenchWorld = nullptr;
};

// The tower's play mode, scoring in the benchmark's world.
UCLASS()
class UArcadeBenchTowerPlayMode : public UTimelessTowerPlayMode
{
	GENERATED_BODY()

public:
	// Repeated here because this class derives from the tower's mode and cannot inherit the
	// override above.
	virtual UWorld* GetWorld() const override { return BenchWorld; }

	UWorld* BenchWorld = nullptr;
};

// Twelve bonuses, one a score field, the first nine awarded as they grow.

UCLASS()
class UArcadeBenchEnemiesKilledArchetype : public UStatBonusArchetype
{
	GENERATED_BODY()

public:
	// The twelve constructors follow one pattern by position, counted from 0: points are 10 *
	// (position + 1), the sort order is position % 4, and the group is Combat for even positions
	// and Rooms for odd ones. The multiplier settings are the same in all of them.
	UArcadeBenchEnemiesKilledArchetype()
	{
		// The field is named by text, so the compiler does not catch a misspelling or a renamed
		// field.
		ScoreField = TEXT("EnemiesKilled");
		PointsPerUnit = 10;
		Instanced = true;
		SortOrder = 0;
		Group = FText::FromString(TEXT("Combat"));
		MultiplierAdjustmentMode = ESocialChallengeMultiplierAdjustmentMode::Add;
		MultiplierValue = 0.01f;
	}
};

UCLASS()
class UArcadeBenchSmallEnemiesKilledArchetype : public UStatBonusArchetype
{
	GENERATED_BODY()

public:
	UArcadeBenchSmallEnemiesKilledArchetype()
	{
		ScoreField = TEXT("SmallEnemiesKilled");
		PointsPerUnit = 20;
		Instanced = true;
		SortOrder = 1;
		// The group follows the position, not the meaning of the field: small enemies land in
		// Rooms, and cleared rooms in Combat.
		Group = FText::FromString(TEXT("Rooms"));
		MultiplierAdjustmentMode = ESocialChallengeMultiplierAdjustmentMode::Add;
		MultiplierValue = 0.01f;
	}
};

UCLASS()
class UArcadeBenchMediumEnemiesKilledArchetype : public UStatBonusArchetype
{
	GENERATED_BODY()

public:
	UArcadeBenchMediumEnemiesKilledArchetype()
	{
		ScoreField = TEXT("MediumEnemiesKilled");
		PointsPerUnit = 30;
		Instanced = true;
		SortOrder = 2;
		Group = FText::FromString(TEXT("Combat"));
		MultiplierAdjustmentMode = ESocialChallengeMultiplierAdjustmentMode::Add;
		MultiplierValue = 0.01f;
	}
};

UCLASS()
class UArcadeBenchLargeEnemiesKilledArchetype : public UStatBonusArchetype
{
	GENERATED_BODY()

public:
	UArcadeBenchLargeEnemiesKilledArchetype()
	{
		ScoreField = TEXT("LargeEnemiesKilled");
		PointsPerUnit = 40;
		Instanced = true;
		SortOrder = 3;
		Group = FText::FromString(TEXT("Rooms"));
		MultiplierAdjustmentMode = ESocialChallengeMultiplierAdjustmentMode::Add;
		MultiplierValue = 0.01f;
	}
};

UCLASS()
class UArcadeBenchBossEnemiesKilledArchetype : public UStatBonusArchetype
{
	GENERATED_BODY()

public:
	UArcadeBenchBossEnemiesKilledArchetype()
	{
		ScoreField = TEXT("BossEnemiesKilled");
		PointsPerUnit = 50;
		Instanced = true;
		// The order starts again at 0, so this bonus ties with EnemiesKilled inside the Combat
		// group, and HealthItemsCollected later joins them.
		SortOrder = 0;
		Group = FText::FromString(TEXT("Combat"));
		MultiplierAdjustmentMode = ESocialChallengeMultiplierAdjustmentMode::Add;
		MultiplierValue = 0.01f;
	}
};

UCLASS()
class UArcadeBenchMeleeKillsArchetype : public UStatBonusArchetype
{
	GENERATED_BODY()

public:
	UArcadeBenchMeleeKillsArchetype()
	{
		ScoreField = TEXT("MeleeKills");
		PointsPerUnit = 60;
		Instanced = true;
		SortOrder = 1;
		Group = FText::FromString(TEXT("Rooms"));
		MultiplierAdjustmentMode = ESocialChallengeMultiplierAdjustmentMode::Add;
		MultiplierValue = 0.01f;
	}
};

UCLASS()
class UArcadeBenchWeakPointKillsArchetype : public UStatBonusArchetype
{
	GENERATED_BODY()

public:
	UArcadeBenchWeakPointKillsArchetype()
	{
		ScoreField = TEXT("WeakPointKills");
		PointsPerUnit = 70;
		Instanced = true;
		SortOrder = 2;
		Group = FText::FromString(TEXT("Combat"));
		MultiplierAdjustmentMode = ESocialChallengeMultiplierAdjustmentMode::Add;
		MultiplierValue = 0.01f;
	}
};

UCLASS()
class UArcadeBenchMidAirMeleeKillsArchetype : public UStatBonusArchetype
{
	GENERATED_BODY()

public:
	UArcadeBenchMidAirMeleeKillsArchetype()
	{
		// FillStats sets no value for this statistic, but FillAwards still gives the class its
		// share of the prepared awards.
		ScoreField = TEXT("MidAirMeleeKills");
		PointsPerUnit = 80;
		Instanced = true;
		SortOrder = 3;
		Group = FText::FromString(TEXT("Rooms"));
		MultiplierAdjustmentMode = ESocialChallengeMultiplierAdjustmentMode::Add;
		MultiplierValue = 0.01f;
	}
};

UCLASS()
class UArcadeBenchHealthItemsCollectedArchetype : public UStatBonusArchetype
{
	GENERATED_BODY()

public:
	UArcadeBenchHealthItemsCollectedArchetype()
	{
		ScoreField = TEXT("HealthItemsCollected");
		PointsPerUnit = 90;
		Instanced = true;
		// Position 8 shows the pattern: 90 points, 8 % 4 = 0 for the order, and an even position
		// for Combat. It is also the last class that FillAwards uses.
		SortOrder = 0;
		Group = FText::FromString(TEXT("Combat"));
		MultiplierAdjustmentMode = ESocialChallengeMultiplierAdjustmentMode::Add;
		MultiplierValue = 0.01f;
	}
};

UCLASS()
class UArcadeBenchKeysCollectedArchetype : public UStatBonusArchetype
{
	GENERATED_BODY()

public:
	UArcadeBenchKeysCollectedArchetype()
	{
		ScoreField = TEXT("KeysCollected");
		PointsPerUnit = 100;
		// From here on the bonuses are not instanced. FillAwards picks classes with Award % 9, so
		// the three at the end get no prepared awards; moving one among the first nine would break
		// that match.
		Instanced = false;
		SortOrder = 1;
		Group = FText::FromString(TEXT("Rooms"));
		MultiplierAdjustmentMode = ESocialChallengeMultiplierAdjustmentMode::Add;
		MultiplierValue = 0.01f;
	}
};

UCLASS()
class UArcadeBenchRoomsClearedArchetype : public UStatBonusArchetype
{
	GENERATED_BODY()

public:
	UArcadeBenchRoomsClearedArchetype()
	{
		// The statistics keep cleared rooms as a collection of room indices, while the score data
		// holds a number, which the benchmarks expect to be 150.
		ScoreField = TEXT("RoomsCleared");
		PointsPerUnit = 110;
		Instanced = false;
		SortOrder = 2;
		Group = FText::FromString(TEXT("Combat"));
		MultiplierAdjustmentMode = ESocialChallengeMultiplierAdjustmentMode::Add;
		MultiplierValue = 0.01f;
	}
};

UCLASS()
class UArcadeBenchRoomsExploredArchetype : public UStatBonusArchetype
{
	GENERATED_BODY()

public:
	UArcadeBenchRoomsExploredArchetype()
	{
		// FillStats marks all 200 rooms as explored, so this count is larger than that of the
		// cleared rooms.
		ScoreField = TEXT("RoomsExplored");
		PointsPerUnit = 120;
		Instanced = false;
		SortOrder = 3;
		Group = FText::FromString(TEXT("Rooms"));
		MultiplierAdjustmentMode = ESocialChallengeMultiplierAdjustmentMode::Add;
		MultiplierValue = 0.01f;
	}
};

// The tower manager with its page store open to the benchmark.
UCLASS()
class UArcadeBenchManager : public UTimelessTowerManager
{
	GENERATED_BODY()

public:
	// Fixes the filter to Global, so a caller must read back or clear the page under that filter
	// and the same Id.
	void Store(int64 Id, int32 Total, const TArray<FSocialChallengeScore>& Rows) { StoreScoreResult(Id, Total, Rows, ESocialScoreFilter::Global); }
};
