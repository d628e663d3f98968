#pragma once

#include "CoreMinimal.h"
#include "Game/Social/CorvainSocialManager.h"
#include "SocialManager_PC.generated.h"

/*
 * The desktop platform back-end of the social manager. So far it holds the presence text that
 * tells friends where and how long one plays: the location, the gameplay situation and the run
 * time, joined by " - ".
 */
UCLASS(Config = Game)
class QUILLARK_API USocialManager_PC : public UCorvainSocialManager
{
	GENERATED_BODY()

public:
	virtual int32 GetNatType() override { return 0; }
	UFUNCTION(BlueprintPure, Category = "Social")
	EGamePlatform GetGamePlatform() const { return EGamePlatform::Steam; }
	// 2021-01-01 00:00:00 UTC in Unix seconds.
	static double GetInternalTimestampEpoch() { return 1609459200.0; }

	// The single-player location of the presence text.
	UPROPERTY(Config, EditDefaultsOnly, Category = "Presence")
	FString PlanetName;

protected:
	// Updates the location (and, with the run time, its text) and writes the presence text into
	// Out; an empty run time leaves Out as it was.
	virtual void ConstructRichPresenceDisplayStrings(FString& Out, bool bIncludeRunTime);
	// " <1m", " <m>m" or " <h>h <m>m": each part with its own leading blank.
	virtual void ConstructCurrentRunTimeDisplayString(float Seconds, FString& Out);
	// The whole hours, when at least one; otherwise Out is kept.
	virtual void GetCurrentRunTimeInHours(float Seconds, FString& Out);
	// The minutes of the hour, when at least one minute; otherwise Out is kept.
	virtual void GetCurrentRunTimeInMinutes(float Seconds, FString& Out);
	// Sends the presence text as the platform status of local user 0 when it changed (letter
	// case aside), one request at a time; a text the platform did not take is sent again later.
	virtual void UpdateEnhancedRichPresence();

	FString LocationString;
	FString GameplayTypeString;
	FString RunTimeString;
	FString LastPresenceString;
	bool bPresenceUpdateInFlight = false;

private:
	// The world's play time, or the first local pawn's time since it was made.
	float GetPresenceSeconds() const;
	void UpdateLocationString();
	void OnPresenceSent(const FString& Text, bool bWasSuccessful);
};
