#pragma once

#include "CoreMinimal.h"
#include "SocialChallengeScore.generated.h"

class FArchive;

// How an arcade run ended.
UENUM(BlueprintType)
enum class EChallengeFinishType : uint8
{
	Died = 0,
	Timeout = 1,
	GotToEnd = 2,
};

/*
 * The record of how a challenge or tower run went, carried with each submitted score as the
 * leaderboard entry's attachment and read back from other players' entries.
 */
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialChallengeScoreData
{
	GENERATED_BODY()

	// The layout this system writes; 8 is still read (it lacks the tower's phase and room).
	static constexpr int32 CurrentVersion = 9;
	static constexpr int32 OldestVersion = 8;
	// Bytes of a record of each layout.
	static constexpr int32 CurrentVersionSize = 81;
	static constexpr int32 OldestVersionSize = 73;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 Version = CurrentVersion;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int64 MoneyObtained = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int64 ChallengeTime = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int64 TimeRemaining = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 PeakAdrenaline = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 MeleeKills = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 HealthItemsCollected = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 WeakPointKills = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 MidAirMeleeKills = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 AdrenalineResets = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 EnemiesKilled = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 SmallEnemiesKilled = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 MediumEnemiesKilled = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 LargeEnemiesKilled = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Challenge")
	int32 BossEnemiesKilled = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 RoomsExplored = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 RoomsUnexplored = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 RoomsCleared = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	TMap<int32, int32> NoDamageRooms;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	float DamageTaken = 0.0f;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 DamageTakenInstances = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 KeysCollected = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 TTNormalProficiencyCollectionCount = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 TTExtraProficiencyCollectionCount = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	TArray<int32> TTBossKillsPerPhase;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 TTPhase = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 TTRoom = 0;

	// The social room id of the room in which the run ended, -1 for none.
	int64 CorpseRoomId = -1;

	// Where the run ended; relative to that room's transform when a room id is set.
	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	FVector CorpseLocation = FVector::ZeroVector;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	EChallengeFinishType FinishType = EChallengeFinishType::Died;

	// Unix seconds of the end of the run.
	UPROPERTY()
	double TimeOfCompletion = 0.0;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	int32 CrystalLizardsKilledTT = 0;

	/*
	 * Writes the record (Version first, then the fields of the layout), or reads it. A read that
	 * meets another version, runs short, or finds a finish type or a number that no run makes
	 * returns false and leaves the record as it was.
	 */
	bool Serialize(FArchive& Ar);

	// Reads a leaderboard attachment's bytes: only a whole record of either layout is taken.
	static bool ReadFromBytes(const TArray<uint8>& Bytes, FSocialChallengeScoreData& OutData);
	TArray<uint8> WriteToBytes() const;

	bool operator==(const FSocialChallengeScoreData& Other) const = default;

private:
	// The fields of the layout in wire order.
	void SerializeFields(FArchive& Ar);
	bool HasPlausibleValues() const;
};

// One row of a challenge leaderboard as the player submitted or received it.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialChallengeScore
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Challenge")
	FString AccountId;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Challenge")
	FString Username;

	// The 1-based position in the board's order, and the rank shown (equal scores may share it).
	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Challenge")
	int64 SerialRank = 0;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Challenge")
	int64 Rank = 0;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Challenge")
	int64 Score = 0;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Challenge")
	FSocialChallengeScoreData AdditionaData;

	// Sent, but not yet seen in a page of the server's leaderboard.
	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Challenge")
	bool Provisional = false;

	bool operator==(const FSocialChallengeScore& Other) const = default;
};
