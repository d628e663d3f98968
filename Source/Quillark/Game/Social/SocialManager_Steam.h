#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialManager_PC.h"
#include "SocialManager_Steam.generated.h"

/*
 * The social manager of the Steam build: the desktop back-end, with the invitation friends of
 * both platforms, the presence as the platform's own keys, and the link to an Epic account for
 * cross-play.
 */
UCLASS(Config = Game)
class QUILLARK_API USocialManager_Steam : public USocialManager_PC
{
	GENERATED_BODY()

public:
	// The Steam friends, then the Epic ones when their list was read; false without the Steam list.
	virtual bool GetInviteFriends(TArray<FSocialFriend>& OutFriends) const override;
	UFUNCTION(BlueprintCallable, Category = "Social")
	bool IsEOSDesktopCrossplayReady();
	// The Epic identity has user 0 logged in.
	UFUNCTION(BlueprintCallable, Category = "Social")
	bool IsEpicAccountLinked();
	// Logs in to Epic with the Steam session ticket; the outcome shows in IsEpicAccountLinked.
	UFUNCTION(BlueprintCallable, Category = "Social")
	void LinkEpicAccount();
	// The renewal timer's fresh platform token: signs in to the services again with it.
	static void OnFreshTokenReceived(bool bWasSuccessful, const FString& Token);

protected:
	// The presence as the keys "Activity", "GameplayType", "Hours", "Minutes", "TimeDivision" and
	// "steam_display", written when the text changed (letter case aside).
	virtual void UpdateEnhancedRichPresence() override;

private:
	void WriteRunTimeKeys(class ISteamFriends& Friends);
};
