#pragma once

#include "CoreMinimal.h"
#include "UI/PauseMenu.h"
#include "SocialChallengeSelectMenu.generated.h"

class USocialChallengeLeaderboardWidget;

// The daily challenges' menu (content derives it): its leaderboard switches between everyone's
// and the friends' board on the restart action.
UCLASS(Abstract, Blueprintable)
class QUILLARK_API USocialChallengeSelectMenu : public UPauseMenu
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	float GetChallengeClarityRewardValue() const;

	UFUNCTION()
	void InputAction_ToggleFilter();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Challenge", meta = (BindWidget))
	USocialChallengeLeaderboardWidget* Leaderboard = nullptr;

protected:
	virtual void NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry) override;
};
