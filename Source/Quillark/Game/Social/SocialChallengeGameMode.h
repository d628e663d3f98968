#pragma once

#include "CoreMinimal.h"
#include "Game/Arcade/CorvainArcadePlayMode.h"
#include "Game/Social/SocialChallengeBiomeSetup.h"
#include "Game/Social/SocialChallengeGeneratedState.h"
#include "PersistentGameState.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "SocialChallengeGameMode.generated.h"

class AActor;
class UBiomeManager;
class USocialChallengeManager;

/*
 * The play mode of a daily-challenge run, announced by the challenge manager when the run
 * begins and ends. Its overrides keep the arcade play mode's behaviour until the daily
 * challenges run a challenge through them.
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

	UPROPERTY()
	TSubclassOf<AActor> FallenCorpseActorClass;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	TSoftClassPtr<AActor> FallenCorpseActorClassReference;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	TMap<EBiome, FSocialChallengeBiomeSetup> BiomeSetup;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	TArray<TSubclassOf<UObject>> ActorClassBlacklist;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	TArray<TSubclassOf<UObject>> GameplayEffectsToStore;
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
};
