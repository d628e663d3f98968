#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"
#include "SocialChallengeManager.generated.h"

class AGameModeBase;

// The daily challenge's manager, owned by the social manager. It knows whether a challenge run is
// on: from the moment a challenge starts until its game mode is gone.
UCLASS(Blueprintable)
class QUILLARK_API USocialChallengeManager : public UObject
{
	GENERATED_BODY()

public:
	// True while a challenge game mode is active or a challenge is starting.
	UFUNCTION(BlueprintPure, Category = "Challenge")
	bool IsChallengeModeActive() const { return bChallengeStarting || ActiveChallengeGameMode.IsValid(); }

	void SetChallengeStarting(bool bStarting) { bChallengeStarting = bStarting; }
	void SetActiveChallengeGameMode(AGameModeBase* GameMode) { ActiveChallengeGameMode = GameMode; }

private:
	bool bChallengeStarting = false;
	TWeakObjectPtr<AGameModeBase> ActiveChallengeGameMode;
};
