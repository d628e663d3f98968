#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"
#include "SocialChallengeManager.generated.h"

class AGameModeBase;
class UCorvainSocialManager;
class USocialChallengeGameMode;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSocialChallengeModeSignature, USocialChallengeGameMode*, GameMode);

// The daily challenge's manager, owned by the social manager. It knows whether a challenge run is
// on: from the moment a challenge starts until its game mode is gone.
UCLASS(Blueprintable)
class QUILLARK_API USocialChallengeManager : public UObject
{
	GENERATED_BODY()

public:
	// Caches the social manager of its own world; the social manager calls it once.
	virtual void Initialize();
	virtual void Tick(float DeltaTime) {}
	virtual void InitializePostGameState() {}
	virtual void DoImgui() {}
	UCorvainSocialManager* GetSocialManager() const { return SocialManager; }

	// True while a challenge game mode is active, a challenge is starting or the mode is forced.
	UFUNCTION(BlueprintPure, Category = "Challenge")
	bool IsChallengeModeActive() const { return bForcedChallengeMode || bChallengeStarting || ActiveChallengeGameMode.IsValid(); }

	// Challenge mode on without a challenge run (offline generation of challenge layouts).
	void SetForcedChallengeMode(bool bForced) { bForcedChallengeMode = bForced; }

	void SetChallengeStarting(bool bStarting) { bChallengeStarting = bStarting; }

	// True while the game returns from a daily challenge; bConsume takes the answer (it is given once).
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	bool IsReturningFromChallenge(bool bConsume)
	{
		const bool bReturning = bReturningFromChallenge;
		bReturningFromChallenge = bReturningFromChallenge && !bConsume;
		return bReturning;
	}
	void SetReturningFromChallenge(bool bReturning) { bReturningFromChallenge = bReturning; }
	void SetActiveChallengeGameMode(AGameModeBase* GameMode) { ActiveChallengeGameMode = GameMode; }
	AGameModeBase* GetActiveChallengeGameMode() const { return ActiveChallengeGameMode.Get(); }

	// A daily-challenge run began, or ended.
	UPROPERTY(BlueprintAssignable, Category = "Challenge")
	FSocialChallengeModeSignature OnChallengeModeBegin;

	UPROPERTY(BlueprintAssignable, Category = "Challenge")
	FSocialChallengeModeSignature OnChallengeModeEnd;

protected:
	UPROPERTY()
	UCorvainSocialManager* SocialManager = nullptr;

private:
	bool bChallengeStarting = false;
	bool bForcedChallengeMode = false;
	bool bReturningFromChallenge = false;
	TWeakObjectPtr<AGameModeBase> ActiveChallengeGameMode;
};
