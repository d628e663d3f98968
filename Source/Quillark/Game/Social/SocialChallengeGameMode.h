#pragma once

#include "CoreMinimal.h"
#include "Game/Arcade/CorvainArcadePlayMode.h"
#include "Game/Social/SocialChallengeBiomeSetup.h"
#include "Game/Social/SocialChallengeFallenCorpseRecord.h"
#include "Game/Social/SocialChallengeGeneratedState.h"
#include "PersistentGameState.h"
#include "Templates/SubclassOf.h"
#include "Delegates/IDelegateInstance.h"
#include "UObject/SoftObjectPtr.h"
#include "SocialChallengeGameMode.generated.h"

class AActor;
class ACorvainCharacter;
class UBiomeManager;
class UGameplayEffect;
class USocialChallengeManager;

/*
 * The arcade play mode of a daily-challenge run, made by the challenge manager when a challenge
 * starts. It turns the ordinary run into the challenge: the level seed fixed to the challenge's,
 * the save game transient (snapshotted, never written, restored at the end), the player neutral
 * (fresh inventory, default persistent state, stored effects taken off, tutorials off), the
 * challenge's biome setup, modifiers and loadout on every spawned character, the clock, and the
 * bodies of competitors who fell in the same challenge (SocialChallengeGameModeCorpses.cpp).
 * Every way out ends in ChallengeEnd, which restores what the start changed.
 */
UCLASS(Blueprintable)
class QUILLARK_API USocialChallengeGameMode : public UCorvainArcadePlayMode
{
	GENERATED_BODY()

public:
	virtual void BeginPlayMode() override;
	virtual void EndPlayMode() override;
	virtual void TickPlayMode(float DeltaSeconds) override;
	virtual float CalculateTimestamp() override;
	virtual float CalculateTimeRemaining() override;
	virtual void GetModifiers(TSet<FName>& OutPlayerModifierNames, TSet<FName>& OutEnemyModifierNames) override;
	virtual void BiomeStarted() override;
	virtual void BiomeStopped() override;
	virtual int64 GetActiveScoreId() const override;
	virtual void DoScoresUpdated() override;
	virtual bool IsSuitableBiome(EBiome Biome) const override;
	virtual bool EnforceSingleSubmission() const override;
	virtual bool UseAdrenalineMultiplier() const override;

	// Ends the run through the manager: the return (with travel when bLoadLevel, behind a fade when
	// bDoScreenFade too).
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	void EndChallenge(bool bLoadLevel, bool bDoScreenFade);
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	FSocialChallengeGeneratedState GetChallenge() const { return ChallengeState; }
	UFUNCTION()
	void OnCharacterSpawned(ACorvainCharacter* Character);
	UFUNCTION()
	void OnFinishLevel();
	UFUNCTION()
	void OnRestartGame() {}
	UFUNCTION()
	void OnMatchStateChanged(FName StateName);
	UFUNCTION()
	void OnMultiplayerStatusChanged();

	void ChallengeStart();
	void ChallengeEnd();
	// Ends the run without travel: leaving the map, joining a session, the biome stopping.
	void ChallengeAborted();
	void ApplyChallengeState();
	// The setup of the challenge's biome, else the NoBiome entry, else an empty one.
	FSocialChallengeBiomeSetup GetBiomeSetup() const;
	void RestorePlayerState(const TArray<uint8>& Bytes);
	void RestoreOriginalState();

	// ---- Fallen corpses (SocialChallengeGameModeCorpses.cpp).
	// Picks competitors' bodies from the board being read, spread far from each other.
	void CalculateFallenCorpses();
	// Turns each row's room-relative location into this level's; rows of rooms not in it go.
	void ResolveRelativeCorpseLocations(TArray<FSocialChallengeScore>& Rows);
	// Spawns the chosen bodies of the rooms beside the player.
	void UpdateFallenCorpses();

	const TArray<FSocialChallengeFallenCorpseRecord>& GetFallenCorpseRecords() const { return FallenCorpseRecords; }
	bool IsFriendsCorpsePass() const { return bFriendsCorpsePass; }
	bool IsMatchInProgress() const { return bMatchInProgress; }

	// Set by the manager before the run begins.
	int64 ChallengeId = 0;
	EBiome ChallengeBiome = EBiome::NoBiome;

	UPROPERTY()
	TSubclassOf<AActor> FallenCorpseActorClass;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	TSoftClassPtr<AActor> FallenCorpseActorClassReference;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	TMap<EBiome, FSocialChallengeBiomeSetup> BiomeSetup;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	TArray<TSubclassOf<AActor>> ActorClassBlacklist;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	TArray<TSubclassOf<UGameplayEffect>> GameplayEffectsToStore;
	UPROPERTY()
	USocialChallengeManager* ChallengeManager = nullptr;
	UPROPERTY()
	UBiomeManager* BiomeManager = nullptr;
	UPROPERTY()
	TArray<uint8> SavedPlayerState;
	UPROPERTY()
	TArray<int32> GameplayEffectToStoreStackSize;
	UPROPERTY()
	TArray<uint8> DefaultPlayerState;

protected:
	UPROPERTY()
	FSocialChallengeGeneratedState ChallengeState;
	UPROPERTY()
	FPersistentGameState InitialGameState;
	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	float TimeRemaining = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	float TimeRemainingProgress = 0.f;

private:
	void BindRunEvents();
	void UnbindRunEvents();
	void PrepareCharacter(class APlayerCharacter& Player);
	// The row's body is a candidate: died, somewhere, and its account not yet taken.
	static bool IsCorpseCandidate(const FSocialChallengeScore& Row, const TSet<FString>& TakenAccounts);
	int32 GetCorpseRoomIndex(const FVector& Location) const;
	void SpawnFallenCorpse(const FSocialChallengeFallenCorpseRecord& Record);

	TArray<FSocialChallengeFallenCorpseRecord> FallenCorpseRecords;
	FDelegateHandle MatchStateHandle;
	bool bFriendsCorpsePass = false;
	bool bMatchInProgress = false;
	bool bRunEventsBound = false;
	bool bTutorialsWereEnabled = true;
};
